#pragma once
// The start and end date fields of a period, one control for every window
// that has them; each window chooses its rules:
//
// - `whole`: the range both fields take while neither has the focus (the
//   tax year; none: any date). show() opens them to it again.
// - `startFollows` / `endFollows`: as a field takes the focus its range
//   follows the other field's date (a start no later than the end, an end
//   within 30 years of the start, ...).
// - Refusals: a real date outside the field's range brings the rule's
//   message naming the other date as its field shows it; text that is no
//   real date brings `invalid` (or the out-of-range message). Error icon,
//   focus back to the field; while the window is hidden (it is closing)
//   the field shows its stored date again instead, where `quietWhenHidden`.
// - What is stored: every real date typed, or with `storeAccepted` only a
//   date within the field's range, so the case never holds one outside it.
//   A field left blank shows the stored date again, or with `noDate` stores
//   that value (a period that may be left open).

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "core/common/dates.h"

namespace gu {

class DateField;
class MessageService;

struct DateLimits {
    DaySerial earliest = 0;
    DaySerial latest = 0;
};

class DateRange : public QObject {
    Q_OBJECT

public:
    // Where the two dates are kept.
    struct Store {
        std::function<DaySerial()> start;
        std::function<DaySerial()> end;
        std::function<void(DaySerial)> setStart;
        std::function<void(DaySerial)> setEnd;
    };
    // The two dates as members of a case that outlives the control.
    static Store Into(DaySerial& start, DaySerial& end);

    struct Refusal {
        std::string message;
        std::string title;
    };
    // The range of a field as it takes the focus, from the other field's
    // date: as it shows it (none: blank or no date), and as stored.
    using Follow = std::function<std::optional<DateLimits>(std::optional<DaySerial> shown, DaySerial stored)>;

    struct Rules {
        std::optional<DateLimits> whole;
        Follow startFollows;  // none: the range stays `whole`
        Follow endFollows;
        // The message of a date outside the range, given the other date.
        std::function<Refusal(DaySerial end)> startRefused;
        std::function<Refusal(DaySerial start)> endRefused;
        std::optional<Refusal> invalid;
        bool storeAccepted = false;
        std::optional<DaySerial> noDate;
        bool quietWhenHidden = false;
    };

    DateRange(QWidget* window, MessageService& messages, DateField* start, DateField* end, Store store, Rules rules);

    // Shows the stored dates, both fields open to the whole range again.
    void show();

signals:
    // The end date field refused a real date outside its range.
    void endDateRejected();
    // The end date field was left holding a date it accepts.
    void endDateAccepted();

private:
    void setRange(DateField* field, const std::optional<DateLimits>& limits);
    void follow(DateField* field, DateField* other, const Follow& rule, const std::function<DaySerial()>& stored);
    void keep(DateField* field, int serial, const std::function<void(DaySerial)>& set);
    void leave(DateField* field, const std::function<DaySerial()>& stored, const std::function<void(DaySerial)>& set);
    void refuse(DateField* field, const Refusal& refusal, const std::function<DaySerial()>& stored);

    QWidget* window_;
    MessageService& messages_;
    DateField* start_;
    DateField* end_;
    Store store_;
    Rules rules_;
    bool showing_ = false;
};

}  // namespace gu
