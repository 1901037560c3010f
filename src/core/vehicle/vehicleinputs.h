#pragma once
// The inputs of the vehicle windows and of gu2013 travel/compcar. Their
// amount and distance fields take whole rand and whole km.

#include "core/common/calculatorinput.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/compcar.h"

#include <array>

namespace gu {

constexpr CalculatorInput WholeRand(std::string_view name, std::string_view control, std::string_view help,
                                    std::string_view group = {}) {
    return {.name = name, .control = control, .help = help, .whole = true, .unit = "RAND", .group = group};
}
constexpr CalculatorInput WholeKm(std::string_view name, std::string_view control, std::string_view help) {
    return {.name = name, .control = control, .help = help, .whole = true, .unit = "KM"};
}

inline constexpr std::string_view kActualCostsGroup = "Actual costs (they count with --records-kept)";

// The car allowance window's amounts and distances.
inline constexpr std::array<CaseInput<CarAllowanceCase>, 9> kCarAllowanceInputs{{
    Into<&CarAllowanceCase::VehicleValue>(
        WholeRand("vehicle-value", "silgEdit1", "Original value of the vehicle (selects the cost scale row)")),
    Into<&CarAllowanceCase::AllowanceReceived>(
        WholeRand("allowance", "silgEdit2", "Allowance received (0: not entered, no limit)")),
    Into<&CarAllowanceCase::CloseKm>(WholeKm("close-km", "silgEdit3", "Closing km reading")),
    Into<&CarAllowanceCase::OpenKm>(WholeKm("open-km", "silgEdit4", "Opening km reading")),
    Into<&CarAllowanceCase::BusinessKmKept>(
        WholeKm("business-km", "silgEdit5", "Business km from a log book, if kept")),
    Into<&CarAllowanceCase::FuelOil>(WholeRand("fuel-oil", "silgEdit6", "Fuel/oil", kActualCostsGroup)),
    Into<&CarAllowanceCase::RepairsMaintenance>(
        WholeRand("repairs", "silgEdit7", "Repairs/maintenance", kActualCostsGroup)),
    Into<&CarAllowanceCase::InsuranceLicence>(
        WholeRand("insurance", "silgEdit8", "Insurance/licence", kActualCostsGroup)),
    Into<&CarAllowanceCase::OtherExpenses>(
        WholeRand("other-expenses", "silgEdit9", "Other expenses", kActualCostsGroup)),
}};

// Its two payments of which only one may be above 0: each is stored
// through StoreWearAndTear / StoreLeasePayments, which refuse the second.
inline constexpr std::array<CaseInput<CarAllowanceCase>, 2> kCarPaymentInputs{{
    Into<&CarAllowanceCase::WearAndTear>(
        WholeRand("wear-and-tear", "silgEdit10", "Wear and tear (not with --lease)", kActualCostsGroup)),
    Into<&CarAllowanceCase::LeasePayments>(
        WholeRand("lease", "silgEdit11", "Lease payments (not with --wear-and-tear)", kActualCostsGroup)),
}};

// A company car's amounts and distances: the register window's fields and
// the columns of gu2013 compcar's file of cars.
inline constexpr std::array<CaseInput<CompCarVehicle>, 11> kCompCarInputs{{
    Into<&CompCarVehicle::CCPrice>(WholeRand("CCPrice", "numCCPrice", "Price of the vehicle (incl VAT)")),
    Into<&CompCarVehicle::EndMileage>(
        WholeKm("EndMileage", "numEndMileage", "End mileage (with it, the total distance is end less start)")),
    Into<&CompCarVehicle::StartMileage>(WholeKm("StartMileage", "numStartMileage", "Start mileage")),
    Into<&CompCarVehicle::TotalDistance>(WholeKm("TotalDistance", "numTotalDistance", "Total distance")),
    Into<&CompCarVehicle::BusDistance>(WholeKm("BusDistance", "numBusDistance", "Business distance")),
    Into<&CompCarVehicle::ActualExpEmployee>(
        WholeRand("ActualExpEmployee", "numActualExpEmployee", "Actual fuel expenses paid by the employee")),
    Into<&CompCarVehicle::FuelReimbEmployer>(
        WholeRand("FuelReimbEmployer", "numFuelReimbEmployer", "Fuel expenses reimbursement by employer")),
    Into<&CompCarVehicle::EmpPaidInsurance>(
        WholeRand("EmpPaidInsurance", "numEmpPaidInsurance", "Employee paid ALL insurance costs")),
    Into<&CompCarVehicle::EmpPaidLicence>(
        WholeRand("EmpPaidLicence", "numEmpPaidLicence", "Employee paid ALL licensing fees")),
    Into<&CompCarVehicle::EmpPaidMaintenance>(
        WholeRand("EmpPaidMaintenance", "numEmpPaidMaintenance", "Employee paid ALL maintenance costs")),
    Into<&CompCarVehicle::FB3802ThisCar>(WholeRand("FB3802ThisCar", "numFB3802ThisCar",
                                                   "Code 3802 fringe benefit for this car (used with --no-auto-split)")),
}};

// The register's total of code 3802 fringe benefits, for all cars together.
inline constexpr CalculatorInput kActual3802Input =
    WholeRand("actual-3802", "numActual3802", "Total code 3802 fringe benefits on the IRP5s, for all cars together");

}  // namespace gu
