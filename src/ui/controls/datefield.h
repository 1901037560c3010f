#pragma once
// A date typed as dd/mm/yyyy over an input mask; a blank field shows
// "__/__/____". The date is a day serial (core/common/dates.h).
//
// - dateChanged(serial) whenever the text changes into a real date
//   (typing or setSerial).
// - When the field loses the focus (or checkEntry is called) the entry is
//   checked: a blank field passes; text that is no real date emits
//   invalidEntry; a real date outside [earliest, latest] emits outOfRange.
//   A passed check ends with focusLost.
// - focusEntered lets a window narrow the range before the user types
//   (a start date's latest date becomes the end date, and so on).
//
// Promoted widget: header "datefield.h", class gu::DateField; earliest and
// latest are settable as dynamic properties (day serials).

#include <QLineEdit>

#include <limits>
#include <optional>

namespace gu {

class DateField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int serial READ serial WRITE setSerial NOTIFY dateChanged USER true)
    Q_PROPERTY(int earliest READ earliest WRITE setEarliest)
    Q_PROPERTY(int latest READ latest WRITE setLatest)

public:
    explicit DateField(QWidget* parent = nullptr);

    // The date shown, or nothing when the field is blank or holds no real date.
    std::optional<int> date() const;
    // The date shown; 0 when the field is blank or holds no real date.
    int serial() const { return date().value_or(0); }
    void setSerial(int serial);
    bool isBlank() const;
    void clearDate() { clear(); }

    int earliest() const { return earliest_; }
    void setEarliest(int serial) { earliest_ = serial; }
    int latest() const { return latest_; }
    void setLatest(int serial) { latest_ = serial; }
    void setRange(int earliest, int latest);

    // Runs the check of a lost focus; true when the entry passes.
    bool checkEntry();
    // The check a command runs before it goes on. A refusal the field told
    // as it lost the focus to that command (a click on the button) is not
    // told a second time: the field takes the focus back without a word.
    bool checkForCommand();
    // The entry would pass the check (no signal).
    bool accepts() const;
    // Puts back the last entry that passed the check (a window closing
    // over a refused date).
    void restoreAccepted() { setText(accepted_); }

signals:
    void dateChanged(int serial);
    void invalidEntry();
    void outOfRange(int serial);
    void focusEntered();
    void focusLost();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextChanged();

    QString accepted_;  // the last entry that passed the check
    bool toldOnLeaving_ = false;  // the entry's refusal was told as the focus left
    int earliest_ = std::numeric_limits<int>::min();
    int latest_ = std::numeric_limits<int>::max();
};

// The date fields of a window that take typing, as the window shows them
// now (visible, enabled, not read-only).
QList<DateField*> DateFieldsOf(const QWidget* window);

}  // namespace gu
