#pragma once
// The period dates of the vehicle windows: a start and an end date within
// the 2012/13 tax year that bound each other. As the start date field takes
// the focus its latest allowed date becomes the stored end date; as the end
// date field takes it, its earliest becomes the stored start date. Only a
// date its field accepts is stored; a refusal while the window is closing
// shows the stored date again without a message.

#include "ui/controls/daterange.h"

namespace gu {

// The vehicle cases hold a ticked box as 1 and a cleared one as 0.
inline int TickValue(bool ticked) { return ticked ? 1 : 0; }

DateRange::Rules VehiclePeriodRules();

}  // namespace gu
