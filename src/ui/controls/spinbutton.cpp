#include "ui/controls/spinbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace gu {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRect SpinButton::upRect() const { return QRect(0, 0, width(), height() / 2); }

QRect SpinButton::downRect() const { return QRect(0, height() / 2, width(), height() - height() / 2); }

QSize SpinButton::sizeHint() const { return QSize(18, 30); }

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const struct {
        QRect rect;
        Half half;
        QStyle::PrimitiveElement arrow;
    } halves[] = {{upRect(), Half::Up, QStyle::PE_IndicatorArrowUp},
                  {downRect(), Half::Down, QStyle::PE_IndicatorArrowDown}};
    for (const auto& h : halves) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = h.rect;
        if (pressed_ == h.half) option.state |= QStyle::State_Sunken;
        else option.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        option.rect = h.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(h.arrow, &option, &painter, this);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    pressed_ = upRect().contains(at) ? Half::Up : downRect().contains(at) ? Half::Down : Half::None;
    update();
    if (pressed_ == Half::Up) emit spinUp();
    else if (pressed_ == Half::Down) emit spinDown();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = Half::None;
    update();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace gu
