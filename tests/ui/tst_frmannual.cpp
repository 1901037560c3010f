// The annual tax calculator window: typed into, calculated, set up and
// printed as a user would; and the four tax windows opened from the menu.

#include "testclasses.h"
#include "payrollwindowtest.h"

#include "ui/controls/setupframe.h"
#include "ui/payroll/frmannual.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using gu::test::press;
using gu::test::StateOf;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

const QString kMaxMessage = QStringLiteral("Only a maximum of 24 are allowed i.e. Principal member & first beneficiary!");

// Builds the object name of one month's beneficiary box, so MonthBox(6) gives "numAnnCalcBens(6)";
// the number is the calendar month, 1 for January to 12 for December.
QString MonthBox(int month) { return QStringLiteral("numAnnCalcBens(%1)").arg(month); }

// What the twelve boxes show, March to February.
QStringList MonthTexts(const QWidget* window) {
    // Collects the box texts in tax-year order, so the first entry is March and the last is
    // February, which is how expected lists in the tests are written.
    QStringList texts;
    for (int month : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}) texts << textOf(window, MonthBox(month));
    return texts;
}

}  // namespace

// Each slot builds its own UiFixture and window, so no typed value, message or stored record
// carries from one test into the next.
class tst_frmAnnual : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheWholeYear();
    void workedExamples_data();
    void workedExamples();
    void enterRunsCalculate();
    void monthBoxAbove24();
    void duplicateMarch();
    void ageFrom65ClosesTheBeneficiaries();
    void refusedDates_data();
    void refusedDates();
    void setupOkSavesAndRecalculates();
    void unreadableSettingsStore();
    void printToPreviewInAfrikaans();
    void printToPrinterInEnglish();
    void printCalculatesTheNewInputsFirst();
    void cancelAndOk();
    void opensFromTheMenu_data();
    void opensFromTheMenu();
};

