#pragma once
// How the vehicle calculators refuse an input, and the words of the
// messages the windows and gu2013 show for it. Only the texts live here;
// showing them (message box, stderr) is the caller's business. The
// calculations themselves never refuse: they work on what the case holds.

#include "core/common/dates.h"

#include <string>
#include <string_view>

namespace gu {

inline constexpr std::string_view kSinglePaymentTitle = "Single Payment";
inline constexpr std::string_view kSinglePaymentMessage =
    "Only one amount for either Wear & Tear or Lease payments will be accepted";
// The company car window refuses to close while its end date field holds a
// rejected entry.
inline constexpr std::string_view kVehicleDatesMessage =
    "The dates entered are not correct please enter a dates between 01/03/2012 and 28/02/2013";

enum class VehicleRefusal {
    None,
    StartDateOutOfRange,  // start not from 01/03/2012 to the end date
    EndDateOutOfRange,    // end not from the start date to 28/02/2013
    SinglePayment,        // wear and tear and lease payments both above 0
    DatesNotCorrect,      // closing the company car window over a rejected end date
};

// Where the focus goes once the message is acknowledged. The input refused
// is also the one its window sets to 0 (wear and tear, lease payments).
enum class VehicleFocus { None, StartDate, EndDate, WearAndTear, LeasePayments };

struct VehicleStatus {
    VehicleRefusal refusal = VehicleRefusal::None;
    std::string message;     // empty when nothing was refused
    std::string_view title;  // message box title; the error icon goes with every refusal
    VehicleFocus focus = VehicleFocus::None;

    bool ok() const { return refusal == VehicleRefusal::None; }
};

// `start` is the period's start date, named in the end date's message.
// `focus` says which of the two payments was refused.
VehicleStatus RefuseVehicle(VehicleRefusal refusal, DaySerial start = kTaxYearStart,
                            VehicleFocus focus = VehicleFocus::None);

// A period of use within the tax year: the start from 01/03/2012 to the
// end, the end from the start to 28/02/2013.
VehicleStatus CheckVehiclePeriod(DaySerial start, DaySerial end);

}  // namespace gu
