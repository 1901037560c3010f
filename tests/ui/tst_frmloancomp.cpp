// The loan comparison window: typed into, calculated, reopened and printed
// as a user would; the grid and the chart read from their models.

#include "testclasses.h"
#include "financecases.h"
#include "financewindowtest.h"

#include "core/common/numformat.h"

#include "ui/finance/comparisonchart.h"
#include "ui/finance/frmloancomp.h"
#include "ui/context/globalstate.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

using gu::test::cell;
using gu::test::focusName;
using gu::test::press;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// 500000 at 11.5 over 5 to 30 years, as the grid shows them.
const QStringList kRepayments = {"10 996.30 ", "7 029.77 ", "5 840.95 ", "5 332.15 ", "5 082.34 ", "4 951.46 "};
const QStringList kInterest = {"159 778.22 ", "343 572.66 ", "551 370.83 ",
                               "779 715.56 ", "1 024 703.45 ", "1 282 524.58 "};
// The total paid over each term, in the same row order as kRepayments: index 0 is 5 years and
// index 5 is 30 years. After a reopen, the tests read kRepayments[0] and kTotals[5] back from the
// grid.
const QStringList kTotals = {"659 778.22 ",   "843 572.66 ",   "1 051 370.83 ",
                             "1 279 715.56 ", "1 524 703.45 ", "1 782 524.58 "};

// An amount as its grid cell shows it.
QString GridText(double value) { return QString::fromStdString(gu::FormatNumber(value, "# ### ### ##0.00") + " "); }

// Fills in the 500 000 at 11.5 example and presses Calculate. Both fields are typed before the
// press because typing alone fills no grid cell, as recalculatesWhenActivated shows.
void TypeWorkedExample(QWidget* window) {
    typeInto(window, "numBAmt", "500000");
    typeInto(window, "numIntRate", "11.5");
    press(window, "cmdCalculate");
}

}  // namespace

// Each private slot is one Qt Test function. A slot ending in _data supplies the rows that the
// slot of the same name fetches with QFETCH.
class tst_frmLoanComp : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheGridsHeaderAndLabels();
    void sameFiguresAsTheCommandLine_data();
    void sameFiguresAsTheCommandLine();
    void chartShowsRepaymentAndInterestByTerm();
    void rateWithoutRepayment();
    void fieldLimits_data();
    void fieldLimits();
    void reopenedWindowShowsItsSection();
    void recalculatesWhenActivated();
    void recalculatesWhenItsSubWindowBecomesActive();
    void printingRefused_data();
    void printingRefused();
    void printWritesTheRecordFirstAndRunsFromThePanel();
    void printCalculatesTheNewAmountFirst();
};

