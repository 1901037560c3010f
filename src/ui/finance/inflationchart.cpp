/*
 * Keeps one chart whose two line series share a year axis and a rand axis, built once in the
 * constructor; show() then replaces both lines' points from the year rows and refits the axes on
 * every call. The axes stay hidden until show() has points to draw, while the legend always shows.
 */
#include "ui/finance/inflationchart.h"

#include "ui/finance/chartaxes.h"

#include <QLineSeries>
#include <QValueAxis>

namespace gu {

InflationChart::InflationChart()
    : future_(new QLineSeries), buying_(new QLineSeries), yearAxis_(new QValueAxis), randAxis_(new QValueAxis) {
    setTitle(QStringLiteral("Future value and buying power by year"));
    legend()->setAlignment(Qt::AlignBottom);
    future_->setName(QStringLiteral("Future value/cost"));
    buying_->setName(QStringLiteral("Buying power"));
    addSeries(future_);
    addSeries(buying_);

    yearAxis_->setTitleText(QStringLiteral("Year"));
    addAxis(yearAxis_, Qt::AlignBottom);
    CountWholeThings(*this, *yearAxis_);
    randAxis_->setTitleText(QStringLiteral("R"));
    randAxis_->setLabelFormat(QStringLiteral("%.0f"));
    addAxis(randAxis_, Qt::AlignLeft);
    for (QLineSeries* series : {future_, buying_}) {
        series->attachAxis(yearAxis_);
        series->attachAxis(randAxis_);
    }
    ShowAxes(*this, false, true);
}

void InflationChart::show(const std::vector<InflationYear>& years) {
    // A period under a year or no present cost leaves nothing to draw: the
    // chart shows only its title.
    const bool drawn = years.size() > 1 && years.front().FutureValue != 0;
    QList<QPointF> future;
    QList<QPointF> buying;
    if (drawn) {
        for (const InflationYear& year : years) {
            future.append(QPointF(year.Year, year.FutureValue));
            buying.append(QPointF(year.Year, year.BuyingPower));
        }
    }
    future_->replace(future);
    buying_->replace(buying);

    // With nothing drawn the year axis is given 0 as its last year. The rand axis is fitted to the
    // points of both lines together, so the two lines share one scale.
    SetWholeRange(*this, *yearAxis_, drawn ? years.back().Year : 0);
    FitValueAxis(*randAxis_, future + buying);
    ShowAxes(*this, drawn, true);
}

}  // namespace gu
