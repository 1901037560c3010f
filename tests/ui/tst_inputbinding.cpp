// The fields of every calculator the menu opens stand for the inputs
// declared beside its calculation: each declared input has exactly one
// field, in sight or kept out of it on purpose, and every bound field is
// one of the window's own. And the check that says so finds each fault.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "core/finance/daybalance.h"
#include "core/finance/inflation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loancalc.h"
#include "core/finance/loancompare.h"
#include "core/package/packageinputs.h"
#include "core/payroll/payrollinputs.h"
#include "core/vehicle/vehicleinputs.h"
#include "ui/calculator/calculatorwindow.h"
#include "ui/calculator/inputbinding.h"
#include "ui/controls/numberfield.h"
#include "ui/shell/windowregistry.h"

#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <set>

namespace {

using Declared = std::set<const void*>;

// What each window's fields are bound with: its case's lists of declared
// inputs, and the inputs it declares one by one.
const std::map<QString, Declared>& BoundWith() {
    // Each list is keyed by the address of its first element, so a whole list counts as one
    // identity. Both sets and the map are function-local statics, built once on the first call.
    static const Declared payroll{gu::kPayrollInputs.data()};
    static const Declared package{gu::kPackageInputs.data()};
    // Keyed by window object name. Each value is the set of identities the window's bindings
    // should report through declared(): a list's data() pointer, or a single input's own address.
    // An empty set means the window binds no fields at all.
    static const std::map<QString, Declared> bound{
        {"frmGrossupMon", package},
        {"frmGrossupAnn", package},
        {"frmNTaxMon", package},
        {"frmNTaxAnn", package},
        {"frmAnnual", payroll},
        {"frmMonthly", payroll},
        {"frmWeekly", {gu::kPayrollInputs.data(), gu::kWeeklyInputs.data()}},
        {"frmDaily", payroll},
        // The register's inputs are the columns of its grid, not fields.
        {"frmPayrollRun", {}},
        {"frm2012CompCar", {gu::kCompCarInputs.data(), &gu::kActual3802Input}},
        {"frmCarAll1", {gu::kCarAllowanceInputs.data(), gu::kCarPaymentInputs.data()}},
        {"frmInflation", {&gu::kInflPresentCostInput, &gu::kInflPeriodInput, &gu::kInflRateInput}},
        {"frmLoans",
         {&gu::kLoanPrincipalInput, &gu::kLoanPeriodInput, &gu::kLoanRateInput, &gu::kLoanRepaymentInput}},
        {"frmLoanBuster",
         {&gu::kLoanPrincipalInput, &gu::kLoanPeriodInput, &gu::kLoanRateInput, &gu::kBustExtraInput}},
        {"frmLoanComp", {&gu::kCompAmountInput, &gu::kCompRateInput}},
        {"frmDayBal", {&gu::kDayBalCapitalInput, &gu::kDayBalRateInput}},
    };
    // Returns a reference to the one static map, so the find and end calls in the first test refer
    // to the same object.
    return bound;
}

// A window of fields for the check to look at, as a calculator's would be.
struct Fields {
    // The probe window, named frmProbe, parents a, b, c and hidden. Fields holds it by value, so
    // destroying Fields deletes those fields with it.
    QWidget window;
    gu::NumberField* a;
    gu::NumberField* b;
    gu::NumberField* c;
    // Laid out in the window but hidden before the window is ever shown, so it stays out of sight
    // after the test calls window.show().
    gu::NumberField* hidden;
    // A separate widget that is never shown. It parents foreign, so foreign is not a descendant of
    // window, which is what the "field of another window" row needs.
    QWidget elsewhere;
    gu::NumberField* foreign;

    Fields() {
        window.setObjectName("frmProbe");
        auto* layout = new QVBoxLayout(&window);
        // Looping over the addresses of the pointer members lets one loop create and lay out all
        // four fields. The names the fault texts quote (numB, numC, numHidden) are set afterwards.
        for (gu::NumberField** f : {&a, &b, &c, &hidden}) {
            *f = new gu::NumberField(&window);
            layout->addWidget(*f);
        }
        a->setObjectName("numA");
        b->setObjectName("numB");
        c->setObjectName("numC");
        hidden->setObjectName("numHidden");
        hidden->hide();
        foreign = new gu::NumberField(&elsewhere);
        foreign->setObjectName("numForeign");
    }
};

}  // namespace