// A fresh fixture holds a zeroed state, so the window opens with zero fields and a grid of zero
// figures under fixed period labels.
void tst_frmLoanComp::opensWithTheGridsHeaderAndLabels() {
    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    QVERIFY(gu::test::showActive(&window));

    QCOMPARE(window.windowTitle(), QString("Loan Comparison"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(textOf(&window, "numBAmt"), QString("0.00"));
    QCOMPARE(textOf(&window, "numIntRate"), QString("0.000"));
    const QStringList header = {" Period ", "Monthly repayment", "   Total Interest   ", "  Total Paid    "};
    // Row -1 reads the header row, which the model does not count: rowCount below is 6 although
    // the grid shows 7 rows.
    for (int column = 0; column < 4; ++column) QCOMPARE(cell(&window, "grdPayments", -1, column), header[column]);
    const QStringList labels = {" 5 yrs.", " 10 yrs.", " 15 yrs.", " 20 yrs.", " 25 yrs.", " 30 yrs."};
    auto* grid = gu::test::need<QTableView>(&window, "grdPayments");
    QCOMPARE(grid->model()->rowCount(), 6);  // with the header, 7 x 4
    QCOMPARE(grid->model()->columnCount(), 4);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(cell(&window, "grdPayments", row, 0), labels[row]);
        // Each of the three figure columns of every row starts at "0.00 " before any calculation.
        for (int column = 1; column < 4; ++column)
            QCOMPARE(cell(&window, "grdPayments", row, column), QString("0.00 "));
    }
    // The whole grid shows: no scroll bar hides a row or a column.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    // A scroll bar maximum of 0 means nothing lies outside the viewport in that direction.
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
    // Only the first figure cell's alignment is read, and it is compared as an int taken from the
    // role's QVariant.
    QCOMPARE(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The print panel has the finance windows' cancel button.
    QCOMPARE(textOf(&window, "cmdPrintCancel"), QString("C&ancel"));
    // The print panel stays hidden until Print is pressed.
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
}

void tst_frmLoanComp::sameFiguresAsTheCommandLine_data() {
    QTest::addColumn<int>("index");
    // Each row carries only the case's index; the test looks the case up again by that index.
    for (std::size_t i = 0; i < std::size(gu::test::kLoanCompCases); ++i)
        QTest::newRow(gu::test::kLoanCompCases[i].name) << int(i);
}

// The cases gu2013 loancompare is tested on, typed into the window.
void tst_frmLoanComp::sameFiguresAsTheCommandLine() {
    QFETCH(int, index);
    const gu::test::LoanCompCase& c = gu::test::kLoanCompCases[index];

    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // The amount and rate are typed as the case's own text, so the state checks below parse the
    // same strings.
    typeInto(&window, "numBAmt", c.amount);
    typeInto(&window, "numIntRate", c.rate);
    press(&window, "cmdCalculate");

    for (int row = 0; row < 6; ++row) {
        QCOMPARE(cell(&window, "grdPayments", row, 1), GridText(c.monRep[row]));
        QCOMPARE(cell(&window, "grdPayments", row, 2), GridText(c.intPaid[row]));
        QCOMPARE(cell(&window, "grdPayments", row, 3), GridText(c.total[row]));
    }
    // The section holds what was typed. The rate is compared at single precision through toFloat,
    // the amount at double precision.
    QCOMPARE(fx.state.LoanComparison.CompAmount, QString(c.amount).toDouble());
    QCOMPARE(fx.state.LoanComparison.CompRate, QString(c.rate).toFloat());
    // A valid case raises no message box.
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmLoanComp::chartShowsRepaymentAndInterestByTerm() {
    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeWorkedExample(&window);

    // Repayments are a line series whose x is the term's index, 0 for 5 years up to 5 for 30
    // years. Interest is a bar set read by index with at().
    const QList<QPointF> repayments = window.chart()->repayments()->points();
    const double expectedRepayments[] = {10996.30, 7029.77, 5840.95, 5332.15, 5082.34, 4951.46};
    const double expectedInterest[] = {159778.22, 343572.66, 551370.83, 779715.56, 1024703.45, 1282524.58};
    QCOMPARE(repayments.size(), 6);
    QCOMPARE(window.chart()->interest()->count(), 6);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(repayments[k].x(), double(k));
        // A tolerance of 0.005, half a cent, accepts any value that rounds to the grid's figure,
        // e.g. 10996.295 up to 10996.305 for 10996.30. The failure message prints the value to
        // four decimals.
        QVERIFY2(std::abs(repayments[k].y() - expectedRepayments[k]) < 0.005,
                 qPrintable(QString("%1: %2").arg(k).arg(repayments[k].y(), 0, 'f', 4)));
        QVERIFY2(std::abs(window.chart()->interest()->at(k) - expectedInterest[k]) < 0.005,
                 qPrintable(QString("%1: %2").arg(k).arg(window.chart()->interest()->at(k), 0, 'f', 4)));
    }
    // The category axis labels each term by its years alone, without the grid's " yrs." suffix.
    QCOMPARE(window.chart()->terms()->categories(), (QStringList{"5", "10", "15", "20", "25", "30"}));
    QCOMPARE(window.chart()->repayments()->name(), QString("Monthly repayment"));
    QCOMPARE(window.chart()->interest()->label(), QString("Total interest"));
}

// A rate of 0 gives no repayment, so nothing is paid back and no interest
// either (not minus the amount).
void tst_frmLoanComp::rateWithoutRepayment() {
    // Only the amount is typed; the rate stays at its opening 0.000.
    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numBAmt", "500000");
    press(&window, "cmdCalculate");
    for (int row = 0; row < 6; ++row)
        for (int column = 1; column < 4; ++column)
            QCOMPARE(cell(&window, "grdPayments", row, column), QString("0.00 "));
}

void tst_frmLoanComp::fieldLimits_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Each row types one value just past its limit: 50.25 against a 50 % ceiling, and 100 000 000
    // against 99 999 999.99.
    QTest::newRow("rate above 50") << "numIntRate" << "50.25" << "The maximum interest rate allowed is 50%"
                                   << "Incorrect Interest Rate!";
    QTest::newRow("amount above the limit") << "numBAmt" << "100000000"
                                            << "The maximum bond amount allowed is R99 999 999.99"
                                            << "Incorrect Bond Amount!";
}

void tst_frmLoanComp::fieldLimits() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);

    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Both limits are typed first and must pass without a message. The row's error therefore comes
    // only from going past a limit, not from reaching it.
    typeInto(&window, "numIntRate", "50");
    typeInto(&window, "numBAmt", "99999999.99");
    QCOMPARE(fx.messages.count(), 0);

    fx.messages.expect();
    typeInto(&window, field, typed);
    QCOMPARE(fx.messages.only(), fx.messages.error(message, title));
    // After the error the focus is back in the field that went past its limit, so the user can
    // correct it there.
    QCOMPARE(focusName(), field);
}

