/*
 * Draws a spin button with an upper and a lower half and turns presses into spinUp and spinDown. A
 * left press emits at once and records the pressed half in pressed_, which paintEvent draws sunken
 * until the release. Up or Down typed in the attached field reach eventFilter, which emits the
 * same signals. When that field is a NumberField, its typed text must commit first, or the key is
 * swallowed without a step.
 */
#include "ui/controls/spinbutton.h"

#include "ui/controls/numberfield.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace gu {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    // NoFocus keeps a press from taking the focus away from the field the window chose.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SpinButton::setField(QWidget* field) {
    // The filter moves from the old field to the new one, so only one field's keys step the
    // button; a null field leaves no keys caught.
    if (field_) field_->removeEventFilter(this);
    field_ = field;
    if (field_) field_->installEventFilter(this);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress || !isEnabled()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier besides the keypad flag (Shift+Up, for example) leaves the key to the field
    // itself.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
    // What was typed counts first, as leaving the field would read it.
    if (auto* number = qobject_cast<NumberField*>(field_); number && !number->commit()) {
        // Returning true swallows the key, so a value that failed to commit is never stepped.
        number->refuse();
        return true;
    }
    if (key->key() == Qt::Key_Up) emit spinUp();
    else emit spinDown();
    // A press hands the focus on; a key leaves it in the field, ready for
    // the next step.
    if (field_->isVisible() && field_->isEnabled()) field_->setFocus(Qt::OtherFocusReason);
    return true;
}

QRect SpinButton::upRect() const { return QRect(0, 0, width(), height() / 2); }

// The lower half takes the odd pixel: at a height of 31, the up half is rows 0 to 14 and the down
// half starts at 15 with 16 rows.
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
        // The arrow is inset 3 pixels from the sides and 2 from the top and bottom of its bevel.
        option.rect = h.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(h.arrow, &option, &painter, this);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    // A press that lands in neither rectangle sets None, repaints and emits nothing.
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
