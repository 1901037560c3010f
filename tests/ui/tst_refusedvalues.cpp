// A value a field refuses never reaches a figure. Typed and followed at
// once by Enter, Calculate or Print (a button's mnemonic leaves the cursor
// in the field), it brings the field's message once, every figure stays as
// it was, no print panel comes up and the field has the focus with its text
// selected. The window then still closes with its OK, the field back on the
// last value it took. The Setup frame's O&K refuses what gu2013 refuses in
// the store.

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
#include "store/settingsstore.h"
#include "ui/controls/datefield.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/payroll/frmmonthly.h"
#include "ui/shell/windowregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <memory>
#include <utility>

using gu::test::need;
using gu::test::typeInto;
using gu::test::typeKeys;

namespace {

// Every result field's text, in layout order: what a refused value must
// leave alone.
QStringList Figures(const QWidget* window) {
    QStringList shown;
    for (const gu::NumberField* field : window->findChildren<gu::NumberField*>())
        if (field->isReadOnly()) shown << field->objectName() + "=" + field->text();
    return shown;
}

std::unique_ptr<QWidget> OpenCalculator(gu::test::UiFixture& fx, const QString& windowName) {
    const std::vector<gu::WindowEntry> windows = gu::CalculatorWindows();
    const gu::WindowEntry* entry = gu::FindWindowEntry(windows, windowName);
    return std::unique_ptr<QWidget>(entry && entry->create ? entry->create(fx.context) : nullptr);
}

// The calculator shown and active with its example (field, text, ...)
// typed and calculated; null when it cannot be opened or shown.
std::unique_ptr<QWidget> OpenWithExample(gu::test::UiFixture& fx, const QString& windowName,
                                         const QStringList& example) {
    std::unique_ptr<QWidget> window = OpenCalculator(fx, windowName);
    if (!window || !gu::test::showActive(window.get())) return nullptr;
    for (int i = 0; i + 1 < example.size(); i += 2) typeInto(window.get(), example[i], example[i + 1]);
    gu::test::press(window.get(), "cmdCalculate");
    return window;
}

}  // namespace

class tst_RefusedValues : public QObject {
    Q_OBJECT

private slots:
    void neverReachAFigure_data();
    void neverReachAFigure();
    void setupFrameRefusesWhatTheCommandLineRefuses();
    void loanScheduleWaitsForGoodValues();
    void refusedPackageIsNotPrinted();
    void refusedDateNeverReachesTheInterest();
    void refusedDateIsToldOnceWhenLeftForACommand_data();
    void refusedDateIsToldOnceWhenLeftForACommand();
    void windowAndCommandTakeTheSameValues_data();
    void windowAndCommandTakeTheSameValues();
    void pastedTextIsToldByItsWindow_data();
    void pastedTextIsToldByItsWindow();
};

void tst_RefusedValues::neverReachAFigure_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("example");  // field, text, ...: a case worked out first
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ok");

    const QStringList loan = {"numPrinAmount", "100000", "numPeriod", "240", "numIntRate", "10"};
    const struct {
        const char* window;
        QStringList example;
        const char* field;
        const char* typed;
        const char* title;
        const char* ok;
    } cases[] = {
        {"frmLoans", loan, "numIntRate", "965.02", "Incorrect Interest Rate!", "cmdOk"},
        {"frmLoans", loan, "numPeriod", "601", "Incorrect Period!", "cmdOk"},
        {"frmLoans", loan, "numPrinAmount", "99999999999", "Incorrect Principal Amount!", "cmdOk"},
        {"frmLoanBuster", loan + QStringList{"numXtraPay", "500"}, "numPeriod", "601", "Incorrect Period!", "cmdOK"},
        {"frmLoanComp", {"numBAmt", "500000", "numIntRate", "11.5"}, "numIntRate", "51", "Incorrect Interest Rate!",
         "cmdOK"},
        {"frmInflation", {"numPresCost", "1000", "numPeriod", "30", "numInflaRate", "6"}, "numPeriod", "41",
         "Incorrect Period!", "cmdOK"},
        {"frmMonthly", {"silgEdit9", "40", "silgEdit10", "20000"}, "silgEdit9", "151", "Incorrect Value!", "cmdOk"},
        {"frmAnnual", {"silgEdit1", "40", "silgEdit2", "200000"}, "silgEdit1", "151", "Incorrect Value!", "cmdOk"},
        {"frmGrossupMon", {"numAge", "40", "numNetMonSalReq", "20000"}, "numAge", "151", "Incorrect Value!", "cmdOk"},
    };
    for (const auto& c : cases)
        for (const char* command : {"Enter", "cmdCalculate", "cmdPrint", "cmdWorking", "click cmdPrint"})
            QTest::addRow("%s %s %s", c.window, c.field, command)
                << c.window << c.example << c.field << c.typed << c.title << c.ok;
}

