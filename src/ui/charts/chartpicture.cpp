#include "ui/charts/chartpicture.h"

#include <QChart>
#include <QGraphicsScene>
#include <QPainter>

namespace gu {

QImage ChartPicture(std::unique_ptr<QChart> chart, QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QGraphicsScene scene;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setGeometry(0, 0, size.width(), size.height());
    scene.addItem(chart.release());  // the scene deletes it
    scene.setSceneRect(0, 0, size.width(), size.height());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter);
    return picture;
}

}  // namespace gu
