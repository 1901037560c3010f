#include "ui/finance/loancharts.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace gu {

namespace {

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
    axis->setRange(0, top > 0 ? top : 1);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->applyNiceNumbers();
    return axis;
}

// Balance lines over the months or years, all from the principal.
std::unique_ptr<QChart> LinesChart(const QString& title, const QString& unit, const QList<QLineSeries*>& lines,
                                   double principal, bool legend) {
    auto chart = NewChart(title);
    int last = 1;
    for (QLineSeries* line : lines) {
        chart->addSeries(line);
        if (line->count() > 0) last = std::max(last, static_cast<int>(line->at(line->count() - 1).x()));
    }
    auto* x = new QValueAxis;
    x->setTitleText(unit);
    x->setLabelFormat(QStringLiteral("%d"));
    x->setRange(0, last);
    x->setTickCount(std::min(last, 10) + 1);
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis* y = AmountAxis(principal);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* line : lines) {
        line->attachAxis(x);
        line->attachAxis(y);
    }
    chart->legend()->setVisible(legend);
    return chart;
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
    // The bar of the k-th year stands at k - 1; a long loan labels every
    // second or fifth year so that the numbers stay readable.
    const int count = static_cast<int>(years.size());
    const int every = count <= 12 ? 1 : count <= 25 ? 2 : 5;
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setGridLineVisible(false);
    x->setRange(-0.5, std::max(count, 1) - 0.5);
    for (int k = 0; k < count; ++k) {
        const int year = years[static_cast<std::size_t>(k)].Year;
        if (year % every == 0) x->append(QString::number(year), k);
    }
    x->setTitleText(QStringLiteral("Year"));
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    QValueAxis* y = AmountAxis(top);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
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
    view->setChart(chart.release());
    delete previous;
}

}  // namespace gu
