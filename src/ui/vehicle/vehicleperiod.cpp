/*
 * Builds the period rules for the vehicle windows: both dates lie between kTaxYearStart and
 * kTaxYearEnd, the start no later than the end and the end no earlier than the start, with each
 * refusal taken from the vehicle refusals.
 */
#include "ui/vehicle/vehicleperiod.h"

#include "core/vehicle/vehiclestatus.h"

namespace gu {

namespace {

// Carries a vehicle refusal's message and title over as a date refusal.
DateRange::Refusal DateRefusal(const VehicleStatus& refused) {
    return {refused.message, std::string(refused.title)};
}

}  // namespace

DateRange::Rules VehiclePeriodRules() {
    // The end date's refusal is given the start date, since the start bounds the end.
    return {.whole = DateLimits{kTaxYearStart, kTaxYearEnd},
            .startFollows = [](std::optional<DaySerial>, DaySerial end) { return DateLimits{kTaxYearStart, end}; },
            .endFollows = [](std::optional<DaySerial>, DaySerial start) { return DateLimits{start, kTaxYearEnd}; },
            .startRefused = [](DaySerial) { return DateRefusal(RefuseVehicle(VehicleRefusal::StartDateOutOfRange)); },
            .endRefused =
                [](DaySerial start) { return DateRefusal(RefuseVehicle(VehicleRefusal::EndDateOutOfRange, start)); },
            .storeAccepted = true,
            .quietWhenHidden = true};
}

}  // namespace gu
