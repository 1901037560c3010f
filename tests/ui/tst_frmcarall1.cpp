// The car allowance window: typed into, switched between the two methods,
// calculated and printed as a user would; its case outlives it.

#include "testclasses.h"
#include "payrollwindowtest.h"
#include "vehiclecases.h"
#include "windowfit.h"

#include "store/table.h"
#include "ui/controls/datefield.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"
#include "ui/vehicle/frmcarall1.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

constexpr auto kCarAllowanceTitle = "Car Allowance - To export printout click on the suitcase button or goto Help";

// True when the named widget exists and would be shown once its top-level window is, so a control
// hidden by the window reads false even while the window itself is on screen; a missing widget
// also reads false.
bool Visible(const QObject* window, const char* name) {
    const QWidget* w = gu::test::need<QWidget>(window, name);
    return w && w->isVisibleTo(w->window());
}

// True only when the named widget exists and is enabled; a missing widget reads as disabled, so a
// negative check on a misspelt name would pass.
bool Enabled(const QObject* window, const char* name) {
    const QWidget* w = gu::test::need<QWidget>(window, name);
    return w && w->isEnabled();
}

// The inputs of a case typed into the window; empty texts are left alone.
struct Typed {
    // An empty text means "not typed", so a field keeps whatever the window put there; a case can
    // name only the inputs it cares about.
    QString value{}, allowance{}, closeKm{}, openKm{}, businessKm{}, fuel{}, repairs{}, insurance{}, other{};
};

// Types the inputs in a fixed order, from value down to other; silgEdit10 and silgEdit11 are not
// covered and are typed directly where needed.
void TypeCase(QWidget* window, const Typed& t) {
    const std::pair<const char*, QString> fields[] = {
        {"silgEdit1", t.value},   {"silgEdit2", t.allowance}, {"silgEdit3", t.closeKm},
        {"silgEdit4", t.openKm},  {"silgEdit5", t.businessKm}, {"silgEdit6", t.fuel},
        {"silgEdit7", t.repairs}, {"silgEdit8", t.insurance}, {"silgEdit9", t.other}};
    for (const auto& [name, text] : fields)
        if (!text.isEmpty()) typeInto(window, name, text);
}

// The lines the Working panel lists.
QStringList CarAllowanceWorkingLines(const QWidget* window) {
    const auto* text = gu::test::need<QTextEdit>(window, "txtWorking");
    // Blank lines are dropped, so the first entry is the heading line of the working; a missing
    // panel gives an empty list, which the callers' size checks then fail.
    return text ? text->toPlainText().split('\n', Qt::SkipEmptyParts) : QStringList();
}

// The case of the method typed and calculated, the Working panel open on
// the figure in focus.
void WorkFigureInFocus(QWidget* window, bool recordsKept, const Typed& typed) {
    // The method is chosen before typing because the cost inputs such as silgEdit6 are disabled in
    // the deemed method, so typing them first would have no effect.
    press(window, recordsKept ? "Option4" : "Option3");
    TypeCase(window, typed);
    // Calculating comes before opening the Working panel, so the panel has figures to explain; the
    // focus box is ticked last, so clicking a result field afterwards lists that field's steps.
    press(window, "cmdCalculate");
    press(window, "cmdWorking");
    press(window, "chkWorkingFocus");
}

// The manual's examples, one of each method.
const Typed kDeemedExample{.value = "100000", .closeKm = "20000", .businessKm = "15000"};
// The actual example has no distances, so its costs total 50000 + 10000 + 15000 + 5000 = 80000,
// and private use is taken on the value, as the "no distances" row of actualWorkedExamples_data
// expects.
const Typed kActualExample{
    .value = "200000", .fuel = "50000", .repairs = "10000", .insurance = "15000", .other = "5000"};

}  // namespace

// Lets Typed be a data column and be fetched with QFETCH in the _data driven tests.
Q_DECLARE_METATYPE(Typed)

class tst_frmCarAll1 : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots in the order they are declared, and each X_data slot supplies
    // the rows that X runs once each.
    void controls_data();
    void controls();
    void opensOnTheWholeTaxYear();
    void fitsAMaximisedMainWindow();
    void methodSwitchOpensInputsAndPanelsWithoutCalculating();
    void deemedWorkedExamples_data();
    void deemedWorkedExamples();
    void actualWorkedExamples_data();
    void actualWorkedExamples();
    void sharedCasesGiveTheCommandLinesFigures();
    void deemedWithoutLogBookShowsZeros();
    void includeBoxesRecalculateAtOnce();
    void singlePayment();
    void negativePaymentIsNotStored();
    void workingOfTheFigureInFocus_data();
    void workingOfTheFigureInFocus();
    void everyShownResultHasItsWorking_data();
    void everyShownResultHasItsWorking();
    void refusedPeriodIsNotExplained();
    void periodDatesBoundEachOther_data();
    void periodDatesBoundEachOther();
    void escapeRestoresTheFieldButNotThePeriod();
    void enterCalculatesAndGoesToOk();
    void closingCalculatesAndReopeningShowsTheStoredCase();
    void methodDecidesTheTemplate_data();
    void methodDecidesTheTemplate();
    void uncheckedFuelPrintsNotIncluded();
    void ratesPrintAsTheWindowShowsThem();
    void menuOpensAndCascades();
};