// Checks the state a fresh window opens in, before anything is typed.
void tst_frmAnnual::opensOnTheWholeYear() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    QCOMPARE(window.windowTitle(), QString("Annual"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // The default period covers the whole tax year, 01/03/2012 to 28/02/2013, shown as dd/MM/yyyy.
    QCOMPARE(textOf(&window, "dtStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&window, "dtEndDate"), QString("28/02/2013"));
    for (const char* result : {"numMAns", "numTaxCredit", "numTaxLiability", "numAns(1)", "numAns(0)", "numAns(2)"})
        QCOMPARE(textOf(&window, result), QString("0.00"));
    QCOMPARE(MonthTexts(&window), QStringList(12, "0"));
    QVERIFY(gu::test::need<QPushButton>(&window, "cmdCalculate")->isDefault());
    QVERIFY(gu::test::need<QRadioButton>(&window, "optTAIncRate80")->isChecked());
    QVERIFY(gu::test::need<QRadioButton>(&window, "Option1")->isChecked());
    QVERIFY(gu::test::need<QWidget>(&window, "Frame3")->isHidden());
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(textOf(&window, "cmdDuplicate"), QString("Duplicate March to all 12 months "));
    QCOMPARE(textOf(&window, "fraBeneficiaries"), QString("Number of Medical Aid Beneficiaries "));

    // SITE and Total exist for the report but lie below the visible area.
    for (const char* hidden : {"numAns(0)", "numAns(2)"})
        QVERIFY2(gu::test::need<QWidget>(&window, hidden)->y() >= window.height(), hidden);
    // Amounts carry an "R" just before them.
    const QWidget* salary = gu::test::need<QWidget>(&window, "silgEdit2");
    // Looks 4 pixels left of the salary box, halfway down its height, where the "R" label is
    // expected to sit.
    const auto* rand = qobject_cast<QLabel*>(window.childAt(salary->x() - 4, salary->y() + salary->height() / 2));
    QVERIFY(rand != nullptr);
    QCOMPARE(rand->text(), QString("R"));
}

// Each row gives the inputs to type and the figures expected after Calculate; an empty input
// leaves that field at its default.
void tst_frmAnnual::workedExamples_data() {
    QTest::addColumn<QString>("start");  // typed as digits; empty: left as it is
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("travel");
    QTest::addColumn<QString>("employerMedical");
    QTest::addColumn<QString>("march");  // duplicated to every month
    QTest::addColumn<QString>("liability");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("months");  // the boxes afterwards, March to February

    // Twelve zeros are expected when no beneficiaries are typed; twos are expected when March
    // holds 2 and is duplicated.
    const QStringList none(12, "0");
    const QStringList twos(12, "2");
    QTest::newRow("whole year") << "" << "" << "200000" << "" << "" << "" << "" << "27360.00" << "0.00" << "27360.00"
                                << none;
    // Ending on 31/08/2012 keeps the same salary but expects a higher liability than the whole
    // year, so the period changes the rate the salary is taxed at.
    QTest::newRow("March to August") << "" << "31082012" << "200000" << "" << "" << "" << "" << "43564.49" << "0.00"
                                     << "43564.49" << none;
    QTest::newRow("bonus") << "" << "" << "100000" << "50000" << "" << "" << "" << "15560.00" << "0.00" << "15560.00"
                           << none;
    // An allowance of 1 gives the same 27360.00 as no allowance, so a part of a rand taxed from it
    // does not reach the figure.
    QTest::newRow("travel allowance cuts to whole rand")
        << "" << "" << "200000" << "" << "1" << "" << "" << "27360.00" << "0.00" << "27360.00" << none;
    // With 2 beneficiaries in all twelve months the credit is 5520.00, which is 460.00 a month;
    // the total is liability less credit, 27610.00 − 5520.00 = 22090.00.
    QTest::newRow("credit of the whole year") << "" << "" << "200000" << "" << "" << "1000" << "2" << "27610.00"
                                              << "5520.00" << "22090.00" << twos;
    // June to December is seven months, and 7 × 460.00 = 3220.00; the boxes outside the period
    // show 0 even after Duplicate.
    QTest::newRow("credit of June to December")
        << "01062012" << "31122012" << "" << "" << "" << "1000" << "2" << "0.00" << "3220.00" << "0.00"
        << QStringList{"0", "0", "0", "2", "2", "2", "2", "2", "2", "2", "0", "0"};
    // Only February is in the period, so one month of credit, 460.00, remains.
    QTest::newRow("credit of February only")
        << "01022013" << "" << "" << "" << "" << "1000" << "2" << "0.00" << "460.00" << "0.00"
        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2"};
    // The credit of 5520.00 exceeds the liability of 1340.00, and the total stops at 0.00 rather
    // than going negative.
    QTest::newRow("credit larger than the tax")
        << "" << "" << "70000" << "" << "" << "1000" << "2" << "1340.00" << "5520.00" << "0.00" << twos;
}

void tst_frmAnnual::workedExamples() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, salary);
    QFETCH(QString, bonus);
    QFETCH(QString, travel);
    QFETCH(QString, employerMedical);
    QFETCH(QString, march);
    QFETCH(QString, liability);
    QFETCH(QString, credit);
    QFETCH(QString, total);
    QFETCH(QStringList, months);

    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 40 is below the value that closes the beneficiary boxes (see
    // ageFrom65ClosesTheBeneficiaries), so credits can apply in every row.
    typeInto(&window, "silgEdit1", "40");
    if (!start.isEmpty()) typeInto(&window, "dtStartDate", start);
    if (!end.isEmpty()) typeInto(&window, "dtEndDate", end);
    if (!salary.isEmpty()) typeInto(&window, "silgEdit2", salary);
    if (!bonus.isEmpty()) typeInto(&window, "silgEdit4", bonus);
    if (!travel.isEmpty()) typeInto(&window, "silgEdit8", travel);
    if (!employerMedical.isEmpty()) typeInto(&window, "numEmpERMedAidCont", employerMedical);
    // March must be typed before Duplicate, because Duplicate copies whatever March holds into the
    // other eleven boxes.
    if (!march.isEmpty()) {
        typeInto(&window, MonthBox(3), march);
        press(&window, "cmdDuplicate");
    }
    press(&window, "cmdCalculate");

    QCOMPARE(textOf(&window, "numMAns"), liability);
    QCOMPARE(textOf(&window, "numTaxCredit"), credit);
    QCOMPARE(textOf(&window, "numTaxLiability"), total);
    // The three report figures follow the totals: numAns(1) matches the total after the credit,
    // numAns(0) stays zero and numAns(2) matches the liability before the credit.
    QCOMPARE(textOf(&window, "numAns(1)"), total);  // PAYE less the credit
    QCOMPARE(textOf(&window, "numAns(0)"), QString("0.00"));
    QCOMPARE(textOf(&window, "numAns(2)"), liability);
    QCOMPARE(MonthTexts(&window), months);
    // None of the rows may raise a message; a refused date or a box above 24 would show up here.
    QCOMPARE(fx.messages.count(), 0);
}

// Return in the salary box calculates without pressing the button, which fits cmdCalculate being
// the default button.
void tst_frmAnnual::enterRunsCalculate() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit1", "40");
    QWidget* salary = gu::test::need<QWidget>(&window, "silgEdit2");
    gu::test::typeKeys(salary, "200000");
    QTest::keyClick(salary, Qt::Key_Return);
    QCOMPARE(textOf(&window, "numMAns"), QString("27360.00"));
    // Focus stays in the salary box after the calculation, so the user can go on typing.
    QVERIFY(salary->hasFocus());
}

void tst_frmAnnual::monthBoxAbove24() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    // The message is expected to come from typing the box, so it is armed before the typing.
    fx.messages.expect();
    typeInto(&window, MonthBox(6), "30");
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(fx.messages.last().text, kMaxMessage);
    // The message box carries the application's title "Grossup 2013" and only an OK button.
    QCOMPARE(fx.messages.last().title, QString("Grossup 2013"));  // none of its own
    QCOMPARE(fx.messages.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The value is clamped to the limit, 30 becomes 24, both on screen and in the case data.
    QCOMPARE(textOf(&window, MonthBox(6)), QString("24"));
    // MonthBeneficiaries is indexed by calendar month, so index 6 is June.
    QCOMPARE(window.annualCase().MonthBeneficiaries[6], std::int16_t(24));

    // Exactly 24 passes without a second message, so the check is strictly greater than 24.
    typeInto(&window, MonthBox(7), "24");  // the limit itself is allowed
    QCOMPARE(fx.messages.count(), 1);
}

void tst_frmAnnual::duplicateMarch() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    typeInto(&window, MonthBox(3), "3");
    press(&window, "cmdDuplicate");
    QCOMPARE(MonthTexts(&window), QStringList(12, "3"));
    // The case data follows the boxes for every month, 1 to 12, not just the text shown.
    for (int month = 1; month <= 12; ++month) QCOMPARE(window.annualCase().MonthBeneficiaries[month], std::int16_t(3));

    // A box still holding too many when Duplicate is pressed is put right
    // first, then March goes everywhere.
    gu::test::typeKeys(gu::test::need<QWidget>(&window, MonthBox(9)), "99");
    fx.messages.expect();
    press(&window, "cmdDuplicate");
    // Exactly one message is raised for the 99, and then March's 3 overwrites the clamped 24 as
    // well.
    QCOMPARE(fx.messages.texts(), QStringList{kMaxMessage});
    QCOMPARE(MonthTexts(&window), QStringList(12, "3"));
}

