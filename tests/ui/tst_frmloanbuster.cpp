// The loan buster window: calculated, recalculated on activation, charted
// and printed as a user would, and what its calculation does to the loan
// calculator.

#include "testclasses.h"
#include "loancases.h"
#include "payrollwindowtest.h"

#include "ui/finance/frmloanbuster.h"
#include "ui/finance/frmloans.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <memory>

using gu::test::need;
using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// Types the loan and the extra payment; an empty text leaves the field alone.
void EnterWithExtra(QWidget* window, const QString& principal, const QString& period, const QString& rate,
           const QString& extra) {
    // Field names and values pair by index. An empty value is skipped, so that field keeps what it
    // held, as numXtraPay does in noExtraPaymentRepeatsTheLeftColumn.
    const QString fields[] = {"numPrinAmount", "numPeriod", "numIntRate", "numXtraPay"};
    const QString values[] = {principal, period, rate, extra};
    for (int i = 0; i < 4; ++i)
        if (!values[i].isEmpty()) typeInto(window, fields[i], values[i]);
}

// The figures of both columns and the saving, as one line a failing
// comparison shows whole: left repayment, interest, repayments | extra |
// right period, repayment, interest, repayments | saving.
QString Figures(const QWidget* w) {
    // The "|" entries separate four groups: left column, extra payment, right column and saving.
    // Tests use them with section('|', n).
    return QStringList{textOf(w, "numMonRePay"), textOf(w, "numAns1(0)"), textOf(w, "numAns1(1)"), "|",
                       textOf(w, "numXtraPay"),  "|",                     textOf(w, "numAns2"),    textOf(w, "numAns1(4)"),
                       textOf(w, "numAns1(5)"),  textOf(w, "numAns1(6)"), "|",                     textOf(w, "numAns1(7)")}
        .join(' ');
}

// R100000 over 240 months at 10 % with 100 typed as the extra payment. The left column shows
// 965.02 a month. The extra actually used is 101.99, and 965.02 + 101.99 = 1067.01 pays the loan
// off in 183 months. The saving is 231605.19 - 195263.13 = 36342.06.
const QString kWorkedExample =
    "965.02 131605.19 231605.19 | 101.99 | 183 1067.01 95263.13 195263.13 | 36342.06";

// Index 0 is the balance without the extra payment and index 1 the balance with it. The function
// returns null when the view is missing or has fewer series than that.
QLineSeries* Balance(const QWidget* window, int index) {
    auto* view = need<QChartView>(window, "chtBuster");
    if (!view || view->chart()->series().size() <= index) return nullptr;
    return qobject_cast<QLineSeries*>(view->chart()->series().at(index));
}

}  // namespace

// Each slot builds its own fixture, so the shared loan state one test changes never reaches
// another.
class tst_frmLoanBuster : public QObject {
    Q_OBJECT

private slots:
    void newWindowShowsZeros();
    void workedExample();
    void sharedCasesGiveTheCommandLinesFigures();
    void noExtraPaymentRepeatsTheLeftColumn();
    void tenTimesTheRepayment();
    void rateHeldInSinglePrecision();
    void chartShowsBothBalances();
    void activationRecalculates();
    void reopenedWindowKeepsAllButThePeriod();
    void outOfRangeFields();
    void calculationChangesTheLoanCalculatorsRepayment();
    void menuWindowsRecalculateWhenActivated();
    void printRefusedWithoutPrincipal();
    void printWritesFirstAndRunsFromThePanel();
};

