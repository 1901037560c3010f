/*
 * Builds the loan windows' charts from the core's schedule rows. Balance lines go through
 * LinesChart with one value axis for the months or years; the yearly capital and interest bars use
 * a category axis whose labels LabelYears works out again as the plot area changes. Each builder
 * makes its series and axes new and adds them to the chart, which then owns them, and hands the
 * chart back as a unique_ptr. ShowChart swaps it into a view.
 */
#include "ui/finance/loancharts.h"

#include "ui/finance/chartaxes.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace gu {

namespace {

// Every line starts at (0, principal), so each balance is drawn from the loan's start. A row's
// Year becomes its x, which the monthly grid also shows as its month number.
QLineSeries* BalanceSeries(const QString& name, const std::vector<ScheduleRow>& rows, double principal) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->append(0, principal);
    for (const ScheduleRow& row : rows) series->append(row.Year, row.Required);
    return series;
}

std::unique_ptr<QChart> NewChart(const QString& title) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QValueAxis* AmountAxis(double top) {
    auto* axis = new QValueAxis;
    // A top of 0 or less would give an empty range, so the axis then spans 0 to 1;
    // applyNiceNumbers rounds the ends out to readable steps.
    axis->setRange(0, top > 0 ? top : 1);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->applyNiceNumbers();
    return axis;
}

// Balance lines over the months or years, all from the principal; without
// rows there is nothing to draw and the chart shows only its title.
std::unique_ptr<QChart> LinesChart(const QString& title, const QString& unit, const QList<QLineSeries*>& lines,
                                   double principal, bool legend) {
    auto chart = NewChart(title);
    // last starts at 1 so the x range is never empty: lines ending at months 240 and 204 give 240.
    // drawn needs a line with more than one point, because each line already holds its starting
    // point.
    int last = 1;
    bool drawn = false;
    for (QLineSeries* line : lines) {
        chart->addSeries(line);
        if (line->count() > 0) last = std::max(last, static_cast<int>(line->at(line->count() - 1).x()));
        drawn = drawn || line->count() > 1;
    }
    auto* x = new QValueAxis;
    x->setTitleText(unit);
    chart->addAxis(x, Qt::AlignBottom);
    CountWholeThings(*chart, *x);
    SetWholeRange(*chart, *x, last);
    QValueAxis* y = AmountAxis(principal);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        line->attachAxis(x);
        line->attachAxis(y);
    }
    ShowAxes(*chart, drawn, legend);
    return chart;
}

// The bar of the k-th year stands at k - 1 and is labelled with its year,
// every year or every WholeStep years as the axis's length leaves room.
void LabelYears(const QChart& chart, QCategoryAxis& axis, const std::vector<int>& years) {
    const int count = static_cast<int>(years.size());
    // The step depends on how many years there are, the axis's length in the chart and the room a
    // label of the last year needs.
    const int step = WholeStep(count, AxisLength(chart, axis), WholeLabelRoom(axis, years.empty() ? 1 : years.back()));
    QStringList labels;
    for (const int year : years)
        if (year % step == 0) labels.append(QString::number(year));
    // Labelled again only when the step changed: each change lays the chart out anew.
    if (labels == axis.categoriesLabels()) return;
    // Every old label is removed before the new ones go in. Each label sits at its index k, so it
    // stays under the k-th bar: 20 years at step 5 put 5, 10, 15 and 20 at 4, 9, 14 and 19.
    for (const QString& label : axis.categoriesLabels()) axis.remove(label);
    for (int k = 0; k < count; ++k) {
        const int year = years[static_cast<std::size_t>(k)];
        if (year % step == 0) axis.append(QString::number(year), k);
    }
}

}  // namespace

std::unique_ptr<QChart> BalanceChart(const std::vector<ScheduleRow>& rows, double principal, AmortKind kind) {
    const QString unit = kind == AmortKind::Annual ? QStringLiteral("Year") : QStringLiteral("Month");
    return LinesChart(QStringLiteral("Balance"), unit, {BalanceSeries(QStringLiteral("Balance"), rows, principal)},
                      principal, false);
}

std::unique_ptr<QChart> YearSplitChart(const std::vector<ScheduleRow>& years) {
    auto chart = NewChart(QStringLiteral("Repayments by year"));
    auto* capital = new QBarSet(QStringLiteral("Capital"));
    auto* interest = new QBarSet(QStringLiteral("Interest"));
    double top = 0;
    for (const ScheduleRow& year : years) {
        capital->append(year.Capital);
        interest->append(year.Interest);
        top = std::max(top, year.Capital + year.Interest);
    }
    auto* bars = new QStackedBarSeries;
    bars->append(capital);
    bars->append(interest);
    chart->addSeries(bars);
    const int count = static_cast<int>(years.size());
    std::vector<int> numbers;
    for (const ScheduleRow& year : years) numbers.push_back(year.Year);
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setGridLineVisible(false);
    // Bar k is centred in k - 0.5 to k + 0.5. With no years the range still spans one slot, from
    // -0.5 to 0.5.
    x->setRange(-0.5, std::max(count, 1) - 0.5);
    x->setStartValue(-0.5);  // no tick at an unlabelled first year
    x->setTitleText(QStringLiteral("Year"));
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    QChart* laidOut = chart.get();
    LabelYears(*laidOut, *x, numbers);
    // The labels depend on the plot's width, so they are worked out again whenever the plot area
    // changes. The lambda holds its own copy of the year numbers, and the connection ends when the
    // axis is deleted.
    QObject::connect(laidOut, &QChart::plotAreaChanged, x,
                     [laidOut, x, numbers] { LabelYears(*laidOut, *x, numbers); });
    // The value axis tops out at the highest year's capital plus interest, the height of that
    // year's stacked bar.
    QValueAxis* y = AmountAxis(top);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    ShowAxes(*chart, count > 0, true);
    return chart;
}

std::unique_ptr<QChart> BustBalanceChart(const BustSchedules& schedules, double principal) {
    return LinesChart(QStringLiteral("Balance"), QStringLiteral("Month"),
                      {BalanceSeries(QStringLiteral("Without extra payment"), schedules.without, principal),
                       BalanceSeries(QStringLiteral("With extra payment"), schedules.with, principal)},
                      principal, true);
}

void ShowChart(QChartView* view, std::unique_ptr<QChart> chart) {
    QChart* previous = view->chart();
    // The view takes the new chart before the old one is deleted, so it never holds a deleted
    // chart. release() hands ownership to the view.
    view->setChart(chart.release());
    delete previous;
}

}  // namespace gu
