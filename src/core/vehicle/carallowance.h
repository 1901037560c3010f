#pragma once
// The travel allowance: the deduction an employee may set off against a car
// allowance for one vehicle and a period of the 2012/13 tax year, by the
// actual cost method (accurate records kept) or the deemed cost method (the
// vehicle cost scale).
//
// The case is a section of the global state: the window writes each input
// into it at every change and CarAllCalc fills its results, so a closed and
// reopened window shows the last case again.

#include "core/common/dates.h"
#include "core/common/working.h"
#include "core/vehicle/vehiclestatus.h"

#include <string>

namespace gu {

// The claim's ceiling when no allowance is entered.
inline constexpr double kNoAllowanceCeiling = 9999999.97;

// The year the scale's fixed cost and the deemed distances are given for;
// a shorter period takes its share by days.
inline constexpr double kCarAllowanceYearDays = 365;

struct CarAllowanceCase {
    // Inputs. Amounts in rand, distances in km.
    int RecordsKept = 0;           // 1: actual cost method; 0: deemed cost method
    std::string CarName;           // printed only, up to 25 characters
    double VehicleValue = 0;       // selects the cost scale row
    double AllowanceReceived = 0;  // 0: not entered, no limit
    double CloseKm = 0;
    double OpenKm = 0;
    double BusinessKmKept = 0;  // from a log book; 0: none
    double FuelOil = 0;
    double RepairsMaintenance = 0;
    double InsuranceLicence = 0;
    double OtherExpenses = 0;
    double WearAndTear = 0;    // at most one of these two above 0
    double LeasePayments = 0;  // (StoreWearAndTear, StoreLeasePayments)
    double PeriodDays = 0;     // set from the period dates by each calculation
    int IncludeFuel = 1;
    int IncludeMaintenance = 1;

    // Results of the last calculation.
    double TotalKm = 0;
    double BusinessKm = 0;
    double PrivateKm = 0;
    double TotalCosts = 0;      // actual method
    double PrivateUse = 0;      // actual method
    double DeductionClaim = 0;  // rand
    double FixedCost = 0;        // deemed method: rand per year
    double FixedCentsPerKm = 0;  // deemed method, and the three below
    double FuelCentsPerKm = 0;   // 0 when fuel is not included
    double MaintCentsPerKm = 0;  // 0 when maintenance is not included
    double TotalCentsPerKm = 0;  // rounded to one decimal; shown and printed only

    // Start-up and Initialise All.
    void Reset() { *this = CarAllowanceCase{}; }
};

// How the window fills a result panel after CarAllCalc.
enum class PanelFill {
    Keep,     // the panel keeps the figures it shows
    Zeros,    // every field of the panel shows 0
    Results,  // the panel shows the case's results
};

struct CarAllCalcPanels {
    PanelFill deemed = PanelFill::Keep;
    PanelFill actual = PanelFill::Keep;
};

// The one entry point: sets PeriodDays from the period (day serials), runs
// the method of the case and says which result panel shows what. With a
// Working, the steps of every result under its name (PeriodDays, TotalKm,
// ... TotalCentsPerKm), a result the method in force leaves as it stands
// told as such.
CarAllCalcPanels CarAllCalc(CarAllowanceCase& c, DaySerial start, DaySerial end, Working* working = nullptr);

// The split of the distance into business and private kilometres.
void SplitDistance(CarAllowanceCase& c, Working* working = nullptr);

void CalcActualCostClaim(CarAllowanceCase& c, Working* working = nullptr);
void CalcDeemedCostClaim(CarAllowanceCase& c, Working* working = nullptr);

// Wear and tear or lease payments, not both. A negative amount is ignored
// (not stored, status ok); an amount above 0 while the other is above 0 is
// refused with the "Single Payment" message: nothing is stored, the
// window sets its field to 0 and gives it the focus.
VehicleStatus StoreWearAndTear(CarAllowanceCase& c, double amount);
VehicleStatus StoreLeasePayments(CarAllowanceCase& c, double amount);

// The same rule over a case built in one go (the command line): refuses
// both amounts above 0, naming wear and tear.
VehicleStatus CheckSinglePayment(const CarAllowanceCase& c);

}  // namespace gu
