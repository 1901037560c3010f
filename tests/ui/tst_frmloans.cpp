// The loan calculator window: solved, scheduled, charted, exported and
// printed as a user would.

#include "testclasses.h"
#include "chartreading.h"
#include "loancases.h"
#include "payrollwindowtest.h"

#include "store/table.h"
#include "core/finance/amortisation.h"
#include "ui/charts/chartpicture.h"
#include "ui/finance/frmloans.h"
#include "ui/finance/loancharts.h"
#include "ui/context/globalstate.h"

#include <QAbstractAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QLegend>
#include <QLineSeries>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <memory>

using gu::test::need;
using gu::test::WorkbookPart;
using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// The base colours Look tells apart: yellow marks a solved field, white an input field.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The option button of a calculate mode: 0 repayment, 1 principal, 2 period, 3 rate.
QString ModeButton(int mode) { return QStringLiteral("optLoanCalc(%1)").arg(mode); }

// Types the loan; an empty text leaves the field alone.
void Enter(QWidget* window, const QString& principal, const QString& period, const QString& rate,
           const QString& repayment) {
    // The arrays pair up in the order principal, period, rate, repayment. An empty value skips its
    // field, so the solved field, which takes no typing, can be left out.
    const QString fields[] = {"numPrinAmount", "numPeriod", "numIntRate", "numMonRePay"};
    const QString values[] = {principal, period, rate, repayment};
    for (int i = 0; i < 4; ++i)
        if (!values[i].isEmpty()) typeInto(window, fields[i], values[i]);
}

// How a field looks: "solved" (yellow, read-only, out of the Tab order) or
// "input" (white, editable, in the Tab order), or what is wrong with it.
QString Look(const QWidget* window, const QString& name) {
    // With no field found, an empty text is returned, which matches neither "solved" nor "input",
    // so a comparison with either look fails.
    const auto* field = need<gu::NumberField>(window, name);
    if (!field) return {};
    const QColor base = field->palette().color(QPalette::Base);
    // A look is named only when all three properties agree. Any mix is spelled out so that a
    // failing comparison shows the read-only flag, base colour and focus policy it found.
    if (field->isReadOnly() && base == kYellow && field->focusPolicy() == Qt::ClickFocus) return "solved";
    if (!field->isReadOnly() && base == kWhite && field->focusPolicy() == Qt::StrongFocus) return "input";
    return QStringLiteral("readOnly %1, colour %2, focus policy %3")
        .arg(field->isReadOnly())
        .arg(base.name())
        .arg(field->focusPolicy());
}

QTableView* Grid(const QWidget* window) { return need<QTableView>(window, "grdPayments"); }
// -1 stands for no grid, distinct from an empty grid's 0 rows.
int GridRows(const QWidget* window) { return Grid(window) ? Grid(window)->model()->rowCount() : -1; }
QString Cell(const QWidget* window, int row, int column) {
    // The cell's display text as the grid shows it, with spaces between thousands.
    return Grid(window)->model()->index(row, column).data().toString();
}

QLineSeries* Line(const QWidget* window, const QString& view, int index = 0) {
    auto* chartView = need<QChartView>(window, view);
    // nullptr when the chart has no series at that index, as after the grid is closed.
    if (!chartView || chartView->chart()->series().size() <= index) return nullptr;
    return qobject_cast<QLineSeries*>(chartView->chart()->series().at(index));
}

QList<QBarSet*> Bars(const QWidget* window) {
    auto* chartView = need<QChartView>(window, "chtYearSplit");
    // The capital and interest bars are the first series of the year-split chart; any other first
    // series gives an empty list.
    if (!chartView || chartView->chart()->series().isEmpty()) return {};
    auto* bars = qobject_cast<QStackedBarSeries*>(chartView->chart()->series().at(0));
    return bars ? bars->barSets() : QList<QBarSet*>{};
}

// Two decimals and no thousands separators: the form the CSV export writes, unlike the grid's "2
// 947.81".
QString Cents(double value) { return QString::number(value, 'f', 2); }

// A figure as a user types it.
QString Typed(double value) { return QString::number(value, 'g', 10); }

int RecordCount(const gu::test::UiFixture& fx, const std::string& table) {
    std::string error;
    gu::Database db;
    gu::Table t;
    // Opens a fresh connection to the report database on each call. It returns -1 when either the
    // database or the table fails to open, so a failure is never mistaken for an empty table's 0.
    if (!db.open(fx.stores.reportDb().toStdString(), error) || !t.open(db, table, error)) return -1;
    return t.recordCount();
}


// An amount of an exported file in whole cents.
qint64 ExportedCents(const QString& amount) { return qRound64(amount.toDouble() * 100); }

}  // namespace

// Each private slot is a Qt Test function; the _data slots feed rows to their namesakes through
// QFETCH.
class tst_frmLoans : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheRepaymentMode();
    void workedExamples_data();
    void workedExamples();
    void sharedCasesGiveTheCommandLinesFigures();
    void sharedSchedulesExportTheCommandLinesRows();
    void exportedCsvIsTheCommandLinesCsv();
    void modeSwitchLookAndFocus();
    void tabSkipsTheSolvedField();
    void errorBoxOverTheRate();
    void outOfRangeFields_data();
    void outOfRangeFields();
    void typingWaitsForCalculateOrActivation();
    void totalsPersistAcrossCloseAndReopen();
    void initialiseAllKeepsThePrincipal();
    void gridRowsAndScrollBar_data();
    void gridRowsAndScrollBar();
    void gridShowsTheScheduleAndItsCharts();
    void chartsCountWholeYearsAndMonths_data();
    void chartsCountWholeYearsAndMonths();
    void chartsWithoutRowsShowOnlyTheirTitles_data();
    void chartsWithoutRowsShowOnlyTheirTitles();
    void gridRefusedForIncompleteOrShortLoans();
    void gridOkClearsAndShrinks();
    void longScheduleFitsTheScreen();
    void exportsCsvWithTotals();
    void exportsWorkbookWithTotals();
    void exportedRowsAddUpToTheTotalRow_data();
    void exportedRowsAddUpToTheTotalRow();
    void workbookRowsAddUpToTheTotalRow();
    void exportFailureIsTold();
    void printRefusedForIncompleteLoan();
    void printChoosesTemplateByModeAndSchedule_data();
    void printChoosesTemplateByModeAndSchedule();
    void printWithoutScheduleLeavesTheLastSchedule();
    void printDirectlyToPrinter();
    void printedChartsAreSharpAndLossless();
};

