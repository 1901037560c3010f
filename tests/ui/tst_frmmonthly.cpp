// The monthly tax calculator window: typed into, calculated, set up and
// printed as a user would.

#include "testclasses.h"
#include "payrollwindowtest.h"

#include "ui/payroll/frmmonthly.h"
#include "ui/context/globalstate.h"

#include <QFile>
#include <QRadioButton>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>

using gu::test::press;
using gu::test::StateOf;
using gu::test::textOf;
using gu::test::typeInto;

// Drives the monthly tax window as a user would, through the gu::test helpers. Each test builds a
// fresh UiFixture, constructs a frmMonthly on its context and shows it active, then types into and
// presses controls by object name and reads their text back. The fixture captures any message the
// window raises, so a test calls fx.messages.expect() just before the step meant to raise one, and
// otherwise checks that none arrived. Setup OK writes settings to the fixture's store, and a
// window constructed later loads them, while a window already open keeps the values it loaded. The
// print tests attach a ReportSetup and read back the IRP5Mon record the window stores.
class tst_frmMonthly : public QObject {
    Q_OBJECT

private slots:
    void opensOnMarch();
    void workedExamples_data();
    void workedExamples();
    void refusedPeriods_data();
    void refusedPeriods();
    void refusedDates_data();
    void refusedDates();
    void ageFrom65ClosesTheBeneficiaries();
    void setupOkSavesAndRecalculates();
    void openWindowsKeepTheirOwnSettings();
    void settingsThatCannotBeSaved();
    void settingsThatCouldNotBeReadAreNeverSavedOver();
    void printToPreviewInAfrikaans();
    void printCalculatesTheNewInputsFirst();
    void printStopsAtAPeriodTheCalculationRefuses();
    void escapePutsBackWhatTheFieldHeld();
};

