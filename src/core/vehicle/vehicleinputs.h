/*
 * Declares at compile time how each typed amount or distance of the car allowance and company car
 * calculations is read. Each CalculatorInput carries a name, help text, a whole-number flag, a
 * unit and an optional group, and Into ties it to one member of the case it fills. The inputs are
 * gathered into fixed-size arrays, each passed through NamesDiffer in a static_assert. The company
 * car names are spelt exactly as the CompCarVehicle members.
 */
#pragma once
// The inputs of the vehicle windows and of gu2013 travel/compcar. Their
// amount and distance fields take whole rand and whole km.

#include "core/common/calculatorinput.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/compcar.h"

#include <array>

namespace gu {

// C++20 designated initialisers must follow CalculatorInput's member order, and members not named
// take their defaults.
constexpr CalculatorInput WholeRand(std::string_view name, std::string_view help, std::string_view group = {}) {
    return {.name = name, .help = help, .whole = true, .unit = "RAND", .group = group};
}
constexpr CalculatorInput WholeKm(std::string_view name, std::string_view help) {
    return {.name = name, .help = help, .whole = true, .unit = "KM"};
}

// Used as the group of the four actual cost inputs and of both payment inputs.
inline constexpr std::string_view kActualCostsGroup = "Actual costs (they count with --records-kept)";

// The car allowance window's amounts and distances.
inline constexpr auto kVehicleValue = Into<&CarAllowanceCase::VehicleValue>(
    WholeRand("vehicle-value", "Original value of the vehicle (selects the cost scale row)"));
inline constexpr auto kAllowanceReceived = Into<&CarAllowanceCase::AllowanceReceived>(
    WholeRand("allowance", "Allowance received (0: not entered, no limit)"));
inline constexpr auto kCloseKm = Into<&CarAllowanceCase::CloseKm>(WholeKm("close-km", "Closing km reading"));
inline constexpr auto kOpenKm = Into<&CarAllowanceCase::OpenKm>(WholeKm("open-km", "Opening km reading"));
inline constexpr auto kBusinessKm =
    Into<&CarAllowanceCase::BusinessKmKept>(WholeKm("business-km", "Business km from a log book, if kept"));
inline constexpr auto kFuelOil =
    Into<&CarAllowanceCase::FuelOil>(WholeRand("fuel-oil", "Fuel/oil", kActualCostsGroup));
inline constexpr auto kRepairs =
    Into<&CarAllowanceCase::RepairsMaintenance>(WholeRand("repairs", "Repairs/maintenance", kActualCostsGroup));
inline constexpr auto kInsurance =
    Into<&CarAllowanceCase::InsuranceLicence>(WholeRand("insurance", "Insurance/licence", kActualCostsGroup));
inline constexpr auto kOtherExpenses =
    Into<&CarAllowanceCase::OtherExpenses>(WholeRand("other-expenses", "Other expenses", kActualCostsGroup));

// The 9 in the type must cover every input listed; listing more than that does not compile.
inline constexpr std::array<CaseInput<CarAllowanceCase>, 9> kCarAllowanceInputs{
    {kVehicleValue, kAllowanceReceived, kCloseKm, kOpenKm, kBusinessKm, kFuelOil, kRepairs, kInsurance,
     kOtherExpenses}};
// A false NamesDiffer result stops the build.
static_assert(NamesDiffer(kCarAllowanceInputs));

// Its two payments of which only one may be above 0: each is stored
// through StoreWearAndTear / StoreLeasePayments, which refuse the second.
inline constexpr auto kWearAndTear = Into<&CarAllowanceCase::WearAndTear>(
    WholeRand("wear-and-tear", "Wear and tear (not with --lease)", kActualCostsGroup));
inline constexpr auto kLeasePayments = Into<&CarAllowanceCase::LeasePayments>(
    WholeRand("lease", "Lease payments (not with --wear-and-tear)", kActualCostsGroup));

// Checked on its own: these names are compared only with each other, not with kCarAllowanceInputs.
inline constexpr std::array<CaseInput<CarAllowanceCase>, 2> kCarPaymentInputs{{kWearAndTear, kLeasePayments}};
static_assert(NamesDiffer(kCarPaymentInputs));

// A company car's amounts and distances: the register window's fields and
// the columns of gu2013 compcar's file of cars.
inline constexpr auto kCCPrice =
    Into<&CompCarVehicle::CCPrice>(WholeRand("CCPrice", "Price of the vehicle (incl VAT)"));
// When EndMileage is above 0, TotalDistance is replaced by end less start; for example 65000 -
// 40000 gives 25000 km.
inline constexpr auto kEndMileage = Into<&CompCarVehicle::EndMileage>(
    WholeKm("EndMileage", "End mileage (with it, the total distance is end less start)"));
inline constexpr auto kStartMileage = Into<&CompCarVehicle::StartMileage>(WholeKm("StartMileage", "Start mileage"));
inline constexpr auto kTotalDistance =
    Into<&CompCarVehicle::TotalDistance>(WholeKm("TotalDistance", "Total distance"));
// A business distance larger than the total is cut back to it, so 30000 against a total of 25000
// counts as 25000.
inline constexpr auto kBusDistance = Into<&CompCarVehicle::BusDistance>(WholeKm("BusDistance", "Business distance"));
// SetSARSTable sets this to 0 when the fuel table is ticked.
inline constexpr auto kActualExpEmployee = Into<&CompCarVehicle::ActualExpEmployee>(
    WholeRand("ActualExpEmployee", "Actual fuel expenses paid by the employee"));
inline constexpr auto kFuelReimbEmployer = Into<&CompCarVehicle::FuelReimbEmployer>(
    WholeRand("FuelReimbEmployer", "Fuel expenses reimbursement by employer"));
inline constexpr auto kEmpPaidInsurance = Into<&CompCarVehicle::EmpPaidInsurance>(
    WholeRand("EmpPaidInsurance", "Employee paid ALL insurance costs"));
inline constexpr auto kEmpPaidLicence =
    Into<&CompCarVehicle::EmpPaidLicence>(WholeRand("EmpPaidLicence", "Employee paid ALL licensing fees"));
inline constexpr auto kEmpPaidMaintenance = Into<&CompCarVehicle::EmpPaidMaintenance>(
    WholeRand("EmpPaidMaintenance", "Employee paid ALL maintenance costs"));
// Used only while the automatic split is off; with it on, each car's share is worked out from its
// days.
inline constexpr auto kFB3802ThisCar = Into<&CompCarVehicle::FB3802ThisCar>(
    WholeRand("FB3802ThisCar", "Code 3802 fringe benefit for this car (used with --no-auto-split)"));

// The car's flags, dates and text fields are not among these eleven.
inline constexpr std::array<CaseInput<CompCarVehicle>, 11> kCompCarInputs{
    {kCCPrice, kEndMileage, kStartMileage, kTotalDistance, kBusDistance, kActualExpEmployee, kFuelReimbEmployer,
     kEmpPaidInsurance, kEmpPaidLicence, kEmpPaidMaintenance, kFB3802ThisCar}};
static_assert(NamesDiffer(kCompCarInputs));

// The register's total of code 3802 fringe benefits, for all cars together.
inline constexpr CalculatorInput kActual3802Input =
    WholeRand("actual-3802", "Total code 3802 fringe benefits on the IRP5s, for all cars together");

}  // namespace gu
