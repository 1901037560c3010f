/*
 * Records each message the windows raise, counts it against the number announced with expect(),
 * and picks an answer from the buttons offered. The one-line form puts title, text and icon into a
 * single string for comparisons.
 */
#include "recordingmessageservice.h"

#include <QTest>

namespace gu::test {

QStringList RecordingMessageService::texts() const {
    QStringList result;
    for (const Message& m : messages_) result << m.text;
    return result;
}

namespace {
QString Line(const QString& text, const QString& title, QMessageBox::Icon icon) {
    // Critical prints as "error"; any other icon prints as its number.
    return title + " | " + text + " | " + (icon == QMessageBox::Critical ? "error" : QString("icon %1").arg(icon));
}
}  // namespace

QString RecordingMessageService::only() const {
    if (messages_.size() != 1) return QStringLiteral("%1 messages").arg(messages_.size());
    return Line(messages_.front().text, messages_.front().title, messages_.front().icon);
}

QString RecordingMessageService::error(const QString& text, const QString& title) {
    return Line(text, title, QMessageBox::Critical);
}

void RecordingMessageService::clear() {
    messages_.clear();
    // Announcements are dropped too, so missing() counts only from here.
    expected_ = 0;
}

QMessageBox::StandardButton RecordingMessageService::ask(QWidget*, const Message& message) {
    // Recorded before the check, so an unexpected message still shows in count() and texts().
    messages_.append(message);
    if (expected_ > 0) {
        --expected_;
    } else if (!allowAll_) {
        const QString report =
            QStringLiteral("unexpected message \"%1\" (title \"%2\")").arg(message.text, message.title);
        QTest::qFail(qPrintable(report), __FILE__, __LINE__);
    }
    if (answer_ != QMessageBox::NoButton && message.buttons.testFlag(answer_)) return answer_;
    if (message.buttons.testFlag(QMessageBox::Ok)) return QMessageBox::Ok;
    // The lowest button bit offered wins; NoButton is returned when nothing is offered.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (message.buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    return QMessageBox::NoButton;
}

}  // namespace gu::test