// A new window starts on the first month of the tax year the fixture provides. Every result is
// zero and the 80 % travel allowance rate is chosen. Equal minimum and maximum sizes mean the
// frame cannot be resized.
void tst_frmMonthly::opensOnMarch() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    QCOMPARE(window.windowTitle(), QString("Monthly"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(textOf(&window, "dtMStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&window, "dtMEndDate"), QString("31/03/2012"));
    for (const char* result : {"numMAns1", "numMAns2", "numMAns3", "numMAns", "numTaxCredit", "numTaxLiability"})
        QCOMPARE(textOf(&window, result), QString("0.00"));
    QCOMPARE(textOf(&window, "numMTAAns"), QString("0"));
    QCOMPARE(textOf(&window, "silgEdit15"), QString("0"));
    QCOMPARE(textOf(&window, "lblTravel"), QString("Travel Allowance R"));
    QVERIFY(gu::test::need<QRadioButton>(&window, "optTAIncRate80")->isChecked());
    // The 14872 limit comes from the settings the fixture delivers, because nothing has been saved
    // yet.
    QCOMPARE(window.settings().UIFLimit, 14872.0);
}

// Each row names the inputs to type and the results expected after Calculate. With the delivered
// rates, a 20000 salary gives UIF 148.72, which is 1 % of the 14872 limit rather than of the
// salary, and SDL 200.00. A salary of 10000 gives 100.00 for both, below the limit.
void tst_frmMonthly::workedExamples_data() {
    QTest::addColumn<QString>("start");  // digits; empty: left at its default
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("travel");
    QTest::addColumn<QString>("employerMedical");
    QTest::addColumn<QString>("beneficiaries");
    QTest::addColumn<QString>("liability");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("uif");  // employee and employer alike
    QTest::addColumn<QString>("sdl");
    QTest::addColumn<QString>("taxablePart");

    QTest::newRow("March") << "" << "" << "20000" << "" << "" << "" << "3113.33" << "0.00" << "3113.33" << "148.72"
                           << "200.00" << "0";
    QTest::newRow("half of February") << "01022013" << "14022013" << "10000" << "" << "" << "" << "1556.67" << "0.00"
                                      << "1556.67" << "100.00" << "100.00" << "0";
    // This row has no salary. The 1500 employer medical contribution alone gives UIF and SDL of
    // 15.00, which is 1 %. The credit of 307.00 is larger than the zero liability, and the total
    // shows 0.00 rather than a negative figure.
    QTest::newRow("three beneficiaries for half of April")
        << "01042012" << "15042012" << "" << "" << "1500" << "3" << "0.00" << "307.00" << "0.00" << "15.00" << "15.00"
        << "0";
    // At the 80 % rate, 4000 of the 5000 allowance is taxable and shows in numMAns. The SDL of
    // 240.00 matches 1 % of 20000 plus that 4000.
    QTest::newRow("travel allowance") << "" << "" << "20000" << "5000" << "" << "" << "4271.67" << "0.00" << "4271.67"
                                      << "148.72" << "240.00" << "4000";
}

void tst_frmMonthly::workedExamples() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, salary);
    QFETCH(QString, travel);
    QFETCH(QString, employerMedical);
    QFETCH(QString, beneficiaries);
    QFETCH(QString, liability);
    QFETCH(QString, credit);
    QFETCH(QString, total);
    QFETCH(QString, uif);
    QFETCH(QString, sdl);
    QFETCH(QString, taxablePart);

    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Age 40 is typed in every row so that the under-65 rules apply and the beneficiaries field
    // stays open.
    typeInto(&window, "silgEdit9", "40");
    if (!start.isEmpty()) typeInto(&window, "dtMStartDate", start);
    if (!end.isEmpty()) typeInto(&window, "dtMEndDate", end);
    if (!salary.isEmpty()) typeInto(&window, "silgEdit10", salary);
    if (!travel.isEmpty()) typeInto(&window, "silgEdit13", travel);
    if (!employerMedical.isEmpty()) typeInto(&window, "numEmpERMedAidCont", employerMedical);
    if (!beneficiaries.isEmpty()) typeInto(&window, "numMedAidBens", beneficiaries);
    // UIF is checked twice because the employee and employer figures come out equal at the
    // delivered rates.
    press(&window, "cmdCalculate");

    QCOMPARE(textOf(&window, "numMAns"), liability);
    QCOMPARE(textOf(&window, "numTaxCredit"), credit);
    QCOMPARE(textOf(&window, "numTaxLiability"), total);
    QCOMPARE(textOf(&window, "numMAns1"), uif);
    QCOMPARE(textOf(&window, "numMAns2"), uif);
    QCOMPARE(textOf(&window, "numMAns3"), sdl);
    QCOMPARE(textOf(&window, "numMTAAns"), taxablePart);
    // A worked example must raise no message at all, not even a warning.
    QCOMPARE(fx.messages.count(), 0);
}

// Each row pairs a refused period with its message and the field that must take focus. A period
// spanning two months sends focus to the end date. A start after the end sends it to the start
// date.
void tst_frmMonthly::refusedPeriods_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("two months") << "15032012" << "10042012"
                                << "The Start and End dates entered must be for the same Month" << "dtMEndDate";
    QTest::newRow("start after end") << "20032012" << "10032012"
                                     << "The Start date entered must be before the End date" << "dtMStartDate";
}

// A good calculation runs first so the test can show that the refusal leaves its results in place.
// The salary is then raised to 30000, which would change both the liability and the UIF result if
// any calculation ran.
void tst_frmMonthly::refusedPeriods() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "20000");
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "numMAns"), QString("3113.33"));

    typeInto(&window, "silgEdit10", "30000");
    typeInto(&window, "dtMStartDate", start);
    typeInto(&window, "dtMEndDate", end);
    // expect() must come before the press that raises the message. The check then compares the
    // captured message with the error text and the "Incorrect Date" title.
    fx.messages.expect();
    press(&window, "cmdCalculate");
    QCOMPARE(fx.messages.only(), fx.messages.error(message, "Incorrect Date"));
    QVERIFY(gu::test::need<QWidget>(&window, focus)->hasFocus());
    // The results stay as they were.
    QCOMPARE(textOf(&window, "numMAns"), QString("3113.33"));
    QCOMPARE(textOf(&window, "numMAns1"), QString("148.72"));
}