// A new window is fixed in size, shows zeros in every figure and keeps its print panel hidden.
void tst_frmLoanBuster::newWindowShowsZeros() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.windowTitle(), QString("Loan Buster"));
    QCOMPARE(window.objectName(), QString("frmLoanBuster"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // No -0.01 on the right for a loan that is not there.
    QCOMPARE(Figures(&window), QString("0.00 0.00 0.00 | 0.00 | 0 0.00 0.00 0.00 | 0.00"));
    // The result fields are read-only; only the loan, rate, period and extra payment fields take
    // input.
    for (const char* result : {"numMonRePay", "numAns1(0)", "numAns1(2)", "numAns2", "numAns1(7)"})
        QVERIFY2(need<QLineEdit>(&window, result)->isReadOnly(), result);
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
}

void tst_frmLoanBuster::workedExample() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    EnterWithExtra(&window, "100000", "240", "10", "100");
    press(&window, "cmdCalculate");
    QCOMPARE(Figures(&window), kWorkedExample);
    // numAns1(2) and numAns1(3) repeat the principal and the rate, the rate with three decimals.
    QCOMPARE(textOf(&window, "numAns1(2)"), QString("100000.00"));
    QCOMPARE(textOf(&window, "numAns1(3)"), QString("10.000"));

    // Calculating again keeps the figures: the extra payment shown is the
    // one actually needed.
    press(&window, "cmdCalculate");
    QCOMPARE(Figures(&window), kWorkedExample);
    QCOMPARE(fx.messages.count(), 0);
}

// The loans gu2013 loanbuster is tested with: both columns, the extra
// payment needed and the saving hold the same figures.
void tst_frmLoanBuster::sharedCasesGiveTheCommandLinesFigures() {
    // Mismatches from all cases are gathered and compared once, so a failure lists every wrong
    // figure of every case instead of stopping at the first.
    QStringList mismatches;
    for (const gu::test::BusterCase& c : gu::test::BusterCases()) {
        gu::test::UiFixture fx;
        gu::frmLoanBuster window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        // Inputs are typed with up to 10 significant digits, so 7.3 is typed as "7.3" and 100000
        // as "100000".
        const auto typed = [](double v) { return QString::number(v, 'g', 10); };
        EnterWithExtra(&window, typed(c.principal), typed(c.period), typed(c.rate), typed(c.extra));
        press(&window, "cmdCalculate");
        // Each row pairs a field with the shared case's expected figure and the decimals it shows;
        // the period Xper is whole.
        const struct {
            const char* field;
            double expected;
            int decimals;
        } shown[] = {{"numMonRePay", c.MonRep, 2},    {"numAns1(0)", c.TotIntPaid, 2}, {"numAns1(1)", c.TotRep, 2},
                     {"numXtraPay", c.BustExtraPayment, 2}, {"numAns1(4)", c.XMonRep, 2}, {"numAns2", c.Xper, 0},
                     {"numAns1(5)", c.XTotIntPaid, 2}, {"numAns1(6)", c.XTotRep, 2}, {"numAns1(7)", c.XTotSavings, 2}};
        // FigureMismatch returns an empty string when the field matches.
        for (const auto& k : shown)
            if (const QString wrong = gu::test::FigureMismatch(&window, k.field, k.expected, k.decimals);
                !wrong.isEmpty())
                mismatches << QStringLiteral("%1: %2").arg(c.name, wrong);
    }
    QCOMPARE(mismatches.join(QLatin1Char('\n')), QString());
}

void tst_frmLoanBuster::noExtraPaymentRepeatsTheLeftColumn() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    EnterWithExtra(&window, "100000", "240", "10", "");
    press(&window, "cmdCalculate");
    // With no extra payment the right column repeats the left over the full 240 months, and the
    // saving is 0.00.
    QCOMPARE(Figures(&window), QString("965.02 131605.19 231605.19 | 0.00 | 240 965.02 131605.19 231605.19 | 0.00"));
}

void tst_frmLoanBuster::tenTimesTheRepayment() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // R1000 over 12 months at 12 %: a repayment of 88.8488, ten times
    // 888.4879; an extra 888.48 is still calculated.
    EnterWithExtra(&window, "1000", "12", "12", "888.48");
    press(&window, "cmdCalculate");
    const QString atTenTimes = Figures(&window);
    // At ten times the repayment the loan is paid in a single month.
    QVERIFY2(textOf(&window, "numAns2") == "1", qPrintable(atTenTimes));

    // Beyond ten times the repayment of a smaller loan: the right column
    // keeps the figures of the previous calculation.
    typeInto(&window, "numPrinAmount", "999");
    typeInto(&window, "numXtraPay", "888.50");
    press(&window, "cmdCalculate");
    // The left column is still recalculated for the smaller loan: 999 gives 88.76.
    QCOMPARE(textOf(&window, "numMonRePay"), QString("88.76"));
    QCOMPARE(textOf(&window, "numXtraPay"), QString("888.50"));
    // section('|', 2) takes the right column and the saving, which must be unchanged from the
    // previous calculation.
    QCOMPARE(Figures(&window).section('|', 2), atTenTimes.section('|', 2));
    // The principal's echo also follows the new loan.
    QCOMPARE(textOf(&window, "numAns1(2)"), QString("999.00"));
}

