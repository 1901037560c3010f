/*
 * Watches editable line fields through an event filter, one instance per window. On each focus
 * entry it records the text; Escape in that field puts the text back while it differs.
 * restoreFocused runs the same step for a window's own Escape handling.
 */
#include "ui/controls/escaperestore.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace gu {

EscapeRestore::EscapeRestore(QWidget* window, const QList<QWidget*>& ignored) : QObject(window) {
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        // Read-only fields and the ones the window excludes get no filter and never record.
        if (field->isReadOnly() || ignored.contains(field)) continue;
        field->installEventFilter(this);
    }
}

bool EscapeRestore::restoreFocused() {
    // field_ becomes null if the field is destroyed. A field that lost the focus or still holds
    // its recorded text has nothing to restore.
    if (!field_ || !field_->hasFocus() || field_->text() == recorded_) return false;
    field_->setText(recorded_);
    field_->selectAll();
    return true;
}

bool EscapeRestore::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        field_ = field;
        // Every focus entry records afresh, so Escape undoes only the edits since then.
        recorded_ = field->text();
    } else if (field && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && field == field_) {
        // With nothing to put back the key goes on to the window (closing
        // the panel the field lies in).
        return restoreFocused();
    }
    // Apart from a handled Escape, every event goes on to the field as usual.
    return QObject::eventFilter(watched, event);
}

}  // namespace gu