// A date outside the allowed range is refused the moment it is typed, before any Calculate. The
// lower bound offered for the end date is the start date already entered. After a start of
// 15/03/2012, the end's range reads from 15/03/2012 instead of 01/03/2012.
void tst_frmMonthly::refusedDates_data() {
    QTest::addColumn<QString>("start");  // typed first, if any
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("start after the tax year")
        << "" << "dtMStartDate" << "01032013"
        << "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013";
    QTest::newRow("end before the tax year")
        << "" << "dtMEndDate" << "29022012"
        << "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013";
    QTest::newRow("end names the start")
        << "15032012" << "dtMEndDate" << "01032013"
        << "The date entered is not correct please enter a date between 15/03/2012 and 28/02/2013";
}

void tst_frmMonthly::refusedDates() {
    QFETCH(QString, start);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    if (!start.isEmpty()) typeInto(&window, "dtMStartDate", start);
    fx.messages.expect();
    // The message must arrive during typing itself, and focus must return to the field that was
    // refused.
    typeInto(&window, field, typed);
    QCOMPARE(fx.messages.only(), fx.messages.error(message, "Incorrect Date"));
    QVERIFY(gu::test::need<QWidget>(&window, field)->hasFocus());
}

// Medical contributions and three beneficiaries are typed first so that reaching 65 has something
// to clear. At 65 the beneficiaries become 0 and both the field and its label are disabled. Going
// back to 64 enables them again but leaves the 0.
void tst_frmMonthly::ageFrom65ClosesTheBeneficiaries() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numEmpERMedAidCont", "1000");
    typeInto(&window, "numEmpEEMedAidCont", "500");
    typeInto(&window, "numMedAidBens", "3");

    typeInto(&window, "silgEdit9", "65");
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 disabled"));
    QVERIFY(!gu::test::need<QWidget>(&window, "lblNumMedAidBens")->isEnabled());
    typeInto(&window, "silgEdit9", "64");
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 enabled"));
    QVERIFY(gu::test::need<QWidget>(&window, "lblNumMedAidBens")->isEnabled());

    // Enter calculates without leaving the age field: Calculate applies the rule itself.
    typeInto(&window, "numMedAidBens", "3");
    // typeKeys keeps focus in the age field, so nothing that runs when the field is left gets a
    // chance to apply the age rule. Return triggers Calculate, which must apply that rule on its
    // own.
    QWidget* age = gu::test::need<QWidget>(&window, "silgEdit9");
    gu::test::typeKeys(age, "70");
    QTest::keyClick(age, Qt::Key_Return);
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 disabled"));
    // From age 70 no credit is given. silgEdit15 shows 1500, the sum of the 1000 and 500
    // contributions typed earlier.
    QCOMPARE(textOf(&window, "numTaxCredit"), QString("0.00"));
    QCOMPARE(textOf(&window, "silgEdit15"), QString("1500"));
}

// Setup OK both saves and recalculates without a Calculate press. With the employee rate at 2 %, a
// 5000 limit and a 0.5 % levy on a 10000 salary: employee UIF is 2 % of 5000 = 100.00, employer
// UIF at its untouched 1 % of 5000 = 50.00, and SDL is 0.5 % of 10000 = 50.00.
void tst_frmMonthly::setupOkSavesAndRecalculates() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "10000");
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "numMAns1"), QString("100.00"));

    press(&window, "cmdSettings");
    typeInto(&window, "numEmpEUIF", "2");
    typeInto(&window, "numUIFLimit", "5000");
    typeInto(&window, "numSkillPercent", "0.5");
    press(&window, "cmdSetupOK");
    QCOMPARE(textOf(&window, "numMAns1"), QString("100.00"));  // 2 % of the new limit
    QCOMPARE(textOf(&window, "numMAns2"), QString("50.00"));
    QCOMPARE(textOf(&window, "numMAns3"), QString("50.00"));

    // The stored record holds all four fields, including the employer rate that was never edited.
    // A window constructed afterwards shows the saved limit in both its settings and its field.
    const gu::SetupRecord stored = gu::test::StoredSettings(fx);
    QCOMPARE(stored.EmployeeUIF, 2.0);
    QCOMPARE(stored.EmployerUIF, 1.0);
    QCOMPARE(stored.UIFLimit, 5000.0);
    QCOMPARE(stored.SkillLevy, 0.5);

    gu::frmMonthly later(fx.context);
    QCOMPARE(later.settings().UIFLimit, 5000.0);
    QCOMPARE(textOf(&later, "numUIFLimit"), QString("5000"));
}