// One row per control, named by its object name; captions must match exactly, including the &
// mnemonics and the trailing spaces some labels carry.
void tst_frmCarAll1::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const std::pair<const char*, const char*> rows[] = {
        {"lblCar", "Car :"},
        {"Option3", "&No"},
        {"Option4", "&Yes"},
        {"lblRecordsKept", "Accurate record kept"},
        {"Check1", "Include Fuel Costs"},
        {"Check2", "Include Maintenance Costs"},
        {"lblValue", "Original value of vehicle "},
        {"lblAllowance", "Allowance received        "},
        {"lblCloseKm", "Close km reading"},
        {"lblOpenKm", "Open km reading"},
        {"lblBusinessKm", "Business km"},
        {"Label2(16)", " (if kept)"},
        {"lblFuelOil", "Fuel/Oil"},
        {"lblRepairs", "Repairs/Maintenance"},
        {"lblInsurance", "Insurance/Licence"},
        {"lblOther", "Other expenses"},
        {"lblWearAndTear", "Wear and tear"},
        {"lblLease", "Lease payments"},
        {"lblStartDate", "Start Date"},
        {"lblEndDate", "End Date"},
        {"lblPeriod", "Period (number of days)"},
        {"Label2(0)", "Business distance"},
        {"Label2(1)", "Private distance"},
        {"Label2(2)", "Total distance"},
        {"Label2(3)", "Fixed cost"},
        {"Label2(4)", "R"},
        {"Label2(6)", "days"},
        {"Label2(7)", "Kms."},
        {"Label2(9)", "days"},
        {"Label2(11)", "Fixed cost"},
        {"Label2(12)", "Fuel costs"},
        {"Label2(13)", "Maintenance costs"},
        {"Label2(14)", "Total costs"},
        {"Label2(15)", "Deduction claim          R"},
        {"Label3(0)", "Business Km's"},
        {"Label3(1)", "Private Km's"},
        {"Label3(2)", "Total Km's"},
        {"Label3(3)", "Total costs"},
        {"Label3(4)", "Less private use"},
        {"Label3(5)", "Travel expenses"},
        {"Label3(6)", "Deduction claim"},
        {"cmdOk", "&OK"},
        {"cmdCalculate", "&Calculate"},
        {"cmdPrint", "&Print"},
        {"cmdPD", "P&rint directly to printer"},
        {"cmdVR", "&View/Export report"},
        {"cmdCancel", "&Cancel"},
        {"lblName", "Employee name :"},
        {"lblNameMax", "(max.50 chrs.)"},
    };
    for (const auto& [name, caption] : rows) QTest::newRow(name) << name << caption;
}

void tst_frmCarAll1::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    gu::test::UiFixture fx;
    // The window is not shown, so every caption checked here must already be set when the window
    // is constructed.
    gu::frmCarAll1 window(fx.context);
    QCOMPARE(textOf(&window, name), caption);
}

void tst_frmCarAll1::opensOnTheWholeTaxYear() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.windowTitle(), QString("Travel Allowance"));
    QCOMPARE(window.objectName(), QString("frmCarAll1"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(textOf(&window, "dtCarAlStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&window, "dtCarAlEndDate"), QString("28/02/2013"));
    QCOMPARE(textOf(&window, "silgEdit12"), QString("365"));
    // Opening writes the period into the shared case as well as into the period field.
    QCOMPARE(fx.state.CarAllowance.PeriodDays, 365.0);
    // The deemed method with its include boxes ticked.
    QVERIFY(gu::test::need<QRadioButton>(&window, "Option3")->isChecked());
    QVERIFY(gu::test::need<QCheckBox>(&window, "Check1")->isChecked());
    QVERIFY(gu::test::need<QCheckBox>(&window, "Check2")->isChecked());
    // In the deemed method the deemed claim field is visible and the actual panel's claim field is
    // not.
    QVERIFY(Visible(&window, "sidbEdit1(4)"));
    QVERIFY(!Visible(&window, "sidbEdit2(6)"));
    QCOMPARE(textOf(&window, "silgEdit13(6)"), QString("365"));
    // These are the results of a calculation made on opening with no inputs, formatted to one and
    // two decimals.
    QCOMPARE(textOf(&window, "sidbEdit1(3)"), QString("0.0"));
    QCOMPARE(textOf(&window, "sidbEdit1(4)"), QString("0.00"));
    QVERIFY(gu::test::need<QWidget>(&window, "Frame1")->isHidden());
    QCOMPARE(gu::test::need<QLineEdit>(&window, "Text1")->maxLength(), 25);
    QCOMPARE(gu::test::need<QLineEdit>(&window, "Text3")->maxLength(), 50);
}

void tst_frmCarAll1::fitsAMaximisedMainWindow() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // An empty result means WhatDoesNotFit reported no part of the window as not fitting.
    QCOMPARE(gu::test::WhatDoesNotFit(&window, gu::test::need<QWidget>(&window, "Frame1")), QString());
}

void tst_frmCarAll1::methodSwitchOpensInputsAndPanelsWithoutCalculating() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // In the deemed method the fuel and lease inputs and their labels start disabled.
    for (const char* cost : {"silgEdit6", "silgEdit11", "lblFuelOil", "lblRsilgEdit6"})
        QVERIFY2(!Enabled(&window, cost), cost);
    QVERIFY(Enabled(&window, "dtCarAlStartDate"));
    QVERIFY(!Visible(&window, "silgEdit14"));

    TypeCase(&window, {.value = "100000", .closeKm = "40000", .businessKm = "15000"});
    // Option4 switches to the actual method; only after this can silgEdit6 take the typed 1000.
    press(&window, "Option4");
    typeInto(&window, "silgEdit6", "1000");
    QCOMPARE(fx.state.CarAllowance.RecordsKept, 1);
    for (const char* input : {"silgEdit2", "silgEdit5", "silgEdit6", "silgEdit11", "lblLease", "lblRsilgEdit11"})
        QVERIFY2(Enabled(&window, input), input);
    // The period dates and their labels are disabled in the actual method, so a period must be
    // typed before switching to it.
    for (const char* dated : {"dtCarAlStartDate", "dtCarAlEndDate", "lblStartDate", "lblPeriod"})
        QVERIFY2(!Enabled(&window, dated), dated);
    QVERIFY(Visible(&window, "silgEdit14"));
    QCOMPARE(textOf(&window, "silgEdit14"), QString());
    QVERIFY(Visible(&window, "sidbEdit2(6)"));
    QVERIFY(!Visible(&window, "sidbEdit1(4)"));
    QVERIFY(!Visible(&window, "Label2(16)"));
    // No recalculation: the actual panel keeps what it showed, and so does
    // the case.
    QCOMPARE(textOf(&window, "sidbEdit2(6)"), QString("0.00"));
    QCOMPARE(fx.state.CarAllowance.TotalCosts, 0.0);

    press(&window, "cmdCalculate");
    // The actual method's total cost is the 1000 typed into silgEdit6.
    QCOMPARE(textOf(&window, "sidbEdit2(3)"), QString("1000.00"));
    QCOMPARE(textOf(&window, "sidbEdit2(6)"), QString("375.00"));  // 1000 x 15000 / 40000

    press(&window, "Option3");
    QVERIFY(Visible(&window, "sidbEdit1(4)"));
    QVERIFY(Enabled(&window, "dtCarAlEndDate"));
    // Going back to the deemed method reopens the dates and disables the cost inputs again.
    QVERIFY(!Enabled(&window, "silgEdit6"));
    // The deemed panel shows its last calculation, made when the window opened.
    QCOMPARE(textOf(&window, "sidbEdit1(4)"), QString("0.00"));
}

// Each row lists, in the order of the names in deemedWorkedExamples, the business, private and
// total km, the fixed cost, the total km again, the days, the three rates in cents a km with their
// total, and the claim.
void tst_frmCarAll1::deemedWorkedExamples_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("closeKm");
    QTest::addColumn<QString>("businessKm");
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("end");  // empty: the whole tax year
    QTest::addColumn<QStringList>("shown");  // sidbEdit3(0..4), silgEdit13(4), sidbEdit1(0..4)

    // The full year: 15000 business + 5000 private = 20000 km; the claim is 15000 x (193.63 + 77.6
    // + 29) / 100 = 15000 x 300.23 / 100 = 45034.50, so the unrounded rate is used, not the 300.2
    // shown.
    QTest::newRow("full year") << "100000" << "20000" << "15000" << "" << ""
                               << QStringList{"15000.00", "5000.00", "20000.00", "38726.00", "20000.00", "365",
                                              "193.6", "77.6", "29.0", "300.2", "45034.50"};
    // The same case with 30000 received: the claim of 45034.50 is cut down to the allowance of
    // 30000.00.
    QTest::newRow("allowance limits the claim")
        << "100000" << "20000" << "15000" << "30000" << ""
        << QStringList{"15000.00", "5000.00", "20000.00", "38726.00", "20000.00", "365",
                       "193.6", "77.6", "29.0", "300.2", "30000.00"};
    // 100 days: 38726 / 20000 x 100 / 365 = 0.530493 rand a km.
    QTest::newRow("part year") << "100000" << "20000" << "15000" << "" << "08062012"
                               << QStringList{"15000.00", "5000.00", "20000.00", "38726.00", "20000.00", "100",
                                              "53.0", "77.6", "29.0", "159.6", "23947.40"};
    // 19492 / 10000 km gives 194.92 c a km, shown as 194.9; the claim is 5000 x (194.92 + 73.7 +
    // 25.7) / 100 = 14716.00.
    QTest::newRow("value on the top of row 1") << "60000" << "10000" << "5000" << "" << ""
                                               << QStringList{"5000.00", "5000.00", "10000.00", "19492.00",
                                                              "10000.00", "365", "194.9", "73.7", "25.7", "294.3",
                                                              "14716.00"};
}