void tst_RefusedValues::neverReachAFigure() {
    QFETCH(QString, window);
    QFETCH(QStringList, example);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, ok);
    const QString command = QString::fromLatin1(QTest::currentDataTag()).section(' ', -1);

    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = OpenWithExample(fx, window, example);
    QVERIFY(w);
    QCOMPARE(fx.messages.count(), 0);
    const QStringList before = Figures(w.get());
    GU_CHILD(gu::NumberField, edit, w.get(), field);
    const QString accepted = edit->text();

    fx.messages.expect();
    typeKeys(edit, typed);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (command == "Enter") QTest::keyClick(edit, Qt::Key_Return);
    // A click: the field is left for the button, which then runs.
    else if (tag.endsWith("click cmdPrint")) gu::test::press(w.get(), command);
    else need<QAbstractButton>(w.get(), command)->click();  // as its Alt+letter: the cursor stays

    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().title, title);
    QCOMPARE(Figures(w.get()), before);
    const auto* printPanel = w->findChild<gu::PrintPanel*>();
    QVERIFY(printPanel && !printPanel->isVisible());
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), edit->text());

    // Closed with its OK from there: no second message, the value it took last.
    gu::test::press(w.get(), ok);
    QVERIFY(!w->isVisible());
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(edit->text(), accepted);
}

void tst_RefusedValues::setupFrameRefusesWhatTheCommandLineRefuses() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    gu::test::press(&window, "cmdSettings");
    GU_CHILD(gu::NumberField, uif, &window, "numEmpEUIF");
    const QString title = QStringLiteral("Incorrect Setting!");

    // At the top of its range the value is taken; past it, O&K refuses it
    // once, keeps the frame up and the store as it was.
    fx.messages.expect();
    typeKeys(uif, "150");
    need<QAbstractButton>(&window, "cmdSetupOK")->click();
    QCOMPARE(fx.messages.only(),
             fx.messages.error("The Employee UIF portion must be a percentage from 0 to 100.", title));
    QVERIFY(need<QWidget>(&window, "Frame3")->isVisible());
    QVERIFY(uif->hasFocus());
    gu::SetupRecord stored;
    std::string error;
    QVERIFY(gu::LoadSettings(fx.stores.settingsDb().toStdString(), gu::SetupFields::Payroll, stored, error));
    QCOMPARE(stored.EmployeeUIF, 1.0);

    typeKeys(uif, "100");
    need<QAbstractButton>(&window, "cmdSetupOK")->click();
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY(!need<QWidget>(&window, "Frame3")->isVisible());
    QVERIFY(gu::LoadSettings(fx.stores.settingsDb().toStdString(), gu::SetupFields::Payroll, stored, error));
    QCOMPARE(stored.EmployeeUIF, 100.0);
}

// The schedule shows the loan the fields hold: with a refused period it
// does not open, and nothing under it can hold the window open.
void tst_RefusedValues::loanScheduleWaitsForGoodValues() {
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w =
        OpenWithExample(fx, "frmLoans", {"numPrinAmount", "100000", "numPeriod", "240", "numIntRate", "10"});
    QVERIFY(w);

    for (const char* schedule : {"cmdMonAmort", "cmdAnnAmort"}) {
        fx.messages.expect();
        typeKeys(need<QWidget>(w.get(), "numPeriod"), "601");
        need<QAbstractButton>(w.get(), schedule)->click();
        QCOMPARE(fx.messages.only(), fx.messages.error("The maximum period  allowed is 600 months", "Incorrect Period!"));
        QVERIFY(!need<QWidget>(w.get(), "fraGrid")->isVisible());
        typeKeys(need<QWidget>(w.get(), "numPeriod"), "240");
        need<QAbstractButton>(w.get(), schedule)->click();
        QVERIFY(need<QWidget>(w.get(), "fraGrid")->isVisible());
        gu::test::press(w.get(), "cmdGridClose");
        fx.messages.clear();
    }
    gu::test::press(w.get(), "cmdOk");
    QVERIFY(!w->isVisible());
}

