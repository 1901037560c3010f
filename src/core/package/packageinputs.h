#pragma once
// The inputs of the salary package windows and of gu2013 grossup/netplan.

#include "core/common/calculatorinput.h"
#include "core/package/packagecase.h"
#include "core/payroll/payrollinputs.h"

#include <array>

namespace gu {

inline constexpr std::array<CaseInput<PackageCase>, 11> kPackageInputs{{
    Into<&PackageCase::age>(AtControl(kAgeInput, "numAge")),
    // One field in both directions: what it means follows the window.
    Into<&PackageCase::N>(
        {"amount", "numNetMonSalReq", "Net salary required (grossup) or total package amount (netplan)"}),
    Into<&PackageCase::V>({"car-value", "numCompCar", "Company car value"}),
    Into<&PackageCase::K>({"car-cost", "numCCCompCar", "What the car costs the company in the period"}),
    Into<&PackageCase::T>({"travel-allowance", "numTravAll", "Travel allowance"}),
    Into<&PackageCase::ME>({"employee-medical", "numMedAidCont", "Employee's medical scheme contributions"}),
    Into<&PackageCase::MR>({"employer-medical", "numCCMedAidCont", "Employer's medical scheme contributions"}),
    Into<&PackageCase::M>({"members", "numPMems", "Medical scheme members (monthly) or member-months (annual)",
                           ValueKind::Count, 0, kMostCount, {}, {}, true, "Med. aid fund beneficiaries"}),
    Into<&PackageCase::O>({"other-fringe-benefits", "numOTaxFB", "Other taxable fringe benefits"}),
    Into<&PackageCase::R0>({"ra", "numRADeduct", "Retirement annuity contribution"}),
    // Net-to-gross only: the gross-to-net windows hide the field.
    Into<&PackageCase::D>(
        {"medical-deductions", "numMedDeduct", "Further medical deductions (they count from 65)"}),
}};

}  // namespace gu