// A fresh window solves for the monthly repayment. That field is the only solved one, and the
// error box, totals, grid and print panel are all hidden.
void tst_frmLoans::opensOnTheRepaymentMode() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    QCOMPARE(window.windowTitle(), QString("Loans"));
    QCOMPARE(window.objectName(), QString("frmLoans"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // Label12(1) is the caption of the solved field; modeSwitchLookAndFocus shows it changing with
    // the mode.
    QCOMPARE(textOf(&window, "Label12(1)"), QString("Monthly repayment"));
    QVERIFY(need<QRadioButton>(&window, ModeButton(0))->isChecked());
    QCOMPARE(Look(&window, "numMonRePay"), QString("solved"));
    for (const char* input : {"numPrinAmount", "numPeriod", "numIntRate"}) QCOMPARE(Look(&window, input), QString("input"));
    QCOMPARE(textOf(&window, "numMonRePay"), QString("0.00"));
    QVERIFY(need<QWidget>(&window, "Text1")->isHidden());
    QVERIFY(need<QWidget>(&window, "numAns1")->isHidden());
    QVERIFY(need<QWidget>(&window, "fraGrid")->isHidden());
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
}

void tst_frmLoans::workedExamples_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("principal");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("repayment");
    QTest::addColumn<QString>("field");  // the field to read
    // shown is the solved field's text. shownRepayment is the repayment field's text, which
    // solving for the period or rate can change from what was typed.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownRepayment");

    // 100 000 over 240 months at 10 % repays 965.02 a month. Solving back from that rounded 965.02
    // gives 99 999.83, not 100 000, since 965.02 lies just below the exact repayment.
    QTest::newRow("repayment") << 0 << "100000" << "240" << "10" << "" << "numMonRePay" << "965.02" << "965.02";
    QTest::newRow("principal") << 1 << "" << "240" << "10" << "965.02" << "numPrinAmount" << "99999.83" << "965.02";
    // The search runs with 999.99 and raises it to whole cents.
    QTest::newRow("period") << 2 << "100000" << "" << "10" << "1000" << "numPeriod" << "215" << "1001.52";
    // 10.520 % is the rate at which 1 000 a month repays 100 000 in 240 months; the typed
    // repayment comes back unchanged as 1000.00.
    QTest::newRow("rate") << 3 << "100000" << "240" << "" << "1000" << "numIntRate" << "10.520" << "1000.00";
    QTest::newRow("repayment of an incomplete loan")
        << 0 << "100000" << "0" << "10" << "" << "numMonRePay" << "0.00" << "0.00";
    // 400 x 240 = 96 000 falls short of the 100 000 borrowed even at no interest. No rate solves
    // it, so the field shows 0.000.
    QTest::newRow("rate of a repayment below P / n")
        << 3 << "100000" << "240" << "" << "400" << "numIntRate" << "0.000" << "400.00";
    // A month's interest alone on 100 000 at 10 % is 833.33, more than the 800 repaid. The balance
    // never falls, so the period shows 0.
    QTest::newRow("period never reached in 600 months")
        << 2 << "100000" << "" << "10" << "800" << "numPeriod" << "0" << "799.99";
    // A month's interest on 1 000 at 12 % is 10, so one payment of 1 010.00 clears the loan. The
    // repayment field shows that figure rather than the 5 000 typed.
    QTest::newRow("one repayment clears the loan")
        << 2 << "1000" << "" << "12" << "5000" << "numPeriod" << "1" << "1010.00";
}

void tst_frmLoans::workedExamples() {
    QFETCH(int, mode);
    QFETCH(QString, principal);
    QFETCH(QString, period);
    QFETCH(QString, rate);
    QFETCH(QString, repayment);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, shownRepayment);

    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The mode is chosen before typing, so the field to be solved is already read-only and Enter
    // skips it through an empty value.
    press(&window, ModeButton(mode));
    Enter(&window, principal, period, rate, repayment);
    press(&window, "cmdCalculate");
    QCOMPARE(textOf(&window, field), shown);
    QCOMPARE(textOf(&window, "numMonRePay"), shownRepayment);
    // None of these cases, the unsolvable ones included, shows the error box or raises a message.
    QVERIFY(need<QWidget>(&window, "Text1")->isHidden());
    QCOMPARE(fx.messages.count(), 0);
}

// The loans gu2013 loan is tested with, solved with the totals shown: the
// four fields and the totals hold the same figures.
void tst_frmLoans::sharedCasesGiveTheCommandLinesFigures() {
    // Mismatches are gathered over all cases, so one run lists every case that differs rather than
    // stopping at the first.
    QStringList mismatches;
    for (const gu::test::LoanCase& c : gu::test::LoanCases()) {
        gu::test::UiFixture fx;
        gu::frmLoans window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        press(&window, ModeButton(c.mode));
        // Each figure is typed as Typed gives it, with up to ten significant digits, so 99 999
        // 999.99 keeps its cents.
        const QString given[] = {Typed(c.principal), Typed(c.period), Typed(c.rate), Typed(c.repayment)};
        // Turns a mode into the index of its solved field: mode 0 (repayment) gives 3, mode 1
        // (principal) 0, mode 2 (period) 1, and mode 3 (rate) 2.
        const int solved = (c.mode + 3) % 4;  // the fields run principal, period, rate, repayment
        Enter(&window, solved == 0 ? "" : given[0], solved == 1 ? "" : given[1], solved == 2 ? "" : given[2],
              solved == 3 ? "" : given[3]);
        press(&window, "cmdCalculate");
        // Shows the totals so that numAns1 and numAns2 can be checked along with the four fields.
        press(&window, "cmdFinCharge");
        const struct {
            const char* field;
            double expected;
            int decimals;
        } shown[] = {{"numPrinAmount", c.LoanPrincipal, 2}, {"numPeriod", c.LoanPeriod, 0},
                     {"numIntRate", c.LoanRate, 3},         {"numMonRePay", c.LoanRepayment, 2},
                     {"numAns1", c.TotalInterest, 2},       {"numAns2", c.TotalRepayments, 2}};
        // An empty text from FigureMismatch counts as a match; any other text is recorded against
        // the case's name.
        for (const auto& k : shown)
            if (const QString wrong = gu::test::FigureMismatch(&window, k.field, k.expected, k.decimals);
                !wrong.isEmpty())
                mismatches << QStringLiteral("%1: %2").arg(c.name, wrong);
    }
    // Comparing the joined list with an empty string prints every mismatch in the failure message.
    QCOMPARE(mismatches.join(QLatin1Char('\n')), QString());
}

// The schedules gu2013 schedule is tested with, exported from the grid:
// the same rows and totals.
void tst_frmLoans::sharedSchedulesExportTheCommandLinesRows() {
    QStringList mismatches;
    for (const gu::test::ScheduleCase& c : gu::test::ScheduleCases()) {
        gu::test::UiFixture fx;
        QTemporaryDir dir;
        // The chooser is replaced so the export writes to a fixed file in the temporary folder
        // without a dialog.
        fx.context.chooseFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            return dir.filePath("schedule.csv");
        };
        gu::frmLoans window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        Enter(&window, Typed(c.principal), Typed(c.period), Typed(c.rate), "");
        press(&window, "cmdCalculate");
        press(&window, c.annual ? "cmdAnnAmort" : "cmdMonAmort");
        press(&window, "cmdExportCsv");
        QFile file(dir.filePath("schedule.csv"));
        QVERIFY2(file.open(QIODevice::ReadOnly), c.name);
        // Lines end in CRLF. Empty parts are dropped, so the final line break adds no empty line.
        const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QStringList expected;
        for (const gu::test::ScheduleLine& row : c.firstRows)
            expected << QStringLiteral("%1,%2,%3,%4").arg(row.Year).arg(Cents(row.Capital), Cents(row.Interest),
                                                                       Cents(row.Required));
        // The Total row sums capital and interest and leaves the balance empty, hence the trailing
        // comma.
        const QString total = QStringLiteral("Total,%1,%2,").arg(Cents(c.TotalCapital), Cents(c.TotalInterest));
        // There should be rowCount rows plus the header and Total lines. A wrong count skips the
        // other checks for that case, whose line positions would no longer line up.
        if (lines.size() != c.rowCount + 2) {
            mismatches << QStringLiteral("%1: %2 lines exported").arg(c.name).arg(lines.size());
            continue;
        }
        // Only the case's first rows are compared, starting after the header line.
        if (lines.mid(1, expected.size()) != expected)
            mismatches << QStringLiteral("%1: rows %2, expected %3").arg(c.name, lines.mid(1, expected.size()).join(' '),
                                                                         expected.join(' '));
        if (lines.last() != total) mismatches << QStringLiteral("%1: %2, expected %3").arg(c.name, lines.last(), total);
    }
    QCOMPARE(mismatches.join(QLatin1Char('\n')), QString());
}

