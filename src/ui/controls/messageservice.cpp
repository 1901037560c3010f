#include "ui/controls/messageservice.h"

#include "store/programfiles.h"

#include <QAbstractButton>

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace gu {

QMessageBox::StandardButton MessageService::show(QWidget* parent, const Message& message, QWidget* focusAfter) {
    Message shown = message;
    if (shown.title.isEmpty()) shown.title = ApplicationTitle();
    // A modal box runs its own event loop, in which the field may go away.
    const QPointer<QWidget> field(focusAfter);
    const QPointer<QWidget> window(parent);
    const QMessageBox::StandardButton answer = ask(parent, shown);
    // A button pressed with the mouse as the box came up never saw the
    // release, which went to the box: it must not stay drawn pressed.
    if (window)
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isDown()) button->setDown(false);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        // Its text selected, so that typing replaces what was refused.
        if (auto* edit = qobject_cast<QLineEdit*>(field.data())) edit->selectAll();
    }
    return answer;
}

QMessageBox::StandardButton DialogMessageService::ask(QWidget* parent, const Message& message) {
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString ApplicationTitle() { return QString::fromLatin1(kProgramTitle); }

}  // namespace gu