void tst_frmLoanBuster::rateHeldInSinglePrecision() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    EnterWithExtra(&window, "1000000", "600", "7.3", "");
    press(&window, "cmdCalculate");
    // BustRate is held as a float, so it compares equal to 7.3f and not to the double 7.3.
    QCOMPARE(fx.state.LoanBuster.BustRate, 7.3f);
    QCOMPARE(textOf(&window, "numIntRate"), QString("7.300"));
    QCOMPARE(textOf(&window, "numAns1(3)"), QString("7.300"));
    // The repayment of 7.30000019 %, not of 7.3 %.
    const double held = static_cast<double>(7.3f) / 1200;
    const double repayment = held * 1000000 / (1 - std::pow(1 + held, -600));
    // Over 600 months the rounding of the rate shows in the repayment's cents.
    QCOMPARE(textOf(&window, "numMonRePay"), QString::number(repayment, 'f', 2));
}

void tst_frmLoanBuster::chartShowsBothBalances() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    EnterWithExtra(&window, "100000", "240", "10", "100");
    press(&window, "cmdCalculate");
    QLineSeries* without = Balance(&window, 0);
    QLineSeries* with = Balance(&window, 1);
    QVERIFY(without && with);
    QCOMPARE(without->name(), QString("Without extra payment"));
    QCOMPARE(with->name(), QString("With extra payment"));
    // 241 points cover months 0 through 240, with month 0 at the full principal.
    QCOMPARE(without->count(), 241);
    QCOMPARE(with->count(), 184);  // the months saved show as the earlier end
    QCOMPARE(without->at(0), QPointF(0, 100000));
    QCOMPARE(with->at(0), QPointF(0, 100000));
    QCOMPARE(with->at(183).x(), 183.0);
    QCOMPARE(QString::number(with->at(183).y(), 'f', 2), QString("0.00"));
    // A year in, the loan with the extra payment owes less than the loan without it.
    QVERIFY(with->at(12).y() < without->at(12).y());
}

void tst_frmLoanBuster::activationRecalculates() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    EnterWithExtra(&window, "100000", "240", "10", "100");
    // Typing alone does not calculate: the repayment still reads 0.00.
    QCOMPARE(textOf(&window, "numMonRePay"), QString("0.00"));

    // Another widget takes activation, so that bringing the buster back counts as a new
    // activation.
    QWidget other;
    QVERIFY(gu::test::showActive(&other));
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(Figures(&window), kWorkedExample);
}

void tst_frmLoanBuster::reopenedWindowKeepsAllButThePeriod() {
    gu::test::UiFixture fx;
    auto window = std::make_unique<gu::frmLoanBuster>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    EnterWithExtra(window.get(), "100000", "240", "10", "100");
    press(window.get(), "cmdCalculate");
    window->close();

    window = std::make_unique<gu::frmLoanBuster>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    QCOMPARE(textOf(window.get(), "numPrinAmount"), QString("100000.00"));
    // The period alone is not restored and reads 0.
    QCOMPARE(textOf(window.get(), "numPeriod"), QString("0"));
    QCOMPARE(textOf(window.get(), "numIntRate"), QString("10.000"));
    // The extra payment restored is the 101.99 the calculation found, not the 100 that was typed.
    QCOMPARE(textOf(window.get(), "numXtraPay"), QString("101.99"));
    // Without a period the loan is incomplete: both columns show 0.
    QCOMPARE(Figures(window.get()), QString("0.00 0.00 0.00 | 101.99 | 0 0.00 0.00 0.00 | 0.00"));

    window->close();
    // After ResetGlobalState a new window starts from zeros again.
    gu::ResetGlobalState(fx.state);
    window = std::make_unique<gu::frmLoanBuster>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    QCOMPARE(textOf(window.get(), "numPrinAmount"), QString("0.00"));
    QCOMPARE(textOf(window.get(), "numXtraPay"), QString("0.00"));
}

