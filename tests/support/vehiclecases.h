#pragma once
// Travel allowance and company car cases with the figures they must give,
// shared by the window tests (which type them into frmCarAll1 and
// frm2012CompCar) and the gu2013 tests (which pass them to travel and
// compcar): one list, so the windows and the command line are held to the
// same figures.

#include <string>
#include <vector>

namespace gu::test {

// The figures of a travel allowance case, by their result names.
struct TravelFigures {
    double PeriodDays, TotalKm, BusinessKm, PrivateKm, TotalCosts, PrivateUse, DeductionClaim, FixedCost,
        FixedCentsPerKm, FuelCentsPerKm, MaintCentsPerKm, TotalCentsPerKm;
};

struct TravelCase {
    const char* name;
    bool recordsKept = false;  // the actual cost method
    // Inputs as typed in whole rand and km; 0 is left empty.
    double value = 0, allowance = 0, closeKm = 0, openKm = 0, businessKm = 0;
    double fuelOil = 0, repairs = 0, insurance = 0, other = 0, wearAndTear = 0, lease = 0;
    bool includeFuel = true, includeMaintenance = true;
    std::string end;  // dd/mm/yyyy; empty: 28/02/2013 (the period starts on 01/03/2012)
    TravelFigures figures{};
};

// The figures are rounded to the cent, as the fields and gu2013 show them.
inline const std::vector<TravelCase>& TravelCases() {
    static const std::vector<TravelCase> cases = {
        // Fixed 38726 / 20000 km = 193.63 c; + 77.6 + 29.0 = 300.23 c, shown 300.2; 15000 x 300.23 / 100.
        {.name = "deemed, full year",
         .value = 100000, .closeKm = 20000, .businessKm = 15000,
         .figures = {365, 20000, 15000, 5000, 0, 0, 45034.5, 38726, 193.63, 77.6, 29, 300.2}},
        // 100 days: 38726 / 20000 x 100 / 365 = 0.530493 rand; the claim 23947.40 is cut to the allowance.
        {.name = "deemed, part year, allowance limits the claim",
         .value = 100000, .allowance = 20000, .closeKm = 20000, .businessKm = 15000, .end = "08/06/2012",
         .figures = {100, 20000, 15000, 5000, 0, 0, 20000, 38726, 53.05, 77.6, 29, 159.6}},
        // Row 5; no fuel, no maintenance: 79185 / 40000 = 197.9625 c, shown 198.0.
        {.name = "deemed without fuel and maintenance",
         .value = 250000, .closeKm = 45000, .openKm = 5000, .businessKm = 30000,
         .includeFuel = false, .includeMaintenance = false,
         .figures = {365, 40000, 30000, 10000, 0, 0, 59388.75, 79185, 197.96, 0, 0, 198}},
        {.name = "actual, odometer only: 14000 km business of 40000",
         .recordsKept = true, .closeKm = 52000, .openKm = 12000, .fuelOil = 20000,
         .figures = {365, 40000, 14000, 26000, 20000, 13000, 7000, 0, 0, 0, 0, 0}},
        // 10000 km lies above 100 x 32000 / 365: business 100 x 14000 / 365 truncated to cents.
        {.name = "actual, part year of 100 days",
         .recordsKept = true, .closeKm = 10000, .fuelOil = 10000, .end = "08/06/2012",
         .figures = {100, 10000, 3835.61, 6164.39, 10000, 6164.39, 3835.61, 0, 0, 0, 0, 0}},
        // 200000 x (0.3 - 0.0264 - 0.0216) = 50400 private.
        {.name = "actual, no distances: private use on the value",
         .recordsKept = true, .value = 200000, .fuelOil = 50000, .repairs = 10000, .insurance = 15000, .other = 5000,
         .figures = {365, 0, 0, 0, 80000, 50400, 29600, 0, 0, 0, 0, 0}},
        // 25000 x 7000 / 20000 = 8750 cut to the allowance; private use stays 25000 - 8750.
        {.name = "actual, wear and tear, allowance limits the claim",
         .recordsKept = true, .allowance = 5000, .closeKm = 20000, .businessKm = 7000, .fuelOil = 20000,
         .wearAndTear = 5000,
         .figures = {365, 20000, 7000, 13000, 25000, 16250, 5000, 0, 0, 0, 0, 0}},
        // Private use 30000 - 2160 (maintenance only) is above the costs: no claim.
        {.name = "actual, lease, fuel excluded: private use above the costs",
         .recordsKept = true, .value = 100000, .other = 1000, .lease = 24000, .includeFuel = false,
         .figures = {365, 0, 0, 0, 25000, 0, 0, 0, 0, 0, 0, 0}},
    };
    return cases;
}

// One car of a register and the figures the print gives it.
struct CompCarPrinted {
    double CarDays, PrivateDistance, TrueInclusion, FuelComponent, Arr_FuelClaim, TotAddExpense, FuelExp,
        FB3802ThisCar, AdjustTaxableInc;
};

struct CompCarCaseCar {
    std::string reg;
    double price = 0;
    bool maintenancePlan = false;
    std::string start, end;  // dd/mm/yyyy; empty: the whole tax year
    double endMileage = 0, startMileage = 0, totalDistance = 0, busDistance = 0;
    bool logBook = false;
    double actualExp = 0;
    bool fuelTable = false;
    double fuelReimb = 0, insurance = 0, licence = 0, maintenance = 0;
    CompCarPrinted figures{};
};

struct CompCarCase {
    const char* name;
    double actual3802;
    std::vector<CompCarCaseCar> cars;  // typed in this order; several share the 3802 total by days
    double TotAdjustTaxableInc;
};

inline const std::vector<CompCarCase>& CompCarCases() {
    static const std::vector<CompCarCase> cases = {
        // 3.5 x 12 / 36500 x 300000 x 365 = 126000; one car takes the whole 3802 total.
        {"one car, full year", 120000,
         {{.reg = "CA 1", .price = 300000, .figures = {365, 0, 126000, 0, 0, 0, 0, 120000, 6000}}}, 6000},
        {"maintenance plan", 120000,
         {{.reg = "CA 2", .price = 300000, .maintenancePlan = true,
           .figures = {365, 0, 117000, 0, 0, 0, 0, 120000, -3000}}},
         -3000},
        {"log book", 120000,
         {{.reg = "CA 3", .price = 300000, .totalDistance = 40000, .busDistance = 10000, .logBook = true,
           .figures = {365, 30000, 94500, 0, 0, 0, 0, 120000, -25500}}},
         -25500},
        // 200 and 165 days share 36500 as 20000 and 16500.
        {"two cars split by days of use", 36500,
         {{.reg = "A", .price = 100000, .end = "16/09/2012", .figures = {200, 0, 23014, 0, 0, 0, 0, 20000, 3014}},
          {.reg = "B", .price = 100000, .start = "17/09/2012", .figures = {165, 0, 18986, 0, 0, 0, 0, 16500, 2486}}},
         5500},
        // The fuel table by each car's price: 0.680 and 1.131 a km; reductions by the private share.
        // With the table the employee's own fuel expense does not count.
        {"fuel table and expenses", 50000,
         {{.reg = "F1", .price = 100000, .endMileage = 32000, .startMileage = 12000, .busDistance = 5000,
           .logBook = true, .actualExp = 30000, .fuelTable = true, .insurance = 4000,
           .figures = {365, 15000, 31500, 13600, 10200, 3000, 13200, 25000, -6700}},
          {.reg = "F2", .price = 500000, .totalDistance = 10000, .busDistance = 2000, .fuelTable = true,
           .fuelReimb = 2000, .licence = 1000, .maintenance = 3000,
           .figures = {365, 8000, 210000, 11310, 7448, 3200, 10648, 25000, 174352}}},
         167652},
        // 2520 - 7000 - 10000 = -14480, raised to -Actual3802.
        {"adjustment floored at the 3802 total", 10000,
         {{.reg = "E1", .price = 60000, .totalDistance = 10000, .busDistance = 9000, .logBook = true,
           .actualExp = 20000, .insurance = 50000,
           .figures = {365, 1000, 2520, 0, 2000, 5000, 7000, 10000, -10000}}},
         -10000},
    };
    return cases;
}

}  // namespace gu::test
