#include "ui/controls/numberfield.h"

#include "ui/controls/textfield.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <string>

namespace gu {

double ParseNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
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
    if (commit())
        emit focusLost();
    else
        emit outOfRange(value_);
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

void NumberField::updateValidator() {
    // No more whole digits than the largest amount a field takes; a whole
    // number still takes a point, so that cents typed after it are seen
    // and dropped rather than joined to the rand.
    QString pattern = QStringLiteral("^");
    if (minimum_ < 0) pattern += QStringLiteral("-?");
    pattern += QStringLiteral("[0-9]{0,%1}(\\.[0-9]*)?$").arg(kMaxWholeDigits);
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

}  // namespace gu