// Sets up medical aid inputs and two beneficiaries in every month, then moves the value in
// silgEdit1 across the point where the beneficiary boxes close.
void tst_frmAnnual::ageFrom65ClosesTheBeneficiaries() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numEmpERMedAidCont", "1000");
    typeInto(&window, "numEmpEEMedAidCont", "500");
    typeInto(&window, "numMedAidBens", "2");
    typeInto(&window, MonthBox(3), "2");
    press(&window, "cmdDuplicate");

    // At 70 every month box is zeroed and disabled at once, and Duplicate is disabled too.
    typeInto(&window, "silgEdit1", "70");
    for (int month = 1; month <= 12; ++month) QCOMPARE(StateOf(&window, MonthBox(month)), QString("0 disabled"));
    QVERIFY(!gu::test::need<QWidget>(&window, "cmdDuplicate")->isEnabled());
    // numMedAidBens is not touched by typing 70; only Calculate zeroes and disables it.
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("2 enabled"));  // until Calculate

    press(&window, "cmdCalculate");
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 disabled"));
    // With the beneficiaries cleared no credit is given, although contributions were typed.
    QCOMPARE(textOf(&window, "numTaxCredit"), QString("0.00"));
    // silgEdit15 shows the sum of the employer's 1000 and the employee's 500 contributions.
    QCOMPARE(textOf(&window, "silgEdit15"), QString("1500"));

    // Going back to 64 opens the boxes again but leaves them at 0; the earlier 2s are not
    // restored.
    typeInto(&window, "silgEdit1", "64");
    for (int month = 1; month <= 12; ++month) QCOMPARE(StateOf(&window, MonthBox(month)), QString("0 enabled"));
    QVERIFY(gu::test::need<QWidget>(&window, "cmdDuplicate")->isEnabled());
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 enabled"));
}