// Both windows load their settings at construction. Saving from the second does not reach the
// first, so Setup OK in the first writes its own 14872 back over the 5000.
void tst_frmMonthly::openWindowsKeepTheirOwnSettings() {
    gu::test::UiFixture fx;
    gu::frmMonthly first(fx.context);
    gu::frmMonthly second(fx.context);
    QVERIFY(gu::test::showActive(&second));
    press(&second, "cmdSettings");
    typeInto(&second, "numUIFLimit", "5000");
    press(&second, "cmdSetupOK");

    QCOMPARE(first.settings().UIFLimit, 14872.0);
    QVERIFY(gu::test::showActive(&first));
    press(&first, "cmdSettings");
    press(&first, "cmdSetupOK");
    QCOMPARE(gu::test::StoredSettings(fx).UIFLimit, 14872.0);  // its own values overwrite
}

// Removing the store after the window has loaded makes Setup OK fail, with one message naming the
// file. The frame still closes and Calculate stays enabled. The unsaved 2 % rate is used anyway: 2
// % of 10000 = 200.00.
void tst_frmMonthly::settingsThatCannotBeSaved() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "10000");
    fx.stores.remove("Settings.mdb");

    press(&window, "cmdSettings");
    typeInto(&window, "numEmpEUIF", "2");
    fx.messages.expect();
    press(&window, "cmdSetupOK");
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY2(fx.messages.last().text.startsWith("The settings could not be saved:"), qPrintable(fx.messages.last().text));
    QVERIFY2(fx.messages.last().text.contains("Settings.mdb"), qPrintable(fx.messages.last().text));
    // The window goes on with what its frame shows.
    QVERIFY(gu::test::need<QWidget>(&window, "Frame3")->isHidden());
    QVERIFY(gu::test::need<QWidget>(&window, "cmdCalculate")->isEnabled());
    QCOMPARE(textOf(&window, "numMAns1"), QString("200.00"));
}

void tst_frmMonthly::settingsThatCouldNotBeReadAreNeverSavedOver() {
    gu::test::UiFixture fx;
    // A text value in the numeric UIFLimit column makes the load fail when the window is
    // constructed. The scoped block closes the database before the file's bytes are read.
    const QString store = fx.stores.settingsDb();
    {
        SQLite::Database db(store.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Setup SET EmployeeUIF = 2.5, UIFLimit = 'R14 872'");
    }
    QFile file(store);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Construction itself raises the read message, so expect() is called before the window exists.
    fx.messages.expect();
    gu::frmMonthly window(fx.context);
    QCOMPARE(fx.messages.count(), 1);
    QVERIFY2(fx.messages.last().text.startsWith("The settings could not be read:"), qPrintable(fx.messages.last().text));
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "10000");

    press(&window, "cmdSettings");
    typeInto(&window, "numEmpEUIF", "2");
    fx.messages.expect();
    // Setup OK refuses with a second message that names the store path. The file's bytes must be
    // unchanged, yet the window keeps the 2 % rate typed into its frame.
    press(&window, "cmdSetupOK");
    QCOMPARE(fx.messages.count(), 2);
    QCOMPARE(fx.messages.last().text, "The settings were not saved: " + store +
                                          " could not be read when this window opened, and nothing is written over "
                                          "what it holds.");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The window goes on with what its frame shows.
    QVERIFY(gu::test::need<QWidget>(&window, "Frame3")->isHidden());
    QCOMPARE(window.settings().EmployeeUIF, 2.0);
}

