#pragma once
// The inputs of the payroll windows and of gu2013's payroll commands, and
// the age the package windows share with them.

#include "core/common/calculatorinput.h"
#include "core/payroll/weeklycalc.h"
#include "core/tax/payrollrules.h"

#include <array>

namespace gu {

// The taxpayer's age in whole years; each window has its own field.
inline constexpr CalculatorInput kAgeInput{"age", "Taxpayer's age", ValueKind::Age, 0, kMostAge, {}, {}, true, "Age"};
inline constexpr CalculatorInput kBeneficiariesInput{"beneficiaries", "Medical aid fund beneficiaries",
                                                     ValueKind::Count, 0, 9999, {}, {}, true,
                                                     "Medical aid fund beneficiaries"};

// A plain amount: every field and option takes it from 0 to the largest
// amount alike.
constexpr CalculatorInput PayAmount(std::string_view name, std::string_view help) {
    return {.name = name, .help = help};
}

// What every payroll window takes. The annual window's "commissions" field
// is its director's fees; it has no beneficiaries field of its own (a count
// for each month instead).
inline constexpr auto kAge = Into<&PayrollCase::Age>(kAgeInput);
inline constexpr auto kSalary = Into<&PayrollCase::Salary>(PayAmount("salary", "Salary/remuneration of the period"));
inline constexpr auto kEmployerMedical = Into<&PayrollCase::EmployerMedical>(
    PayAmount("employer-medical", "Employer's medical aid contribution of the period"));
inline constexpr auto kEmployeeMedical = Into<&PayrollCase::EmployeeMedical>(
    PayAmount("employee-medical", "Employee's medical aid contribution of the period"));
inline constexpr auto kCommissions =
    Into<&PayrollCase::Commissions>(PayAmount("commissions", "Commissions of the period"));
inline constexpr auto kBonus = Into<&PayrollCase::Bonus>(PayAmount("bonus", "Once-off amount paid in the period"));
inline constexpr auto kTravelAllowance = Into<&PayrollCase::TravelAllowance>(
    PayAmount("travel-allowance", "Travel allowance received for the period"));
inline constexpr auto kBeneficiaries = Into<&PayrollCase::Beneficiaries>(kBeneficiariesInput);
inline constexpr auto kPensionContrib = Into<&PayrollCase::PensionContrib>(
    PayAmount("pension-contrib", "Allowable pension contributions of the period"));
inline constexpr auto kRAContrib =
    Into<&PayrollCase::RAContrib>(PayAmount("ra-contrib", "Allowable R/A contributions of the period"));

// In the order gu2013's help lists them.
inline constexpr std::array<CaseInput<PayrollCase>, 10> kPayrollInputs{
    {kAge, kSalary, kEmployerMedical, kEmployeeMedical, kCommissions, kBonus, kTravelAllowance, kBeneficiaries,
     kPensionContrib, kRAContrib}};
static_assert(NamesDiffer(kPayrollInputs));

// The weekly window's two week lengths: a week has at most 7 days.
inline constexpr auto kNormalDays = Into<&WeeklyCase::NormalDays>(
    {"normal-days", "Days of a normal work week (default 7)", ValueKind::Count, 0, 7, {}, {}, true,
     "Normal work week"});
inline constexpr auto kThisDays = Into<&WeeklyCase::ThisDays>(
    {"this-days", "Days worked this week (default 7)", ValueKind::Count, 0, 7, {}, {}, true, "This work week"});

inline constexpr std::array<CaseInput<WeeklyCase>, 2> kWeeklyInputs{{kNormalDays, kThisDays}};
static_assert(NamesDiffer(kWeeklyInputs));

}  // namespace gu