class tst_InputBinding : public QObject {
    Q_OBJECT

private slots:
    void everyDeclaredInputHasOneFieldInEveryWindow();
    void theCheckFindsEachFault_data();
    void theCheckFindsEachFault();
    void aFieldBoundByTheWindowTakesTheDeclaredLimits();
};

// Builds every calculator in the registry that has a create function, each in its own fixture, and
// gathers both the bindings' own problems and mismatches against BoundWith into one list. A single
// run therefore reports every window's faults instead of stopping at the first.
void tst_InputBinding::everyDeclaredInputHasOneFieldInEveryWindow() {
    QStringList faults;
    for (const gu::WindowEntry& entry : gu::CalculatorWindows()) {
        if (!entry.create) continue;
        gu::test::UiFixture fx;
        fx.messages.allowAll();
        std::unique_ptr<QWidget> window(entry.create(fx.context));
        // The window is shown and active before problems() is read, since a field of an unshown
        // window is never visible and every sight check would misfire.
        QVERIFY(gu::test::showActive(window.get()));
        auto* calculator = qobject_cast<gu::CalculatorWindow*>(window.get());
        QVERIFY2(calculator, qPrintable(entry.windowName + " is no calculator window"));
        const gu::InputBindings& bindings = calculator->inputBindings();

        for (const QString& problem : bindings.problems()) faults << entry.windowName + ": " + problem;
        const auto expected = BoundWith().find(entry.windowName);
        // A window the registry opens but BoundWith lacks is a fault, not a pass.
        if (expected == BoundWith().end()) {
            faults << entry.windowName + ": no inputs named for it here";
            continue;
        }
        const std::vector<const void*> declared = bindings.declared();
        const Declared bound(declared.begin(), declared.end());
        // Comparing the vector's size as well as the set catches an identity reported twice. For
        // example, if frmWeekly declared the payroll list twice and the weekly list once, the set
        // would still hold 2 entries but the size would be 3.
        if (bound != expected->second || declared.size() != expected->second.size())
            faults << entry.windowName + QStringLiteral(": %1 lists and inputs bound, not the %2 of its case")
                                             .arg(declared.size())
                                             .arg(expected->second.size());
    }
    // Every fault is joined one per line, so the message names each window that failed.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// Each fault the check must find, made on bindings that are otherwise
// whole: every input of the list bound once to a field of the window.
void tst_InputBinding::theCheckFindsEachFault_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("found");
    // Rows with 0 here are faults that problems() finds only after the window is shown; nothing is
    // logged while binding.
    QTest::addColumn<int>("logged");  // the faults told as the fields are bound
    // The row's position in this table becomes its fault number, which the switch in
    // theCheckFindsEachFault reads. The order of the rows must therefore match the case numbers 0
    // to 10.
    const struct {
        const char* name;
        const char* found;
        int logged;
    } faults[] = {
        {"nothing wrong", "", 0},
        {"an input without a field", "ra-contrib has no field", 1},
        {"an input with two fields", "salary is bound to 2 fields", 1},
        {"a field of no input", "numC is bound to no input", 1},
        {"a field that does not exist", "bonus is bound to a field that does not exist", 1},
        {"an input of another list", "wear-and-tear is bound with (vehicle-value, allowance", 1},
        {"a list bound in two calls", "are bound in two calls", 1},
        {"a field of another window", "age (numForeign): the field is not one of the window's", 0},
        {"a field out of sight", "bonus (numHidden): the field is out of sight", 0},
        {"a field in sight bound as out of it", "salary (numB): the field is in sight, though bound as kept out of it",
         0},
        {"a field of two inputs", "numA holds more than one input (principal, age)", 0},
    };
    int i = 0;
    for (const auto& f : faults) QTest::newRow(f.name) << i++ << QString::fromLatin1(f.found) << f.logged;
}

