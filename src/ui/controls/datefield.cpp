/*
 * A masked line edit that turns its text into day serials and checks them against a range. A text
 * change emits dateChanged for any real date. Leaving the focus runs checkEntry, which records
 * passing text for restoreAccepted or signals the refusal. toldOnLeaving_ links a refusal on
 * focus-out to the following checkForCommand, so one refusal is told only once.
 */
#include "ui/controls/datefield.h"

#include "ui/controls/textfield.h"

#include "core/common/dates.h"

#include "ui/controls/numberfield.h"

#include <QApplication>
#include <QFocusEvent>

namespace gu {

DateField::DateField(QWidget* parent) : QLineEdit(parent) {
    // The mask shows '_' for each empty digit place, so a blank field reads "__/__/____".
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textChanged, this, &DateField::onTextChanged);
}

std::optional<int> DateField::date() const {
    if (isBlank()) return std::nullopt;
    return ParseDate(text().toStdString());
}

void DateField::setSerial(int serial) {
    setText(QString::fromStdString(FormatDate(serial)));
    // Only a date inside the range becomes the text restoreAccepted puts back.
    if (accepts()) accepted_ = text();
}

bool DateField::accepts() const {
    // An empty field always passes, whatever the range.
    if (isBlank()) return true;
    const std::optional<int> serial = date();
    return serial && *serial >= earliest_ && *serial <= latest_;
}

QList<DateField*> DateFieldsOf(const QWidget* window) {
    QList<DateField*> fields;
    // The window's current view decides: hidden, disabled or read-only fields are left out.
    for (DateField* field : window->findChildren<DateField*>())
        if (!field->isReadOnly() && field->isEnabled() && field->isVisibleTo(window)) fields.append(field);
    return fields;
}

bool DateField::isBlank() const {
    // The mask's slashes and underscores stay when the digits are cleared, so blank means no digit
    // at all.
    for (const QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

void DateField::setRange(int earliest, int latest) {
    earliest_ = earliest;
    latest_ = latest;
}

bool DateField::checkEntry() {
    if (accepts()) {
        accepted_ = text();
        return true;
    }
    // Here the text is not blank, so either it is no real date or it lies outside the range.
    const std::optional<int> serial = date();
    if (!serial) {
        emit invalidEntry();
        return false;
    }
    if (*serial < earliest_ || *serial > latest_) {
        emit outOfRange(*serial);
        return false;
    }
    return true;
}

bool DateField::checkForCommand() {
    if (accepts()) return true;
    // The first check after typing speaks through checkEntry. A refusal already told on focus-out
    // only takes the focus back and selects the text.
    if (!toldOnLeaving_) return checkEntry();
    toldOnLeaving_ = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void DateField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SelectOnFocus(this, event);
    emit focusEntered();
}

void DateField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup or a switch to another window is no real leaving, so no check runs.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (isReadOnly()) return;
    // Leaving for the window's OK: it closes, and a refused date is put
    // back then.
    if (const QWidget* next = QApplication::focusWidget(); next && next->property(NumberField::kLeavesUnchecked).toBool())
        return;
    // A refused entry marks toldOnLeaving_, so the command that took the focus does not repeat the
    // message.
    if (checkEntry()) emit focusLost();
    else toldOnLeaving_ = true;
}

void DateField::onTextChanged() {
    // New typing makes any earlier refusal stale. dateChanged fires even for a date outside the
    // range.
    toldOnLeaving_ = false;
    if (const std::optional<int> serial = date()) emit dateChanged(*serial);
}

}  // namespace gu
