#include "ui/charts/chartpicture.h"

#include "store/reportengine.h"

#include <QAbstractAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QPainter>

namespace gu {

namespace {

// The chart's small text (axis labels and titles, the legend) at no less
// than the report's small print.
void AtLeastSmallPrint(QChart& chart) {
    const auto raised = [](QFont font) {
        if (font.pointSizeF() > 0 && font.pointSizeF() < kReportSmallPrint) font.setPointSizeF(kReportSmallPrint);
        return font;
    };
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(raised(axis->labelsFont()));
        axis->setTitleFont(raised(axis->titleFont()));
    }
    chart.legend()->setFont(raised(chart.legend()->font()));
}

}  // namespace

QSize ChartPrintSize(QSize reportSize) {
    const qreal scale = qreal(kChartPrintDpi) / ReportPixelsPerInch();
    return QSize(qRound(reportSize.width() * scale), qRound(reportSize.height() * scale));
}

QImage ChartPicture(std::unique_ptr<QChart> chart, QSize reportSize) {
    const QSize dots = ChartPrintSize(reportSize);
    QImage picture(dots, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QRectF area(QPointF(0, 0), QSizeF(reportSize));
    QGraphicsScene scene;
    chart->setAnimationOptions(QChart::NoAnimation);
    AtLeastSmallPrint(*chart);
    QChart* drawn = chart.get();
    scene.addItem(chart.release());  // the scene deletes it
    drawn->setGeometry(area);
    // Axes fitting their labels to the plot area change once laid out: the
    // chart is laid out again with them.
    if (QGraphicsLayout* layout = drawn->layout()) layout->activate();
    scene.setSceneRect(area);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(dots)), area, Qt::IgnoreAspectRatio);
    painter.end();
    const int dotsPerMetre = qRound(kChartPrintDpi / 0.0254);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

}  // namespace gu
