/*
 * Ties a period's start and end date fields to a case through Store callbacks. The fields' ranges,
 * refusals and what gets stored all follow the Rules. Typed dates flow through dateChanged into
 * keep. Focus entry narrows a field's range through follow. A refusal from the field goes to
 * refuse, and a passing departure goes to leave. show() writes the stored dates back with showing_
 * set, so that echo is not stored again.
 */
#include "ui/controls/daterange.h"

#include "ui/controls/datefield.h"
#include "ui/controls/messageservice.h"

#include <QWidget>

#include <limits>

namespace gu {

DateRange::Store DateRange::Into(DaySerial& start, DaySerial& end) {
    // The lambdas hold references to the two members, so the case must outlive this control.
    return {.start = [&start] { return start; },
            .end = [&end] { return end; },
            .setStart = [&start](DaySerial d) { start = d; },
            .setEnd = [&end](DaySerial d) { end = d; }};
}

DateRange::DateRange(QWidget* window, MessageService& messages, DateField* start, DateField* end, Store store,
                     Rules rules)
    : QObject(window),
      window_(window),
      messages_(messages),
      start_(start),
      end_(end),
      store_(std::move(store)),
      rules_(std::move(rules)) {
    setRange(start_, rules_.whole);
    setRange(end_, rules_.whole);
    // Each field's rule reads the other field, falling back to the other stored date.
    follow(start_, end_, rules_.startFollows, store_.end);
    follow(end_, start_, rules_.endFollows, store_.start);

    connect(start_, &DateField::dateChanged, this, [this](int serial) { keep(start_, serial, store_.setStart); });
    connect(end_, &DateField::dateChanged, this, [this](int serial) { keep(end_, serial, store_.setEnd); });
    if (rules_.noDate) {
        // A field emptied leaves the period open at once.
        for (auto [field, set] : {std::pair{start_, &store_.setStart}, std::pair{end_, &store_.setEnd}})
            connect(field, &QLineEdit::textChanged, this, [this, field, set] {
                // Skipped during show(), so clearing a field for a noDate value does not store it
                // a second time.
                if (!showing_ && field->isBlank()) (*set)(*rules_.noDate);
            });
    }

    // The message names the other date as its field shows it. If that field is blank or holds no
    // real date, the stored date is used instead.
    const auto startRefusal = [this] { return rules_.startRefused(end_->date().value_or(store_.end())); };
    const auto endRefusal = [this] { return rules_.endRefused(start_->date().value_or(store_.start())); };
    connect(start_, &DateField::outOfRange, this, [=, this] { refuse(start_, startRefusal(), store_.start); });
    connect(end_, &DateField::outOfRange, this, [=, this] {
        // The rejection signal fires only while the window is visible; a hidden window may still
        // get the field put back by refuse.
        if (window_->isVisible()) emit endDateRejected();
        refuse(end_, endRefusal(), store_.end);
    });
    // With no invalid message set, text that is no date gets the same message as an out-of-range
    // date.
    connect(start_, &DateField::invalidEntry, this,
            [=, this] { refuse(start_, rules_.invalid.value_or(startRefusal()), store_.start); });
    connect(end_, &DateField::invalidEntry, this,
            [=, this] { refuse(end_, rules_.invalid.value_or(endRefusal()), store_.end); });

    connect(start_, &DateField::focusLost, this, [this] { leave(start_, store_.start, store_.setStart); });
    connect(end_, &DateField::focusLost, this, [this] {
        leave(end_, store_.end, store_.setEnd);
        // Fires after leave has handled a blank field.
        emit endDateAccepted();
    });
}

void DateRange::show() {
    // Setting the text fires dateChanged and textChanged; showing_ keeps both from writing back to
    // the store.
    showing_ = true;
    setRange(start_, rules_.whole);
    setRange(end_, rules_.whole);
    for (auto [field, stored] : {std::pair{start_, store_.start()}, std::pair{end_, store_.end()}}) {
        // A stored noDate value is shown as a blank field, never as its serial.
        if (rules_.noDate && stored == *rules_.noDate)
            field->clearDate();
        else
            field->setSerial(stored);
    }
    showing_ = false;
}

// No limits means the full int range, matching DateField's defaults.
void DateRange::setRange(DateField* field, const std::optional<DateLimits>& limits) {
    if (limits)
        field->setRange(limits->earliest, limits->latest);
    else
        field->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void DateRange::follow(DateField* field, DateField* other, const Follow& rule,
                       const std::function<DaySerial()>& stored) {
    // Without a rule, taking the focus leaves the field's range as it is.
    if (!rule) return;
    connect(field, &DateField::focusEntered, this,
            [this, field, other, rule, stored] { setRange(field, rule(other->date(), stored())); });
}

void DateRange::keep(DateField* field, int serial, const std::function<void(DaySerial)>& set) {
    if (showing_) return;
    // A date outside the field's range is refused when the field is left;
    // with storeAccepted it never reaches the case.
    if (rules_.storeAccepted && (serial < field->earliest() || serial > field->latest())) return;
    set(serial);
}

void DateRange::leave(DateField* field, const std::function<DaySerial()>& stored,
                      const std::function<void(DaySerial)>& set) {
    // Only a blank field needs handling; a real date was already stored through keep.
    if (!field->isBlank()) return;
    // An open period stores noDate; otherwise the blank field shows the stored date again.
    if (rules_.noDate)
        set(*rules_.noDate);
    else
        field->setSerial(stored());
}

void DateRange::refuse(DateField* field, const Refusal& refusal, const std::function<DaySerial()>& stored) {
    // A hidden window, typically one closing, takes the stored date back silently instead of
    // showing a message.
    if (rules_.quietWhenHidden && !window_->isVisible()) {
        field->setSerial(stored());
        return;
    }
    messages_.show(
        window_,
        {QString::fromStdString(refusal.message), QString::fromStdString(refusal.title), QMessageBox::Critical}, field);
}

}  // namespace gu