// The window's CSV export and gu2013 schedule --format csv are the same
// file, line for line: the same header ("Month" or "Year", "Capital",
// "Interest", "Balance"), rows and Total row.
void tst_frmLoans::exportedCsvIsTheCommandLinesCsv() {
    for (const gu::test::ScheduleCase& c : gu::test::ScheduleCases()) {
        gu::test::UiFixture fx;
        QTemporaryDir dir;
        fx.context.chooseFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            return dir.filePath("schedule.csv");
        };
        gu::frmLoans window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        Enter(&window, Typed(c.principal), Typed(c.period), Typed(c.rate), "");
        press(&window, "cmdCalculate");
        press(&window, c.annual ? "cmdAnnAmort" : "cmdMonAmort");
        press(&window, "cmdExportCsv");
        QFile file(dir.filePath("schedule.csv"));
        QVERIFY2(file.open(QIODevice::ReadOnly), c.name);
        const QStringList exported = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);

        // The command-line program at GU_CLI prints the same loan's schedule as CSV on standard
        // output.
        QProcess run;
        run.start(QStringLiteral(GU_CLI), {"schedule", c.annual ? "--annual" : "--monthly", "--principal",
                                           Typed(c.principal), "--period", Typed(c.period), "--rate", Typed(c.rate),
                                           "--format", "csv"});
        // Allows twenty seconds for the process to finish before the case fails.
        QVERIFY2(run.waitForFinished(20000), c.name);
        QCOMPARE(run.exitCode(), 0);
        QString printed = QString::fromUtf8(run.readAllStandardOutput());
        // CRLF is turned into LF before splitting, so the output compares with the file's lines
        // whichever line ending the program writes.
        printed.replace("\r\n", "\n");
        const QStringList lines = printed.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(!exported.isEmpty(), c.name);
        // The header names the first column after the schedule's step, month or year.
        QCOMPARE(exported.first(), QString(c.annual ? "Year,Capital,Interest,Balance" : "Month,Capital,Interest,Balance"));
        QCOMPARE(lines, exported);
    }
}

void tst_frmLoans::modeSwitchLookAndFocus() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The loan is calculated once in repayment mode; switching modes afterwards must leave its
    // figures as they are.
    Enter(&window, "100000", "240", "10", "");
    press(&window, "cmdCalculate");

    struct Case {
        int mode;
        const char* caption;
        const char* solved;
        const char* focus;
    };
    // The list ends on mode 0 so the window returns to its opening mode. The focus goes to the
    // principal, or to the period when the principal is the one being solved.
    const Case cases[] = {{1, "Principal amount", "numPrinAmount", "numPeriod"},
                          {2, "Repayment period", "numPeriod", "numPrinAmount"},
                          {3, "Interest rate", "numIntRate", "numPrinAmount"},
                          {0, "Monthly repayment", "numMonRePay", "numPrinAmount"}};
    for (const Case& c : cases) {
        press(&window, ModeButton(c.mode));
        QCOMPARE(textOf(&window, "Label12(1)"), QString(c.caption));
        // In each mode exactly one field looks solved, the one the case names, and the other three
        // look like inputs.
        for (const char* f : {"numPrinAmount", "numPeriod", "numIntRate", "numMonRePay"})
            QCOMPARE(Look(&window, f), QString(f == std::string(c.solved) ? "solved" : "input"));
        QVERIFY2(need<QWidget>(&window, c.focus)->hasFocus(), c.caption);
        QCOMPARE(window.focusWidget()->objectName(), QString(c.focus));
        // Nothing is recalculated by the switch.
        QCOMPARE(textOf(&window, "numMonRePay"), QString("965.02"));
        // The section's mode is the kLoanModes entry at the button's index.
        QCOMPARE(fx.state.Loan.LoanCalcMode, gu::kLoanModes[static_cast<std::size_t>(c.mode)]);
    }
}

void tst_frmLoans::tabSkipsTheSolvedField() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    press(&window, ModeButton(2));  // the period is solved; the focus is on the principal
    // With the period solved and out of the Tab order, Tab from the principal lands on the rate.
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    QCOMPARE(window.focusWidget()->objectName(), QString("numIntRate"));
}

void tst_frmLoans::errorBoxOverTheRate() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    auto* error = need<QLineEdit>(&window, "Text1");
    auto* rate = need<QWidget>(&window, "numIntRate");
    press(&window, ModeButton(3));

    // A solved rate above 50 is shown, with the box over it.
    Enter(&window, "10000", "12", "", "1200");
    // 10 000 over 12 months at 1 200 a month repays 14 400, which needs a rate above 50. The
    // solved rate is kept in the section, and the box is laid over its field.
    press(&window, "cmdCalculate");
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QString("   Error"));
    // The box takes the rate field's exact geometry, covering it.
    QCOMPARE(error->geometry(), rate->geometry());
    QVERIFY(error->font().bold());
    QVERIFY(fx.state.Loan.LoanRate > 50);

    // A repayment a million times the principal: the search gives up at its
    // bound, at once, and the box says so.
    Enter(&window, "0.10", "240", "", "100000");
    // The timer checks that the search stops at its bound within a second.
    QElapsedTimer timer;
    timer.start();
    press(&window, "cmdCalculate");
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(error->isVisible());

    // A solvable loan hides the box again and shows its rate.
    Enter(&window, "100000", "240", "", "1000");
    press(&window, "cmdCalculate");
    QVERIFY(error->isHidden());
    QCOMPARE(textOf(&window, "numIntRate"), QString("10.520"));
}

void tst_frmLoans::outOfRangeFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    // Each row is one step past its field's limit: 50.001 %, 601 months, a principal of 100 000
    // 000 and a repayment of 10 000 000.
    QTest::newRow("rate") << "numIntRate" << "50.001" << "The maximum interest rate allowed is 50%"
                          << "Incorrect Interest Rate!";
    QTest::newRow("period") << "numPeriod" << "601" << "The maximum period  allowed is 600 months"
                            << "Incorrect Period!";
    QTest::newRow("principal") << "numPrinAmount" << "100000000" << "The maximum principal amount allowed is R99 999 999.99"
                               << "Incorrect Principal Amount!";
    QTest::newRow("repayment") << "numMonRePay" << "10000000" << "The maximum monthly repayment allowed is R9 999 999.99"
                               << "Incorrect Monthly Repayment!";
}

void tst_frmLoans::outOfRangeFields() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);

    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The repayment is solved, and so read-only, in the opening mode. Solving for the principal
    // makes it an input that can be typed into.
    if (field == "numMonRePay") press(&window, ModeButton(1));
    fx.messages.expect();
    typeInto(&window, field, typed);
    QCOMPARE(fx.messages.only(), fx.messages.error(message, title));
    // The error leaves the focus in the field that went past its limit.
    QVERIFY(need<QWidget>(&window, field)->hasFocus());

    // At the limit the field takes the value without a word.
    typeInto(&window, field, "1");
    // Typing 1 into that field and the rate and period at their limits, 50 and 600, raises nothing
    // new: the count stays at the one error.
    typeInto(&window, "numIntRate", "50");
    typeInto(&window, "numPeriod", "600");
    QCOMPARE(fx.messages.count(), 1);
}

