#pragma once
// Charts beside the schedules and projections: Qt Charts series fed from the
// core's rows, so a test reads the points, not the pixels. A printed report
// shows a chart as a picture of its own, drawn here without a window.

#include <QImage>
#include <QSize>

#include <memory>

class QChart;

namespace gu {

// Draws the chart on a white picture of the given size (in pixels). The
// chart is drawn by itself, so a window's chart view is never disturbed:
// build a second chart from the same rows for the picture.
QImage ChartPicture(std::unique_ptr<QChart> chart, QSize size = QSize(1200, 600));

}  // namespace gu