void tst_frmCarAll1::deemedWorkedExamples() {
    QFETCH(QString, value);
    QFETCH(QString, closeKm);
    QFETCH(QString, businessKm);
    QFETCH(QString, allowance);
    QFETCH(QString, end);
    QFETCH(QStringList, shown);

    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, {.value = value, .allowance = allowance, .closeKm = closeKm, .businessKm = businessKm});
    // Dates are typed as bare digits; the field shows them with slashes.
    if (!end.isEmpty()) typeInto(&window, "dtCarAlEndDate", end);
    press(&window, "cmdCalculate");

    // The order of these names must match the order of the expected values in each row of
    // deemedWorkedExamples_data.
    const QStringList names{"sidbEdit3(0)", "sidbEdit3(1)", "sidbEdit3(2)", "sidbEdit3(3)", "sidbEdit3(4)",
                            "silgEdit13(4)", "sidbEdit1(0)", "sidbEdit1(1)", "sidbEdit1(2)", "sidbEdit1(3)",
                            "sidbEdit1(4)"};
    QStringList actual;
    for (const QString& name : names) actual << textOf(&window, name);
    QCOMPARE(actual, shown);
    // The period field and the deemed panel's day count must show the same number, shown[5].
    QCOMPARE(textOf(&window, "silgEdit12"), shown[5]);
    // A case within the rules must calculate without raising any message.
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmCarAll1::actualWorkedExamples_data() {
    QTest::addColumn<QString>("end");  // typed while the dates are open; empty: the whole tax year
    QTest::addColumn<Typed>("typed");
    // The seven fields are the business, private and total km, total costs, private use, and the
    // claim, which appears twice.
    QTest::addColumn<QStringList>("shown");  // sidbEdit2(0..6)

    // 52000 - 12000 = 40000 km, of which 14000 are business; private use is 20000 x 26000 / 40000
    // = 13000, leaving a claim of 20000 - 13000 = 7000.
    QTest::newRow("40000 km, no log book")
        << "" << Typed{.closeKm = "52000", .openKm = "12000", .fuel = "20000"}
        << QStringList{"14000.00", "26000.00", "40000.00", "20000.00", "13000.00", "7000.00", "7000.00"};
    // Of 25000 km, 7000 are business; private use is 10000 x 18000 / 25000 = 7200, and the claim
    // is 10000 - 7200 = 2800.
    QTest::newRow("25000 km") << "" << Typed{.closeKm = "25000", .fuel = "10000"}
                              << QStringList{"7000.00", "18000.00", "25000.00", "10000.00", "7200.00", "2800.00",
                                             "2800.00"};
    // At 15000 km the rows expect no business km, so all the costs are private and the claim is 0.
    QTest::newRow("15000 km: no business") << "" << Typed{.closeKm = "15000", .fuel = "10000"}
                                           << QStringList{"0.00", "15000.00", "15000.00", "10000.00", "10000.00",
                                                          "0.00", "0.00"};
    // Over the 100 days, 3835.61 of the 10000 km are business; private use is 10000 x 6164.39 /
    // 10000 = 6164.39, and the claim is 3835.61.
    QTest::newRow("part year of 100 days") << "08062012" << Typed{.closeKm = "10000", .fuel = "10000"}
                                           << QStringList{"3835.61", "6164.39", "10000.00", "10000.00", "6164.39",
                                                          "3835.61", "3835.61"};
    QTest::newRow("no distances: private use on the value")
        << "" << Typed{.value = "200000", .fuel = "50000", .repairs = "10000", .insurance = "15000", .other = "5000"}
        << QStringList{"0.00", "0.00", "0.00", "80000.00", "50400.00", "29600.00", "29600.00"};
    // The costs less private use come to 20000 - 13000 = 7000, but only the 5000 received is shown
    // as the claim.
    QTest::newRow("allowance below the claim")
        << "" << Typed{.allowance = "5000", .closeKm = "20000", .businessKm = "7000", .fuel = "20000"}
        << QStringList{"7000.00", "13000.00", "20000.00", "20000.00", "13000.00", "5000.00", "5000.00"};
}

