/*
 * Carries out the window's register actions: each edits the vehicle list or CurrentCar and hands
 * back fresh NEW_FBCCCALC results. Moves and Add work the register out before the change as well
 * as after, so the car being left has its kept results brought up to date first. CurrentCar counts
 * from 1, and an emptied register sets it to 0. AddCar's optional tells an ignored Add from a done
 * one.
 */
#include "core/vehicle/compcarregister.h"

#include <limits>

namespace gu {

bool CurrentHasRegNumber(const CompCarRegister& r) {
    return r.HasCurrentCar() && !r.Current().CCRegNumber.empty();
}

namespace {

// Wraps round: with no valid current car it counts from car 1. Example: 3 cars on car 1, step -1:
// (0 - 1 + 3) % 3 + 1 = 3. Adding n keeps the left side of % from going negative.
CompCarResults MoveBy(CompCarRegister& r, int step) {
    const int n = r.CMVMaxNum();
    // An empty register has no car to move to, so it is only worked out.
    if (n < 1) return NEW_FBCCCALC(r);
    // These results are dropped; the call settles the car being left before CurrentCar changes.
    NEW_FBCCCALC(r);
    const int from = r.HasCurrentCar() ? r.CurrentCar - 1 : 0;
    r.CurrentCar = static_cast<std::int16_t>((from + step + n) % n + 1);
    return NEW_FBCCCALC(r);
}

}  // namespace

CompCarResults OpenRegister(CompCarRegister& r) {
    if (r.CMVMaxNum() < 1) {
        r.CurrentCar = 0;
        r.AutoCalc3802 = 0;
        return {};
    }
    r.CurrentCar = 1;
    return NEW_FBCCCALC(r);
}

std::optional<CompCarResults> AddCar(CompCarRegister& r) {
    if (r.CMVMaxNum() > 0 && !CurrentHasRegNumber(r)) return std::nullopt;
    // CurrentCar and CMVMaxNum are int16_t, so the count stops at that type's maximum.
    if (r.CMVMaxNum() == std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    NEW_FBCCCALC(r);
    r.vehicles.emplace_back();
    r.CurrentCar = r.CMVMaxNum();
    // Only the second car turns the automatic split on; nothing here turns it back off.
    if (r.CMVMaxNum() > 1) r.AutoCalc3802 = 1;
    return NEW_FBCCCALC(r);
}

CompCarResults DeleteCar(CompCarRegister& r) {
    if (!r.HasCurrentCar()) return NEW_FBCCCALC(r);
    r.vehicles.erase(r.vehicles.begin() + (r.CurrentCar - 1));
    if (r.CMVMaxNum() > 0) {
        r.CurrentCar = 1;
    } else {
        r.CurrentCar = 0;
        r.Actual3802 = 0;
    }
    return NEW_FBCCCALC(r);
}

CompCarResults MoveBack(CompCarRegister& r) { return MoveBy(r, -1); }
CompCarResults MoveForward(CompCarRegister& r) { return MoveBy(r, 1); }

void SetRegNumber(CompCarRegister& r, std::string_view text) {
    if (r.HasCurrentCar()) r.Current().CCRegNumber = std::string(text);
}

void SetSARSTable(CompCarVehicle& v, bool ticked) {
    v.SARSTable = ticked ? 1 : 0;
    if (ticked) v.ActualExpEmployee = 0;
    else v.FuelComponent = 0;
}

VehicleStatus CloseRegister(CompCarRegister& r, bool endDateRejected) {
    // A refusal returns before any calculation is run.
    if (endDateRejected) return RefuseVehicle(VehicleRefusal::DatesNotCorrect);
    // The results are not returned; closing relies only on what the calculation stores in the
    // cars.
    NEW_FBCCCALC(r);
    return {};
}

}  // namespace gu

