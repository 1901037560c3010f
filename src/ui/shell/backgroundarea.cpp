/*
 * An MDI area that fills the exposed part of its viewport with its background brush and draws the
 * picture centred over it; setPicture stores a new picture and repaints the viewport.
 */
#include "ui/shell/backgroundarea.h"

#include <QPaintEvent>
#include <QPainter>

namespace gu {

BackgroundArea::BackgroundArea(QWidget* parent) : QMdiArea(parent) {
    setBackground(QColor(0xC0, 0xC0, 0xC0));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void BackgroundArea::setPicture(const QPixmap& picture) {
    picture_ = picture;
    viewport()->update();
}

void BackgroundArea::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), background());
    if (picture_.isNull()) return;
    // Centring uses the device-independent size: a 2x pixmap of 400x300 pixels on a 600x500
    // viewport is drawn at (200,175).
    const QSize size = picture_.deviceIndependentSize().toSize();
    const QPoint topLeft((viewport()->width() - size.width()) / 2, (viewport()->height() - size.height()) / 2);
    painter.drawPixmap(topLeft, picture_);
}

}  // namespace gu
