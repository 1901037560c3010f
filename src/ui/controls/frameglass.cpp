/*
 * A translucent overlay that dims a whole window and eats its mouse input, leaving one raised
 * frame above it in use. cover() moves the glass to a frame, sizes it to the window and stacks the
 * frame on top. An event filter on the window keeps the size in step. A filter on the frame hides
 * the glass when the frame hides or is destroyed.
 */
#include "ui/controls/frameglass.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace gu {

FrameGlass::FrameGlass(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("frameGlass"));
    setFocusPolicy(Qt::NoFocus);
    // No background is drawn, so the window stays visible through the dimming in paintEvent.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    window->installEventFilter(this);
}

void FrameGlass::cover(QWidget* frame) {
    // Only the current frame is watched; the old one's filter is removed when the glass moves.
    if (frame_ && frame_ != frame) frame_->removeEventFilter(this);
    frame_ = frame;
    frame->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    show();
    // The glass goes above the window's other children, then the frame above the glass, so only
    // the frame stays usable.
    raise();
    frame->raise();
}

bool FrameGlass::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == frame_ && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
        hide();
    }
    // The filter only watches and never consumes the window's or the frame's events.
    return false;
}

void FrameGlass::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor dim = palette().color(QPalette::Window);
    // An alpha of 110 out of 255 lets the window's own colour tint it partly.
    dim.setAlpha(110);
    painter.fillRect(rect(), dim);
}

// Every press, release, move and turn of the wheel stops here.
void FrameGlass::mousePressEvent(QMouseEvent* event) { event->accept(); }
// Accepting the event stops it from reaching the window beneath.
void FrameGlass::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void FrameGlass::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void FrameGlass::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void FrameGlass::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace gu