void tst_frmLoanComp::reopenedWindowShowsItsSection() {
    gu::test::UiFixture fx;
    {
        // The first window lives in an inner scope, so it is destroyed before the second opens.
        // Its figures can reach the second window only through the fixture they share.
        gu::frmLoanComp window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        typeInto(&window, "numBAmt", "500000");
        typeInto(&window, "numIntRate", "11.5");
        // OK is pressed without Calculate, yet the reopened window shows the figures for 500 000
        // at 11.5.
        press(&window, "cmdOK");
    }
    gu::frmLoanComp reopened(fx.context);
    QVERIFY(gu::test::showActive(&reopened));
    QCOMPARE(textOf(&reopened, "numBAmt"), QString("500000.00"));
    QCOMPARE(textOf(&reopened, "numIntRate"), QString("11.500"));
    QCOMPARE(cell(&reopened, "grdPayments", 0, 1), kRepayments[0]);
    QCOMPARE(cell(&reopened, "grdPayments", 5, 3), kTotals[5]);

    // Initialise All's reset: a window opened afterwards shows zeros.
    gu::ResetGlobalState(fx.state);
    // The window built after the reset is never shown; its fields are read straight after
    // construction.
    gu::frmLoanComp afterReset(fx.context);
    QCOMPARE(textOf(&afterReset, "numBAmt"), QString("0.00"));
    QCOMPARE(cell(&afterReset, "grdPayments", 0, 1), QString("0.00 "));
}

void tst_frmLoanComp::recalculatesWhenActivated() {
    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    // A second top-level widget, so that the window can lose activation and win it back.
    QWidget other;
    other.resize(100, 100);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numBAmt", "500000");
    typeInto(&window, "numIntRate", "11.5");
    QCOMPARE(cell(&window, "grdPayments", 0, 1), QString("0.00 "));  // typing calculates nothing

    // Activating the other widget and then the window again is what fills the grid.
    QVERIFY(gu::test::showActive(&other));
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(cell(&window, "grdPayments", 0, 1), kRepayments[0]);
}

void tst_frmLoanComp::recalculatesWhenItsSubWindowBecomesActive() {
    gu::test::UiFixture fx;
    QMdiArea area;
    area.resize(1200, 700);
    // Created with new because QMdiArea::addSubWindow makes the area the widget's parent, so the
    // area deletes it when the test ends.
    auto* window = new gu::frmLoanComp(fx.context);
    QMdiSubWindow* sub = area.addSubWindow(window);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    QVERIFY(gu::test::showActive(&area));
    area.setActiveSubWindow(sub);
    typeInto(window, "numBAmt", "500000");
    typeInto(window, "numIntRate", "11.5");
    QCOMPARE(cell(window, "grdPayments", 0, 1), QString("0.00 "));

    // Switching the area's active sub-window away and back fills the grid, just as a top-level
    // reactivation does.
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(sub);
    QCOMPARE(cell(window, "grdPayments", 0, 1), kRepayments[0]);
}

