#pragma once
// The period dates of the vehicle windows: a start and an end date within
// the 2012/13 tax year that bound each other. As the start date field takes
// the focus its latest allowed date becomes the end date; as the end date
// field takes it, its earliest becomes the start date.
//
// - A date is stored only when its field accepts it, so the case never
//   holds a date outside the period's rules.
// - A refused entry brings its message ("Incorrect Date", error icon) and
//   the focus back to the field; the end date's message names the start
//   date as its field shows it. While the window is hidden (it is closing)
//   nothing is shown and the field shows the stored date again.
// - A field left blank shows the stored date again.

#include "core/common/dates.h"

#include <QObject>

#include <functional>

class QWidget;

namespace gu {

// The vehicle cases hold a ticked box as 1 and a cleared one as 0.
inline int TickValue(bool ticked) { return ticked ? 1 : 0; }

class DateField;
class MessageService;

class VehiclePeriodDates : public QObject {
    Q_OBJECT

public:
    // Where the two dates are stored: the window's own period, or the car on
    // display.
    struct Store {
        std::function<DaySerial()> start;
        std::function<DaySerial()> end;
        std::function<void(DaySerial)> setStart;
        std::function<void(DaySerial)> setEnd;
    };

    VehiclePeriodDates(QWidget* window, MessageService& messages, DateField* start, DateField* end, Store store);

    // Shows the stored dates, both fields open to the whole tax year again.
    void show();

signals:
    // The end date field refused a real date outside its range.
    void endDateRejected();
    // The end date field was left holding a date it accepts.
    void endDateAccepted();

private:
    void keep(DateField* field, int serial, const std::function<void(DaySerial)>& set);
    void refuseStart();
    void refuseEnd();

    QWidget* window_;
    MessageService& messages_;
    DateField* start_;
    DateField* end_;
    Store store_;
    bool showing_ = false;
};

}  // namespace gu
