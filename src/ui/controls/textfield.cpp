/*
 * Selects a line edit's whole text when the focus comes by anything but a click, a popup or window
 * activation. TextField's focusLost is skipped when the focus only goes to a popup or another
 * window.
 */
#include "ui/controls/textfield.h"

#include <QFocusEvent>

namespace gu {

void SelectOnFocus(QLineEdit* field, const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            return;
        default:
            field->selectAll();
    }
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Runs after the base handler, so the base's own focus handling is done before the text is
    // selected.
    SelectOnFocus(this, event);
    emit focusEntered();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    emit focusLost();
}

}  // namespace gu