// A package calculation refused with a message leaves results that are not
// those of the inputs: Print says the message again (it recalculates) and
// brings up no panel until a calculation goes through.
void tst_RefusedValues::refusedPackageIsNotPrinted() {
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = OpenWithExample(fx, "frmGrossupMon", {"numAge", "40", "numNetMonSalReq", "20000"});
    QVERIFY(w);
    QCOMPARE(fx.messages.count(), 0);

    typeInto(w.get(), "numTravAll", "30000");
    fx.messages.expect();
    gu::test::press(w.get(), "cmdPrint");
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().text, QStringLiteral("Fringe benefits more than salary required!"));
    QVERIFY(!need<QWidget>(w.get(), "Frame1")->isVisible());

    typeInto(w.get(), "numTravAll", "0");
    gu::test::press(w.get(), "cmdPrint");
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY(need<QWidget>(w.get(), "Frame1")->isVisible());
}

void tst_RefusedValues::refusedDateNeverReachesTheInterest() {
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = OpenWithExample(
        fx, "frmDayBal",
        {"numCapAmount", "10000", "numIntRate", "12", "dtStartDate", "01/03/2012", "dtEndDate", "31/03/2012"});
    QVERIFY(w);
    QCOMPARE(fx.messages.count(), 0);
    const QStringList before = Figures(w.get());

    // An end before the start, Enter at once.
    auto* end = need<QLineEdit>(w.get(), "dtEndDate");
    fx.messages.expect();
    typeKeys(end, "15/02/2012");
    QTest::keyClick(end, Qt::Key_Return);
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().title, QStringLiteral("DATE OUT OF RANGE"));
    QCOMPARE(Figures(w.get()), before);
    QVERIFY(end->hasFocus());

    gu::test::press(w.get(), "cmdOK");
    QVERIFY(!w->isVisible());
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(end->text(), QStringLiteral("31/03/2012"));
}

void tst_RefusedValues::refusedDateIsToldOnceWhenLeftForACommand_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("example");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("command");
    const QHash<QString, QStringList> examples = {
        {"frm2012CompCar", {"cmdAdd", "", "txtCCRegNumber", "CA 123", "numCCPrice", "250000"}},
        {"frmDayBal", {"numCapAmount", "10000", "numIntRate", "12", "dtStartDate", "01/03/2012", "dtEndDate",
                       "31/03/2012"}},
    };
    for (const QString& name : {"frmAnnual", "frmMonthly", "frm2012CompCar", "frmCarAll1", "frmDayBal"})
        for (const char* typed : {"31/02/2012", "01/03/2099"})
            for (const char* command : {"cmdPrint", "cmdCalculate"})
                QTest::addRow("%s %s %s", qPrintable(name), typed, command)
                    << name << examples.value(name) << typed << command;
}

// An invalid end date followed by a click on Print: the check of the field
// left and the check of the command each showed the message.
void tst_RefusedValues::refusedDateIsToldOnceWhenLeftForACommand() {
    QFETCH(QString, window);
    QFETCH(QStringList, example);
    QFETCH(QString, typed);
    QFETCH(QString, command);
    gu::test::UiFixture fx;
    std::unique_ptr<QWidget> w = OpenCalculator(fx, window);
    QVERIFY(w && gu::test::showActive(w.get()));
    for (int i = 0; i + 1 < example.size(); i += 2) {
        if (example[i].startsWith("cmd")) gu::test::press(w.get(), example[i]);
        else typeInto(w.get(), example[i], example[i + 1]);
    }
    QCOMPARE(fx.messages.count(), 0);
    const QList<gu::DateField*> dates = gu::DateFieldsOf(w.get());
    QVERIFY(!dates.isEmpty());
    for (gu::DateField* date : dates) {
        const QString accepted = date->text();
        fx.messages.clear();
        fx.messages.expect();
        typeKeys(date, typed);
        // A click: the field loses the focus to the button, then the button runs.
        gu::test::press(w.get(), command);
        QVERIFY2(fx.messages.count() == 1, qPrintable(date->objectName() + ": " + fx.messages.texts().join(" / ")));
        const auto* printPanel = w->findChild<gu::PrintPanel*>();
        QVERIFY(!printPanel || !printPanel->isVisible());
        QVERIFY2(date->hasFocus(), qPrintable(date->objectName()));
        // Pressed again, it is told again, once.
        fx.messages.expect();
        gu::test::press(w.get(), command);
        QCOMPARE(fx.messages.count(), 2);
        typeInto(date, accepted);
    }
}

