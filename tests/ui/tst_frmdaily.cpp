// The daily tax calculator window: typed into, calculated and printed as a
// user would. The Setup frame and the print panel are the annual and monthly
// windows' own and are tested with them.

#include "testclasses.h"
#include "payrollwindowtest.h"

#include "ui/payroll/frmdaily.h"
#include "ui/context/globalstate.h"

#include <cmath>

using gu::test::press;
using gu::test::StateOf;
using gu::test::textOf;
using gu::test::typeInto;

// Drives frmDaily through a UiFixture as a user would. Each slot builds a fresh fixture and
// window, shows it active, types into named fields and presses named buttons. It then reads back
// the displayed texts, the window's dailyCase(), and the fixture's message log, state and stored
// report record. Nothing is shared between slots, so each starts from the zeroed window that
// opensOnZeros pins down. The calculating rows type age 40, below the 65 at which ageFrom65 finds
// the beneficiaries field disabled.
class tst_frmDaily : public QObject {
    Q_OBJECT

private slots:
    void opensOnZeros();
    void workedExamples_data();
    void workedExamples();
    void amountsRereadOnLeaving_data();
    void amountsRereadOnLeaving();
    void ageFrom65();
    void printToPreview();
};

void tst_frmDaily::opensOnZeros() {
    gu::test::UiFixture fx;
    gu::frmDaily window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    QCOMPARE(window.windowTitle(), QString("Daily"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    for (const char* result :
         {"numMAns1", "numMAns2", "numMAns3", "numMAns", "numTaxCredit", "numTaxLiability", "sidbEdit2"})
        QCOMPARE(textOf(&window, result), QString("0.00"));
    QCOMPARE(textOf(&window, "sidbEdit1"), QString("0.00"));  // the salary, rand and cents
    // sidbEdit2 exists and carries the liability, but it lies at or below the window's bottom
    // edge. silgEdit21 must not exist at all.
    QVERIFY(gu::test::need<QWidget>(&window, "sidbEdit2")->y() >= window.height());
    QVERIFY(gu::test::child<QWidget>(&window, "silgEdit21") == nullptr);
}

void tst_frmDaily::workedExamples_data() {
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("employerMedical");
    QTest::addColumn<QString>("beneficiaries");
    QTest::addColumn<QString>("liability");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("uif");
    QTest::addColumn<QString>("sdl");

    // The UIF ceiling of a day is 14872 x 12 / 200 = 892.32.
    QTest::newRow("a day's pay") << "1000" << "" << "" << "165.36" << "0.00" << "165.36" << "8.92" << "10.00";
    // UIF is 1% of the pay, capped at the day's ceiling: 1000 gives 8.92 and 50 of employer
    // medical gives 0.50. SDL is 1% of pay plus employer medical, so 1000 + 50 gives 10.50. With
    // no salary the liability is 0.00, and the credit leaves the total at 0.00 rather than below
    // it.
    QTest::newRow("one beneficiary") << "" << "50" << "1" << "0.00" << "10.57" << "0.00" << "0.50" << "0.50";
    QTest::newRow("three beneficiaries") << "" << "50" << "3" << "0.00" << "28.23" << "0.00" << "0.50" << "0.50";
    // The 50 of employer medical lifts the 165.36 of the salary alone to 180.36. The total is that
    // liability less the credit: 180.36 - 28.23 = 152.13.
    QTest::newRow("credit off the tax") << "1000" << "50" << "3" << "180.36" << "28.23" << "152.13" << "8.92"
                                        << "10.50";
}

void tst_frmDaily::workedExamples() {
    QFETCH(QString, salary);
    QFETCH(QString, employerMedical);
    QFETCH(QString, beneficiaries);
    QFETCH(QString, liability);
    QFETCH(QString, credit);
    QFETCH(QString, total);
    QFETCH(QString, uif);
    QFETCH(QString, sdl);

    gu::test::UiFixture fx;
    gu::frmDaily window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit23", "40");
    if (!salary.isEmpty()) typeInto(&window, "sidbEdit1", salary);
    if (!employerMedical.isEmpty()) typeInto(&window, "numEmpERMedAidCont", employerMedical);
    if (!beneficiaries.isEmpty()) typeInto(&window, "numMedAidBens", beneficiaries);
    press(&window, "cmdCalculate");

    // One calculation fills two pairs of fields: numMAns and sidbEdit2 with the same liability,
    // and numMAns1 and numMAns2 with the same UIF. No message box may be raised.
    QCOMPARE(textOf(&window, "numMAns"), liability);
    QCOMPARE(textOf(&window, "sidbEdit2"), liability);  // "Tax deduction"
    QCOMPARE(textOf(&window, "numTaxCredit"), credit);
    QCOMPARE(textOf(&window, "numTaxLiability"), total);
    QCOMPARE(textOf(&window, "numMAns1"), uif);
    QCOMPARE(textOf(&window, "numMAns2"), uif);
    QCOMPARE(textOf(&window, "numMAns3"), sdl);
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmDaily::amountsRereadOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    // Each row is typed after "77", and then the focus leaves the field. The shown text is the
    // reread value at two decimals, and both a lone point and an empty field read as zero.
    QTest::newRow("a number") << "812.5" << "812.50" << 812.5;
    QTest::newRow("only a point") << "." << "0.00" << 0.0;
    QTest::newRow("nothing") << "" << "0.00" << 0.0;
}

void tst_frmDaily::amountsRereadOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);

    gu::test::UiFixture fx;
    gu::frmDaily window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QWidget* salary = gu::test::need<QWidget>(&window, "sidbEdit1");
    gu::test::typeKeys(salary, "77");
    gu::test::typeKeys(salary, typed);
    // An empty row types no key, so a Backspace is what edits the field before the focus leaves.
    if (typed.isEmpty()) QTest::keyClick(salary, Qt::Key_Backspace);
    gu::test::leave(salary);
    QCOMPARE(textOf(salary), shown);
    // The reread value reaches dailyCase().Salary, not only the field's text.
    QCOMPARE(window.dailyCase().Salary, value);
}

