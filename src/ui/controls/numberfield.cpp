#include "ui/controls/numberfield.h"

#include "ui/controls/textfield.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "io/values.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QValidator>

#include <string>
#include <utility>

namespace gu {

double ParseNumber(const QString& text) {
    // The one reading of a typed number, gu2013's too: the field's own
    // cleaning of a paste has made it plain digits and a point already.
    return io::PlainDecimal(text.trimmed().toStdString(), true).value_or(0.0);
}

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &NumberField::onTextChanged);
    updateValidator();
    showText(format(value_));
}

void NumberField::setValue(double value) {
    const bool changed = value != value_;
    value_ = value;
    if (accepts()) accepted_ = value_;
    showText(format(value));
    if (changed) emit valueChanged(value_);
}

double NumberField::shownValue() const { return read(text()); }

double NumberField::read(const QString& text) const {
    const double value = ParseNumber(text);
    // A whole-number field keeps the whole part of what was typed: the
    // digits after a point never join it.
    return wholeNumber_ ? CutToWholeRand(value) : value;
}

void NumberField::setDecimals(int decimals) {
    decimals_ = decimals < 0 ? 0 : decimals;
    showText(format(value_));
}

void NumberField::setMinimum(double minimum) {
    minimum_ = minimum;
    updateValidator();
}

void NumberField::setMaximum(double maximum) { maximum_ = maximum; }

void NumberField::setRange(double minimum, double maximum) {
    setMinimum(minimum);
    setMaximum(maximum);
}

void NumberField::setWholeNumber(bool whole) {
    wholeNumber_ = whole;
    updateValidator();
    showText(format(value_));
}

QString NumberField::format(double value) const {
    const int places = wholeNumber_ ? 0 : decimals_;
    std::string pattern = "0";
    if (places > 0) {
        pattern.push_back('.');
        pattern.append(static_cast<std::size_t>(places), '0');
    }
    return QString::fromStdString(FormatNumber(value, pattern));
}

void NumberField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SelectOnFocus(this, event);
    emit focusEntered();
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another top-level window taking the focus for a moment is not
    // the user leaving the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (isReadOnly()) return;
    // Leaving for the window's OK: it closes, and a refused value is put
    // back then.
    if (const QWidget* next = QApplication::focusWidget(); next && next->property(kLeavesUnchecked).toBool()) {
        commit();
        return;
    }
    if (commit()) {
        emit focusLost();
    } else {
        toldOnLeaving_ = true;
        emit outOfRange(value_);
    }
}

bool NumberField::refuse() {
    if (!isSignalConnected(QMetaMethod::fromSignal(&NumberField::outOfRange))) return false;
    emit outOfRange(value_);
    return true;
}

QList<NumberField*> InputFieldsOf(const QWidget* window) {
    QList<NumberField*> fields;
    for (NumberField* field : window->findChildren<NumberField*>())
        if (!field->isReadOnly() && field->isEnabled() && field->isVisibleTo(window)) fields.append(field);
    return fields;
}

bool NumberField::commit() {
    const double value = shownValue();
    const bool changed = value != value_;
    value_ = value;
    showText(format(value));
    if (changed) emit valueChanged(value_);
    if (!accepts()) return false;
    accepted_ = value_;
    return true;
}

void NumberField::onTextChanged(const QString& text) {
    if (showing_) return;
    toldOnLeaving_ = false;
    value_ = read(text);
    emit valueChanged(value_);
}

void NumberField::showText(const QString& text) {
    showing_ = true;
    // A result shows every digit it has, whatever length its input takes.
    if (isReadOnly() && text.size() > maxLength()) setMaxLength(text.size());
    setText(text);
    showing_ = false;
}

void NumberField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange) showAsResult();
}

void NumberField::showAsResult() {
    // Results are told from inputs at a glance: the window's colour behind
    // the figures instead of the white of a field that takes typing.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, isReadOnly() ? QApplication::palette().color(QPalette::Window)
                                                  : QApplication::palette().color(QPalette::Base));
    setPalette(colours);
}

QString NormaliseAmountText(const QString& text) {
    QString plain = text;
    // Spaces between groups of digits, and the rand sign before them.
    plain.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    if (plain.startsWith(QLatin1Char('R')) || plain.startsWith(QLatin1Char('r'))) plain.remove(0, 1);
    // A decimal comma, where the text has no point.
    if (!plain.contains(QLatin1Char('.')) && plain.count(QLatin1Char(',')) == 1)
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return plain;
}

// Digits and a point as the field takes them, out of what was typed or
// pasted: "R 20 000,00" goes in as 20000.00. Text that is still no amount
// the field takes is kept out; when it was pasted, or holds a minus the
// field does not take, the field says so (inputRefused), once the edit is
// over.
class NumberField::Validator : public QValidator {
public:
    explicit Validator(NumberField* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int& pos) const override {
        const QString plain = NormaliseAmountText(input);
        if (pattern().match(plain).hasMatch()) {
            pos = static_cast<int>(NormaliseAmountText(input.left(pos)).size());
            input = plain;
            last_ = plain;
            return Acceptable;
        }
        // What the edit put in: the text less what it shares at both ends
        // with the last text taken. More than one character is a paste.
        qsizetype same = 0;
        while (same < input.size() && same < last_.size() && input[same] == last_[same]) ++same;
        qsizetype sameEnd = 0;
        while (sameEnd < input.size() - same && sameEnd < last_.size() - same &&
               input[input.size() - 1 - sameEnd] == last_[last_.size() - 1 - sameEnd])
            ++sameEnd;
        const bool pasted = input.size() - same - sameEnd > 1;
        const bool minus = field_->minimum() >= 0 && input.contains(QLatin1Char('-'));
        if (pasted || minus) QMetaObject::invokeMethod(field_, &NumberField::tellRefused, Qt::QueuedConnection);
        return Invalid;
    }

private:
    QRegularExpression pattern() const {
        // No more whole digits than the largest amount a field takes; a
        // whole number still takes a point, so that cents typed after it
        // are seen and dropped rather than joined to the rand.
        QString text = QStringLiteral("^");
        if (field_->minimum() < 0) text += QStringLiteral("-?");
        text += QStringLiteral("[0-9]{0,%1}(\\.[0-9]*)?$").arg(kMaxWholeDigits);
        return QRegularExpression(text);
    }

    NumberField* field_;
    mutable QString last_;  // the last text taken
};

void NumberField::updateValidator() {
    if (!validator()) setValidator(new Validator(this));
}

void NumberField::tellRefused() {
    QString name = accessibleName();
    if (name.isEmpty()) name = QStringLiteral("This field");
    const QString message = name + QStringLiteral(" takes a number from ") + format(minimum_) + QStringLiteral(" to ") +
                            format(maximum_) +
                            QStringLiteral(": digits, a point before the cents, spaces between groups of digits and "
                                           "an R before them if you wish.");
    emit inputRefused(message);
    InputRefusedEvent refused(this, message);
    for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
        refused.ignore();
        QApplication::sendEvent(holder, &refused);
        if (refused.isAccepted()) break;
    }
}

InputRefusedEvent::InputRefusedEvent(NumberField* field, QString message)
    : QEvent(eventType()), field(field), message(std::move(message)) {}

QEvent::Type InputRefusedEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace gu