// Each input declared beside its calculation, at the top of its range and
// one step (the field's last decimal) past it: the window's field and
// gu2013's option take and refuse alike, with the window's words.
void tst_RefusedValues::windowAndCommandTakeTheSameValues_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("command");  // a case the value is given to
    QTest::addColumn<const gu::CalculatorInput*>("input");

    const QStringList loan = {"loan", "--solve", "repayment", "--principal", "100000", "--period", "240",
                              "--rate", "10"};
    const QStringList buster = {"loanbuster", "--principal", "100000", "--period", "240", "--rate", "10"};
    // An extra payment is worked out up to ten times the repayment.
    const QStringList oneMonth = {"loanbuster", "--principal", "99999999.99", "--period", "1", "--rate", "10"};
    const QStringList comparison = {"loancompare", "--amount", "500000", "--rate", "11.5"};
    const QStringList inflation = {"inflation", "--present-cost", "1000", "--period", "10", "--rate", "6"};
    const QStringList interest = {"interest", "--capital", "10000", "--rate", "12", "--start", "01/03/2012",
                                  "--end", "31/03/2012"};
    const QStringList monthly = {"monthly", "--age", "40", "--salary", "20000"};
    const QStringList weekly = {"weekly", "--age", "40", "--salary", "5000"};
    const QStringList grossup = {"grossup", "--monthly", "--amount", "20000", "--age", "40"};
    const struct {
        const char* window;
        QStringList command;
        const gu::CalculatorInput* input;
        const char* control;  // the window's field of the input
    } cases[] = {
        {"frmLoans", loan, &gu::kLoanPrincipalInput, "numPrinAmount"},
        {"frmLoans", loan, &gu::kLoanPeriodInput, "numPeriod"},
        {"frmLoans", loan, &gu::kLoanRateInput, "numIntRate"},
        {"frmLoanBuster", buster, &gu::kLoanPrincipalInput, "numPrinAmount"},
        {"frmLoanBuster", buster, &gu::kLoanPeriodInput, "numPeriod"},
        {"frmLoanBuster", buster, &gu::kLoanRateInput, "numIntRate"},
        {"frmLoanBuster", oneMonth, &gu::kBustExtraInput, "numXtraPay"},
        {"frmLoanComp", comparison, &gu::kCompAmountInput, "numBAmt"},
        {"frmLoanComp", comparison, &gu::kCompRateInput, "numIntRate"},
        {"frmInflation", inflation, &gu::kInflPresentCostInput, "numPresCost"},
        {"frmInflation", inflation, &gu::kInflPeriodInput, "numPeriod"},
        {"frmInflation", inflation, &gu::kInflRateInput, "numInflaRate"},
        {"frmDayBal", interest, &gu::kDayBalRateInput, "numIntRate"},
        {"frmMonthly", monthly, &gu::kAgeInput, "silgEdit9"},
        {"frmWeekly", weekly, &gu::kAgeInput, "silgEdit14"},
        {"frmMonthly", monthly, &gu::kBeneficiariesInput, "numMedAidBens"},
        {"frmWeekly", weekly, &gu::kNormalDays.input, "silgEdit21"},
        {"frmWeekly", weekly, &gu::kThisDays.input, "silgEdit22"},
        {"frmGrossupMon", grossup, &gu::kPackageAge.input, "numAge"},
        {"frmGrossupMon", grossup, &gu::kPackageMembers.input, "numPMems"},
    };
    for (const auto& c : cases)
        QTest::addRow("%s %s", c.window, c.input->name.data())
            << c.window << QString::fromLatin1(c.control) << c.command << c.input;
}

