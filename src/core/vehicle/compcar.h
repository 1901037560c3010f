#pragma once
// The company car fringe benefit of the 2012/13 tax year: for every car the
// employee had the full use of, the benefit that is really taxable and the
// adjustment to taxable income against the code 3802 amount the payroll
// already taxed.
//
// The register is a section of the global state, edited one car at a time
// by the company car window (see compcarregister.h).

#include "core/common/dates.h"
#include "core/common/working.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gu {

// One car. Amounts in rand and distances in km, typed as whole numbers.
struct CompCarVehicle {
    std::string CCRegNumber;    // up to 10 characters; a car without one is incomplete
    std::string CCMake;         // up to 25 characters
    std::string CCModel;        // up to 25 characters
    std::string YearOfManfact;  // up to 25 characters, as typed
    double CCPrice = 0;         // including VAT
    int MaintIncluded = 0;      // 1: a maintenance plan is included in the price
    DaySerial CCStartDate = kTaxYearStart;
    DaySerial CCEndDate = kTaxYearEnd;
    double EndMileage = 0;
    double StartMileage = 0;
    double TotalDistance = 0;  // replaced by EndMileage - StartMileage when EndMileage > 0
    double BusDistance = 0;    // cut back to TotalDistance when larger
    int BussMilage = 0;        // 1: a log book of business mileage was kept
    double ActualExpEmployee = 0;  // fuel paid by the employee
    int SARSTable = 0;             // 1: fuel from CompCarFuelTable instead of ActualExpEmployee
    double FuelReimbEmployer = 0;
    double EmpPaidInsurance = 0;
    double EmpPaidLicence = 0;
    double EmpPaidMaintenance = 0;
    double FB3802ThisCar = 0;  // this car's part of Actual3802

    // Results kept with the car.
    double FuelComponent = 0;
    double AdjustTaxableInc = 0;
};

struct CompCarRegister {
    std::vector<CompCarVehicle> vehicles;  // cars 1 to CMVMaxNum, in the order added
    std::int16_t CurrentCar = 0;           // 1 to CMVMaxNum; 0 when empty
    double Actual3802 = 0;                 // the IRP5s' code 3802 total for all cars
    int AutoCalc3802 = 0;                  // 1: each car's share worked out from its days

    std::int16_t CMVMaxNum() const { return static_cast<std::int16_t>(vehicles.size()); }
    // Whether CurrentCar names a car of the register: not while it is empty,
    // nor after a reset emptied it under an open window.
    bool HasCurrentCar() const { return CurrentCar >= 1 && CurrentCar <= CMVMaxNum(); }
    // The car on display; only while HasCurrentCar().
    CompCarVehicle& Current() { return vehicles[CurrentCar - 1]; }
    const CompCarVehicle& Current() const { return vehicles[CurrentCar - 1]; }

    // Start-up and Initialise All empty the register.
    void Reset() { *this = CompCarRegister{}; }
};

// What one calculation works out for a car besides what it keeps in the
// register; every calculation starts them at 0.
struct CompCarFigures {
    bool empty = false;  // neither price nor distance: zero results
    std::int16_t CarDays = 0;
    double PrivateDistance = 0;
    double TrueInclusion = 0;
    double Arr_FuelClaim = 0;
    double TotAddExpense = 0;
    double FuelExp = 0;
    // The share of Actual3802 the adjustment was worked out with; the
    // print's pass then gives a car with a typed share the total.
    double FB3802ThisCar = 0;
};

struct CompCarResults {
    std::vector<CompCarFigures> cars;  // car N at index N - 1
    double TotAdjustTaxableInc = 0;
    bool emptyCarMet = false;  // a car with neither price nor distance was given zero results
};

// The name the working gives a figure of car `car` (1 to CMVMaxNum), the
// car's number as the register counts it: "Car 2 TrueInclusion". The
// register's own figures keep their names (TotAdjustTaxableInc; TotCarDays,
// the days of use of all cars, when the split is automatic).
std::string CarFigure(std::size_t car, std::string_view figure);

// Works out every car, then, with the automatic split off, makes the
// displayed car's share the total Actual3802. Run by Calculate, around
// every move between cars, after an add and a delete, on opening with cars
// and on closing. With a Working, the steps of every car's figures
// (CarFigure) and of the total adjustment.
CompCarResults NEW_FBCCCALC(CompCarRegister& r, Working* working = nullptr);

// The same calculation for the report. With the automatic split off, each
// car's share becomes the total Actual3802 once its adjustment is worked
// out. The window keeps its figures, but clears them when emptyCarMet.
CompCarResults PrintCalc(CompCarRegister& r, Working* working = nullptr);

// The window's Calculate: with exactly one car its share is the total,
// then NEW_FBCCCALC.
CompCarResults CompCarCalculate(CompCarRegister& r, Working* working = nullptr);

}  // namespace gu
