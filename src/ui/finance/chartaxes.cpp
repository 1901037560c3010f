#include "ui/finance/chartaxes.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>

namespace gu {

namespace {

// Before its first layout a chart's plot area is empty; its counting axes
// then get about this many labels.
constexpr int kLabelsBeforeLayout = 10;

void FitWholeStep(const QChart& chart, QValueAxis& axis) {
    const int span = std::max(1, qRound(axis.max() - axis.min()));
    const int step = WholeStep(span, AxisLength(chart, axis), WholeLabelRoom(axis, qRound(axis.max())));
    if (axis.tickInterval() != step) axis.setTickInterval(step);
}

}  // namespace

void FitValueAxis(QValueAxis& axis, const QList<QPointF>& points) {
    qreal low = 0;
    qreal high = 0;
    for (const QPointF& p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    if (high == low) high = low + 1;
    axis.setRange(low, high);
    axis.applyNiceNumbers();
}

int WholeStep(int span, qreal length, qreal labelWidth) {
    span = std::max(span, 1);
    // A label, and a gap as wide as it before the next one.
    const qreal room = 2 * std::max<qreal>(labelWidth, 1);
    if (!(length > 0)) length = kLabelsBeforeLayout * room;
    for (int decade = 1;; decade *= 10) {
        for (const int factor : {1, 2, 5}) {
            const int step = factor * decade;
            if (step >= span || step * length / span >= room) return step;
        }
    }
}

qreal AxisLength(const QChart& chart, const QAbstractAxis& axis) {
    return axis.orientation() == Qt::Vertical ? chart.plotArea().height() : chart.plotArea().width();
}

qreal WholeLabelRoom(const QAbstractAxis& axis, int last) {
    const QFontMetricsF metrics(axis.labelsFont());
    return axis.orientation() == Qt::Vertical ? metrics.height() : metrics.horizontalAdvance(QString::number(last));
}

void CountWholeThings(QChart& chart, QValueAxis& axis) {
    axis.setLabelFormat(QStringLiteral("%d"));
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setMinorTickCount(0);
    // The step follows the axis's length: the window's chart is narrower
    // than the one drawn for a report, and a window may be resized.
    QObject::connect(&chart, &QChart::plotAreaChanged, &axis, [&chart, &axis] { FitWholeStep(chart, axis); });
}

void SetWholeRange(QChart& chart, QValueAxis& axis, int last) {
    axis.setRange(0, std::max(last, 1));
    FitWholeStep(chart, axis);
}

void ShowAxes(QChart& chart, bool shown, bool legend) {
    for (QAbstractAxis* axis : chart.axes()) axis->setVisible(shown);
    chart.legend()->setVisible(shown && legend);
}

}  // namespace gu
