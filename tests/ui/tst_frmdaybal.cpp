// The daily balance window: capital, dates and rate typed, stepped with the
// spin buttons, calculated, reopened and printed as a user would.

#include "testclasses.h"
#include "financecases.h"
#include "financewindowtest.h"

#include "core/common/numformat.h"

#include "ui/controls/datefield.h"
#include "ui/finance/frmdaybal.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

using gu::test::focusName;
using gu::test::Half;
using gu::test::press;
using gu::test::spin;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// Drives frmDayBal as a user would, with a fresh UiFixture per slot. Amounts are typed into named
// fields, dates go in as digits over the field's dd/mm/yyyy mask, and buttons and spin halves are
// pressed. The results, message log, beep count, focus and fx.state.DailyBalance are then read
// back. A window built after another was closed with cmdOK shows that window's figures from the
// state until ResetGlobalState clears them. kBlankDate is the text of a date field holding no
// date, and the interest follows capital × rate × days / 365, so 10000 at 12% for 30 days gives
// 98.63.
const QString kBlankDate = QStringLiteral("__/__/____");

// Capital and rate are always typed, while an empty start or end is skipped so that field keeps
// its blank mask. The fields are typed capital, start, end, rate, so each date is checked against
// the one typed before it.
void TypeCase(QWidget* window, const QString& capital, const QString& start, const QString& end, const QString& rate) {
    typeInto(window, "numCapAmount", capital);
    if (!start.isEmpty()) typeInto(window, "dtStartDate", start);
    if (!end.isEmpty()) typeInto(window, "dtEndDate", end);
    typeInto(window, "numIntRate", rate);
}

}  // namespace

class tst_frmDayBal : public QObject {
    Q_OBJECT

private slots:
    void opensBlank();
    void sameFiguresAsTheCommandLine_data();
    void sameFiguresAsTheCommandLine();
    void dateRanges_data();
    void dateRanges();
    void invalidDate();
    void rateAbove40();
    void dateSpin();
    void dateSpinNeedsAStartDate();
    void rateSpin_data();
    void rateSpin();
    void rateSpinStepsByTheSectionsStep();
    void reopenedWindowShowsItsSection();
    void onlyAStartDateGivesNoPeriod();
    void printingRefused_data();
    void printingRefused();
    void printWritesTheRecordFirst();
    void openedFromTheMenuAndClearedByInitialiseAll();
};