void tst_frmCarAll1::actualWorkedExamples() {
    QFETCH(QString, end);
    QFETCH(Typed, typed);
    QFETCH(QStringList, shown);

    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The end date is typed before Option4, while the date fields are still enabled.
    if (!end.isEmpty()) typeInto(&window, "dtCarAlEndDate", end);
    press(&window, "Option4");
    TypeCase(&window, typed);
    press(&window, "cmdCalculate");

    QStringList actual;
    for (int i = 0; i <= 6; ++i) actual << textOf(&window, QStringLiteral("sidbEdit2(%1)").arg(i));
    QCOMPARE(actual, shown);
}

// The cases gu2013 travel is tested with, typed in: the panel of the
// method shows the same figures.
void tst_frmCarAll1::sharedCasesGiveTheCommandLinesFigures() {
    // Mismatches are gathered across all cases and compared once at the end, so a single run
    // reports every failing case, not just the first.
    QStringList mismatches;
    for (const gu::test::TravelCase& c : gu::test::TravelCases()) {
        // Each case gets its own fixture, so a case stored by one window cannot show up in the
        // next.
        gu::test::UiFixture fx;
        gu::frmCarAll1 window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        // The period is typed while its dates are open, in the deemed method.
        if (!c.end.empty()) typeInto(&window, "dtCarAlEndDate", QString::fromStdString(c.end).remove('/'));
        if (c.recordsKept) press(&window, "Option4");
        const std::pair<const char*, double> typed[] = {
            {"silgEdit1", c.value},      {"silgEdit2", c.allowance}, {"silgEdit3", c.closeKm},
            {"silgEdit4", c.openKm},     {"silgEdit5", c.businessKm}, {"silgEdit6", c.fuelOil},
            {"silgEdit7", c.repairs},    {"silgEdit8", c.insurance}, {"silgEdit9", c.other},
            {"silgEdit10", c.wearAndTear}, {"silgEdit11", c.lease}};
        for (const auto& [field, value] : typed)
            if (value != 0) typeInto(&window, field, QString::number(value, 'f', 0));
        // Both include boxes start ticked, so pressing one is what excludes those costs.
        if (!c.includeFuel) press(&window, "Check1");
        if (!c.includeMaintenance) press(&window, "Check2");
        press(&window, "cmdCalculate");

        const gu::test::TravelFigures& f = c.figures;
        // The period field is checked for both methods; the rest depends on which method's panel
        // is visible.
        std::vector<std::pair<const char*, double>> shown = {{"silgEdit12", f.PeriodDays}};
        if (c.recordsKept)
            shown.insert(shown.end(), {{"sidbEdit2(0)", f.BusinessKm}, {"sidbEdit2(1)", f.PrivateKm},
                                       {"sidbEdit2(2)", f.TotalKm}, {"sidbEdit2(3)", f.TotalCosts},
                                       {"sidbEdit2(4)", f.PrivateUse}, {"sidbEdit2(5)", f.DeductionClaim},
                                       {"sidbEdit2(6)", f.DeductionClaim}});
        else
            shown.insert(shown.end(), {{"sidbEdit3(0)", f.BusinessKm}, {"sidbEdit3(1)", f.PrivateKm},
                                       {"sidbEdit3(2)", f.TotalKm}, {"sidbEdit3(3)", f.FixedCost},
                                       {"silgEdit13(4)", f.PeriodDays}, {"sidbEdit3(4)", f.TotalKm},
                                       {"sidbEdit1(0)", f.FixedCentsPerKm}, {"sidbEdit1(1)", f.FuelCentsPerKm},
                                       {"sidbEdit1(2)", f.MaintCentsPerKm}, {"sidbEdit1(3)", f.TotalCentsPerKm},
                                       {"sidbEdit1(4)", f.DeductionClaim}});
        for (const auto& [field, value] : shown)
            if (const QString wrong = gu::test::FigureMismatch(&window, field, value); !wrong.isEmpty())
                mismatches << QStringLiteral("%1: %2").arg(c.name, wrong);
        if (fx.messages.count() != 0) mismatches << QStringLiteral("%1: a message came up").arg(c.name);
    }
    QCOMPARE(mismatches.join(QLatin1Char('\n')), QString());
}

void tst_frmCarAll1::deemedWithoutLogBookShowsZeros() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, {.value = "100000", .closeKm = "20000", .businessKm = "15000"});
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "sidbEdit1(4)"), QString("45034.50"));

    // No log book figure: every deemed result is 0, in either method.
    typeInto(&window, "silgEdit5", "0");
    press(&window, "Option4");
    typeInto(&window, "silgEdit6", "1000");
    press(&window, "cmdCalculate");
    // Switching methods does not recalculate, so the zeros read on the deemed panel come from the
    // calculation made under Option4: one calculation fills both panels.
    press(&window, "Option3");
    for (const char* zero : {"sidbEdit3(0)", "sidbEdit3(2)", "sidbEdit3(3)", "sidbEdit1(4)"})
        QCOMPARE(textOf(&window, zero), QString("0.00"));
    QCOMPARE(textOf(&window, "silgEdit13(4)"), QString("0"));
    QCOMPARE(textOf(&window, "sidbEdit1(3)"), QString("0.0"));
    // silgEdit13(6) shows the year's 365 days, whatever the case.
    QCOMPARE(textOf(&window, "silgEdit13(6)"), QString("365"));
}

