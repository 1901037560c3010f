#pragma once
// The inputs of the payroll windows and of gu2013's payroll commands, and
// the age the package windows share with them.

#include "core/common/calculatorinput.h"
#include "core/payroll/weeklycalc.h"
#include "core/tax/payrollrules.h"

#include <array>

namespace gu {

// The taxpayer's age in whole years; each window has its own field.
inline constexpr CalculatorInput kAgeInput{"age", "", "Taxpayer's age", ValueKind::Age, 0, kMostAge, {}, {}, true,
                                           "Age"};
inline constexpr CalculatorInput kBeneficiariesInput{"beneficiaries", "numMedAidBens",
                                                     "Medical aid fund beneficiaries", ValueKind::Count, 0, 9999,
                                                     {}, {}, true, "Medical aid fund beneficiaries"};

// A plain amount: every field and option takes it from 0 to the largest
// amount alike.
constexpr CalculatorInput PayAmount(std::string_view name, std::string_view help) {
    return {.name = name, .help = help};
}

// What every payroll window takes, in the order gu2013's help lists it. The
// annual window's "commissions" field is its director's fees; it has no
// beneficiaries field of its own (a count for each month instead).
inline constexpr std::array<CaseInput<PayrollCase>, 10> kPayrollInputs{{
    Into<&PayrollCase::Age>(kAgeInput),
    Into<&PayrollCase::Salary>(PayAmount("salary", "Salary/remuneration of the period")),
    Into<&PayrollCase::EmployerMedical>(
        PayAmount("employer-medical", "Employer's medical aid contribution of the period")),
    Into<&PayrollCase::EmployeeMedical>(
        PayAmount("employee-medical", "Employee's medical aid contribution of the period")),
    Into<&PayrollCase::Commissions>(PayAmount("commissions", "Commissions of the period")),
    Into<&PayrollCase::Bonus>(PayAmount("bonus", "Once-off amount paid in the period")),
    Into<&PayrollCase::TravelAllowance>(
        PayAmount("travel-allowance", "Travel allowance received for the period")),
    Into<&PayrollCase::Beneficiaries>(kBeneficiariesInput),
    Into<&PayrollCase::PensionContrib>(
        PayAmount("pension-contrib", "Allowable pension contributions of the period")),
    Into<&PayrollCase::RAContrib>(PayAmount("ra-contrib", "Allowable R/A contributions of the period")),
}};

// The weekly window's two week lengths: a week has at most 7 days.
inline constexpr std::array<CaseInput<WeeklyCase>, 2> kWeeklyInputs{{
    Into<&WeeklyCase::NormalDays>({"normal-days", "silgEdit21", "Days of a normal work week (default 7)",
                                   ValueKind::Count, 0, 7, {}, {}, true, "Normal work week"}),
    Into<&WeeklyCase::ThisDays>({"this-days", "silgEdit22", "Days worked this week (default 7)", ValueKind::Count, 0,
                                 7, {}, {}, true, "This work week"}),
}};

}  // namespace gu