void tst_frmLoanBuster::outOfRangeFields() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"numIntRate", "51", "The maximum interest rate allowed is 50%", "Incorrect Interest Rate!"},
        {"numPeriod", "700", "The maximum period  allowed is 600 months", "Incorrect Period!"},
        {"numXtraPay", "100000000", "The maximum extra payment allowed is R99 999 999.99", "Incorrect Extra Payment!"},
    };
    // Each case expects one message, checks its text and title and that focus stays on the field.
    // It then types 1 so the field is back in range before the next case.
    for (const Case& c : cases) {
        fx.messages.expect();
        typeInto(&window, c.field, c.typed);
        QCOMPARE(fx.messages.last().text, QString(c.message));
        QCOMPARE(fx.messages.last().title, QString(c.title));
        QVERIFY2(need<QWidget>(&window, c.field)->hasFocus(), c.field);
        typeInto(&window, c.field, "1");
    }
    // Three cases raise three messages, so bringing a field back in range raises none.
    QCOMPARE(fx.messages.count(), 3);
}

// The buster works in the loan calculator's repayment: after a buster
// calculation the loan window, in a mode that starts from the repayment,
// solves from the buster's last repayment when it becomes active again.
void tst_frmLoanBuster::calculationChangesTheLoanCalculatorsRepayment() {
    gu::test::UiFixture fx;
    gu::frmLoans loans(fx.context);
    QVERIFY(gu::test::showActive(&loans));
    // optLoanCalc(2) solves for the period from the repayment: 1000 a month on 100000 at 10 %
    // takes 215 months.
    press(&loans, "optLoanCalc(2)");
    typeInto(&loans, "numPrinAmount", "100000");
    typeInto(&loans, "numIntRate", "10");
    typeInto(&loans, "numMonRePay", "1000");
    press(&loans, "cmdCalculate");
    QCOMPARE(textOf(&loans, "numPeriod"), QString("215"));

    gu::frmLoanBuster buster(fx.context);
    QVERIFY(gu::test::showActive(&buster));
    EnterWithExtra(&buster, "100000", "240", "10", "100");
    press(&buster, "cmdCalculate");
    // The buster's calculation leaves its own repayment, 965.02 + 101.99, in the shared loan
    // state.
    QCOMPARE(QString::number(fx.state.SharedLoan.LoanRepayment, 'f', 2), QString("1067.01"));

    QVERIFY(gu::test::showActive(&loans));
    // The buster's repayment less a cent: 183 months, at 1067.01 (as the buster found).
    QCOMPARE(textOf(&loans, "numPeriod"), QString("183"));
    QCOMPARE(textOf(&loans, "numMonRePay"), QString("1067.01"));
}

// Inside the main window the windows' frames activate them: opening and
// each return to a window recalculates it.
void tst_frmLoanBuster::menuWindowsRecalculateWhenActivated() {
    gu::test::UiFixture fx;
    gu::MDIForm1 main(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // The state is set directly, so opening frmLoans solves a principal from it on first
    // activation.
    fx.state.Loan.LoanCalcMode = gu::LoanMode::PrincipalAmount;
    fx.state.Loan.LoanPeriod = 240;
    fx.state.Loan.LoanRate = 10;
    fx.state.SharedLoan.LoanRepayment = 965.02;

    QWidget* loans = main.openWindow("frmLoans");
    QVERIFY(loans);
    // 965.02 is rounded down from 965.0216..., so 240 months at 10 % repay slightly less than
    // 100000: 99999.83.
    QCOMPARE(textOf(loans, "numPrinAmount"), QString("99999.83"));

    QWidget* buster = main.openWindow("frmLoanBuster");
    QVERIFY(buster);
    EnterWithExtra(buster, "100000", "240", "10", "100");
    // Inside the main window, typed figures are not calculated until Calculate is pressed.
    QCOMPARE(textOf(buster, "numMonRePay"), QString("0.00"));
    press(buster, "cmdCalculate");
    QCOMPARE(Figures(buster), kWorkedExample);

    // Opening an already open window returns that same window and makes its frame the active one.
    QVERIFY(main.openWindow("frmLoans") == loans);
    QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), loans);
    QCOMPARE(textOf(loans, "numMonRePay"), QString("1067.01"));
    // What the buster's repayment (965.0216... + 101.99...) repays in 240 months.
    QCOMPARE(textOf(loans, "numPrinAmount"), QString("110568.67"));

    // The schedule frame: the window grows inside its frame and shrinks back.
    press(loans, "cmdMonAmort");
    // The loan window sits inside a QMdiSubWindow, which must grow with it and shrink back.
    auto* frame = qobject_cast<QMdiSubWindow*>(loans->parentWidget());
    QVERIFY(frame);
    QVERIFY(frame->contentsRect().width() >= loans->width());
    QVERIFY(need<QWidget>(loans, "fraGrid")->isVisible());
    const QSize open = frame->size();
    press(loans, "cmdGridClose");
    // Closing the schedule makes the frame narrower than it was while the schedule was open.
    QVERIFY(frame->width() < open.width());
}