void tst_frmCarAll1::includeBoxesRecalculateAtOnce() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, {.value = "100000", .closeKm = "20000", .businessKm = "15000"});
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "sidbEdit1(1)"), QString("77.6"));

    // Ticking or unticking an include box updates the case and recalculates straight away, with no
    // press of Calculate.
    press(&window, "Check1");
    QCOMPARE(fx.state.CarAllowance.IncludeFuel, 0);
    QCOMPARE(textOf(&window, "sidbEdit1(1)"), QString("0.0"));
    // Without fuel the rate is 193.63 + 29 = 222.63, shown as 222.6.
    QCOMPARE(textOf(&window, "sidbEdit1(3)"), QString("222.6"));
    press(&window, "Check2");
    QCOMPARE(fx.state.CarAllowance.IncludeMaintenance, 0);
    QCOMPARE(textOf(&window, "sidbEdit1(2)"), QString("0.0"));
    QCOMPARE(textOf(&window, "sidbEdit1(4)"), QString("29044.50"));  // 15000 x 193.63 / 100
}

void tst_frmCarAll1::singlePayment() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Lease and wear-and-tear inputs are typed only in the actual method, where they are enabled.
    press(&window, "Option4");
    typeInto(&window, "silgEdit11", "3000");
    QCOMPARE(fx.state.CarAllowance.LeasePayments, 3000.0);

    // expect() announces one message; only() then gives that single message, which is compared
    // with an error of the given text and title.
    fx.messages.expect();
    typeInto(&window, "silgEdit10", "5000");
    QCOMPARE(fx.messages.only(),
             fx.messages.error("Only one amount for either Wear & Tear or Lease payments will be accepted",
                               "Single Payment"));
    // The refused entry is reset to 0 in the field and is never stored, so the lease amount
    // already stored stands.
    QCOMPARE(textOf(&window, "silgEdit10"), QString("0"));
    QCOMPARE(fx.state.CarAllowance.WearAndTear, 0.0);
    QCOMPARE(fx.state.CarAllowance.LeasePayments, 3000.0);

    // The other way round once lease payments are 0 again.
    typeInto(&window, "silgEdit11", "0");
    typeInto(&window, "silgEdit10", "5000");
    QCOMPARE(fx.state.CarAllowance.WearAndTear, 5000.0);
    fx.messages.expect();
    typeInto(&window, "silgEdit11", "200");
    QCOMPARE(fx.messages.last().title, QString("Single Payment"));
    QCOMPARE(textOf(&window, "silgEdit11"), QString("0"));
    QCOMPARE(fx.state.CarAllowance.LeasePayments, 0.0);
    // missing() of 0 means every message announced with expect() actually came up.
    QCOMPARE(fx.messages.missing(), 0);
}

void tst_frmCarAll1::negativePaymentIsNotStored() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    press(&window, "Option4");
    typeInto(&window, "silgEdit11", "3000");
    // A negative amount is dropped with no message, and the earlier 3000 stays stored.
    typeInto(&window, "silgEdit11", "-500");
    QCOMPARE(fx.state.CarAllowance.LeasePayments, 3000.0);
    typeInto(&window, "silgEdit10", "-1");
    QCOMPARE(fx.state.CarAllowance.WearAndTear, 0.0);
    QCOMPARE(fx.messages.count(), 0);
}

// A result field in focus shows the steps of the figure it shows, by the
// name the calculation gives them, ending in the field's value; the two
// methods' panels show some figures alike.
void tst_frmCarAll1::workingOfTheFigureInFocus_data() {
    QTest::addColumn<bool>("recordsKept");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("last");
    // Each row gives the method, the result field to click, the heading its working must start
    // with, and a text its last line must contain.
    const struct {
        bool recordsKept;
        const char* field;
        const char* figure;
        const char* last;
    } rows[] = {
        {false, "sidbEdit3(0)", "BusinessKm", "The business km of the log book: 15 000 km"},
        {false, "sidbEdit3(1)", "PrivateKm", "The total less the log book's business km: 5 000 km"},
        {false, "sidbEdit3(2)", "TotalKm", "20 000 km"},
        {false, "sidbEdit3(3)", "FixedCost", "a fixed cost of R 38 726.00 a year"},
        {false, "silgEdit13(4)", "PeriodDays", "From 01/03/2012 to 28/02/2013: 365 days"},
        {false, "sidbEdit3(4)", "TotalKm", "20 000 km"},
        {false, "sidbEdit1(0)", "FixedCentsPerKm", "In cents: 193.63 c a km"},
        {false, "sidbEdit1(1)", "FuelCentsPerKm", "In cents: 77.6 c a km"},
        {false, "sidbEdit1(2)", "MaintCentsPerKm", "In cents: 29 c a km"},
        {false, "sidbEdit1(3)", "TotalCentsPerKm", "Rounded to one decimal: 300.2 c a km"},
        {false, "sidbEdit1(4)", "DeductionClaim", "the claim is R 45 034.50"},
        {true, "sidbEdit2(0)", "BusinessKm", "there are no business km"},
        {true, "sidbEdit2(1)", "PrivateKm", "All of the 0 km are private"},
        {true, "sidbEdit2(2)", "TotalKm", "0 km"},
        {true, "sidbEdit2(3)", "TotalCosts", "R 80 000.00"},
        {true, "sidbEdit2(4)", "PrivateUse", "R 50 400.00"},
        {true, "sidbEdit2(5)", "DeductionClaim", "the claim is not limited"},
        {true, "sidbEdit2(6)", "DeductionClaim", "the claim is not limited"},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString(r.recordsKept ? "actual " : "deemed ") + r.field))
            << r.recordsKept << (r.recordsKept ? kActualExample : kDeemedExample) << r.field << r.figure << r.last;
}

