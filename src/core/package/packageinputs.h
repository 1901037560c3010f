/*
 * Binds each package window input to its PackageCase member with Into, giving it a name and a
 * label; the age reuses the shared kAgeInput. kPackageInputs lists all eleven in one fixed order,
 * and a static_assert checks when compiling that no two names are the same.
 */
#pragma once
// The inputs of the salary package windows and of gu2013 grossup/netplan.

#include "core/common/calculatorinput.h"
#include "core/package/packagecase.h"
#include "core/payroll/payrollinputs.h"

#include <array>

namespace gu {

// The age input is shared with the payroll inputs, so its name and limits come from kAgeInput.
inline constexpr auto kPackageAge = Into<&PackageCase::age>(kAgeInput);
// One field in both directions: what it means follows the window.
inline constexpr auto kPackageAmount =
    Into<&PackageCase::amount>({"amount", "Net salary required (grossup) or total package amount (netplan)"});
inline constexpr auto kPackageCarValue = Into<&PackageCase::carValue>({"car-value", "Company car value"});
inline constexpr auto kPackageCarCost =
    Into<&PackageCase::carCost>({"car-cost", "What the car costs the company in the period"});
inline constexpr auto kPackageTravelAllowance =
    Into<&PackageCase::travelAllowance>({"travel-allowance", "Travel allowance"});
inline constexpr auto kPackageEmployeeMedical =
    Into<&PackageCase::medical>({"employee-medical", "Employee's medical scheme contributions"});
inline constexpr auto kPackageEmployerMedical =
    Into<&PackageCase::employerMedical>({"employer-medical", "Employer's medical scheme contributions"});
// Unlike the others, members is declared as a count with a lower bound of 0 and an upper bound of
// kMostCount, plus the further options shown.
inline constexpr auto kPackageMembers =
    Into<&PackageCase::members>({"members", "Medical scheme members (monthly) or member-months (annual)",
                                 ValueKind::Count, 0, kMostCount, {}, {}, true, "Med. aid fund beneficiaries"});
inline constexpr auto kPackageOtherFringeBenefits =
    Into<&PackageCase::otherFringeBenefits>({"other-fringe-benefits", "Other taxable fringe benefits"});
// This binds to raEntered, which ShowPackageResults overwrites with the allowed deduction after
// each Calculate.
inline constexpr auto kPackageRA = Into<&PackageCase::raEntered>({"ra", "Retirement annuity contribution"});
// Net-to-gross only: the gross-to-net windows hide the field.
inline constexpr auto kPackageMedicalDeductions =
    Into<&PackageCase::medicalDeductions>({"medical-deductions", "Further medical deductions (they count from 65)"});

// The element count in the type has to match the list, so adding an input means raising the 11 as
// well.
inline constexpr std::array<CaseInput<PackageCase>, 11> kPackageInputs{
    {kPackageAge, kPackageAmount, kPackageCarValue, kPackageCarCost, kPackageTravelAllowance, kPackageEmployeeMedical,
     kPackageEmployerMedical, kPackageMembers, kPackageOtherFringeBenefits, kPackageRA, kPackageMedicalDeductions}};
// A duplicate input name stops the build here instead of failing when the program runs.
static_assert(NamesDiffer(kPackageInputs));

}  // namespace gu
