// The weekly tax calculator window: typed into, calculated and printed as a
// user would. The Setup frame and the print panel are the annual and monthly
// windows' own and are tested with them.

#include "testclasses.h"
#include "payrollwindowtest.h"

#include "ui/payroll/frmweekly.h"
#include "ui/context/globalstate.h"

using gu::test::press;
using gu::test::StateOf;
using gu::test::textOf;
using gu::test::typeInto;

// Each slot builds its own UiFixture and frmWeekly, so no typed value or result carries from one
// test into the next. Each *_data slot feeds its rows to the slot of the same name without the
// suffix.
class tst_frmWeekly : public QObject {
    Q_OBJECT

private slots:
    void opensOnASevenDayWeek();
    void workedExamples_data();
    void workedExamples();
    void amountsRereadOnLeaving_data();
    void amountsRereadOnLeaving();
    void refusedDays_data();
    void refusedDays();
    void ageFrom65ClosesTheBeneficiaries();
    void printToPrinter();
};

void tst_frmWeekly::opensOnASevenDayWeek() {
    gu::test::UiFixture fx;
    gu::frmWeekly window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    QCOMPARE(window.windowTitle(), QString("Weekly"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // Both day counts open at 7. Equal counts pass the rule checked in refusedDays that the normal
    // week must be at least this week.
    QCOMPARE(textOf(&window, "silgEdit21"), QString("7"));
    QCOMPARE(textOf(&window, "silgEdit22"), QString("7"));
    // Every result field opens at 0.00, with two decimals, before any calculation.
    for (const char* result :
         {"numMAns1", "numMAns2", "numMAns3", "numMAns", "numTaxCredit", "numTaxLiability", "sidbEdit1"})
        QCOMPARE(textOf(&window, result), QString("0.00"));
    QCOMPARE(textOf(&window, "sidbEdit2"), QString("0.00"));  // rand and cents
    QCOMPARE(textOf(&window, "silgEdit19"), QString("0"));    // whole rand
    // sidbEdit1 exists but sits at or below the window's bottom edge, so it is out of view while
    // workedExamples still reads the tax from it.
    QVERIFY(gu::test::need<QWidget>(&window, "sidbEdit1")->y() >= window.height());
    // The lookup finds no widget by this name, not even a hidden one.
    QVERIFY(gu::test::child<QWidget>(&window, "numMTAAns") == nullptr);
    QVERIFY(gu::test::child<QWidget>(&window, "dtMStartDate") == nullptr);
}

void tst_frmWeekly::workedExamples_data() {
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("worked");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("employerMedical");
    QTest::addColumn<QString>("beneficiaries");
    QTest::addColumn<QString>("liability");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("uif");

    // The UIF of 34.32 is 1% of 14872 × 12 / 52 = 3432.00, so a 5000 week pays the capped amount.
    QTest::newRow("five of five days") << "5" << "5" << "5000" << "" << "" << "824.23" << "0.00" << "824.23"
                                       << "34.32";  // the weekly ceiling 14872 x 12 / 52
    // Three of five days at 3000 is the same rate as 5000 for five. The expected tax is 824.23 × 3
    // / 5 = 494.538, shown as 494.54. Its UIF, 1% of 3000, is under the ceiling.
    QTest::newRow("three of five days") << "5" << "3" << "3000" << "" << "" << "494.54" << "0.00" << "494.54"
                                        << "30.00";
    // With no salary, the employer's 100 is the only amount typed, and its UIF is 1.00. A 153.50
    // credit against a 0.00 liability leaves a total of 0.00, not a negative one.
    QTest::newRow("three beneficiaries") << "5" << "5" << "" << "100" << "3" << "0.00" << "153.50" << "0.00"
                                         << "1.00";
    // 1% of 1234.56 is 12.3456, shown rounded to 12.35.
    QTest::newRow("cents") << "5" << "5" << "1234.56" << "" << "" << "2.22" << "0.00" << "2.22" << "12.35";
}

void tst_frmWeekly::workedExamples() {
    QFETCH(QString, normal);
    QFETCH(QString, worked);
    QFETCH(QString, salary);
    QFETCH(QString, employerMedical);
    QFETCH(QString, beneficiaries);
    QFETCH(QString, liability);
    QFETCH(QString, credit);
    QFETCH(QString, total);
    QFETCH(QString, uif);

    gu::test::UiFixture fx;
    gu::frmWeekly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 40 goes into silgEdit14, well below the 66 that ageFrom65ClosesTheBeneficiaries types there
    // to close the beneficiaries field.
    typeInto(&window, "silgEdit14", "40");
    typeInto(&window, "silgEdit21", normal);
    typeInto(&window, "silgEdit22", worked);
    // Empty columns are skipped rather than typed, so those fields keep the values the window
    // opened with.
    if (!salary.isEmpty()) typeInto(&window, "sidbEdit2", salary);
    if (!employerMedical.isEmpty()) typeInto(&window, "numEmpERMedAidCont", employerMedical);
    if (!beneficiaries.isEmpty()) typeInto(&window, "numMedAidBens", beneficiaries);
    press(&window, "cmdCalculate");

    QCOMPARE(textOf(&window, "numMAns"), liability);
    QCOMPARE(textOf(&window, "sidbEdit1"), liability);  // "Tax deduction"
    QCOMPARE(textOf(&window, "numTaxCredit"), credit);
    QCOMPARE(textOf(&window, "numTaxLiability"), total);
    // numMAns1 and numMAns2 carry the same UIF amount in every row.
    QCOMPARE(textOf(&window, "numMAns1"), uif);
    QCOMPARE(textOf(&window, "numMAns2"), uif);
    // A valid calculation raises no message box.
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmWeekly::amountsRereadOnLeaving_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    // Each row checks both the text shown after leaving and the number held in weeklyCase. A
    // reformatted display over a stale value therefore fails.
    QTest::newRow("salary") << "sidbEdit2" << "5000.5" << "5000.50" << 5000.5;
    // A lone point and an empty field both read as zero.
    QTest::newRow("salary, only a point") << "sidbEdit2" << "." << "0.00" << 0.0;
    QTest::newRow("commissions, nothing") << "numComm" << "" << "0.00" << 0.0;
    QTest::newRow("bonus") << "sidbEdit4" << "250.25" << "250.25" << 250.25;
    QTest::newRow("travel allowance, zero") << "sidbEdit6" << "0" << "0.00" << 0.0;
}

void tst_frmWeekly::amountsRereadOnLeaving() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);

    gu::test::UiFixture fx;
    gu::frmWeekly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QWidget* edit = gu::test::need<QWidget>(&window, field);
    // Typing 77 first gives the field an earlier value. A shown 0.00 then comes from what was
    // typed last, not from the field's opening value.
    gu::test::typeKeys(edit, "77");
    gu::test::typeKeys(edit, typed);
    // An empty typed string sends no keys, so in that row the backspace is what changes the field.
    if (typed.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    // The shown text and the held value are checked only after focus has left the field.
    gu::test::leave(edit);
    QCOMPARE(textOf(edit), shown);

    const gu::WeeklyCase& c = window.weeklyCase();
    // Any field name other than the first three maps to TravelAllowance, so a row for another
    // field needs its own branch here.
    const double held = field == "sidbEdit2" ? c.Salary
                        : field == "numComm" ? c.Commissions
                        : field == "sidbEdit4" ? c.Bonus
                                               : c.TravelAllowance;
    QCOMPARE(held, value);
}

void tst_frmWeekly::refusedDays_data() {
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("worked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // More worked days than normal days leaves focus on cmdCalculate, while zero worked days moves
    // it to silgEdit22.
    QTest::newRow("more days than the normal week")
        << "5" << "6" << "The number of 'Normal work-week' days must be = to or larger than 'This work-week'."
        << "cmdCalculate";
    // A week of no days worked cannot be brought to a year.
    QTest::newRow("no day worked") << "5" << "0" << "The number of days in 'This work-week' must be at least 1."
                                   << "silgEdit22";
}

void tst_frmWeekly::refusedDays() {
    QFETCH(QString, normal);
    QFETCH(QString, worked);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    gu::test::UiFixture fx;
    gu::frmWeekly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // A valid calculation first puts 824.23 on screen. The refused calculation below can then be
    // seen to leave that earlier result in place.
    typeInto(&window, "silgEdit14", "40");
    typeInto(&window, "silgEdit21", "5");
    typeInto(&window, "silgEdit22", "5");
    typeInto(&window, "sidbEdit2", "5000");
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, "numMAns"), QString("824.23"));

    typeInto(&window, "silgEdit21", normal);
    typeInto(&window, "silgEdit22", worked);
    // expect() comes before the press that raises the error, which is then read back with only().
    fx.messages.expect();
    press(&window, "cmdCalculate");
    // The one message raised is compared as an error with this text and this caption.
    QCOMPARE(fx.messages.only(), fx.messages.error(message, "Incorrect Number of Days"));
    QVERIFY(gu::test::need<QWidget>(&window, focus)->hasFocus());
    // Both result fields still show the earlier tax after the refusal.
    QCOMPARE(textOf(&window, "numMAns"), QString("824.23"));
    QCOMPARE(textOf(&window, "sidbEdit1"), QString("824.23"));
}