void tst_frmCarAll1::workingOfTheFigureInFocus() {
    QFETCH(bool, recordsKept);
    QFETCH(Typed, typed);
    QFETCH(QString, field);
    QFETCH(QString, figure);
    QFETCH(QString, last);
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    WorkFigureInFocus(&window, recordsKept, typed);
    // The click gives the field focus, which is what the ticked focus box lists the working of.
    QTest::mouseClick(gu::test::need<QWidget>(&window, field), Qt::LeftButton);
    const QStringList lines = CarAllowanceWorkingLines(&window);
    // The first line must be exactly the figure's name followed by a colon; on failure the whole
    // panel is printed.
    QVERIFY2(!lines.isEmpty() && lines.first() == figure + ':', qPrintable(lines.join('\n')));
    QVERIFY2(lines.last().contains(last), qPrintable(lines.join('\n')));
    QCOMPARE(fx.messages.count(), 0);
}

// Whatever the case, every figure the method's panel shows has its steps
// (the year's 365 days aside, which are no figure of the case).
void tst_frmCarAll1::everyShownResultHasItsWorking_data() {
    QTest::addColumn<bool>("recordsKept");
    QTest::addColumn<Typed>("typed");
    QTest::newRow("deemed") << false << kDeemedExample;
    QTest::newRow("deemed without a log book") << false << Typed{.value = "100000", .closeKm = "20000"};
    QTest::newRow("actual") << true << kActualExample;
    QTest::newRow("actual with distances") << true << Typed{.closeKm = "25000", .fuel = "10000"};
}

void tst_frmCarAll1::everyShownResultHasItsWorking() {
    QFETCH(bool, recordsKept);
    QFETCH(Typed, typed);
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    WorkFigureInFocus(&window, recordsKept, typed);
    int shown = 0;
    // Only read-only, visible number fields count as shown results; editable inputs and the other
    // method's hidden panel are skipped.
    for (gu::NumberField* result : window.findChildren<gu::NumberField*>()) {
        if (!result->isReadOnly() || !result->isVisibleTo(&window) || result->objectName() == "silgEdit13(6)")
            continue;
        ++shown;
        QTest::mouseClick(result, Qt::LeftButton);
        const QStringList lines = CarAllowanceWorkingLines(&window);
        // Each result needs an unindented heading ending in a colon and at least one step below
        // it.
        QVERIFY2(lines.size() > 1 && lines.first().endsWith(':') && !lines.first().startsWith(' '),
                 qPrintable(result->objectName() + '\n' + lines.join('\n')));
    }
    // These counts match the result fields listed in actualWorkedExamples (seven) and
    // deemedWorkedExamples (eleven).
    QCOMPARE(shown, recordsKept ? 7 : 11);
}

// A period the window refused is not explained: a recalculation while the
// end date field holds it leaves the panel saying so, and the window still
// closes.
void tst_frmCarAll1::refusedPeriodIsNotExplained() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, kDeemedExample);
    press(&window, "cmdCalculate");
    press(&window, "cmdWorking");
    // Steps in the panel are indented by two spaces under their heading.
    QVERIFY(CarAllowanceWorkingLines(&window).contains("  From 01/03/2012 to 28/02/2013: 365 days"));

    typeInto(&window, "dtCarAlStartDate", "01062012");
    fx.messages.expect();
    // With the start on 01/06/2012, an end of 31/05/2012 falls before it and is refused.
    typeInto(&window, "dtCarAlEndDate", "31052012");
    QCOMPARE(fx.messages.last().title, QString("Incorrect Date"));
    // Leaving the field for the include box tells the refusal again; the
    // box still recalculates.
    fx.messages.expect();
    press(&window, "Check1");
    // Lets pending events be handled before the panel is read.
    QCoreApplication::processEvents();
    QVERIFY2(CarAllowanceWorkingLines(&window).join(' ').startsWith("The calculation was refused"),
             qPrintable(CarAllowanceWorkingLines(&window).join('\n')));

    QCOMPARE(fx.messages.missing(), 0);
    // Even with a refused date left in the field, OK closes the window.
    press(&window, "cmdOk");
    QVERIFY(!window.isVisible());
}

void tst_frmCarAll1::periodDatesBoundEachOther_data() {
    QTest::addColumn<QString>("start");  // typed first, if any
    QTest::addColumn<QString>("end");    // typed next, if any
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // A start date is bounded by the tax year, even when an earlier end was typed first, as the
    // second row's message shows.
    QTest::newRow("start before the tax year")
        << "" << "" << "dtCarAlStartDate" << "28022012"
        << "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013";
    QTest::newRow("start after the end") << "" << "31052012" << "dtCarAlStartDate" << "01062012"
                                         << "The date entered is not correct please enter a date between 01/03/2012 "
                                            "and 28/02/2013";
    // An end date is bounded below by the start date typed before it, here 15/04/2012.
    QTest::newRow("end before the start") << "15042012" << "" << "dtCarAlEndDate" << "14042012"
                                          << "The date entered is not correct please enter a date between 15/04/2012 "
                                             "and 28/02/2013";
    // 31 February is not a date and gets the same refusal as a date out of range.
    QTest::newRow("end that is no date") << "" << "" << "dtCarAlEndDate" << "31022013"
                                         << "The date entered is not correct please enter a date between 01/03/2012 "
                                            "and 28/02/2013";
}

void tst_frmCarAll1::periodDatesBoundEachOther() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    if (!start.isEmpty()) typeInto(&window, "dtCarAlStartDate", start);
    if (!end.isEmpty()) typeInto(&window, "dtCarAlEndDate", end);
    // The period is read before the refused entry, so the check below can show it is left
    // unchanged.
    const gu::DaySerial startBefore = window.startDate();
    const gu::DaySerial endBefore = window.endDate();

    fx.messages.expect();
    typeInto(&window, field, typed);
    QCOMPARE(fx.messages.only(), fx.messages.error(message, "Incorrect Date"));
    // After a refusal, the focus stays in the field that was refused.
    QVERIFY(gu::test::need<QWidget>(&window, field)->hasFocus());
    // The refused date never reaches the period.
    QCOMPARE(window.startDate(), startBefore);
    QCOMPARE(window.endDate(), endBefore);
}

