#pragma once
// An amount, rate or count field: a double or a whole number shown with a
// fixed number of decimals, plain digits and '.', never the locale's format.
//
// - valueChanged(double) on every change of the value: each keystroke, a
//   programmatic setText, or setValue with a different value.
// - Losing the focus reads the whole text again (empty or zero text gives 0)
//   and shows it with the field's decimals; then a value outside
//   [minimum, maximum] emits outOfRange (the window shows its message and
//   returns the focus), otherwise focusLost.
// - commit() reads the text as leaving the field would, for a command run
//   while the cursor is still in it (Enter, a button's mnemonic), and
//   refuse() raises outOfRange again: the window's check before it
//   calculates, prints or saves (CalculatorWindow) uses them, so a value the
//   field refuses never reaches a figure. restoreAccepted() puts back the
//   last value the field accepted, for a window closing over a refused one.
// - A read-only field is a result field: it shows what it is given and never
//   re-reads or checks its text; it shows every digit of its value, on the
//   window's colour rather than an input's white.
// - At most 11 whole digits are taken (kDefaultMaximum); a whole-number
//   field takes a point but keeps only the whole part.
//
// Usable as a promoted widget in Designer files (header "numberfield.h",
// class gu::NumberField); decimals, minimum, maximum and wholeNumber can be
// set there as dynamic properties.

#include "core/common/valuekind.h"

#include <QEvent>
#include <QLineEdit>

#include <utility>

namespace gu {

class NumberField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(bool wholeNumber READ isWholeNumber WRITE setWholeNumber)

public:
    // The largest amount a field takes, and its whole digits: every figure
    // worked out from it is right to the cent.
    static constexpr double kDefaultMaximum = kMostAmount;
    static constexpr int kMaxWholeDigits = 11;
    // A control with this property set (a window's OK button) takes the
    // focus from a field without the field's check: the window closes.
    static constexpr const char* kLeavesUnchecked = "guLeavesUnchecked";

    explicit NumberField(QWidget* parent = nullptr);

    // The value held: the full double last typed, set or re-read.
    double value() const { return value_; }
    void setValue(double value);
    // The numeric value of the text as it stands on the screen.
    double shownValue() const;

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    double minimum() const { return minimum_; }
    void setMinimum(double minimum);
    double maximum() const { return maximum_; }
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);
    // A whole-number field shows no decimals; a point typed into it is
    // taken, and the value is the whole part of what was typed.
    bool isWholeNumber() const { return wholeNumber_; }
    void setWholeNumber(bool whole);
    // Shorthand for a read-only field that shows results.
    void setResultField(bool result) { setReadOnly(result); }

    // The text the field shows for a value.
    QString format(double value) const;

    // The value is within [minimum, maximum].
    bool accepts() const { return value_ >= minimum_ && value_ <= maximum_; }
    // Reads the whole text as leaving the field does and shows it with the
    // field's decimals; true when the value is within the field's limits.
    bool commit();
    // Raises outOfRange for the value held (the window's message); false
    // when nothing answers it.
    bool refuse();
    // Whether the field told its value's refusal as it lost the focus, with
    // nothing typed since (a click on a command: the command's check then
    // says nothing more); asking forgets it.
    bool takeRefusalToldOnLeaving() { return std::exchange(toldOnLeaving_, false); }
    // Puts back the last value within the limits the field held.
    void restoreAccepted() { setValue(accepted_); }

signals:
    void valueChanged(double value);
    void outOfRange(double value);
    void focusEntered();
    void focusLost();
    // Text the field kept out: a paste that is no amount, or a minus in a
    // field that takes none. `message` says what the field takes. The
    // field also sends an InputRefusedEvent up through the widgets that
    // hold it.
    void inputRefused(const QString& message);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Validator;
    void tellRefused();
    void onTextChanged(const QString& text);
    double read(const QString& text) const;
    void showAsResult();
    void showText(const QString& text);
    void updateValidator();

    double value_ = 0;
    double accepted_ = 0;  // the last value within the limits
    bool toldOnLeaving_ = false;
    int decimals_ = 2;
    double minimum_ = 0;
    double maximum_ = kDefaultMaximum;
    bool wholeNumber_ = false;
    bool showing_ = false;  // the field itself is changing its text
};

// What a typed or pasted amount stands for, as a field reads it: spaces
// (groups of digits) and a leading R dropped, a lone comma taken as the
// decimal point where there is no point.
QString NormaliseAmountText(const QString& text);

// The numeric value of a field's text, read as gu2013 reads an option
// (io::PlainDecimal, a minus taken): 0 for empty or unreadable text.
double ParseNumber(const QString& text);

// The fields of a window that take typing, as the window shows them now
// (visible, enabled, not results), in the order they were laid out.
QList<NumberField*> InputFieldsOf(const QWidget* window);

// Sent by a field that kept text out to the widget holding it, then to
// that widget's holder and so on, until one accepts it: the window the
// field is in tells the user, whichever fields it holds.
class InputRefusedEvent : public QEvent {
public:
    InputRefusedEvent(NumberField* field, QString message);
    static QEvent::Type eventType();

    NumberField* const field;
    const QString message;
};

}  // namespace gu
