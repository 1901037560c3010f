/*
 * Turns a kind of refusal into the message, box title and focus target a vehicle window shows.
 * CheckVehiclePeriod builds its refusals through RefuseVehicle.
 */
#include "core/vehicle/vehiclestatus.h"

#include "core/payroll/calcstatus.h"

namespace gu {

// `start` is read only for an end date refusal and `focus` only for a single payment. None gives a
// status whose ok() is true and whose message is empty.
VehicleStatus RefuseVehicle(VehicleRefusal refusal, DaySerial start, VehicleFocus focus) {
    switch (refusal) {
    case VehicleRefusal::None:
        return {};
    case VehicleRefusal::StartDateOutOfRange:
        return {refusal, std::string(kStartDateRangeMessage), kIncorrectDateTitle, VehicleFocus::StartDate};
    case VehicleRefusal::EndDateOutOfRange:
        return {refusal, EndDateRangeMessage(start), kIncorrectDateTitle, VehicleFocus::EndDate};
    case VehicleRefusal::SinglePayment:
        return {refusal, std::string(kSinglePaymentMessage), kSinglePaymentTitle, focus};
    case VehicleRefusal::DatesNotCorrect:
        return {refusal, std::string(kVehicleDatesMessage), kIncorrectDateTitle, VehicleFocus::StartDate};
    }
    // Reached only by a value outside the enumerators, which is treated as no refusal.
    return {};
}

VehicleStatus CheckVehiclePeriod(DaySerial start, DaySerial end) {
    // The start is checked first, so a period wrong at both ends is reported against the start
    // date.
    if (start < kTaxYearStart || start > kTaxYearEnd) return RefuseVehicle(VehicleRefusal::StartDateOutOfRange);
    // An end before the start is the end date's fault, as its field's
    // earliest allowed date is the start.
    if (end < start || end > kTaxYearEnd) return RefuseVehicle(VehicleRefusal::EndDateOutOfRange, start);
    return {};
}

}  // namespace gu