void tst_frmCarAll1::escapeRestoresTheFieldButNotThePeriod() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    GU_CHILD(gu::DateField, start, &window, "dtCarAlStartDate");
    // The keys typed are not yet committed; Escape discards them and the field shows its committed
    // date again.
    gu::test::typeKeys(start, "0104");
    QTest::keyClick(start, Qt::Key_Escape);
    QCOMPARE(textOf(start), QString("01/03/2012"));
    QVERIFY(start->hasFocus());

    GU_CHILD(gu::NumberField, value, &window, "silgEdit1");
    gu::test::typeKeys(value, "12345");
    QTest::keyClick(value, Qt::Key_Escape);
    QCOMPARE(textOf(value), QString("0"));
    // Escape restores the value field's text, and the typed 12345 never reaches the case.
    QCOMPARE(fx.state.CarAllowance.VehicleValue, 0.0);

    // Escape in the period field changes nothing.
    GU_CHILD(gu::NumberField, period, &window, "silgEdit12");
    gu::test::typeKeys(period, "100");
    QTest::keyClick(period, Qt::Key_Escape);
    // In the period field, Escape keeps the typed 100, and the case already holds it.
    QCOMPARE(textOf(period), QString("100"));
    QCOMPARE(fx.state.CarAllowance.PeriodDays, 100.0);
    // The next calculation counts the dates again.
    press(&window, "cmdCalculate");
    // Calculating works the period out from the dates again, overwriting the typed 100 with 365.
    QCOMPARE(textOf(period), QString("365"));
}

void tst_frmCarAll1::enterCalculatesAndGoesToOk() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, {.value = "100000", .closeKm = "20000"});
    GU_CHILD(gu::NumberField, business, &window, "silgEdit5");
    gu::test::typeKeys(business, "15000");
    // Return commits the business km of 15000 and calculates, giving the same claim as the
    // full-year deemed example.
    QTest::keyClick(business, Qt::Key_Return);
    QCOMPARE(textOf(&window, "sidbEdit1(4)"), QString("45034.50"));
    QVERIFY(gu::test::need<QWidget>(&window, "cmdOk")->hasFocus());
}

void tst_frmCarAll1::closingCalculatesAndReopeningShowsTheStoredCase() {
    gu::test::UiFixture fx;
    {
        gu::frmCarAll1 window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        typeInto(&window, "Text1", "Polo");
        TypeCase(&window, {.value = "100000", .closeKm = "20000", .businessKm = "15000"});
        typeInto(&window, "dtCarAlEndDate", "08062012");
        // Unticking Check2 and typing a name in the print frame are both expected to be reopened
        // differently: the box stays unticked, while the name does not survive.
        press(&window, "Check2");
        press(&window, "cmdPrint");
        typeInto(&window, "Text3", "Jan Alleman");
        press(&window, "cmdCancel");
        press(&window, "Option4");
        typeInto(&window, "silgEdit6", "9000");
        press(&window, "cmdOk");  // calculates, then closes
        QVERIFY(!window.isVisible());
    }
    const gu::CarAllowanceCase& stored = fx.state.CarAllowance;
    // The 100 days of the period typed earlier are still stored when the window closes.
    QCOMPARE(stored.PeriodDays, 100.0);
    QCOMPARE(stored.TotalCosts, 9000.0);
    QCOMPARE(stored.DeductionClaim, 6750.0);  // 9000 x 15000 / 20000

    gu::frmCarAll1 again(fx.context);
    QVERIFY(gu::test::showActive(&again));
    QCOMPARE(textOf(&again, "Text1"), QString("Polo"));
    QCOMPARE(textOf(&again, "silgEdit1"), QString("100000"));
    QCOMPARE(textOf(&again, "silgEdit5"), QString("15000"));
    QCOMPARE(textOf(&again, "silgEdit6"), QString("9000"));
    QVERIFY(gu::test::need<QRadioButton>(&again, "Option4")->isChecked());
    QVERIFY(!gu::test::need<QCheckBox>(&again, "Check2")->isChecked());
    QVERIFY(Visible(&again, "sidbEdit2(6)"));
    // The period is the whole tax year again, and the name is empty.
    QCOMPARE(textOf(&again, "dtCarAlStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&again, "dtCarAlEndDate"), QString("28/02/2013"));
    QCOMPARE(textOf(&again, "silgEdit12"), QString("365"));
    // Opening again resets the stored period to the whole year, not just the fields on screen.
    QCOMPARE(stored.PeriodDays, 365.0);
    QCOMPARE(textOf(&again, "Text3"), QString());
    // The actual claim is shown from the stored case on opening.
    QCOMPARE(textOf(&again, "sidbEdit2(6)"), QString("6750.00"));
}

void tst_frmCarAll1::methodDecidesTheTemplate_data() {
    QTest::addColumn<bool>("recordsKept");
    QTest::addColumn<QString>("templateName");
    QTest::newRow("actual") << true << "\\caeprk.rpt";
    QTest::newRow("deemed") << false << "\\caepnrk.rpt";
}

void tst_frmCarAll1::methodDecidesTheTemplate() {
    QFETCH(bool, recordsKept);
    QFETCH(QString, templateName);

    gu::test::UiFixture fx;
    gu::frmCarAll1 frame(fx.context);
    gu::frmCarAll1* window = &frame;
    gu::test::ReportSetup reports(fx, window);
    QVERIFY(gu::test::showActive(window));
    // An earlier print of the other method leaves its fields behind.
    gu::Record earlier{{"fce", 111.0}, {"totcost", 222.0}, {"DateStart", std::string("earlier")}};
    std::string error;
    QVERIFY2(gu::WriteOneRecord(fx.stores.reportDb().toStdString(), "traveldeduction", earlier, error), error.c_str());

    typeInto(window, "Text1", "Corolla");
    TypeCase(window, {.value = "100000", .closeKm = "20000", .businessKm = "15000"});
    if (recordsKept) {
        press(window, "Option4");
        typeInto(window, "silgEdit6", "8000");
    }
    // Printing calculates first and then moves the focus to the direct-print button of the print
    // frame.
    press(window, "cmdPrint");  // calculates first
    QVERIFY(gu::test::need<QWidget>(window, "cmdPD")->hasFocus());
    typeInto(window, "Text3", "Thandi Nkosi");
    // Viewing the report sets the print destination to 0 and hides the print frame again.
    press(window, "cmdVR");

    QCOMPARE(QString::fromStdString(reports.engine.reportFile()), templateName);
    QCOMPARE(reports.previewTitle(), QString(kCarAllowanceTitle));
    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));
    QVERIFY(gu::test::need<QWidget>(window, "Frame1")->isHidden());
    gu::test::StoredRecord r(fx, "traveldeduction");
    QCOMPARE(r.text("TPName"), QString("Thandi Nkosi"));
    QCOMPARE(r.number("CARNO"), 1.0);
    QCOMPARE(r.text("mta01"), QString("Corolla"));
    QCOMPARE(r.number("MBD"), 15000.0);
    if (recordsKept) {
        QCOMPARE(r.number("tadeduction"), 6000.0);  // 8000 x 15000 / 20000
        QCOMPARE(r.number("totcost"), 8000.0);
        // Private use is 8000 - 6000 = 2000.
        QCOMPARE(r.number("pu"), 2000.0);
        // Neither the dates nor the scale figures are written.
        QCOMPARE(r.number("fce"), 111.0);
        QCOMPARE(r.text("DateStart"), QString("earlier"));
    } else {
        // The deemed print writes the claim and total rate of the full-year example, the 365 days,
        // and the dates as shown, but leaves totcost as it was.
        QCOMPARE(r.number("tadeduction"), 45034.5);
        QCOMPARE(r.number("tatc"), 300.2);
        QCOMPARE(r.number("mta14"), 365.0);
        QCOMPARE(r.text("DateStart"), QString("01/03/2012"));
        QCOMPARE(r.text("DateEnd"), QString("28/02/2013"));
        QCOMPARE(r.number("totcost"), 222.0);
    }
}

