// The inflation window: typed into, stepped with its spin buttons,
// calculated, reopened and printed as a user would; the chart read from its
// series.

#include "testclasses.h"
#include "chartreading.h"
#include "financecases.h"
#include "financewindowtest.h"

#include "core/common/numformat.h"
#include "ui/charts/chartpicture.h"
#include "ui/finance/frminflation.h"
#include "ui/finance/inflationchart.h"
#include "ui/context/globalstate.h"

#include <QAbstractAxis>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <memory>

using gu::test::focusName;
using gu::test::Half;
using gu::test::press;
using gu::test::spin;
using gu::test::textOf;
using gu::test::typeInto;

namespace {

// Enters a case in the window's field order, present cost then period then rate, so each field is
// filled before the next one is typed.
void TypeCase(QWidget* window, const QString& cost, const QString& period, const QString& rate) {
    typeInto(window, "numPresCost", cost);
    typeInto(window, "numPeriod", period);
    typeInto(window, "numInflaRate", rate);
}

// Compares doubles as text at four decimals, so two routes to one figure still match despite
// differences in the last bits: 1000 - 6 * 1000 / 106.0 = 943.39622641... and the chart's point
// both give "943.3962".
QString Near(double value) { return QString::number(value, 'f', 4); }

// A result as its whole-rand field shows it.
QString Shown(double value) { return QString::fromStdString(gu::FormatNumber(value, "0")); }

}  // namespace

// Each slot builds its own UiFixture and window, so no state, message count or beep count carries
// from one slot to the next.
class tst_frmInflation : public QObject {
    Q_OBJECT

private slots:
    void opensEmpty();
    void sameFiguresAsTheCommandLine_data();
    void sameFiguresAsTheCommandLine();
    void chartShowsTheYears();
    void chartCountsWholeYears_data();
    void chartCountsWholeYears();
    void chartWithNothingToDrawShowsOnlyItsTitle();
    void rateSpin_data();
    void rateSpin();
    void periodSpin_data();
    void periodSpin();
    void spinKeysInTheirFields();
    void amountTooLargeToDisplay();
    void fieldLimits_data();
    void fieldLimits();
    void reopenedWindowShowsItsSection();
    void printingRefusedWithoutAFutureValue();
    void printWritesTheRecordFirst();
    void printedChartIsSharpAndLossless();
};

// A new window is fixed in size because its minimum and maximum sizes match. Every amount field
// reads 0 and the rate shows three decimals. The too-large label already holds its text but is
// hidden until a result needs it.
void tst_frmInflation::opensEmpty() {
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.windowTitle(), QString("Inflation"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    for (const char* field : {"numPresCost", "numPeriod", "numAns1", "numAns2"})
        QCOMPARE(textOf(&window, field), QString("0"));
    QCOMPARE(textOf(&window, "numInflaRate"), QString("0.000"));
    QVERIFY(gu::test::need<QWidget>(&window, "numAns1")->isVisible());
    QVERIFY(gu::test::need<QWidget>(&window, "Label2(12)")->isHidden());
    QCOMPARE(textOf(&window, "Label2(12)"), QString("Amount too large to display"));
}

// One row per entry of kInflationCases, named by the case; only the index travels, and the test
// body reads the case from the shared table.
void tst_frmInflation::sameFiguresAsTheCommandLine_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(gu::test::kInflationCases); ++i)
        QTest::newRow(gu::test::kInflationCases[i].name) << int(i);
}

// The cases gu2013 inflation is tested on (the worked examples among them),
// typed into the window.
void tst_frmInflation::sameFiguresAsTheCommandLine() {
    // The index picks the case from the same table the command line's tests use, so both report
    // the same figures.
    QFETCH(int, index);
    const gu::test::InflationCase& c = gu::test::kInflationCases[index];

    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, c.presentCost, c.period, c.rate);
    press(&window, "cmdCalculate");
    // State is compared in cents: 1000 at 6 % over 10 years gives 1790.8477, times 100 is
    // 179084.77, which rounds to 179085 and then becomes 1790.85.
    QCOMPARE(std::round(fx.state.Inflation.InflFutureValue * 100) / 100, c.futureValue);
    QCOMPARE(std::round(fx.state.Inflation.InflBuyingPower * 100) / 100, c.buyingPower);
    // The fields show whole rand; a future value too large for its field
    // gives way to the label.
    QCOMPARE(gu::test::need<QWidget>(&window, "Label2(12)")->isVisible(), c.tooLarge);
    QCOMPARE(gu::test::need<QWidget>(&window, "numAns1")->isVisible(), !c.tooLarge);
    // The future value's text is checked only when its field is shown; a too-large case leaves it
    // hidden.
    if (!c.tooLarge) QCOMPARE(textOf(&window, "numAns1"), Shown(c.futureValue));
    // Buying power is shown whole in every case, including the too-large ones.
    QCOMPARE(textOf(&window, "numAns2"), Shown(c.buyingPower));
    // No case, the worked examples included, raises a message box.
    QCOMPARE(fx.messages.count(), 0);
}