void tst_frmLoans::typingWaitsForCalculateOrActivation() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Every field is typed, but Calculate is not pressed.
    Enter(&window, "100000", "240", "10", "");
    QCOMPARE(textOf(&window, "numMonRePay"), QString("0.00"));
    QCOMPARE(fx.state.Loan.LoanPrincipal, 100000.0);  // each change is in the section at once

    QWidget other;
    // Activating another widget does not calculate; only reactivating the window does, and it
    // gives 965.02.
    QVERIFY(gu::test::showActive(&other));
    QCOMPARE(textOf(&window, "numMonRePay"), QString("0.00"));
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(textOf(&window, "numMonRePay"), QString("965.02"));
}

void tst_frmLoans::totalsPersistAcrossCloseAndReopen() {
    gu::test::UiFixture fx;
    auto window = std::make_unique<gu::frmLoans>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    Enter(window.get(), "100000", "240", "10", "");
    press(window.get(), "cmdCalculate");
    // Shows the totals: 131 605.19 of interest and 231 605.19 paid in all, which is the 100 000
    // plus that interest.
    press(window.get(), "cmdFinCharge");
    QVERIFY(need<QWidget>(window.get(), "numAns1")->isVisible());
    QVERIFY(need<QWidget>(window.get(), "lblAns2")->isVisible());
    QCOMPARE(textOf(window.get(), "numAns1"), QString("131605.19"));
    QCOMPARE(textOf(window.get(), "numAns2"), QString("231605.19"));

    // Shown across Calculate with another loan...
    typeInto(window.get(), "numPeriod", "120");
    // The totals stay shown and follow the new loan: over 120 months the total paid is 158 580.88.
    press(window.get(), "cmdCalculate");
    QCOMPARE(textOf(window.get(), "numAns2"), QString("158580.88"));

    // ... and across closing and reopening.
    window->close();
    // The new window is built before the assignment destroys the old one, which was closed first.
    window = std::make_unique<gu::frmLoans>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    QVERIFY(need<QWidget>(window.get(), "numAns1")->isVisible());
    QCOMPARE(textOf(window.get(), "numPeriod"), QString("120"));
    QCOMPARE(textOf(window.get(), "numAns2"), QString("158580.88"));

    // A second press hides the totals and their labels and sets the section's totals state to Up.
    press(window.get(), "cmdFinCharge");
    QVERIFY(need<QWidget>(window.get(), "numAns1")->isHidden());
    QVERIFY(need<QWidget>(window.get(), "lblAns1")->isHidden());
    QCOMPARE(fx.state.Loan.LoanTotalsState, gu::TotalsState::Up);
}

void tst_frmLoans::initialiseAllKeepsThePrincipal() {
    gu::test::UiFixture fx;
    auto window = std::make_unique<gu::frmLoans>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    // A period solve with the totals shown, so the reset has a non-default mode, a solved period
    // and the totals to clear.
    press(window.get(), ModeButton(2));
    Enter(window.get(), "100000", "", "10", "1000");
    press(window.get(), "cmdCalculate");
    press(window.get(), "cmdFinCharge");
    window->close();

    // After the reset the mode is repayment again, every field but the principal is zero, and the
    // totals are hidden.
    gu::ResetGlobalState(fx.state);
    window = std::make_unique<gu::frmLoans>(fx.context);
    QVERIFY(gu::test::showActive(window.get()));
    QCOMPARE(textOf(window.get(), "Label12(1)"), QString("Monthly repayment"));
    QCOMPARE(textOf(window.get(), "numPrinAmount"), QString("100000.00"));
    QCOMPARE(textOf(window.get(), "numPeriod"), QString("0"));
    QCOMPARE(textOf(window.get(), "numIntRate"), QString("0.000"));
    QCOMPARE(textOf(window.get(), "numMonRePay"), QString("0.00"));
    QVERIFY(need<QWidget>(window.get(), "numAns1")->isHidden());
}

// rows counts the grid rows below the header, one per month or one per started year: 13 months by
// year gives 2, and 125 months by year gives 11.
void tst_frmLoans::gridRowsAndScrollBar_data() {
    QTest::addColumn<bool>("annual");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("rows");  // below the header row
    QTest::addColumn<bool>("scrolls");

    // Ten rows fit the grid; from eleven rows on, the vertical scroll bar is always on.
    QTest::newRow("10 months") << false << "10" << 10 << false;
    QTest::newRow("11 months") << false << "11" << 11 << true;
    QTest::newRow("600 months") << false << "600" << 600 << true;
    QTest::newRow("13 months by year") << true << "13" << 2 << false;
    QTest::newRow("24 months by year") << true << "24" << 2 << false;
    QTest::newRow("120 months by year") << true << "120" << 10 << false;
    QTest::newRow("125 months by year") << true << "125" << 11 << true;
    QTest::newRow("600 months by year") << true << "600" << 50 << true;
}

void tst_frmLoans::gridRowsAndScrollBar() {
    QFETCH(bool, annual);
    QFETCH(QString, period);
    QFETCH(int, rows);
    QFETCH(bool, scrolls);

    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", period, "10", "");
    press(&window, "cmdCalculate");
    press(&window, annual ? "cmdAnnAmort" : "cmdMonAmort");

    QVERIFY(need<QWidget>(&window, "fraGrid")->isVisible());
    QCOMPARE(GridRows(&window), rows);
    QCOMPARE(Grid(&window)->model()->columnCount(), 4);
    // The policy is set by the row count, always on or always off, never as needed.
    QCOMPARE(Grid(&window)->verticalScrollBarPolicy(), scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The last row's first cell is its own number, counting from 1.
    QCOMPARE(Cell(&window, rows - 1, 0), QString::number(rows));
    // A short grid shows every row.
    if (!scrolls) QVERIFY(Grid(&window)->rowViewportPosition(rows - 1) + Grid(&window)->rowHeight(rows - 1) <=
                          Grid(&window)->viewport()->height());
}

void tst_frmLoans::gridShowsTheScheduleAndItsCharts() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", "30", "10", "");
    press(&window, "cmdCalculate");
    // 100 000 over 30 months at 10 %; the schedule below starts from this repayment.
    QCOMPARE(textOf(&window, "numMonRePay"), QString("3781.14"));

    press(&window, "cmdMonAmort");
    QTableView* grid = Grid(&window);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString(" Month   "));
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("    Balance    "));
    QCOMPARE(Cell(&window, 0, 0), QString("1"));
    // Month 1 works out as interest 100 000 x 10 % / 12 = 833.33 and capital 3 781.14 - 833.33 = 2
    // 947.81, leaving a balance of 100 000 - 2 947.81 = 97 052.19.
    QCOMPARE(Cell(&window, 0, 1), QString("2 947.81"));
    QCOMPARE(Cell(&window, 0, 2), QString("833.33"));
    QCOMPARE(Cell(&window, 0, 3), QString("97 052.19"));
    QCOMPARE(Cell(&window, 29, 3), QString(".00"));  // a remainder of rounding
    QCOMPARE(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    // The balance from the principal down to the last month; the years'
    // repayments split into capital and interest.
    QLineSeries* balance = Line(&window, "chtBalance");
    QVERIFY(balance);
    // 31 points: the principal at month 0, then the balance after each of the 30 months.
    QCOMPARE(balance->count(), 31);
    QCOMPARE(balance->at(0), QPointF(0, 100000));
    QCOMPARE(balance->at(1).x(), 1.0);
    QCOMPARE(Cents(balance->at(1).y()), QString("97052.19"));
    QCOMPARE(balance->at(30).x(), 30.0);
    QCOMPARE(Cents(balance->at(30).y()), QString("0.00"));
    const QList<QBarSet*> bars = Bars(&window);
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars[0]->label(), QString("Capital"));
    QCOMPARE(bars[1]->label(), QString("Interest"));
    // 30 months make 3 years of bars, of 12, 12 and 6 months. The capital bars add up to 100
    // 000.00 and the interest bars to 13 434.23.
    QCOMPARE(bars[0]->count(), 3);
    const char* capital[] = {"37040.88", "40919.54", "22039.58"};
    const char* interest[] = {"8332.81", "4454.15", "647.27"};
    for (int y = 0; y < 3; ++y) {
        QCOMPARE(Cents(bars[0]->at(y)), QString(capital[y]));
        QCOMPARE(Cents(bars[1]->at(y)), QString(interest[y]));
    }

    // The grid is closed before the annual schedule is asked for.
    press(&window, "cmdGridClose");
    press(&window, "cmdAnnAmort");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString(" Year "));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("Capital payments"));
    QCOMPARE(Cell(&window, 1, 1), QString("40 919.54"));
    QCOMPARE(Cell(&window, 2, 2), QString("647.27"));
    // The annual balance has 4 points, the start and 3 year ends. After year 1 it is 100 000 - 37
    // 040.88 = 62 959.12.
    QCOMPARE(Line(&window, "chtBalance")->count(), 4);
    QCOMPARE(Cents(Line(&window, "chtBalance")->at(1).y()), QString("62959.12"));
}