// Each row may first type a valid date into another field, then types a date that must be refused
// with the given message.
void tst_frmAnnual::refusedDates_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("firstField");  // typed before, without a message
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    const QString yearMessage("The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013");
    QTest::newRow("start after the tax year") << "dtStartDate" << "" << "" << "01032013" << yearMessage;
    // 29/02/2012 is a real date in a leap year, but it falls one day before the tax year starts.
    QTest::newRow("start before the tax year") << "dtStartDate" << "" << "" << "29022012" << yearMessage;
    // June has only 30 days, so 31/06/2012 is not a date at all and gets the same message as an
    // out-of-range date.
    QTest::newRow("start no real date") << "dtStartDate" << "" << "" << "31062012" << yearMessage;
    // Typing a start date after the end date still quotes the whole tax year in the message, not
    // the end date typed.
    QTest::newRow("start after the end") << "dtStartDate" << "dtEndDate" << "30062012" << "01072012" << yearMessage;
    // For the end date, the lower bound in the message is the start date typed, 01/06/2012, rather
    // than 01/03/2012.
    QTest::newRow("end before the start")
        << "dtEndDate" << "dtStartDate" << "01062012" << "31052012"
        << "The date entered is not correct please enter a date between 01/06/2012 and 28/02/2013";
    QTest::newRow("end after the tax year")
        << "dtEndDate" << "" << "" << "01032013"
        << "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013";
}

void tst_frmAnnual::refusedDates() {
    QFETCH(QString, field);
    QFETCH(QString, firstField);
    QFETCH(QString, first);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    if (!firstField.isEmpty()) typeInto(&window, firstField, first);
    // The first date is valid, so it must not raise anything before the refused one is typed.
    QCOMPARE(fx.messages.count(), 0);

    fx.messages.expect();
    typeInto(&window, field, typed);
    // Exactly one message must appear, an error titled "Incorrect Date".
    QCOMPARE(fx.messages.only(), fx.messages.error(message, "Incorrect Date"));
    // Focus goes back to the refused field so the user can correct it.
    QVERIFY(gu::test::need<QWidget>(&window, field)->hasFocus());
}