// A 10-year case at 6 % on R1000 draws one point per year, years 0 through 10.
void tst_frmInflation::chartShowsTheYears() {
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "1000", "10", "6");
    press(&window, "cmdCalculate");

    const QList<QPointF> future = window.chart()->futureValues()->points();
    const QList<QPointF> buying = window.chart()->buyingPower()->points();
    // 10 years gives 11 points, because year 0 holds the present cost itself.
    QCOMPARE(future.size(), 11);
    QCOMPARE(buying.size(), 11);
    QCOMPARE(future.first(), QPointF(0, 1000));
    QCOMPARE(buying.first(), QPointF(0, 1000));
    // Year 1 of the future value is 1000 * 1.06 = 1060 exactly.
    QCOMPARE(future[1], QPointF(1, 1060));
    // Year 1 of the buying power is 1000 - 60 / 1.06 = 943.3962, the same as 1000 / 1.06.
    QCOMPARE(Near(buying[1].y()), Near(1000 - 6 * 1000 / 106.0));
    QCOMPARE(future.last().x(), 10.0);
    // The last points agree with the figures the calculation stored, so the chart and the fields
    // cannot drift apart.
    QCOMPARE(Near(future.last().y()), Near(fx.state.Inflation.InflFutureValue));
    QCOMPARE(Near(buying.last().y()), Near(fx.state.Inflation.InflBuyingPower));
    QCOMPARE(window.chart()->futureValues()->name(), QString("Future value/cost"));
    QCOMPARE(window.chart()->buyingPower()->name(), QString("Buying power"));

    // A spin press redraws it.
    spin(&window, "spPeriod", Half::Up);
    QCOMPARE(window.chart()->futureValues()->points().size(), 12);
}

// Rows are named by the period: 1 gives the shortest axis and 40 the longest the period spin
// allows.
void tst_frmInflation::chartCountsWholeYears_data() {
    QTest::addColumn<QString>("period");
    for (const char* period : {"1", "7", "40"}) QTest::newRow(period) << period;
}

// The year axis: whole years only, on their ticks, each once, every 1, 2,
// 5, 10, ... years as the axis's length leaves room for; in the window and
// in the report's picture.
void tst_frmInflation::chartCountsWholeYears() {
    // The same check runs twice, on the window's chart and on a picture built at report size.
    QFETCH(QString, period);
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "1000", period, "6");
    press(&window, "cmdCalculate");
    gu::test::settle();
    // WholeAxisFault returns an empty string for a good axis, or otherwise a description that
    // QVERIFY2 prints.
    const QString fault = gu::test::WholeAxisFault(window.chart());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QList<gu::test::DrawnLabel> years = gu::test::BottomLabels(window.chart());
    // The axis always starts at year 0.
    QCOMPARE(years.first().text, QString("0"));
    // The step is read from the second label, for example labels 0, 5, 10 give 5; an axis with one
    // label counts as step 1.
    const int step = years.size() > 1 ? years[1].text.toInt() : 1;
    // The last label lies within one step of the period: period 7 with step 2 ends at 6, and 7 - 6
    // = 1 < 2.
    QVERIFY2(period.toInt() - years.last().text.toInt() < step, qPrintable(years.last().text));

    // Builds a chart that is not tied to the window from InflationByYear with the same figures,
    // and stages it at the report's size to check the printed picture's axis.
    auto picture = std::make_unique<gu::InflationChart>();
    picture->show(gu::InflationByYear(1000, period.toDouble(), 6));
    gu::test::ChartStage printed(std::move(picture), gu::kChartReportSize);
    const QString printedFault = gu::test::WholeAxisFault(printed.chart());
    QVERIFY2(printedFault.isEmpty(), qPrintable("printed: " + printedFault));
}