void tst_frmLoans::chartsCountWholeYearsAndMonths_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("annual");

    // 12 months is tried monthly only; the other lengths are tried both ways.
    QTest::newRow("12 months, monthly") << 12 << false;
    for (const int months : {30, 215, 600}) {
        QTest::addRow("%d months, annual", months) << months << true;
        QTest::addRow("%d months, monthly", months) << months << false;
    }
}

// The balance's axis counts the schedule's years or months, the bars' axis
// its years (the bar of year n standing at n - 1): whole numbers only, on
// their ticks, every 1, 2, 5, 10, ... as the axis's length leaves room for.
// A part year at the end (215 months) is no reason for a fraction.
void tst_frmLoans::chartsCountWholeYearsAndMonths() {
    QFETCH(int, months);
    QFETCH(bool, annual);
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", QString::number(months), "10", "");
    press(&window, "cmdCalculate");
    press(&window, annual ? "cmdAnnAmort" : "cmdMonAmort");
    QVERIFY(need<QWidget>(&window, "fraGrid")->isVisible());
    // Lets the chart lay out before its drawn labels are read.
    gu::test::settle();

    QChart* balance = need<QChartView>(&window, "chtBalance")->chart();
    const QString balanceFault = gu::test::WholeAxisFault(balance);
    QVERIFY2(balanceFault.isEmpty(), qPrintable("balance: " + balanceFault));
    const QList<gu::test::DrawnLabel> counted = gu::test::BottomLabels(balance);
    QCOMPARE(counted.first().text, QString("0"));
    // The last label is no further from the end than a step.
    const int step = counted.size() > 1 ? counted[1].text.toInt() : 1;
    // The schedule's length in its own unit: years rounded up, so 215 months is 18 years, or else
    // the months themselves.
    const int last = annual ? (months + 11) / 12 : months;
    QVERIFY2(last - counted.last().text.toInt() < step, qPrintable(counted.last().text));

    QChart* years = need<QChartView>(&window, "chtYearSplit")->chart();
    const QString yearsFault = gu::test::WholeAxisFault(years, -1);
    QVERIFY2(yearsFault.isEmpty(), qPrintable("years: " + yearsFault));

    // As wide again (a report's picture), the labels stay whole and apart.
    for (const bool perYear : {true, false}) {
        // The window's loan, as its print draws it.
        const std::vector<gu::ScheduleRow> rows = perYear ? gu::ShownAnnualSchedule(fx.state.Loan, fx.state.SharedLoan)
                                                          : gu::ShownMonthlySchedule(fx.state.Loan);
        // Each schedule is rebuilt from the state and drawn again at 900 x 300, and its labels
        // must stay whole there too.
        const gu::AmortKind kind = perYear ? gu::AmortKind::Annual : gu::AmortKind::Monthly;
        gu::test::ChartStage wide(gu::BalanceChart(rows, 100000, kind), QSize(900, 300));
        const QString wideFault = gu::test::WholeAxisFault(wide.chart());
        QVERIFY2(wideFault.isEmpty(), qPrintable("wide balance: " + wideFault));
    }
}

void tst_frmLoans::chartsWithoutRowsShowOnlyTheirTitles_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("axisTitle");

    for (const bool rows : {false, true}) {
        const char* held = rows ? "with rows" : "without rows";
        // Each chart is built with and without rows. The buster's balance counts months; the other
        // two count years.
        QTest::addRow("balance by year, %s", held) << "balance" << rows << "Balance" << "Year";
        QTest::addRow("repayments by year, %s", held) << "years" << rows << "Repayments by year" << "Year";
        QTest::addRow("loan buster, %s", held) << "buster" << rows << "Balance" << "Month";
    }
}

// Nothing to show: no axes, labels, axis titles or legend, only the title;
// with rows they are all there.
void tst_frmLoans::chartsWithoutRowsShowOnlyTheirTitles() {
    QFETCH(QString, chart);
    QFETCH(bool, rows);
    QFETCH(QString, title);
    QFETCH(QString, axisTitle);
    // The chart builders are called directly on a loan section, with no window: 100 000 over 30
    // months at 10 %.
    gu::LoanSection loan;
    loan.LoanPrincipal = 100000;
    loan.LoanPeriod = 30;
    loan.LoanRate = 10;
    const std::vector<gu::ScheduleRow> schedule =
        rows ? gu::ShownMonthlySchedule(loan) : std::vector<gu::ScheduleRow>{};
    // The buster chart takes a pair of schedules; both are the same one here.
    std::unique_ptr<QChart> built = chart == "balance" ? gu::BalanceChart(schedule, 100000, gu::AmortKind::Annual)
                                    : chart == "years" ? gu::YearSplitChart(schedule)
                                                       : gu::BustBalanceChart({schedule, schedule}, 100000);
    gu::test::ChartStage stage(std::move(built), QSize(420, 200));
    const QStringList shown = gu::test::ShownTexts(stage.chart());
    QVERIFY(shown.contains(title));
    QCOMPARE(shown.contains(axisTitle), rows);
    // Without rows the title is the only text drawn.
    if (!rows) QCOMPARE(shown, QStringList{title});
    // Every axis is visible exactly when there are rows.
    for (const QAbstractAxis* axis : stage.chart()->axes()) QCOMPARE(axis->isVisible(), rows);
    if (!rows) QVERIFY(!stage.chart()->legend()->isVisible());
}