void tst_frmAnnual::setupOkSavesAndRecalculates() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit1", "40");
    typeInto(&window, "silgEdit2", "200000");
    typeInto(&window, "silgEdit8", "50000");
    press(&window, "cmdCalculate");
    // With 200000 salary alone the liability is 27360.00; the 50000 allowance at 80 % adds 40000
    // taxable and 10000 tax.
    QCOMPARE(textOf(&window, "numMAns"), QString("37360.00"));  // 80 % of the allowance taxed

    press(&window, "cmdSettings");
    QVERIFY(gu::test::need<QWidget>(&window, "Frame3")->isVisible());
    // While the settings frame is open, the four main commands are disabled, so setup must be
    // closed with cmdSetupOK first.
    for (const char* command : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdPrint"})
        QVERIFY2(!gu::test::need<QWidget>(&window, command)->isEnabled(), command);
    press(&window, "optTAIncRate20");
    typeInto(&window, "numEmpEUIF", "2");
    press(&window, "cmdSetupOK");

    QVERIFY(gu::test::need<QWidget>(&window, "Frame3")->isHidden());
    for (const char* command : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdPrint"})
        QVERIFY2(gu::test::need<QWidget>(&window, command)->isEnabled(), command);
    // At 20 % only 10000 of the allowance is taxed, adding 2500 to 27360.00, the same 25 % step
    // seen at 80 %.
    QCOMPARE(textOf(&window, "numMAns"), QString("29860.00"));  // recalculated with 20 %

    const gu::SetupRecord stored = gu::test::StoredSettings(fx);
    QCOMPARE(stored.TAIncRate8020, 0.2);
    QCOMPARE(stored.EmployeeUIF, 2.0);
    // Saving the setup rewrites only the settings shown in this frame; PensionCont keeps its
    // stored 7.5.
    QCOMPARE(stored.PensionCont, 7.5);  // a package setting, left alone

    // A second window reads the settings store when built, so it shows what the first one saved.
    gu::frmAnnual later(fx.context);
    QCOMPARE(later.settings().TAIncRate8020, 0.2);
    QCOMPARE(later.settings().EmployeeUIF, 2.0);
    QVERIFY(gu::test::need<QRadioButton>(&later, "optTAIncRate20")->isChecked());
    // The UIF rate is shown with three decimals.
    QCOMPARE(textOf(&later, "numEmpEUIF"), QString("2.000"));
}

void tst_frmAnnual::unreadableSettingsStore() {
    gu::test::UiFixture fx;
    // Removing the store makes the settings unreadable when the window is built.
    fx.stores.remove("Settings.mdb");
    // The message comes from the constructor, so it must be expected before the window exists.
    fx.messages.expect();
    gu::frmAnnual window(fx.context);
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY2(fx.messages.last().text.contains("Settings.mdb"), qPrintable(fx.messages.last().text));
    // With no store, the settings stay at zero instead of stopping the window.
    QCOMPARE(window.settings().UIFLimit, 0.0);

    // Still a working calculator.
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit1", "40");
    typeInto(&window, "silgEdit2", "200000");
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "numMAns"), QString("27360.00"));
}

void tst_frmAnnual::printToPreviewInAfrikaans() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    // ReportSetup records preview titles and whether a printout went to the printer, so the print
    // commands can be checked without a real device.
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit1", "40");
    typeInto(&window, "silgEdit2", "200000");
    typeInto(&window, MonthBox(3), "2");
    press(&window, "cmdDuplicate");
    press(&window, "cmdCalculate");

    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isVisible());
    // Option2 switches the report to Afrikaans; Option1, the default, gives English.
    press(&window, "Option2");
    typeInto(&window, "Text1", "Jan Smit");
    // PrintDestination is set to an unrelated value first, so reading 0 afterwards proves cmdVR
    // wrote it.
    fx.state.PrintDestination = 7;
    press(&window, "cmdVR");

    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));
    QCOMPARE(reports.previewTitle(), QString("Annual - To export printout click on the suitcase button or goto Help"));
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    // A preview must not also send the report to the printer.
    QVERIFY(!reports.printed());

    const gu::test::StoredRecord record(fx, "IRP5Ann");
    QCOMPARE(record.text("TypeAM"), QString("Jaarlikse Inkomste"));
    QCOMPARE(record.text("Employee"), QString("Vir : Jan Smit"));
    QCOMPARE(record.text("Sal"), QString("Besoldiging"));
    QCOMPARE(record.number("SalNum"), 200000.0);
    QCOMPARE(record.text("SDateNum"), QString("01/03/2012"));
    QCOMPARE(record.text("EDateNum"), QString("28/02/2013"));
    QCOMPARE(record.number("Taxliabilitynum"), 27360.0);
    QCOMPARE(record.number("Taxcreditnum"), 0.0);  // no contribution, no credit
    // Field AnnCalcBens5 holds May, the fifth calendar month, with the 2 copied there by
    // Duplicate.
    QCOMPARE(record.text("AnnCalcBens5"), QString("Mei"));
    QCOMPARE(record.number("AnnCalcBens5num"), 2.0);
    QCOMPARE(record.text("Total"), QString("Totaal"));
    QCOMPARE(record.number("TotalNum"), 27360.0);
    QCOMPARE(record.text("EOE"), QString("(B.& F.W.)"));
}