// Without a period or a present cost there is nothing to draw: the chart
// shows its title only, no axis, label, axis title or legend; a case brings
// them all back.
void tst_frmInflation::chartWithNothingToDrawShowsOnlyItsTitle() {
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    gu::test::settle();
    const QString title("Future value and buying power by year");
    // True only when every axis is hidden and the title is the only text drawn.
    const auto onlyTitle = [&] {
        for (const QAbstractAxis* axis : window.chart()->axes())
            if (axis->isVisible()) return false;
        return gu::test::ShownTexts(window.chart()) == QStringList{title};
    };
    QVERIFY2(onlyTitle(), qPrintable(gu::test::ShownTexts(window.chart()).join(", ")));

    // A full case brings back the title, the year axis title, the amount axis title "R", the
    // legend entry and the last year's label "7".
    TypeCase(&window, "1000", "7", "6");
    press(&window, "cmdCalculate");
    gu::test::settle();
    const QStringList shown = gu::test::ShownTexts(window.chart());
    for (const QString& text : {title, QString("Year"), QString("R"), QString("Buying power"), QString("7")})
        QVERIFY2(shown.contains(text), qPrintable(text));
    for (const QAbstractAxis* axis : window.chart()->axes()) QVERIFY(axis->isVisible());

    // A period of 0 returns the chart to its title alone.
    typeInto(&window, "numPeriod", "0");
    press(&window, "cmdCalculate");
    gu::test::settle();
    QVERIFY2(onlyTitle(), qPrintable(gu::test::ShownTexts(window.chart()).join(", ")));

    // A present cost of 0 with a valid period also leaves nothing to draw.
    TypeCase(&window, "0", "7", "6");
    press(&window, "cmdCalculate");
    gu::test::settle();
    QVERIFY2(onlyTitle(), qPrintable(gu::test::ShownTexts(window.chart()).join(", ")));
}

// The rate spin steps a quarter percent and wraps between -5 and 30. Landing on exactly 0 from
// below beeps once. A rate off the quarter grid, such as 29.9, wraps to -5 instead of going to
// 30.15.
void tst_frmInflation::rateSpin_data() {
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("half");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<int>("beeps");
    QTest::newRow("up a quarter") << "6" << int(Half::Up) << "6.250" << 0;
    QTest::newRow("down a quarter") << "6" << int(Half::Down) << "5.750" << 0;
    QTest::newRow("up to exactly 0 beeps") << "-0.25" << int(Half::Up) << "0.000" << 1;
    QTest::newRow("down from 0") << "0" << int(Half::Down) << "-0.250" << 0;
    QTest::newRow("up from 30 wraps to -5") << "30" << int(Half::Up) << "-5.000" << 0;
    QTest::newRow("up past 30 wraps to -5") << "29.9" << int(Half::Up) << "-5.000" << 0;
    QTest::newRow("down from -5 wraps to 30") << "-5" << int(Half::Down) << "30.000" << 0;
}

// The rate is given as text so the expected field text can be compared exactly, for example
// "6.250".
void tst_frmInflation::rateSpin() {
    QFETCH(QString, rate);
    QFETCH(int, half);
    QFETCH(QString, stepped);
    QFETCH(int, beeps);

    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // With a period of 1 year the future value is 1000 + 1000 * rate / 100; at 6.25 % that is
    // 1062.5.
    TypeCase(&window, "1000", "1", rate);
    // Focus is placed elsewhere first, so the check on cmdOK proves that the spin press moved it
    // there.
    gu::test::focus(gu::test::need<QWidget>(&window, "numPresCost"));

    spin(&window, "spInflation", Half(half));
    QCOMPARE(textOf(&window, "numInflaRate"), stepped);
    QCOMPARE(fx.beeps, beeps);
    QCOMPARE(focusName(), QString("cmdOK"));
    // Stored and calculated at once: one year at the new rate.
    const double newRate = stepped.toDouble();
    // The stepped rate is stored and calculated at once, without Calculate.
    QCOMPARE(fx.state.Inflation.InflRate, newRate);
    QCOMPARE(Near(fx.state.Inflation.InflFutureValue), Near(1000 + 1000 * newRate / 100));
    QCOMPARE(textOf(&window, "numAns1"), Shown(1000 + 1000 * newRate / 100));
}