void tst_frmLoans::gridRefusedForIncompleteOrShortLoans() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // A fresh loan is all zeros, so the grid is refused and the focus goes to the principal.
    press(&window, "cmdMonAmort");
    QVERIFY(need<QWidget>(&window, "fraGrid")->isHidden());
    QVERIFY(need<QWidget>(&window, "numPrinAmount")->hasFocus());

    // A year or less has no annual grid (a printed annual schedule has one row).
    Enter(&window, "100000", "12", "10", "");
    press(&window, "cmdCalculate");
    // The focus is moved away first, so the refusal can be seen moving it back to the principal.
    need<QWidget>(&window, "cmdOk")->setFocus();
    press(&window, "cmdAnnAmort");
    QVERIFY(need<QWidget>(&window, "fraGrid")->isHidden());
    QVERIFY(need<QWidget>(&window, "numPrinAmount")->hasFocus());
    press(&window, "cmdMonAmort");
    // The same 12-month loan has a monthly grid of 12 rows, and neither refusal raises a message.
    QCOMPARE(GridRows(&window), 12);
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmLoans::gridOkClearsAndShrinks() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The window's size before the grid opens, which closing the grid must restore.
    const QSize form = window.size();
    Enter(&window, "100000", "240", "10", "");
    press(&window, "cmdCalculate");
    press(&window, "cmdMonAmort");
    QVERIFY(window.width() > form.width());
    auto* frame = need<QWidget>(&window, "fraGrid");
    // The widened window holds the whole grid frame.
    QVERIFY(window.rect().contains(frame->geometry()));

    press(&window, "cmdGridClose");
    QVERIFY(frame->isHidden());
    // Closing empties the grid's model and clears the balance chart of series, restores the size,
    // and leaves the focus on OK.
    QCOMPARE(GridRows(&window), 0);
    QCOMPARE(Line(&window, "chtBalance"), nullptr);
    QCOMPARE(window.size(), form);
    QVERIFY(need<QWidget>(&window, "cmdOk")->hasFocus());
}

void tst_frmLoans::longScheduleFitsTheScreen() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The largest principal, longest period and highest rate give the widest and longest grid.
    Enter(&window, "99999999.99", "600", "50", "");
    press(&window, "cmdCalculate");
    press(&window, "cmdMonAmort");
    // Inside a maximised main window on a 1366 x 768 screen, frame included.
    QVERIFY2(window.width() <= 1366 - 20 && window.height() <= 680 - 40,
             qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
    // The widest balance is not cut off.
    QTableView* grid = Grid(&window);
    // The first row's balance, written in full in the grid's format, must fit inside its column.
    const QString widest = Cell(&window, 0, 3);
    QVERIFY2(grid->fontMetrics().horizontalAdvance(widest) < grid->columnWidth(3), qPrintable(widest));
}