void tst_RefusedValues::windowAndCommandTakeTheSameValues() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QStringList, command);
    QFETCH(const gu::CalculatorInput*, input);

    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = OpenCalculator(fx, window);
    QVERIFY(w);
    QVERIFY(gu::test::showActive(w.get()));
    GU_CHILD(gu::NumberField, field, w.get(), control);
    const int decimals = field->isWholeNumber() ? 0 : field->decimals();
    const double step = std::pow(10.0, -decimals);
    const auto gu2013 = [&](const QString& value) {
        QProcess run;
        const QString option = "--" + QString::fromUtf8(input->name.data(), input->name.size());
        QStringList args = command;
        if (const qsizetype at = args.indexOf(option); at >= 0) args.remove(at, 2);
        run.start(QStringLiteral(GU_CLI), args << option << value);
        run.waitForFinished(20000);
        return std::pair{run.exitCode(), QString::fromUtf8(run.readAllStandardError())};
    };
    // The window's own words, or where it has none, the range both name.
    const QString message = input->message.empty()
                                ? field->format(input->minimum) + " to " + field->format(input->maximum)
                                : QString::fromUtf8(input->message.data(), input->message.size());

    struct End {
        double taken, refused;
    };
    QList<End> ends{{input->maximum, input->maximum + step}};
    if (input->minimum < 0) ends.append({input->minimum, input->minimum - step});
    for (const End& end : ends) {
        const QString taken = field->format(end.taken);
        const QString refused = field->format(end.refused);
        typeInto(field, taken);
        QCOMPARE(fx.messages.count(), 0);
        QCOMPARE(gu2013(taken).first, 0);

        const auto [exit, error] = gu2013(refused);
        QCOMPARE(exit, 2);
        if (refused.size() > field->maxLength()) {
            // A field as long as its largest value: the digit too many never
            // goes in.
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, refused);
            QCOMPARE(field->text(), refused.left(field->maxLength()));
            typeInto(field, taken);
            continue;
        }
        QVERIFY2(error.contains(message), qPrintable(error));
        fx.messages.expect();
        typeInto(field, refused);
        QCOMPARE(fx.messages.count(), 1);
        QVERIFY2(fx.messages.last().text.contains(message), qPrintable(fx.messages.last().text));
        fx.messages.clear();
        typeInto(field, taken);
    }
}

// Pasted text that is no amount is kept out of the field, and the window
// the field is in says so: a field of the window itself, of a frame over
// it, of each kind of calculator.
void tst_RefusedValues::pastedTextIsToldByItsWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("frameButton");  // pressed first, when not empty
    QTest::addColumn<QString>("field");
    QTest::newRow("monthly salary") << "frmMonthly" << "" << "silgEdit10";
    QTest::newRow("setup frame") << "frmMonthly" << "cmdSettings" << "numEmpEUIF";
    QTest::newRow("grossup net") << "frmGrossupMon" << "" << "numNetMonSalReq";
    QTest::newRow("loan principal") << "frmLoans" << "" << "numPrinAmount";
}

void tst_RefusedValues::pastedTextIsToldByItsWindow() {
    QFETCH(QString, window);
    QFETCH(QString, frameButton);
    QFETCH(QString, field);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = OpenCalculator(fx, window);
    QVERIFY(w);
    QVERIFY(gu::test::showActive(w.get()));
    if (!frameButton.isEmpty()) gu::test::press(w.get(), frameButton);
    GU_CHILD(gu::NumberField, target, w.get(), field);
    const QString before = target->text();
    const QStringList figures = Figures(w.get());

    fx.messages.expect();
    QApplication::clipboard()->setText("twenty thousand");
    target->setFocus();
    target->selectAll();
    target->paste();
    QCoreApplication::processEvents();
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().title, QString("Incorrect Value!"));
    QVERIFY2(fx.messages.last().text.startsWith(target->accessibleName() + " takes a number from "),
             qPrintable(fx.messages.last().text));
    QCOMPARE(target->text(), before);
    QCOMPARE(Figures(w.get()), figures);
    QVERIFY(target->hasFocus());
}

GU_TEST_CLASS(tst_RefusedValues)
#include "tst_refusedvalues.moc"
