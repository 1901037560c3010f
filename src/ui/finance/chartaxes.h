#pragma once
// Axis ranges and picture size of the finance windows' charts.

#include <QList>
#include <QPointF>
#include <QSize>

class QValueAxis;

namespace gu {

// A chart's picture in a report: drawn at this size and shown at two thirds
// of it (600 x 300, BusinessChart.rpp), so its labels stay readable on paper.
inline constexpr QSize kChartPictureSize(900, 450);

// The axis runs from 0 (or the lowest point, when below it) to the highest
// point, on round numbers; 0 to 1 when every point is 0.
void FitValueAxis(QValueAxis& axis, const QList<QPointF>& points);

}  // namespace gu
