#pragma once
// The message service of the window tests: it answers at once and keeps
// every message (text, title as shown, icon, buttons).
//
// By default any message fails the running test: announce the ones a test
// provokes with expect(n) (or switch the check off with allowAll()).
// The answer is the one set with answerWith() when the message offers it,
// else OK when offered, else the first button offered.

#include "ui/controls/messageservice.h"

#include <QList>
#include <QStringList>

namespace gu::test {

class RecordingMessageService : public MessageService {
public:
    void expect(int count = 1) { expected_ += count; }
    void allowAll(bool allow = true) { allowAll_ = allow; }
    void answerWith(QMessageBox::StandardButton button) { answer_ = button; }

    const QList<Message>& messages() const { return messages_; }
    int count() const { return static_cast<int>(messages_.size()); }
    // The last message; an empty one when there was none.
    Message last() const { return messages_.isEmpty() ? Message{} : messages_.last(); }
    QStringList texts() const;
    // The one message since the last clear(), as one line to compare with
    // error(): "title | text | icon"; how many there were when not one.
    //   QCOMPARE(fx.messages.only(), fx.messages.error(message, "Incorrect Date"));
    QString only() const;
    static QString error(const QString& text, const QString& title);
    // Messages announced with expect() that have not come.
    int missing() const { return expected_; }
    void clear();

protected:
    QMessageBox::StandardButton ask(QWidget* parent, const Message& message) override;

private:
    QList<Message> messages_;
    int expected_ = 0;
    bool allowAll_ = false;
    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};

}  // namespace gu::test
