#pragma once
// Charts beside the schedules and projections: Qt Charts series fed from the
// core's rows, so a test reads the points, not the pixels. A printed report
// shows a chart as a picture of its own, drawn here without a window.

#include <QImage>
#include <QSize>

#include <memory>

class QChart;

namespace gu {

// The size a report shows a chart at, in the report's pixels: the width and
// height of its <img> in the templates (LoanSchedule.rpp, BusinessChart.rpp).
inline constexpr QSize kChartReportSize(600, 300);

// A chart's picture has this many dots to the inch of paper, as sharp as an
// office printer prints the report's text.
inline constexpr int kChartPrintDpi = 300;

// The picture's size in dots for a chart a report shows at `reportSize`.
QSize ChartPrintSize(QSize reportSize = kChartReportSize);

// Draws the chart on a white picture for a report showing it at
// `reportSize`: laid out at that size, so that its text prints at its own
// point size (labels, axis titles and legend at no less than the report's
// small print), and drawn at kChartPrintDpi, ChartPrintSize dots, the
// picture saying its resolution. It is handed over unencoded and opaque,
// and the report prints it without loss. The chart is drawn by itself, so
// a window's chart view is never disturbed: build a second chart from the
// same rows for the picture.
QImage ChartPicture(std::unique_ptr<QChart> chart, QSize reportSize = kChartReportSize);

}  // namespace gu