void tst_frmAnnual::printToPrinterInEnglish() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit1", "40");
    typeInto(&window, "silgEdit2", "100000");
    typeInto(&window, "silgEdit4", "50000");
    press(&window, "cmdCalculate");

    press(&window, "cmdPrint");
    // cmdPD prints directly: destination 1, printed, and no preview title recorded.
    press(&window, "cmdPD");
    QCOMPARE(fx.state.PrintDestination, std::int16_t(1));
    QVERIFY(reports.printed());
    QCOMPARE(reports.previewTitle(), QString());  // no preview
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());

    const gu::test::StoredRecord record(fx, "IRP5Ann");
    QCOMPARE(record.text("TypeAM"), QString("Annual Check"));
    // No name typed: no name line on the report.
    QCOMPARE(record.text("Employee"), QString());
    QCOMPARE(record.text("Bonus"), QString("Bonus"));
    QCOMPARE(record.number("BonusNum"), 50000.0);
    QCOMPARE(record.number("Taxliabilitynum"), 15560.0);
    QCOMPARE(record.text("PAYE"), QString("PAYE"));
    QCOMPARE(record.number("PAYENum"), 15560.0);
    QCOMPARE(record.text("EOE"), QString("(E.& O.E.)"));
}

void tst_frmAnnual::printCalculatesTheNewInputsFirst() {
    gu::test::UiFixture fx;
    gu::frmAnnual window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit1", "40");
    typeInto(&window, "silgEdit2", "200000");
    press(&window, "cmdCalculate");
    // The new salary is typed but not calculated, so the window still shows the figures for
    // 200000.
    typeInto(&window, "silgEdit2", "300000");

    press(&window, "cmdPrint");
    // The figures printed are those of the salary printed.
    QCOMPARE(textOf(&window, "numMAns"), QString("54860.00"));
    press(&window, "cmdVR");
    const gu::test::StoredRecord record(fx, "IRP5Ann");
    QCOMPARE(record.number("SalNum"), 300000.0);
    QCOMPARE(record.number("Taxliabilitynum"), 54860.0);
}

void tst_frmAnnual::cancelAndOk() {
    gu::test::UiFixture fx;
    auto* window = new gu::frmAnnual(fx.context);
    // Delete-on-close lets OK's close free the window; the QPointer becomes null once that
    // happens.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(window);
    QVERIFY(gu::test::showActive(window));

    press(window, "cmdPrint");
    press(window, "cmdCancel");
    QVERIFY(gu::test::need<QWidget>(window, "fraPrint")->isHidden());
    // Cancel writes nothing to the IRP5Ann record, so its fields read empty.
    QCOMPARE(gu::test::StoredRecord(fx, "IRP5Ann").text("TypeAM"), QString());  // nothing printed

    press(window, "cmdOk");
    // Posted deferred deletes are run here, because without this the window would still exist when
    // alive is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
}

// The same menu test is run for the annual, monthly, weekly and daily windows.
void tst_frmAnnual::opensFromTheMenu_data() {
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("annual") << "mnuAnnual" << "frmAnnual" << "Annual";
    QTest::newRow("monthly") << "mnuMonthly" << "frmMonthly" << "Monthly";
    QTest::newRow("weekly") << "mnuWeekly" << "frmWeekly" << "Weekly";
    QTest::newRow("daily") << "mnuDaily" << "frmDaily" << "Daily";
}

// The four tax windows in the main window: a fixed frame without a maximise
// button, and OK takes the window and its frame away.
void tst_frmAnnual::opensFromTheMenu() {
    QFETCH(QString, menuEntry);
    QFETCH(QString, windowName);
    QFETCH(QString, caption);

    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context);
    main.show();
    gu::test::trigger(&main, menuEntry);
    QWidget* window = main.findWindow(windowName);
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), caption);
    // value(0) returns null on an empty list, so a missing frame fails the check below instead of
    // crashing.
    QMdiSubWindow* frame = main.mdiArea()->subWindowList().value(0);
    QVERIFY(frame != nullptr);
    QVERIFY(!frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(fx.messages.count(), 0);

    press(window, "cmdOk");
    // Closing the frame may finish after a later event, so the count is polled until it reaches
    // zero.
    QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 0);
    // After closing, the main window must no longer find the tax window by name.
    QVERIFY(main.findWindow(windowName) == nullptr);
}

GU_TEST_CLASS(tst_frmAnnual)
#include "tst_frmannual.moc"
