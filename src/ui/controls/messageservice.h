#pragma once
// Every message box of the program goes through one MessageService, handed
// to each window. The desktop uses QMessageBox; tests put in a recorder that
// answers at once and keeps the text and title.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace gu {

struct Message {
    QString text;
    QString title;  // empty: the application's standard title
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows the message over `parent` and returns the button pressed. When
    // `focusAfter` is given, the focus goes back to it afterwards.
    QMessageBox::StandardButton show(QWidget* parent, const Message& message, QWidget* focusAfter = nullptr);

protected:
    virtual QMessageBox::StandardButton ask(QWidget* parent, const Message& message) = 0;
};

// The desktop's message boxes.
class DialogMessageService : public MessageService {
protected:
    QMessageBox::StandardButton ask(QWidget* parent, const Message& message) override;
};

// The application's standard title of a message box.
QString ApplicationTitle();

}  // namespace gu