void tst_frmCarAll1::uncheckedFuelPrintsNotIncluded() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 frame(fx.context);
    gu::frmCarAll1* window = &frame;
    gu::test::ReportSetup reports(fx, window);
    QVERIFY(gu::test::showActive(window));
    TypeCase(window, {.value = "100000", .closeKm = "20000", .businessKm = "15000"});
    press(window, "Check1");
    press(window, "cmdPrint");
    // Printing directly sets the print destination to 1.
    press(window, "cmdPD");
    QCOMPARE(fx.state.PrintDestination, std::int16_t(1));
    QVERIFY(reports.printed());
    gu::test::StoredRecord r(fx, "traveldeduction");
    QCOMPARE(r.text("FCDet"), QString("Fuel costs not included"));
    QCOMPARE(r.text("MCDet"), QString("Maintenance costs"));
    // With fuel unticked, the fuel amount is written as 0, the fuel line is worded as not
    // included, and the maintenance line keeps its plain label.
    QCOMPARE(r.number("fc"), 0.0);
}

// The deemed cost's rates in cents a km, to one decimal in the window, print
// to one decimal: 193.63 c/km is 193.6 on the window and on paper.
void tst_frmCarAll1::ratesPrintAsTheWindowShowsThem() {
    gu::test::UiFixture fx;
    gu::frmCarAll1 frame(fx.context);
    gu::frmCarAll1* window = &frame;
    gu::test::ReportSetup reports(fx, window);
    QVERIFY(gu::test::showActive(window));
    TypeCase(window, {.value = "100000", .closeKm = "20000", .businessKm = "15000"});
    press(window, "cmdPrint");
    press(window, "cmdVR");
    QVERIFY(reports.presenter.lastWindow() != nullptr);
    // simplified() collapses runs of white space, so the expected lines below use single spaces.
    const QString report = reports.presenter.lastWindow()->document().toPlainText().simplified();
    QCOMPARE(textOf(window, "sidbEdit1(0)"), QString("193.6"));
    const struct {
        const char* field;
        const char* line;
    } rates[] = {{"sidbEdit1(0)", "(20 000.00 km × 365 days) c/km "},
                 {"sidbEdit1(1)", "Fuel costs c/km "},
                 {"sidbEdit1(2)", "Maintenance costs c/km "},
                 {"sidbEdit1(3)", "Total rate c/km "}};
    for (const auto& rate : rates) {
        // The trailing space after the window's figure means a longer printed number, such as
        // 193.63 for a shown 193.6, does not match.
        const QString line = QString::fromUtf8(rate.line) + textOf(window, rate.field) + ' ';
        QVERIFY2(report.contains(line), qPrintable(line + " in " + report));
    }
}

void tst_frmCarAll1::menuOpensAndCascades() {
    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    // The main window is sized and shown so that sub-windows have room to be placed and cascaded.
    main.resize(1000, 700);
    main.show();
    QVERIFY(gu::test::action(&main, "mnuCarAll1")->isEnabled());
    QCOMPARE(gu::test::action(&main, "mnuCarAll1")->text(), QString("Car Allowance"));
    QWidget* compCar = main.openWindow("frm2012CompCar");
    QVERIFY(compCar != nullptr);
    auto* compCarFrame = qobject_cast<QMdiSubWindow*>(compCar->parentWidget());
    // The other window is moved away from the corner so the cascade that follows opening is
    // visible as a move back to 0, 0.
    compCarFrame->move(150, 120);

    gu::test::trigger(&main, "mnuCarAll1");
    QWidget* window = main.findWindow("frmCarAll1");
    QVERIFY(window != nullptr);
    QVERIFY(qobject_cast<gu::frmCarAll1*>(window) != nullptr);
    // Opened, then the children cascade.
    QCOMPARE(compCarFrame->pos(), QPoint(0, 0));
    // A fixed frame without maximise.
    const Qt::WindowFlags flags = window->parentWidget()->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Triggering the menu again does not add a second car allowance window; the count stays at the
    // two sub-windows.
    gu::test::trigger(&main, "mnuCarAll1");
    QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
}

GU_TEST_CLASS(tst_frmCarAll1)
#include "tst_frmcarall1.moc"