void tst_frmDayBal::opensBlank() {
    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.windowTitle(), QString("Daily Balance"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(textOf(&window, "dtStartDate"), kBlankDate);
    QCOMPARE(textOf(&window, "dtEndDate"), kBlankDate);
    QCOMPARE(textOf(&window, "numCapAmount"), QString("0.00"));
    QCOMPARE(textOf(&window, "numIntRate"), QString("0.000"));
    QCOMPARE(textOf(&window, "numAnsDB1"), QString("0.00"));
    QCOMPARE(textOf(&window, "numAnsDB2"), QString("0"));
}

void tst_frmDayBal::sameFiguresAsTheCommandLine_data() {
    QTest::addColumn<int>("index");
    // There is one row per shared case, named after it; the row carries only the index into
    // kDayBalCases.
    for (std::size_t i = 0; i < std::size(gu::test::kDayBalCases); ++i)
        QTest::newRow(gu::test::kDayBalCases[i].name) << int(i);
}

// The cases gu2013 interest is tested on (the worked examples among them),
// typed into the window: the dates as digits over the field's mask.
void tst_frmDayBal::sameFiguresAsTheCommandLine() {
    QFETCH(int, index);
    const gu::test::DayBalCase& c = gu::test::kDayBalCases[index];

    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The case dates carry slashes, but the mask supplies its own, so only the digits are typed.
    TypeCase(&window, c.capital, QString(c.start).remove('/'), QString(c.end).remove('/'), c.rate);
    press(&window, "cmdCalculate");
    // The interest is compared as the window shows it, formatted with "0.00", and the day count as
    // a plain integer.
    QCOMPARE(textOf(&window, "numAnsDB1"), QString::fromStdString(gu::FormatNumber(c.interest, "0.00")));
    QCOMPARE(textOf(&window, "numAnsDB2"), QString::number(c.days));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmDayBal::dateRanges_data() {
    QTest::addColumn<QString>("other");  // the field typed first
    QTest::addColumn<QString>("otherDate");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted

    const QString after = "The date entered is more than 30 years(360 months) after 01/03/2012.";
    const QString before = "The date entered is more than 30 years(360 months) before 31/03/2012.";
    // The bound is 10960 days either side, although the message speaks of 30 years. 01/03/2012
    // plus 10957 days is 01/03/2042, and three days more reach 04/03/2042, which is accepted; one
    // more is refused. Likewise 29/03/1982 lies 10960 days before 31/03/2012.
    QTest::newRow("end 10960 days after the start") << "dtStartDate" << "01032012" << "dtEndDate" << "04032042" << "";
    QTest::newRow("end a day later") << "dtStartDate" << "01032012" << "dtEndDate" << "05032042" << after;
    QTest::newRow("end on the start") << "dtStartDate" << "01032012" << "dtEndDate" << "01032012" << "";
    QTest::newRow("end before the start") << "dtStartDate" << "01032012" << "dtEndDate" << "29022012"
                                          << "The end date 29/02/2012 lies before the start date 01/03/2012.";
    QTest::newRow("start 10960 days before the end") << "dtEndDate" << "31032012" << "dtStartDate" << "29031982" << "";
    QTest::newRow("start a day earlier") << "dtEndDate" << "31032012" << "dtStartDate" << "28031982" << before;
    // An end equal to the start is accepted, but a start equal to the end is refused: the start
    // must lie strictly before the end.
    QTest::newRow("start on the end") << "dtEndDate" << "31032012" << "dtStartDate" << "31032012"
                                      << "The start date 31/03/2012 does not lie before the end date 31/03/2012.";
    QTest::newRow("start the day before the end") << "dtEndDate" << "31032012" << "dtStartDate" << "30032012" << "";
    // With the other date blank no range check applies, so dates as far apart as 1900 and 2099
    // pass.
    QTest::newRow("any end without a start") << "" << "" << "dtEndDate" << "01011900" << "";
    QTest::newRow("any start without an end") << "" << "" << "dtStartDate" << "31122099" << "";
}

void tst_frmDayBal::dateRanges() {
    QFETCH(QString, other);
    QFETCH(QString, otherDate);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    if (!other.isEmpty()) typeInto(&window, other, otherDate);
    // The fixture is told to expect a box before the typing that raises it.
    if (!message.isEmpty()) fx.messages.expect();
    typeInto(&window, field, typed);
    if (message.isEmpty()) {
        QCOMPARE(fx.messages.count(), 0);
        return;
    }
    // A refusal logs one error box titled DATE OUT OF RANGE and keeps the focus in the field just
    // typed.
    QCOMPARE(fx.messages.only(), fx.messages.error(message, "DATE OUT OF RANGE"));
    QCOMPARE(focusName(), field);
}

void tst_frmDayBal::invalidDate() {
    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 31/02/2012 is no date, so each field refuses it with a critical box and keeps the focus. A
    // valid date is then typed so the loop can move on. The end takes the start's 28/02/2012,
    // which the end-on-start rule accepts, so only two boxes are logged.
    for (const char* field : {"dtStartDate", "dtEndDate"}) {
        fx.messages.expect();
        typeInto(&window, field, "31022012");
        QCOMPARE(fx.messages.last().text, QString("The date entered is invalid please enter a valid date."));
        QCOMPARE(fx.messages.last().title, QString("INVALID DATE"));
        QCOMPARE(fx.messages.last().icon, QMessageBox::Critical);
        QCOMPARE(focusName(), QString(field));
        typeInto(&window, field, "28022012");
    }
    QCOMPARE(fx.messages.count(), 2);
}

void tst_frmDayBal::rateAbove40() {
    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 40 is the highest rate accepted; 40.001 raises a box and keeps the focus in the rate field.
    typeInto(&window, "numIntRate", "40");
    QCOMPARE(fx.messages.count(), 0);
    fx.messages.expect();
    typeInto(&window, "numIntRate", "40.001");
    QCOMPARE(fx.messages.last().text, QString("The maximum Interest Rate allowed is 40%"));
    QCOMPARE(fx.messages.last().title, QString("Incorrect Interest Rate!"));
    QCOMPARE(focusName(), QString("numIntRate"));
}

void tst_frmDayBal::dateSpin() {
    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "10000", "01032012", "31032012", "12");
    // The focus is parked on the capital field to check that the date spin leaves it there.
    gu::test::focus(gu::test::need<QWidget>(&window, "numCapAmount"));

    // Up moves the end one day, from 31/03 to 01/04/2012, and the days become 31. DayBalEnd holds
    // a day number: 01/03/2012 is 40969, as printWritesTheRecordFirst's record also shows, so
    // 41000 is 31 days later.
    spin(&window, "spDate", Half::Up);
    QCOMPARE(textOf(&window, "dtEndDate"), QString("01/04/2012"));
    QCOMPARE(textOf(&window, "numAnsDB2"), QString("31"));
    QCOMPARE(fx.state.DailyBalance.DayBalEnd, 41000);
    QCOMPARE(focusName(), QString("numCapAmount"));  // the date spin leaves the focus alone

    typeInto(&window, "dtEndDate", "02032012");
    // Down from 02/03 reaches the start date itself, giving 0 days, and a further down step stays
    // there without a beep.
    spin(&window, "spDate", Half::Down);
    QCOMPARE(textOf(&window, "dtEndDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&window, "numAnsDB2"), QString("0"));
    // Never below the start date.
    spin(&window, "spDate", Half::Down);
    QCOMPARE(textOf(&window, "dtEndDate"), QString("01/03/2012"));
    QCOMPARE(fx.state.DailyBalance.DayBalEnd, 40969);
    QCOMPARE(fx.beeps, 0);
}

void tst_frmDayBal::dateSpinNeedsAStartDate() {
    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "dtEndDate", "31032012");
    // With no start date, an up and a down step leave the end at 31/03/2012.
    spin(&window, "spDate", Half::Up);
    spin(&window, "spDate", Half::Down);
    QCOMPARE(textOf(&window, "dtEndDate"), QString("31/03/2012"));

    // With a start date and no end date the end steps from the start.
    typeInto(&window, "dtStartDate", "01032012");
    // An empty end steps up from the start: 01/03 gives 02/03/2012 and 1 day.
    gu::test::need<gu::DateField>(&window, "dtEndDate")->clear();
    spin(&window, "spDate", Half::Up);
    QCOMPARE(textOf(&window, "dtEndDate"), QString("02/03/2012"));
    QCOMPARE(textOf(&window, "numAnsDB2"), QString("1"));
}

void tst_frmDayBal::rateSpin_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("half");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<int>("beeps");
    // The default step is 0.25. Stepping down from one step or less beeps once and wraps to 40.
    // Stepping up from 40 wraps to one step without a beep, and a rate of 0 moves in neither
    // direction.
    QTest::newRow("up a quarter") << "12" << int(Half::Up) << "12.250" << 0;
    QTest::newRow("down a quarter") << "12" << int(Half::Down) << "11.750" << 0;
    QTest::newRow("down from 0.25 beeps and wraps to 40") << "0.25" << int(Half::Down) << "40.000" << 1;
    QTest::newRow("down from below a step beeps and wraps to 40") << "0.1" << int(Half::Down) << "40.000" << 1;
    QTest::newRow("up from 40 wraps to a step") << "40" << int(Half::Up) << "0.250" << 0;
    QTest::newRow("rate 0 does not step up") << "0" << int(Half::Up) << "0.000" << 0;
    QTest::newRow("rate 0 does not step down") << "0" << int(Half::Down) << "0.000" << 0;
}

void tst_frmDayBal::rateSpin() {
    QFETCH(QString, rate);
    QFETCH(int, half);
    QFETCH(QString, stepped);
    QFETCH(int, beeps);

    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // 01/03/2012 to 01/03/2013 is 365 days, so the interest on 10000 is 100 times the rate: 12.250
    // gives 1225.00.
    TypeCase(&window, "10000", "01032012", "01032013", rate);
    press(&window, "cmdCalculate");
    // The focus starts on dtStartDate; unlike the date spin, a rate spin leaves it on cmdOK.
    gu::test::focus(gu::test::need<QWidget>(&window, "dtStartDate"));

    spin(&window, "spRate", Half(half));
    QCOMPARE(textOf(&window, "numIntRate"), stepped);
    QCOMPARE(fx.beeps, beeps);
    QCOMPARE(focusName(), QString("cmdOK"));
    // The stepped rate is stored in the state at float precision, hence the comparison with
    // toFloat().
    QCOMPARE(fx.state.DailyBalance.DayBalRate, stepped.toFloat());
    // Calculated at once: a year at the new rate.
    QCOMPARE(textOf(&window, "numAnsDB1"), QString::number(100 * stepped.toDouble(), 'f', 2));
}

void tst_frmDayBal::rateSpinStepsByTheSectionsStep() {
    gu::test::UiFixture fx;
    // The step is set in the state before the window is built. From 40 the wrap lands on that
    // step, 0.500, not on 0.250.
    fx.state.DailyBalance.DayBalRateStep = 0.5;
    gu::frmDayBal window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numIntRate", "12");
    spin(&window, "spRate", Half::Up);
    QCOMPARE(textOf(&window, "numIntRate"), QString("12.500"));
    typeInto(&window, "numIntRate", "40");
    spin(&window, "spRate", Half::Up);
    QCOMPARE(textOf(&window, "numIntRate"), QString("0.500"));
}

void tst_frmDayBal::reopenedWindowShowsItsSection() {
    gu::test::UiFixture fx;
    {
        // The window is closed with cmdOK inside this scope, so it is destroyed before the next
        // one is built from the same state.
        gu::frmDayBal window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        TypeCase(&window, "10000", "01032012", "31032012", "12");
        press(&window, "cmdOK");
    }
    gu::frmDayBal reopened(fx.context);
    QVERIFY(gu::test::showActive(&reopened));
    QCOMPARE(textOf(&reopened, "numCapAmount"), QString("10000.00"));
    QCOMPARE(textOf(&reopened, "dtStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&reopened, "dtEndDate"), QString("31/03/2012"));
    QCOMPARE(textOf(&reopened, "numIntRate"), QString("12.000"));
    // The reopened window shows both results without Calculate being pressed.
    QCOMPARE(textOf(&reopened, "numAnsDB1"), QString("98.63"));
    QCOMPARE(textOf(&reopened, "numAnsDB2"), QString("30"));

    // Initialise All's reset: blank dates again.
    gu::ResetGlobalState(fx.state);
    gu::frmDayBal afterReset(fx.context);
    QCOMPARE(textOf(&afterReset, "dtStartDate"), kBlankDate);
    QCOMPARE(textOf(&afterReset, "dtEndDate"), kBlankDate);
    QCOMPARE(textOf(&afterReset, "numAnsDB2"), QString("0"));
}

// Counting from the end's no-date value (1 January 1800) gave some
// seventy thousand negative days and a negative interest.
void tst_frmDayBal::onlyAStartDateGivesNoPeriod() {
    gu::test::UiFixture fx;
    {
        gu::frmDayBal window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        // Only a start date is saved, so the end keeps its no-date value.
        TypeCase(&window, "10000", "01032012", "", "12");
        press(&window, "cmdOK");
    }
    gu::frmDayBal reopened(fx.context);
    QVERIFY(gu::test::showActive(&reopened));
    QCOMPARE(textOf(&reopened, "dtStartDate"), QString("01/03/2012"));
    QCOMPARE(textOf(&reopened, "dtEndDate"), kBlankDate);
    QCOMPARE(textOf(&reopened, "numAnsDB2"), QString("0"));
    QCOMPARE(textOf(&reopened, "numAnsDB1"), QString("0.00"));

    // Clearing a date takes the period away again.
    typeInto(&reopened, "dtEndDate", "31032012");
    press(&reopened, "cmdCalculate");
    QCOMPARE(textOf(&reopened, "numAnsDB2"), QString("30"));
    gu::test::need<gu::DateField>(&reopened, "dtEndDate")->clear();
    press(&reopened, "cmdCalculate");
    // Clearing the end and calculating puts kDayBalNoDate back into DayBalEnd, and the day count
    // returns to 0.
    QCOMPARE(fx.state.DailyBalance.DayBalEnd, gu::kDayBalNoDate);
    QCOMPARE(textOf(&reopened, "numAnsDB2"), QString("0"));
}

void tst_frmDayBal::printingRefused_data() {
    QTest::addColumn<QString>("capital");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("rate");
    // Each row leaves nothing to print: a new window, a period of 0 days, a 0 rate or a 0 capital.
    // The new-window row types and calculates nothing.
    QTest::newRow("new window") << "" << "" << "" << "";
    QTest::newRow("same day") << "10000" << "01032012" << "01032012" << "12";
    QTest::newRow("no rate") << "10000" << "01032012" << "31032012" << "0";
    QTest::newRow("no capital") << "0" << "01032012" << "31032012" << "12";
}

void tst_frmDayBal::printingRefused() {
    QFETCH(QString, capital);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, rate);

    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    if (!capital.isEmpty()) {
        TypeCase(&window, capital, start, end, rate);
        press(&window, "cmdCalculate");
    }
    // A refused print keeps fraPrint hidden, moves the focus to cmdOK and leaves CapAmount in the
    // DailyBal record at 0.
    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(focusName(), QString("cmdOK"));
    QCOMPARE(gu::test::StoredRecord(fx, "DailyBal").number("CapAmount"), 0.0);
}

void tst_frmDayBal::printWritesTheRecordFirst() {
    gu::test::UiFixture fx;
    gu::frmDayBal window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "10000", "01032012", "31032012", "12");
    press(&window, "cmdCalculate");

    // cmdPrint shows fraPrint and has already written the DailyBal record before a destination is
    // chosen. The dates are stored as day numbers 40969 and 40999, 30 apart. ANS1 is compared as
    // 9863 after scaling by 100 and rounding.
    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isVisible());
    {
        const gu::test::StoredRecord record(fx, "DailyBal");
        QCOMPARE(record.number("CapAmount"), 10000.0);
        QCOMPARE(record.number("StartDate"), 40969.0);
        QCOMPARE(record.number("EndDate"), 40999.0);
        QCOMPARE(record.number("IntRate"), 12.0);
        QCOMPARE(std::round(record.number("ANS1") * 100), 9863.0);
        QCOMPARE(record.number("ANS2"), 30.0);
    }
    press(&window, "cmdVR");
    QCOMPARE(reports.previewTitle(), QString("Daily Balance Calculation"));
    // The preview text is simplified, collapsing whitespace and line breaks, so the phrases match
    // however the report lays them out. On failure the whole text is printed.
    const QString text = reports.presenter.lastWindow()->document().toPlainText().simplified();
    QVERIFY2(text.contains("Start date 01/03/2012 End date 31/03/2012"), qPrintable(text));
    QVERIFY2(text.contains("Interest accrued R 98.63"), qPrintable(text));
}

