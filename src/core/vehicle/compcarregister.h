#pragma once
// What the company car window does to the register, one car at a time:
// opening, Add, Delete, Back, Forward, the registration number, closing.
// What it then shows (controls, caption, figures) is in compcarscreen.h.

#include "core/vehicle/compcar.h"
#include "core/vehicle/vehiclestatus.h"

#include <optional>
#include <string>
#include <string_view>

namespace gu {

// The car on display has a registration number.
bool CurrentHasRegNumber(const CompCarRegister& r);

// Opening: an empty register starts afresh (no current car, typed split);
// otherwise car 1 is shown and the register worked out.
CompCarResults OpenRegister(CompCarRegister& r);

// Add: ignored (empty) while the current car has no registration number,
// or when the count is full; otherwise a blank car is appended and becomes
// the current one, the second car turning the automatic split on.
std::optional<CompCarResults> AddCar(CompCarRegister& r);

// Delete: the current car goes without asking and car 1 is shown; the last
// car leaves an empty register with no 3802 total.
CompCarResults DeleteCar(CompCarRegister& r);

// Back and Forward wrap round: Back from car 1 goes to the last car,
// Forward from the last to car 1.
CompCarResults MoveBack(CompCarRegister& r);
CompCarResults MoveForward(CompCarRegister& r);

// The registration number typed into the current car.
void SetRegNumber(CompCarRegister& r, std::string_view text);

// chkSARSTable: ticked, the employee's own fuel expense is 0; cleared, the
// fuel component is 0.
void SetSARSTable(CompCarVehicle& v, bool ticked);

// Closing (close box, OK, Initialise All): refused while the end date field
// holds a rejected entry; otherwise the register is worked out once more.
VehicleStatus CloseRegister(CompCarRegister& r, bool endDateRejected);

}  // namespace gu