void tst_frmLoanBuster::printRefusedWithoutPrincipal() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    // The principal is left empty, so it keeps its 0.00 and there is no loan to print.
    EnterWithExtra(&window, "", "240", "10", "100");
    press(&window, "cmdCalculate");
    press(&window, "cmdPrint");
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
    QVERIFY(need<QWidget>(&window, "cmdOK")->hasFocus());
    // Period 0 in the BondBust record, although 240 was typed, shows that nothing was written.
    QCOMPARE(gu::test::StoredRecord(fx, "BondBust").number("Period"), 0.0);
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmLoanBuster::printWritesFirstAndRunsFromThePanel() {
    gu::test::UiFixture fx;
    gu::frmLoanBuster window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    EnterWithExtra(&window, "100000", "240", "10", "100");
    press(&window, "cmdCalculate");
    // A figure typed after the calculation is calculated before it is
    // printed, with the extra payment the calculation showed (101.99).
    typeInto(&window, "numPrinAmount", "90000");

    press(&window, "cmdPrint");
    QVERIFY(need<QWidget>(&window, "fraPrint")->isVisible());
    {
        const gu::test::StoredRecord record(fx, "BondBust");
        // The record holds the newly typed 90000, recalculated at print time.
        QCOMPARE(record.number("PAmt"), 90000.0);
        QCOMPARE(record.number("Period"), 240.0);
        QCOMPARE(record.number("IntRate"), 10.0);
        // 90000 over 240 months at 10 % repays 868.52 a month, 0.9 of the worked example's 965.02
        // to the cent.
        QCOMPARE(QString::number(record.number("MonRep"), 'f', 2), QString("868.52"));
        QCOMPARE(QString::number(record.number("XtraPay"), 'f', 2), QString("103.34"));
        QCOMPARE(record.number("Xper"), 178.0);
        QCOMPARE(QString::number(record.number("XTotSavings"), 'f', 2), QString("35453.69"));
    }
    // Writing the record does not open a preview; output waits for a choice in the panel.
    QVERIFY(reports.presenter.lastWindow() == nullptr);

    // Cancel runs nothing; the record stays.
    press(&window, "cmdPrintCancel");
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
    QVERIFY(reports.presenter.lastWindow() == nullptr);
    QCOMPARE(gu::test::StoredRecord(fx, "BondBust").number("Xper"), 178.0);

    press(&window, "cmdPrint");
    press(&window, "cmdVR");
    // cmdVR previews the report from \loanbuster.rpt under the title "Loan Buster", with the
    // balance chart as an image resource named "balance".
    QCOMPARE(reports.previewTitle(), QString("Loan Buster"));
    QCOMPARE(QString::fromStdString(reports.engine.reportFile()), QString("\\loanbuster.rpt"));
    QVERIFY(reports.presenter.lastWindow()->document().resource(QTextDocument::ImageResource, QUrl("balance")).isValid());
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());

    press(&window, "cmdPrint");
    // cmdPD sends the report to the printer instead of the preview.
    press(&window, "cmdPD");
    QVERIFY(reports.printed());
    QCOMPARE(fx.messages.count(), 0);
}

GU_TEST_CLASS(tst_frmLoanBuster)
#include "tst_frmloanbuster.moc"