void tst_frmDaily::ageFrom65() {
    gu::test::UiFixture fx;
    gu::frmDaily window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numEmpERMedAidCont", "50");
    typeInto(&window, "numEmpEEMedAidCont", "30");
    typeInto(&window, "numMedAidBens", "3");
    // Enter calculates with the focus still in the age field.
    QWidget* age = gu::test::need<QWidget>(&window, "silgEdit23");
    gu::test::typeKeys(age, "65");
    QTest::keyClick(age, Qt::Key_Return);

    // At 65 the beneficiaries field is set to 0 and disabled, and the credit is 0.00 even though
    // three beneficiaries were typed. silgEdit15 is expected to read 80.
    QCOMPARE(StateOf(&window, "numMedAidBens"), QString("0 disabled"));
    QCOMPARE(textOf(&window, "numTaxCredit"), QString("0.00"));
    QCOMPARE(textOf(&window, "silgEdit15"), QString("80"));
}

void tst_frmDaily::printToPreview() {
    gu::test::UiFixture fx;
    gu::frmDaily window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "silgEdit23", "40");
    typeInto(&window, "sidbEdit1", "1000");
    typeInto(&window, "numEmpERMedAidCont", "50");
    typeInto(&window, "numMedAidBens", "1");
    press(&window, "cmdCalculate");

    press(&window, "cmdPrint");
    press(&window, "cmdVR");
    // Choosing preview with cmdVR leaves PrintDestination at 0.
    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));
    QCOMPARE(reports.previewTitle(), QString("Daily - To export printout click on the suitcase button or goto Help"));

    // The IRP5Day record holds this calculation. The 10.57 credit of one beneficiary is compared
    // as 1057 after scaling by 100 and rounding, because the stored number is floating point.
    const gu::test::StoredRecord record(fx, "IRP5Day");
    QCOMPARE(record.text("TypeAM"), QString("Daily Check"));
    QCOMPARE(record.number("SalNum"), 1000.0);
    QCOMPARE(record.text("AnnCalcBens3"), QString("Medical aid fund beneficiaries"));
    QCOMPARE(record.number("AnnCalcBens3num"), 1.0);
    QCOMPARE(std::round(record.number("Taxcreditnum") * 100), 1057.0);
    QCOMPARE(record.text("EOE"), QString("(E.& O.E.)"));
}

GU_TEST_CLASS(tst_frmDaily)
#include "tst_frmdaily.moc"
