#pragma once
// Axis ranges of the finance windows' charts.

#include <QList>
#include <QPointF>

class QValueAxis;

namespace gu {

// The axis runs from 0 (or the lowest point, when below it) to the highest
// point, on round numbers; 0 to 1 when every point is 0.
void FitValueAxis(QValueAxis& axis, const QList<QPointF>& points);

}  // namespace gu