void tst_frmLoans::exportsCsvWithTotals() {
    gu::test::UiFixture fx;
    QTemporaryDir dir;
    QString asked;
    // The chooser records the suggested name and answers with a path that has no suffix, so the
    // file checked below shows the export adding .csv.
    fx.context.chooseFile = [&](QWidget*, const QString&, const QString& suggested, const QString&) {
        asked = suggested;
        return dir.filePath("schedule");  // no suffix typed
    };
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", "30", "10", "");
    press(&window, "cmdCalculate");
    press(&window, "cmdAnnAmort");
    press(&window, "cmdExportCsv");
    QVERIFY2(asked.endsWith("Annual loan schedule.csv"), qPrintable(asked));

    QFile file(dir.filePath("schedule.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // The three years of the 30-month loan, then the Total row: capital 100 000.00, interest 8
    // 332.81 + 4 454.15 + 647.27 = 13 434.23, and no balance.
    QCOMPARE(lines, QStringList({"Year,Capital,Interest,Balance", "1,37040.88,8332.81,62959.12",
                                 "2,40919.54,4454.15,22039.58", "3,22039.58,647.27,0.00",
                                 "Total,100000.00,13434.23,"}));

    // A cancelled chooser writes nothing.
    fx.context.chooseFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    QFile::remove(dir.filePath("schedule.csv"));
    press(&window, "cmdExportCsv");
    QVERIFY(!QFile::exists(dir.filePath("schedule.csv")));
}

void tst_frmLoans::exportsWorkbookWithTotals() {
    gu::test::UiFixture fx;
    QTemporaryDir dir;
    const QString path = dir.filePath("schedule.xlsx");
    fx.context.chooseFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", "30", "10", "");
    press(&window, "cmdCalculate");
    press(&window, "cmdMonAmort");
    press(&window, "cmdExportXlsx");
    QVERIFY(QFile::exists(path));

    // An xlsx file is a zip of XML parts. WorkbookPart gives the text of one of them, here the
    // shared strings that hold the header and Total texts.
    const QString strings = WorkbookPart(path, "xl/sharedStrings.xml");
    for (const char* text : {"Month", "Capital", "Interest", "Balance", "Total"})
        QVERIFY2(strings.contains(QStringLiteral("<t>%1</t>").arg(text)), qPrintable(strings));
    const QString sheet = WorkbookPart(path, "xl/worksheets/sheet1.xml");
    // Month 1 in row 2, the total in row 32 with its formula and value.
    const QRegularExpressionMatch month1 = QRegularExpression(R"(<c r="B2"[^>]*><v>([0-9.]+)</v></c>)").match(sheet);
    QVERIFY2(month1.hasMatch(), qPrintable(sheet.left(2000)));
    QCOMPARE(Cents(month1.captured(1).toDouble()), QString("2947.81"));
    QVERIFY2(QRegularExpression(R"(<c r="A31"[^>]*><v>30</v></c>)").match(sheet).hasMatch(),
             qPrintable(sheet.right(2000)));
    const QRegularExpression capital(R"(<c r="B32"[^>]*><f>SUM\(B2:B31\)</f><v>([0-9.]+)</v></c>)");
    const QRegularExpressionMatch capitalTotal = capital.match(sheet);
    QVERIFY2(capitalTotal.hasMatch(), qPrintable(sheet.right(2000)));
    // The capital total is the principal; the interest total is the same 13 434.23 as in the CSV.
    QCOMPARE(Cents(capitalTotal.captured(1).toDouble()), QString("100000.00"));
    const QRegularExpression interest(R"(<c r="C32"[^>]*><f>SUM\(C2:C31\)</f><v>([0-9.]+)</v></c>)");
    const QRegularExpressionMatch interestTotal = interest.match(sheet);
    QVERIFY2(interestTotal.hasMatch(), qPrintable(sheet.right(2000)));
    QCOMPARE(Cents(interestTotal.captured(1).toDouble()), QString("13434.23"));
}

// A bookkeeper adds up the exported columns: the rows, as the file has
// them, come to the Total row, and the balance of each row is the one
// before less its capital.
void tst_frmLoans::exportedRowsAddUpToTheTotalRow_data() {
    QTest::addColumn<bool>("annual");
    QTest::addColumn<QString>("principal");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("total");
    // Both steps of one loan give the same totals. The part year comes from 125 months, which is
    // 10 years and 5 months.
    QTest::newRow("240 months by month") << false << "100000" << "240" << "10" << "Total,100000.00,131605.19,";
    QTest::newRow("240 months by year") << true << "100000" << "240" << "10" << "Total,100000.00,131605.19,";
    QTest::newRow("a part year") << true << "250000" << "125" << "11.25" << "Total,250000.00,175505.88,";
    // A very small rate on a principal of nearly 100 million over 600 rows, where each row's
    // interest is tiny against the principal.
    QTest::newRow("600 months at 0.001 % by month")
        << false << "99999999.99" << "600" << "0.001" << "Total,99999999.99,25043.75,";
    QTest::newRow("600 months at 0.001 % by year")
        << true << "99999999.99" << "600" << "0.001" << "Total,99999999.99,25043.75,";
}

void tst_frmLoans::exportedRowsAddUpToTheTotalRow() {
    QFETCH(bool, annual);
    QFETCH(QString, principal);
    QFETCH(QString, period);
    QFETCH(QString, rate);
    QFETCH(QString, total);

    gu::test::UiFixture fx;
    QTemporaryDir dir;
    fx.context.chooseFile = [&](QWidget*, const QString&, const QString&, const QString&) {
        return dir.filePath("schedule.csv");
    };
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, principal, period, rate, "");
    press(&window, "cmdCalculate");
    press(&window, annual ? "cmdAnnAmort" : "cmdMonAmort");
    press(&window, "cmdExportCsv");
    QFile file(dir.filePath("schedule.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.last(), total);

    qint64 capital = 0;
    qint64 interest = 0;
    // The balance starts at the principal in cents and loses each row's capital. Each row's
    // exported balance must equal it, ending at 0.
    qint64 balance = ExportedCents(principal);
    // Skips the header and the Total row.
    for (const QString& line : lines.mid(1, lines.size() - 2)) {
        const QStringList cells = line.split(',');
        QCOMPARE(cells.size(), 4);
        capital += ExportedCents(cells[1]);
        interest += ExportedCents(cells[2]);
        balance -= ExportedCents(cells[1]);
        QVERIFY2(ExportedCents(cells[3]) == balance, qPrintable(line));
    }
    QCOMPARE(balance, qint64(0));
    const QStringList totals = lines.last().split(',');
    // The Total row's figures must equal the rows' sums in whole cents, so a gap of even one cent
    // fails.
    QCOMPARE(ExportedCents(totals[1]), capital);
    QCOMPARE(ExportedCents(totals[2]), interest);
    // The grid shows the same rows.
    QCOMPARE(GridRows(&window), lines.size() - 2);
    QCOMPARE(Cell(&window, 1, 1).remove(' '), lines[2].split(',')[1]);
}

// The workbook's SUM of each column, and the value it carries, is the sum
// of the amounts in its cells.
void tst_frmLoans::workbookRowsAddUpToTheTotalRow() {
    gu::test::UiFixture fx;
    QTemporaryDir dir;
    const QString path = dir.filePath("schedule.xlsx");
    fx.context.chooseFile = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", "240", "10", "");
    press(&window, "cmdCalculate");
    press(&window, "cmdMonAmort");
    press(&window, "cmdExportXlsx");
    const QString sheet = WorkbookPart(path, "xl/worksheets/sheet1.xml");

    for (const QString& column : {QStringLiteral("B"), QStringLiteral("C")}) {
        // Matches every number cell of the column, with or without a formula, capturing the row
        // number and the value.
        const QRegularExpression cell(QStringLiteral(R"re(<c r="%1([0-9]+)"[^>]*>(?:<f>[^<]*</f>)?<v>([0-9.]+)</v></c>)re")
                                          .arg(column));
        qint64 rows = 0;
        int count = 0;
        qint64 total = -1;
        for (auto match = cell.globalMatch(sheet); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            // Row 1 is the header, whose cells may also carry a value, so only rows 2 and on are
            // summed.
            const int row = m.captured(1).toInt();
            // Every amount is in whole cents.
            QVERIFY2(qAbs(m.captured(2).toDouble() * 100 - double(ExportedCents(m.captured(2)))) < 1e-6,
                     qPrintable(m.captured(0)));
            // Row 242 is the Total, after the 240 months in rows 2 to 241.
            if (row == 242) {
                total = ExportedCents(m.captured(2));
            } else if (row >= 2) {
                rows += ExportedCents(m.captured(2));
                ++count;
            }
        }
        QCOMPARE(count, 240);
        QCOMPARE(total, rows);
        // In cents, the capital of 10 000 000 is the 100 000 borrowed, and the interest of 13 160
        // 519 is the 131 605.19 the totals show.
        QCOMPARE(total, column == "B" ? qint64(10000000) : qint64(13160519));
    }
}

void tst_frmLoans::exportFailureIsTold() {
    gu::test::UiFixture fx;
    // A path in a folder that does not exist, so the write fails.
    fx.context.chooseFile = [](QWidget*, const QString&, const QString&, const QString&) {
        return QStringLiteral("/no/such/folder/schedule.xlsx");
    };
    gu::frmLoans window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", "30", "10", "");
    press(&window, "cmdCalculate");
    press(&window, "cmdMonAmort");
    // Two messages are expected, one for each failed export.
    fx.messages.expect(2);
    press(&window, "cmdExportXlsx");
    fx.context.chooseFile = [](QWidget*, const QString&, const QString&, const QString&) {
        return QStringLiteral("/no/such/folder/schedule.csv");
    };
    press(&window, "cmdExportCsv");
    QCOMPARE(fx.messages.count(), 2);
    for (const gu::Message& message : fx.messages.messages()) {
        QVERIFY2(message.text.startsWith("The schedule could not be exported."), qPrintable(message.text));
        // Each message names the path it tried to write.
        QVERIFY2(message.text.contains("/no/such/folder/schedule"), qPrintable(message.text));
    }
    // A failed export leaves the grid open.
    QVERIFY(need<QWidget>(&window, "fraGrid")->isVisible());
}

void tst_frmLoans::printRefusedForIncompleteLoan() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    // No rate is typed, so the loan is incomplete.
    Enter(&window, "100000", "240", "", "");
    press(&window, "cmdPrint");
    auto* frame = need<QWidget>(&window, "fraPrint");
    QVERIFY(frame->isVisible());
    // Neither View report nor the printer does anything: there is no preview, no print, no message
    // and no stored record, and the panel stays open until Cancel.
    press(&window, "cmdVR");
    press(&window, "cmdPD");
    QVERIFY(frame->isVisible());
    QVERIFY(reports.presenter.lastWindow() == nullptr);
    QVERIFY(!reports.printed());
    QCOMPARE(fx.messages.count(), 0);
    QCOMPARE(gu::test::StoredRecord(fx, "Loans").number("Num1"), 0.0);

    press(&window, "cmdPrintCancel");
    QVERIFY(frame->isHidden());
}

void tst_frmLoans::printChoosesTemplateByModeAndSchedule_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("schedule");  // 0 none, 1 monthly, 2 annual
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("amortRows");

    // Appended to the title of each preview that includes a schedule.
    const QString tail = " - To export printout click on the suitcase button or goto Fiscor Help";
    // amortRows is 3 years or 30 months for the 30-month loan, and 0 where no schedule is printed.
    QTest::newRow("repayment") << 0 << 0 << "\\Lonrepa.rpt" << "Loans" << 0;
    QTest::newRow("repayment, annual") << 0 << 2 << "\\LonrepaA.rpt"
                                       << "Annual repayment of Loan with Amortisation" + tail << 3;
    QTest::newRow("repayment, monthly") << 0 << 1 << "\\LonrepaA.rpt"
                                        << "Annual repayment of Loan with Monthly Amortisation" + tail << 30;
    QTest::newRow("principal") << 1 << 0 << "\\LonPrAm.rpt" << "Loans" << 0;
    QTest::newRow("principal, annual") << 1 << 2 << "\\LonPrAmA.rpt"
                                       << "Principal calculation of Loan with Annual Amortisation" + tail << 3;
    QTest::newRow("period") << 2 << 0 << "\\LonRPer.rpt" << "Loans" << 0;
    QTest::newRow("period, monthly") << 2 << 1 << "\\LonRPerA.rpt"
                                     << "Repayment period calculation of Loan with Monthly Amortisation" + tail << 30;
    QTest::newRow("rate") << 3 << 0 << "\\LonInRt.rpt" << "Loans" << 0;
    QTest::newRow("rate, annual") << 3 << 2 << "\\LonInRtA.rpt"
                                  << "Interest rate calculation of Loan with Annual Amortisation" + tail << 3;
}

void tst_frmLoans::printChoosesTemplateByModeAndSchedule() {
    QFETCH(int, mode);
    QFETCH(int, schedule);
    QFETCH(QString, templateName);
    QFETCH(QString, title);
    QFETCH(int, amortRows);

    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    // The loan of 100000 over 30 months at 10 %, whatever is solved (the
    // solved field takes no typing).
    press(&window, ModeButton(mode));
    Enter(&window, "100000", "30", "10", "3781.14");

    press(&window, "cmdPrint");
    // The schedule options stay disabled until Check1 is ticked.
    QVERIFY(!need<QWidget>(&window, "fraIncAmort")->isEnabled());
    if (schedule != 0) {
        press(&window, "Check1");
        QVERIFY(need<QWidget>(&window, "fraIncAmort")->isEnabled());
        QVERIFY(need<QRadioButton>(&window, "Option1(0)")->isChecked());  // "Annual" comes with the tick
        // Annual is selected once the box is ticked; the monthly rows pick Option1(1) instead.
        if (schedule == 1) press(&window, "Option1(1)");
    }
    press(&window, "cmdVR");
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(QString::fromStdString(reports.engine.reportFile()), templateName);
    QCOMPARE(reports.previewTitle(), title);

    // The loan as the print's own calculation left it on the window.
    const gu::test::StoredRecord loans(fx, "Loans");
    QCOMPARE(loans.text("Heading"), textOf(&window, "Label12(1)"));
    // Num1 to Num4 hold the principal, period, rate and repayment, each matching its field's text
    // at that field's decimals.
    QCOMPARE(Cents(loans.number("Num1")), textOf(&window, "numPrinAmount"));
    QCOMPARE(loans.number("Num2"), 30.0);
    QCOMPARE(QString::number(loans.number("Num3"), 'f', 3), textOf(&window, "numIntRate"));
    QCOMPARE(Cents(loans.number("Num4")), textOf(&window, "numMonRePay"));
    if (schedule != 0) {
        QCOMPARE(RecordCount(fx, "Amort"), amortRows);
        // YearMon names the schedule's step.
        QCOMPARE(loans.text("YearMon"), QString(schedule == 2 ? "Year" : "Month"));
        // The charts go with the schedule.
        const QString html = [&] {
            // Renders the template to HTML with a 4 x 4 image under "balance", to see that the
            // template places the balance picture.
            std::string text;
            reports.engine.renderHtml(templateName.toStdString(), text,
                                      {{"balance", QImage(4, 4, QImage::Format_RGB32)}});
            return QString::fromStdString(text);
        }();
        QVERIFY(html.contains("<img src=\"balance\""));
        // The preview's document carries both chart pictures as image resources.
        QVERIFY(reports.presenter.lastWindow()->document().resource(QTextDocument::ImageResource, QUrl("balance")).isValid());
        QVERIFY(reports.presenter.lastWindow()->document().resource(QTextDocument::ImageResource, QUrl("years")).isValid());
    }
}

void tst_frmLoans::printWithoutScheduleLeavesTheLastSchedule() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    // The first print includes the monthly schedule, putting 30 rows in the Amort table.
    Enter(&window, "100000", "30", "10", "");
    press(&window, "cmdPrint");
    press(&window, "Check1");
    press(&window, "Option1(1)");
    press(&window, "cmdVR");
    QCOMPARE(RecordCount(fx, "Amort"), 30);

    press(&window, "cmdPrint");
    press(&window, "Check1");  // unticked: no schedule
    QVERIFY(!need<QWidget>(&window, "Option1(1)")->isEnabled());
    typeInto(&window, "numPeriod", "24");
    // The second print has no schedule and follows a change of period to 24. It uses the plain
    // template, and Amort still holds the 30 earlier rows.
    press(&window, "cmdVR");
    QCOMPARE(QString::fromStdString(reports.engine.reportFile()), QString("\\Lonrepa.rpt"));
    QCOMPARE(RecordCount(fx, "Amort"), 30);
    const gu::test::StoredRecord loans(fx, "Loans");
    // YearMon keeps Month from the earlier print, while Num2 takes the new period.
    QCOMPARE(loans.text("YearMon"), QString("Month"));
    QCOMPARE(loans.number("Num2"), 24.0);
}