void tst_frmWeekly::ageFrom65ClosesTheBeneficiaries() {
    gu::test::UiFixture fx;
    gu::frmWeekly window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 2 is typed before the age, so the check shows that disabling the field also resets it to 0.
    typeInto(&window, "numMedAidBens", "2");
    typeInto(&window, "silgEdit14", "66");
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 disabled"));
    // Going back under the threshold enables the field again, but the 2 does not return.
    typeInto(&window, "silgEdit14", "30");
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 enabled"));
}

void tst_frmWeekly::printToPrinter() {
    gu::test::UiFixture fx;
    gu::frmWeekly window(fx.context);
    // ReportSetup is built before the window is shown. It answers printed() and previewTitle()
    // below.
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit14", "40");
    typeInto(&window, "silgEdit21", "5");
    // Normal week 5, this week 3 and a travel allowance of 400 in sidbEdit6 all reappear in the
    // stored record.
    typeInto(&window, "silgEdit22", "3");
    typeInto(&window, "sidbEdit2", "3000");
    typeInto(&window, "sidbEdit6", "400");
    press(&window, "cmdCalculate");

    press(&window, "cmdPrint");
    // The name typed into Text1 reaches the record with a leading " For : ".
    typeInto(&window, "Text1", "Thandi");
    press(&window, "cmdPD");
    // cmdPD sets PrintDestination to 1, prints, and leaves fraPrint hidden.
    QCOMPARE(fx.state.PrintDestination, std::int16_t(1));
    QVERIFY(reports.printed());
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());

    // In the IRP5Week record, SDateNum and EDateNum hold the two day counts and RecBefNum holds
    // the 400 typed into sidbEdit6.
    const gu::test::StoredRecord record(fx, "IRP5Week");
    QCOMPARE(record.text("TypeAM"), QString("Weekly Check"));
    QCOMPARE(record.text("Employee"), QString(" For : Thandi"));
    QCOMPARE(record.text("SDate"), QString("Normal work week"));
    QCOMPARE(record.text("SDateNum"), QString("5"));
    QCOMPARE(record.text("EDate"), QString("This work week"));
    QCOMPARE(record.text("EDateNum"), QString("3"));
    QCOMPARE(record.text("TravAll"), QString("Travel allowance "));
    QCOMPARE(record.number("RecBefNum"), 400.0);

    // The same record to the screen carries the weekly title.
    press(&window, "cmdPrint");
    // cmdVR sends the same record to a preview whose title starts with Weekly.
    press(&window, "cmdVR");
    QCOMPARE(reports.previewTitle(), QString("Weekly - To export printout click on the suitcase button or goto Help"));
}

GU_TEST_CLASS(tst_frmWeekly)
#include "tst_frmweekly.moc"
