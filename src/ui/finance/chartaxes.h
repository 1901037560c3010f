#pragma once
// Axes of the finance windows' charts: amounts on round numbers, counts of
// whole things (years, months) on whole numbers only, and no axes at all
// while a chart has nothing to show.

#include <QList>
#include <QPointF>

class QAbstractAxis;
class QChart;
class QValueAxis;

namespace gu {

// The axis runs from 0 (or the lowest point, when below it) to the highest
// point, on round numbers; 0 to 1 when every point is 0.
void FitValueAxis(QValueAxis& axis, const QList<QPointF>& points);

// The step between the labels of an axis counting `span` whole things over
// `length` (in the chart's pixels), its widest label `labelWidth` wide: the
// least of 1, 2, 5, 10, 20, 50, ... leaving a label's width between two
// labels. An axis not laid out yet (length 0) gets about ten labels.
int WholeStep(int span, qreal length, qreal labelWidth);

// Makes `axis`, added to `chart`, count whole things: ticks and labels on
// whole numbers only, every WholeStep from 0, the step fitted again whenever
// the chart's plot area changes size. Call once per axis.
void CountWholeThings(QChart& chart, QValueAxis& axis);

// The counting axis from 0 to `last` (at least 1), its step fitted.
void SetWholeRange(QChart& chart, QValueAxis& axis, int last);

// Along an axis counting up to `last`: its length on the chart's plot area
// and the room its widest label takes (its width, or its height on an
// upright axis), in its labels' font.
qreal AxisLength(const QChart& chart, const QAbstractAxis& axis);
qreal WholeLabelRoom(const QAbstractAxis& axis, int last);

// A chart with nothing to show shows only its title: its axes (with their
// labels, grid and titles) and its legend hidden until there is something.
void ShowAxes(QChart& chart, bool shown, bool legend);

}  // namespace gu
