#pragma once
// A chart read as a reader sees it: the texts it draws and where they stand,
// and on paper the pictures of a PDF file.
//
//   gu::test::ChartStage stage(gu::BalanceChart(rows, 100000, gu::AmortKind::Annual), QSize(600, 300));
//   for (const gu::test::DrawnLabel& label : gu::test::BottomLabels(stage.chart())) ...
//   QCOMPARE(gu::test::ShownTexts(stage.chart()), QStringList{"Balance"});
//
// A chart in a window's view is read the same way once the window is shown
// (gu::test::settle() lets its layout finish).

#include <QGraphicsScene>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QChart;

namespace gu::test {

// A chart laid out at `size` in a scene of its own, as a report's picture
// lays it out; the stage owns it.
class ChartStage {
public:
    ChartStage(std::unique_ptr<QChart> chart, QSize size);
    QChart* chart() const { return chart_; }

private:
    QGraphicsScene scene_;
    QChart* chart_;
};

// Lets the charts' layouts, which Qt puts off to the event loop, finish.
void settle();

// A label drawn below the plot area: its text, the value of the bottom axis
// at its middle (read through the chart's first series) and where it lies
// in the scene.
struct DrawnLabel {
    QString text;
    qreal at = 0;
    QRectF rect;
};

// The labels drawn along the bottom axis, left to right: the visible texts
// below the plot area, without the axis's title and the legend's names.
QList<DrawnLabel> BottomLabels(QChart* chart);

// What is wrong with a bottom axis counting whole things, empty when
// nothing: every label is a whole number, each once and in order, a step
// of 1, 2, 5, 10, 20, ... from the last and clear of it, and stands at the
// tick of its number; every tick is on a whole number and labelled. The thing numbered n stands at n + `shift` (a
// chart of bars numbered from 1 has its first at 0: shift -1).
QString WholeAxisFault(QChart* chart, int shift = 0);

// Every text the chart shows (its title, axis labels and titles, legend),
// sorted.
QStringList ShownTexts(const QChart* chart);

// An image in a PDF file as pdfimages lists it.
struct PdfImage {
    int width = 0;
    int height = 0;
    QString encoding;  // "image" (lossless), "jpeg", ...
    int xPpi = 0;      // dots to the inch where it is printed
    int yPpi = 0;
};
QList<PdfImage> PdfImages(const QString& pdfPath);

}  // namespace gu::test