void tst_frmLoanComp::printingRefused_data() {
    // Each row leaves one of the two figures at zero, so there is no loan to print.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::newRow("no amount") << "0" << "11.5";
    QTest::newRow("no rate") << "500000" << "0";
}

void tst_frmLoanComp::printingRefused() {
    QFETCH(QString, amount);
    QFETCH(QString, rate);

    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    typeInto(&window, "numBAmt", amount);
    typeInto(&window, "numIntRate", rate);
    press(&window, "cmdCalculate");
    // The focus is put on the amount so the check below shows that the refused print moved it to
    // OK.
    gu::test::focus(gu::test::need<QWidget>(&window, "numBAmt"));

    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(focusName(), QString("cmdOK"));
    // A PAmt of 0 in the BondComp record means Print stored nothing for the refused loan.
    const gu::test::StoredRecord record(fx, "BondComp");
    QCOMPARE(record.number("PAmt"), 0.0);  // nothing written
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmLoanComp::printWritesTheRecordFirstAndRunsFromThePanel() {
    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeWorkedExample(&window);

    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isVisible());
    {
        // Written before a button of the panel is pressed.
        const gu::test::StoredRecord record(fx, "BondComp");
        // Cents are compared after rounding each stored figure times 100: 10 996.30 gives 1 099
        // 630, so float noise below half a cent cannot fail the check.
        QCOMPARE(record.number("PAmt"), 500000.0);
        QCOMPARE(record.number("IntRate"), 11.5);
        QCOMPARE(std::round(record.number("MonRep1") * 100), 1099630.0);
        QCOMPARE(std::round(record.number("IntPaid6") * 100), 128252458.0);
        // Total4 is the 20-year total of 1 279 715.56 and IntPaid6 the 30-year interest of 1 282
        // 524.58. These are kTotals[3] and kInterest[5] without the grid's spacing.
        QCOMPARE(std::round(record.number("Total4") * 100), 127971556.0);
    }
    // View report shows the preview and hides the panel.
    press(&window, "cmdVR");
    QCOMPARE(reports.previewTitle(), QString("Loan Comparison"));
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(fx.state.PrintDestination, std::int16_t(0));  // the finance windows leave it alone

    // The report shows the figures and the chart.
    const QTextDocument& document = reports.presenter.lastWindow()->document();
    const QString text = document.toPlainText().simplified();
    // simplified() folds the report's runs of spaces and line breaks into single spaces, so the
    // 5-year row reads as one line.
    QVERIFY2(text.contains("5 yrs. R 10 996.30 R 159 778.22 R 659 778.22"), qPrintable(text));
    QVERIFY(!document.resource(QTextDocument::ImageResource, QUrl("chart")).value<QImage>().isNull());

    // The panel's other buttons: the printer, and Cancel that runs nothing.
    press(&window, "cmdPrint");
    // Each panel button needs Print pressed again, since the previous button hid the panel.
    press(&window, "cmdPD");
    QVERIFY(reports.printed());
    press(&window, "cmdPrint");
    press(&window, "cmdPrintCancel");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
}

// The amount is changed after Calculate, and Print is then pressed without calculating again.
void tst_frmLoanComp::printCalculatesTheNewAmountFirst() {
    gu::test::UiFixture fx;
    gu::frmLoanComp window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeWorkedExample(&window);
    typeInto(&window, "numBAmt", "600000");

    press(&window, "cmdPrint");
    press(&window, "cmdVR");
    const gu::test::StoredRecord record(fx, "BondComp");
    // The print stored 600 000 and a repayment of 13 195.56, which is 10 996.30 scaled by 600 000
    // / 500 000. The old repayment would give 1 099 630 instead.
    QCOMPARE(record.number("PAmt"), 600000.0);
    // The figures printed are those of the amount printed.
    QCOMPARE(std::round(record.number("MonRep1") * 100), 1319556.0);
}

GU_TEST_CLASS(tst_frmLoanComp)
#include "tst_frmloancomp.moc"
