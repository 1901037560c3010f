#pragma once
// What the company car window does to the register, one car at a time:
// opening, Add, Delete, Back, Forward, the registration number, closing;
// which controls each leaves usable, the caption, and the figures shown for
// the car on display. The window only binds controls to these.

#include "core/vehicle/compcar.h"
#include "core/vehicle/vehiclestatus.h"

#include <optional>
#include <string>
#include <string_view>

namespace gu {

inline constexpr std::string_view kCompCarCaption = "Full use of Company Car";

// "Full use of Company Car :  Vehicle number N of M".
std::string CompCarCaption(const CompCarRegister& r);

// Which controls are usable. `inputs` stands for every input field, check
// box and label of the car except the registration number's label and field.
struct CompCarControls {
    bool inputs = false;
    bool fb3802ThisCar = false;  // numFB3802ThisCar: with the inputs while the split is typed
    bool regNumber = false;      // the registration label and field
    bool back = false;
    bool forward = false;
    bool add = false;
    bool del = false;
    bool ok = true;
    bool calculate = false;
    bool print = false;
    bool autoSplitVisible = false;  // chkAutoCalc3802: only with more than one car
    bool focusRegNumber = false;    // the registration field takes the focus
};

enum class RegisterEvent { Open, Add, RegNumberTyped, Move, Delete };

// The controls as the event leaves them, for the register as it now stands.
CompCarControls RegisterControls(const CompCarRegister& r, RegisterEvent event);

// The car the window shows: the current one, or a blank car with the
// full-year period when the register is empty. With the fuel table in use
// the car's own fuel expense is 0.
CompCarVehicle CarOnDisplay(CompCarRegister& r);

// The result fields of the car on display after a calculation.
struct CompCarShown {
    std::int16_t CarDays = 0;    // numCCMonths
    double PrivateDistance = 0;  // numPrivateDistance
    double TrueInclusion = 0;    // numTrueInclusion and numTrueInclusion_1
    double FB3802ThisCar = 0;    // numFB3802ThisCar
    double FuelComponent = 0;    // numFuelComponent
    double Arr_FuelClaim = 0;    // numFuelClaim
    double TotAddExpense = 0;    // numTotAddExpense
    double FuelExp = 0;          // numFuelExp
    double AdjustTaxableInc = 0;     // numAdjustTaxableInc
    double TotAdjustTaxableInc = 0;  // numTotAdjustTaxableInc
};

// A car with neither price nor distance shows cleared fields (0) beside
// the total.
CompCarShown ShownFigures(const CompCarRegister& r, const CompCarResults& results);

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