// The period spin steps one year and wraps between 1 and 40. Stepping down from 1 beeps as well as
// wrapping. A period of 0 stays at 0 in both directions.
void tst_frmInflation::periodSpin_data() {
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("half");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<int>("beeps");
    QTest::newRow("up a year") << "5" << int(Half::Up) << "6" << 0;
    QTest::newRow("down a year") << "5" << int(Half::Down) << "4" << 0;
    QTest::newRow("down from 1 beeps and wraps to 40") << "1" << int(Half::Down) << "40" << 1;
    QTest::newRow("up from 40 wraps to 1") << "40" << int(Half::Up) << "1" << 0;
    QTest::newRow("period 0 does not step up") << "0" << int(Half::Up) << "0" << 0;
    QTest::newRow("period 0 does not step down") << "0" << int(Half::Down) << "0" << 0;
}

void tst_frmInflation::periodSpin() {
    QFETCH(QString, period);
    QFETCH(int, half);
    QFETCH(QString, stepped);
    QFETCH(int, beeps);

    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // At 10 % the future value after n years is 1000 * 1.1^n; for n = 6 that is 1771.561.
    TypeCase(&window, "1000", period, "10");
    press(&window, "cmdCalculate");
    // Focus is moved away first, so the later check shows the spin moving it to cmdOK.
    gu::test::focus(gu::test::need<QWidget>(&window, "numInflaRate"));

    spin(&window, "spPeriod", Half(half));
    QCOMPARE(textOf(&window, "numPeriod"), stepped);
    QCOMPARE(fx.beeps, beeps);
    QCOMPARE(focusName(), QString("cmdOK"));
    QCOMPARE(fx.state.Inflation.InflPeriod, stepped.toDouble());
    // The state's future value follows the stepped period, so a spin recalculates the result.
    QCOMPARE(Near(fx.state.Inflation.InflFutureValue), Near(1000 * std::pow(1.1, stepped.toInt())));
}

// R2 000 000 000 over 40 years at 20 % grows by 1.2^40, about 1469.8, to roughly 2.94e12. That is
// beyond the field's 9999999999.
void tst_frmInflation::amountTooLargeToDisplay() {
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    // The report setup is attached so the refused print can be observed.
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "2000000000", "40", "20");
    press(&window, "cmdCalculate");

    QVERIFY(gu::test::need<QWidget>(&window, "Label2(12)")->isVisible());
    QVERIFY(gu::test::need<QWidget>(&window, "numAns1")->isHidden());
    QVERIFY(fx.state.Inflation.InflFutureValue > 9999999999.0);
    // The buying power is still shown.
    QCOMPARE(textOf(&window, "numAns2"), Shown(fx.state.Inflation.InflBuyingPower));
    QVERIFY(fx.state.Inflation.InflBuyingPower > 0);

    // Printing is refused.
    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(focusName(), QString("cmdOK"));
    // A stored PresCost of 0 shows that the refused print wrote no record.
    QCOMPARE(gu::test::StoredRecord(fx, "Inflation").number("PresCost"), 0.0);

    // A future value that fits is shown again.
    typeInto(&window, "numPeriod", "5");
    press(&window, "cmdCalculate");
    QVERIFY(gu::test::need<QWidget>(&window, "Label2(12)")->isHidden());
    QVERIFY(gu::test::need<QWidget>(&window, "numAns1")->isVisible());
    QCOMPARE(textOf(&window, "numAns1"), Shown(fx.state.Inflation.InflFutureValue));
}

// Each row names a field, a value just past its limit, and the error text and title it must raise.
// The present cost's limit is 2147483647, so one more is rejected.
void tst_frmInflation::fieldLimits_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("period above 40") << "numPeriod" << "41" << "The maximum period allowed 40 years"
                                     << "Incorrect Period!";
    QTest::newRow("rate above 40") << "numInflaRate" << "40.5"
                                   << "The range of the Inflation Rate is between -5% and 40%"
                                   << "Incorrect Inflation Rate!";
    QTest::newRow("rate below -5") << "numInflaRate" << "-5.25"
                                   << "The range of the Inflation Rate is between -5% and 40%"
                                   << "Incorrect Inflation Rate!";
    QTest::newRow("present cost above the limit") << "numPresCost" << "2147483648"
                                                  << "The maximum present cost allowed is R2 147 483 647"
                                                  << "Incorrect Present Cost!";
}