void tst_frmLoans::printDirectlyToPrinter() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    Enter(&window, "100000", "240", "10", "");
    // Calculate is never pressed, yet printing straight to the printer still stores the total of
    // 231 605.19 shown beside Total Interest.
    press(&window, "cmdFinCharge");
    press(&window, "cmdPrint");
    press(&window, "cmdPD");
    QVERIFY(reports.printed());
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
    const gu::test::StoredRecord loans(fx, "Loans");
    QCOMPARE(loans.text("FinText1"), QString("Total Interest"));
    QCOMPARE(Cents(loans.number("FinNum2")), QString("231605.19"));
    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));  // the finance windows leave it alone
}

// The printed schedule's charts go to the report as pictures of 300 dots to
// the printed inch, unencoded, and into the PDF without loss (no JPEG).
void tst_frmLoans::printedChartsAreSharpAndLossless() {
    gu::test::UiFixture fx;
    gu::frmLoans window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    // 215 months, which is 17 years and 11 months, printed with the annual schedule.
    Enter(&window, "100000", "215", "10", "");
    press(&window, "cmdPrint");
    press(&window, "Check1");  // with the annual schedule
    press(&window, "cmdVR");
    QVERIFY(reports.presenter.lastWindow());
    for (const char* name : {"balance", "years"}) {
        const QVariant resource =
            reports.presenter.lastWindow()->document().resource(QTextDocument::ImageResource, QUrl(name));
        QCOMPARE(resource.userType(), QMetaType::QImage);  // a picture, not a file's encoded bytes
        const QImage picture = resource.value<QImage>();
        // The picture has the size that ChartPrintSize gives for the report's chart size.
        QCOMPARE(picture.size(), gu::ChartPrintSize(gu::kChartReportSize));
        // Dots per metre times 0.0254 metres per inch gives dots per inch, here 300.
        QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 300);
        QVERIFY(!picture.hasAlphaChannel());
    }

    press(&window, "cmdPrint");
    press(&window, "cmdPD");
    QVERIFY(reports.printed());
    QFile pdf(reports.pdf);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // /DCTDecode is PDF's JPEG filter, so its absence means no picture was stored with JPEG
    // compression.
    QVERIFY(!pdf.readAll().contains("/DCTDecode"));
    const QList<gu::test::PdfImage> images = gu::test::PdfImages(reports.pdf);
    QCOMPARE(images.size(), 2);
    for (const gu::test::PdfImage& image : images) {
        QCOMPARE(image.encoding, QString("image"));
        QCOMPARE(QSize(image.width, image.height), gu::ChartPrintSize(gu::kChartReportSize));
        // Within 1 ppi of 300 either way as the PDF records it.
        QVERIFY2(std::abs(image.xPpi - 300) <= 1 && std::abs(image.yPpi - 300) <= 1,
                 qPrintable(QString("%1 x %2 ppi").arg(image.xPpi).arg(image.yPpi)));
    }
}

GU_TEST_CLASS(tst_frmLoans)
#include "tst_frmloans.moc"