namespace {

// A field of the probe window for each input of `declared`, named after it.
template <class Case, std::size_t N>
gu::InputFields<Case> EveryInput(Fields& f, const std::array<gu::CaseInput<Case>, N>& declared) {
    // Creates one NumberField per declared input, parented to and laid out in the probe window and
    // named after the input. Fault texts then quote names such as "bonus" and "salary". Each
    // binding points at an element of declared, so declared must outlive the result.
    gu::InputFields<Case> fields;
    for (const gu::CaseInput<Case>& in : declared) {
        auto* field = new gu::NumberField(&f.window);
        // The name is converted with its explicit size rather than read up to a terminator.
        field->setObjectName(QString::fromUtf8(in.input.name.data(), static_cast<qsizetype>(in.input.name.size())));
        f.window.layout()->addWidget(field);
        fields.push_back({&in, field});
    }
    return fields;
}

// Finds a binding by comparing input names. If no name matches it returns the first binding, so
// fields must not be empty.
template <class Case>
gu::InputField<Case>& FieldOf(gu::InputFields<Case>& fields, const gu::CaseInput<Case>& input) {
    for (gu::InputField<Case>& field : fields)
        if (field.input->input.name == input.input.name) return field;
    return fields.front();
}

}  // namespace

// Binds every payroll input to its own field, then makes exactly one fault, chosen by the row's
// number, binds, shows the window and looks for the row's text among the problems.
void tst_InputBinding::theCheckFindsEachFault() {
    QFETCH(int, fault);
    QFETCH(QString, found);
    QFETCH(int, logged);
    Fields f;
    gu::InputBindings bindings(&f.window);
    gu::InputFields<gu::PayrollCase> pay = EveryInput(f, gu::kPayrollInputs);
    // The expected critical messages must be registered before the add calls below emit them, and
    // each registration matches one message.
    for (int i = 0; i < logged; ++i) QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^frmProbe: "));
    switch (fault) {
        // Dropping the list's last binding leaves its input without a field.
        case 1: pay.pop_back(); break;
        case 2: pay.push_back({&gu::kSalary, f.b}); break;
        // A binding with no input at all, holding numC.
        case 3: pay.push_back({nullptr, f.c}); break;
        case 4: FieldOf(pay, gu::kBonus).field = nullptr; break;
        // Binds the car allowance list, plus one extra binding whose input comes from another list
        // of the same case type. This happens before pay is bound.
        case 5: {
            // Both lists are the car allowance case's: the type lets it through.
            gu::InputFields<gu::CarAllowanceCase> car = EveryInput(f, gu::kCarAllowanceInputs);
            car.push_back({&gu::kWearAndTear, f.c});
            bindings.add(gu::kCarAllowanceInputs, car);
            break;
        }
        // The payroll list is bound here and then again at the add below the switch, so it is
        // added in two calls.
        case 6: bindings.add(gu::kPayrollInputs, EveryInput(f, gu::kPayrollInputs)); break;
        case 7: FieldOf(pay, gu::kAge).field = f.foreign; break;
        case 8: FieldOf(pay, gu::kBonus).field = f.hidden; break;
        case 9: FieldOf(pay, gu::kSalary) = {&gu::kSalary, f.b, gu::InputSight::OutOfSight}; break;
        // Age is moved onto numA, and loan principal is then bound singly to numA too.
        case 10:
            FieldOf(pay, gu::kAge).field = f.a;
            bindings.addSingle(gu::kLoanPrincipalInput, f.a);
            break;
        default: break;
    }
    // Every row binds pay last. Rows that only change pay take effect here, while rows 5, 6 and 10
    // have already added bindings of their own.
    bindings.add(gu::kPayrollInputs, pay);
    // The window is shown only after all binding, so the faults found through sight and parentage
    // come from problems() and not from messages logged while binding.
    f.window.show();
    const QString problems = bindings.problems().join("; ");
    // An empty found text means there must be no problem at all; otherwise the expected text need
    // only appear somewhere in the joined list.
    if (found.isEmpty()) QCOMPARE(problems, QString());
    else QVERIFY2(problems.contains(found), qPrintable(problems));
}

// Checks that the frmWeekly window's own binding gives field silgEdit21 the maximum and
// whole-number setting declared for kNormalDays.
void tst_InputBinding::aFieldBoundByTheWindowTakesTheDeclaredLimits() {
    gu::test::UiFixture fx;
    const auto entries = gu::CalculatorWindows();
    // FindWindowEntry's result is used without a null check, so frmWeekly must be registered.
    std::unique_ptr<QWidget> window(gu::FindWindowEntry(entries, "frmWeekly")->create(fx.context));
    GU_CHILD(gu::NumberField, normalDays, window.get(), "silgEdit21");
    QCOMPARE(normalDays->maximum(), gu::kNormalDays.input.maximum);
    QVERIFY(normalDays->isWholeNumber());
}

#include "tst_inputbinding.moc"

GU_TEST_CLASS(tst_InputBinding)