void tst_frmInflation::fieldLimits() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);

    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Every field is first set at its limits: cost 2147483647, period 40, rate 40 and then -5.
    // This shows that both ends are accepted without a message.
    TypeCase(&window, "2147483647", "40", "40");
    typeInto(&window, "numInflaRate", "-5");
    QCOMPARE(fx.messages.count(), 0);

    // Arms the fixture for the message the next entry is expected to raise.
    fx.messages.expect();
    typeInto(&window, field, typed);
    // Exactly one message is raised, as an error with the row's text and title.
    QCOMPARE(fx.messages.only(), fx.messages.error(message, title));
    // Focus goes back to the rejected field.
    QCOMPARE(focusName(), field);
}

// The inner scope destroys the first window after OK, so the reopened window can only show what
// the shared context kept.
void tst_frmInflation::reopenedWindowShowsItsSection() {
    gu::test::UiFixture fx;
    {
        gu::frmInflation window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        TypeCase(&window, "1000", "10", "6");
        // OK is pressed without Calculate, yet the reopened window still shows results.
        press(&window, "cmdOK");
    }
    gu::frmInflation reopened(fx.context);
    QVERIFY(gu::test::showActive(&reopened));
    QCOMPARE(textOf(&reopened, "numPresCost"), QString("1000"));
    QCOMPARE(textOf(&reopened, "numPeriod"), QString("10"));
    QCOMPARE(textOf(&reopened, "numInflaRate"), QString("6.000"));
    // 1790.85 and 558.39 are shown as whole rand: 1791 and 558.
    QCOMPARE(textOf(&reopened, "numAns1"), QString("1791"));
    QCOMPARE(textOf(&reopened, "numAns2"), QString("558"));
}

// A present cost of 0 gives no future value, so printing is refused.
void tst_frmInflation::printingRefusedWithoutAFutureValue() {
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "0", "10", "6");
    press(&window, "cmdCalculate");
    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    QCOMPARE(focusName(), QString("cmdOK"));
    // Period 0 in the stored record, although 10 was typed, shows that nothing was written.
    QCOMPARE(gu::test::StoredRecord(fx, "Inflation").number("Period"), 0.0);
}

void tst_frmInflation::printWritesTheRecordFirst() {
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "1000", "10", "6");
    press(&window, "cmdCalculate");

    // Pressing Print writes the record and opens the output panel before any output is chosen.
    press(&window, "cmdPrint");
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isVisible());
    {
        const gu::test::StoredRecord record(fx, "Inflation");
        QCOMPARE(record.number("PresCost"), 1000.0);
        QCOMPARE(record.number("Period"), 10.0);
        QCOMPARE(record.number("InflaRate"), 6.0);
        // Ans1 and ANS2 are compared in cents: 179085 is 1790.85 and 55839 is 558.39.
        QCOMPARE(std::round(record.number("Ans1") * 100), 179085.0);
        QCOMPARE(std::round(record.number("ANS2") * 100), 55839.0);
    }
    // cmdVR opens the preview and hides the panel.
    press(&window, "cmdVR");
    QCOMPARE(reports.previewTitle(),
             QString("Inflation - To export printout click on the suitcase button or goto Fiscor Help"));
    QVERIFY(gu::test::need<QWidget>(&window, "fraPrint")->isHidden());
    const QString text = reports.presenter.lastWindow()->document().toPlainText().simplified();
    // The report groups thousands with a space and puts the rand sign before the amount.
    QVERIFY2(text.contains("Future value/cost R 1 790.85"), qPrintable(text));
    // The chart reaches the report as an image resource named "chart".
    QVERIFY(!reports.presenter.lastWindow()
                 ->document()
                 .resource(QTextDocument::ImageResource, QUrl("chart"))
                 .value<QImage>()
                 .isNull());
}