void tst_frmDayBal::openedFromTheMenuAndClearedByInitialiseAll() {
    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    QVERIFY(gu::test::showActive(&main));
    // Three menu entries, each paired with the object name and caption of the window it opens.
    const struct {
        const char* entry;
        const char* window;
        const char* caption;
    } business[] = {{"mnuInflationProject", "frmInflation", "Inflation"},
                    {"mnuLoansComparison", "frmLoanComp", "Loan Comparison"},
                    {"mnuDailyBalance", "frmDayBal", "Daily Balance"}};
    for (const auto& b : business) {
        // Each entry opens its window as the active MDI subwindow.
        gu::test::trigger(&main, b.entry);
        QWidget* window = main.findWindow(b.window);
        QVERIFY2(window != nullptr, b.window);
        QCOMPARE(window->windowTitle(), QString(b.caption));
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), window);
    }

    QWidget* window = main.findWindow("frmDayBal");
    TypeCase(window, "10000", "01032012", "31032012", "12");
    press(window, "cmdCalculate");
    QCOMPARE(textOf(window, "numAnsDB2"), QString("30"));

    // mnuNew closes all three windows and resets DayBalStart to kDayBalNoDate.
    gu::test::trigger(&main, "mnuNew");
    // Pending DeferredDelete events are delivered so that any window queued for deletion is gone
    // before findWindow looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& b : business) QVERIFY2(main.findWindow(b.window) == nullptr, b.window);
    QCOMPARE(fx.state.DailyBalance.DayBalStart, gu::kDayBalNoDate);

    // Reopened from the menu after the reset, the window shows blank dates and zeros instead of
    // the 10000 case.
    gu::test::trigger(&main, "mnuDailyBalance");
    window = main.findWindow("frmDayBal");
    QVERIFY(window != nullptr);
    QCOMPARE(textOf(window, "dtStartDate"), kBlankDate);
    QCOMPARE(textOf(window, "dtEndDate"), kBlankDate);
    QCOMPARE(textOf(window, "numCapAmount"), QString("0.00"));
    QCOMPARE(textOf(window, "numAnsDB2"), QString("0"));
}

GU_TEST_CLASS(tst_frmDayBal)
#include "tst_frmdaybal.moc"
