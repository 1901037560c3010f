#pragma once
// What the company car window shows for the register as it stands: its
// caption, which controls each event leaves usable, the car on display and
// its figures. Rules of the screen, kept apart from the calculation; the
// window only binds its controls to these.

#include "core/vehicle/compcarregister.h"

#include <cstdint>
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

}  // namespace gu