// Up and Down in a field with a spin button step it as the button does,
// from what was just typed, and leave the cursor in the field.
void tst_frmInflation::spinKeysInTheirFields() {
    // Up and Down act on the text just typed, before the field is left.
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "1000", "5", "10");
    GU_CHILD(QWidget, period, &window, "numPeriod");
    // 7 is typed over the 5, so Up gives 8 and stores it at once.
    gu::test::typeKeys(period, "7");
    QTest::keyClick(period, Qt::Key_Up);
    QCOMPARE(textOf(&window, "numPeriod"), QString("8"));
    QCOMPARE(fx.state.Inflation.InflPeriod, 8.0);
    QCOMPARE(focusName(), QString("numPeriod"));
    // Two Downs from 8 give 6, and the future value becomes 1000 * 1.1^6 = 1771.561.
    QTest::keyClick(period, Qt::Key_Down);
    QTest::keyClick(period, Qt::Key_Down);
    QCOMPARE(textOf(&window, "numPeriod"), QString("6"));
    QCOMPARE(Near(fx.state.Inflation.InflFutureValue), Near(1000 * std::pow(1.1, 6)));

    // The rate wraps and beeps as a press does.
    GU_CHILD(QWidget, rate, &window, "numInflaRate");
    // Down from -5 wraps to 30 without a beep; Up from -0.25 lands on 0 with one beep, as in
    // rateSpin's rows.
    gu::test::typeKeys(rate, "-5");
    QTest::keyClick(rate, Qt::Key_Down);
    QCOMPARE(textOf(&window, "numInflaRate"), QString("30.000"));
    QCOMPARE(fx.beeps, 0);
    gu::test::typeKeys(rate, "-0.25");
    QTest::keyClick(rate, Qt::Key_Up);
    QCOMPARE(textOf(&window, "numInflaRate"), QString("0.000"));
    QCOMPARE(fx.beeps, 1);
    QCOMPARE(focusName(), QString("numInflaRate"));
}

// The report's chart: a picture of 300 dots to the printed inch, handed
// over unencoded, and in the exported PDF without loss (no JPEG).
void tst_frmInflation::printedChartIsSharpAndLossless() {
    // Period 40 draws the longest chart the window allows.
    gu::test::UiFixture fx;
    gu::frmInflation window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeCase(&window, "1000", "40", "6");
    press(&window, "cmdCalculate");
    press(&window, "cmdPrint");
    press(&window, "cmdVR");
    gu::PreviewWindow* preview = reports.presenter.lastWindow();
    QVERIFY(preview);
    const QVariant resource = preview->document().resource(QTextDocument::ImageResource, QUrl("chart"));
    // The resource is a QImage, so the report holds pixels rather than encoded file bytes.
    QCOMPARE(resource.userType(), QMetaType::QImage);  // a picture, not a file's encoded bytes
    const QImage picture = resource.value<QImage>();
    QCOMPARE(picture.size(), gu::ChartPrintSize(gu::kChartReportSize));
    // Dots per metre are converted to dots per inch: 300 dpi is about 11811 per metre, and 11811 *
    // 0.0254 = 299.9994 rounds to 300.
    QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 300);
    QVERIFY(!picture.hasAlphaChannel());

    const QString pdfPath = fx.stores.path("inflation.pdf");
    QVERIFY(preview->exportPdfTo(pdfPath));
    QFile pdf(pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // /DCTDecode is the PDF filter for JPEG data, so its absence rules out a JPEG stream anywhere
    // in the file.
    QVERIFY(!pdf.readAll().contains("/DCTDecode"));
    // The PDF holds the chart as its only image, at the picture's pixel size and within 1 ppi of
    // 300 on each axis.
    const QList<gu::test::PdfImage> images = gu::test::PdfImages(pdfPath);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0].encoding, QString("image"));
    QCOMPARE(QSize(images[0].width, images[0].height), gu::ChartPrintSize(gu::kChartReportSize));
    QVERIFY2(std::abs(images[0].xPpi - 300) <= 1 && std::abs(images[0].yPpi - 300) <= 1,
             qPrintable(QString("%1 x %2 ppi").arg(images[0].xPpi).arg(images[0].yPpi)));
}

GU_TEST_CLASS(tst_frmInflation)
#include "tst_frminflation.moc"
