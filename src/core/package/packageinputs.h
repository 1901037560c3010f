#pragma once
// The inputs of the salary package windows and of gu2013 grossup/netplan.

#include "core/common/calculatorinput.h"
#include "core/package/packagecase.h"
#include "core/payroll/payrollinputs.h"

#include <array>

namespace gu {

inline constexpr auto kPackageAge = Into<&PackageCase::age>(kAgeInput);
// One field in both directions: what it means follows the window.
inline constexpr auto kPackageAmount =
    Into<&PackageCase::N>({"amount", "Net salary required (grossup) or total package amount (netplan)"});
inline constexpr auto kPackageCarValue = Into<&PackageCase::V>({"car-value", "Company car value"});
inline constexpr auto kPackageCarCost =
    Into<&PackageCase::K>({"car-cost", "What the car costs the company in the period"});
inline constexpr auto kPackageTravelAllowance = Into<&PackageCase::T>({"travel-allowance", "Travel allowance"});
inline constexpr auto kPackageEmployeeMedical =
    Into<&PackageCase::ME>({"employee-medical", "Employee's medical scheme contributions"});
inline constexpr auto kPackageEmployerMedical =
    Into<&PackageCase::MR>({"employer-medical", "Employer's medical scheme contributions"});
inline constexpr auto kPackageMembers =
    Into<&PackageCase::M>({"members", "Medical scheme members (monthly) or member-months (annual)", ValueKind::Count,
                           0, kMostCount, {}, {}, true, "Med. aid fund beneficiaries"});
inline constexpr auto kPackageOtherFringeBenefits =
    Into<&PackageCase::O>({"other-fringe-benefits", "Other taxable fringe benefits"});
inline constexpr auto kPackageRA = Into<&PackageCase::R0>({"ra", "Retirement annuity contribution"});
// Net-to-gross only: the gross-to-net windows hide the field.
inline constexpr auto kPackageMedicalDeductions =
    Into<&PackageCase::D>({"medical-deductions", "Further medical deductions (they count from 65)"});

inline constexpr std::array<CaseInput<PackageCase>, 11> kPackageInputs{
    {kPackageAge, kPackageAmount, kPackageCarValue, kPackageCarCost, kPackageTravelAllowance, kPackageEmployeeMedical,
     kPackageEmployerMedical, kPackageMembers, kPackageOtherFringeBenefits, kPackageRA, kPackageMedicalDeductions}};
static_assert(NamesDiffer(kPackageInputs));

}  // namespace gu