// The ReportSetup is attached before the window is shown. The record's Afrikaans captions show
// what Option2 selects. cmdVR sends the report to preview, leaves PrintDestination at 0 and closes
// fraPrint.
void tst_frmMonthly::printToPreviewInAfrikaans() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "20000");
    typeInto(&window, "silgEdit13", "5000");
    press(&window, "cmdCalculate");

    press(&window, "cmdPrint");
    press(&window, "Option2");
    typeInto(&window, "Text1", "Piet Pompies");
    press(&window, "cmdVR");
    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));
    QCOMPARE(reports.previewTitle(), QString("Monthly - To export printout click on the suitcase button or goto Help"));
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());

    const gu::test::StoredRecord record(fx, "IRP5Mon");
    QCOMPARE(record.text("TypeAM"), QString("Maandelikse Inkomste"));
    QCOMPARE(record.text("Employee"), QString("Vir : Piet Pompies"));
    QCOMPARE(record.text("TravAll"), QString("Reistoelae "));
    // TravOne holds the allowance as typed, and TravTwo holds its taxable 80 %, 4000.
    QCOMPARE(record.number("TravOne"), 5000.0);
    QCOMPARE(record.number("TravTwo"), 4000.0);
    QCOMPARE(record.text("SDateNum"), QString("01/03/2012"));
    QCOMPARE(record.text("EDateNum"), QString("31/03/2012"));
    QCOMPARE(record.text("UIFEMPE"), QString("U.I.F. bydrae werknemer"));
    QCOMPARE(record.number("UIFEMPENum"), 148.72);
    // Rounding the liability times 100 to whole cents compares 4271.67 without relying on exact
    // floating-point equality.
    QCOMPARE(std::round(record.number("Taxliabilitynum") * 100), 427167.0);
    QCOMPARE(record.text("Total"), QString("Totaal belasting"));
    QCOMPARE(record.text("EOE"), QString("(B.& F.W.)"));
}

// The salary is changed after Calculate, and Print is pressed without calculating again. The
// record must still carry 30000 and its own figures: SDL at 1 % is 300.00, and UIF stays capped at
// 148.72.
void tst_frmMonthly::printCalculatesTheNewInputsFirst() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "20000");
    press(&window, "cmdCalculate");
    typeInto(&window, "silgEdit10", "30000");

    press(&window, "cmdPrint");
    press(&window, "cmdVR");
    const gu::test::StoredRecord record(fx, "IRP5Mon");
    QCOMPARE(record.text("TypeAM"), QString("Monthly Check"));
    QCOMPARE(record.number("SalNum"), 30000.0);
    // The figures printed are those of the salary printed.
    QCOMPARE(std::round(record.number("Taxliabilitynum") * 100), 613000.0);
    QCOMPARE(record.number("UIFEMPENum"), 148.72);
    QCOMPARE(record.number("SDLNum"), 300.0);
}

// The period changed after Calculate into one the calculation refuses: its
// message, once, and nothing printed with the figures of the period before.
void tst_frmMonthly::printStopsAtAPeriodTheCalculationRefuses() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit9", "40");
    typeInto(&window, "silgEdit10", "20000");
    press(&window, "cmdCalculate");
    // 10/04/2012 lies inside the tax year, so it is accepted as typed. With the March start,
    // though, the period spans two months.
    typeInto(&window, "dtMEndDate", "10042012");

    fx.messages.expect();
    press(&window, "cmdPrint");
    QCOMPARE(fx.messages.only(),
             fx.messages.error("The Start and End dates entered must be for the same Month", "Incorrect Date"));
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    // An empty TypeAM in the stored record shows that Print wrote nothing.
    QCOMPARE(gu::test::StoredRecord(fx, "IRP5Mon").text("TypeAM"), QString());  // nothing printed
}

// The salary field remembers what it held when focus entered it. Typing 99 updates the case at
// once. Escape restores both the text 15000 and the case's Salary, and focus stays in the field.
// Return then calculates from 15000, which gives UIF at its 148.72 cap.
void tst_frmMonthly::escapePutsBackWhatTheFieldHeld() {
    gu::test::UiFixture fx;
    gu::frmMonthly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit10", "15000");
    GU_CHILD(gu::NumberField, salary, &window, "silgEdit10");
    gu::test::typeKeys(salary, "99");
    QCOMPARE(window.monthlyCase().Salary, 99.0);
    QTest::keyClick(salary, Qt::Key_Escape);
    QCOMPARE(salary->text(), QString("15000"));
    QCOMPARE(window.monthlyCase().Salary, 15000.0);
    QVERIFY(salary->hasFocus());
    // Enter in the field calculates with the restored figure.
    typeInto(&window, "silgEdit9", "40");
    QTest::keyClick(salary, Qt::Key_Return);
    QCOMPARE(textOf(&window, "numMAns1"), QString("148.72"));
}

GU_TEST_CLASS(tst_frmMonthly)
#include "tst_frmmonthly.moc"
