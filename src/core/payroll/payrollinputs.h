#pragma once
// The inputs the payroll windows (and the package windows' age) share with
// gu2013 beyond plain amounts, which every field and option takes from 0 to
// the largest amount alike.

#include "core/common/calculatorinput.h"

namespace gu {

// The taxpayer's age in whole years; each window has its own field.
inline constexpr CalculatorInput kAgeInput{"age", "", "Taxpayer's age", ValueKind::Age, 0, kMostAge, {}, {}, true,
                                           "Age"};
inline constexpr CalculatorInput kBeneficiariesInput{"beneficiaries", "numMedAidBens",
                                                     "Medical aid fund beneficiaries", ValueKind::Count, 0, 9999,
                                                     {}, {}, true, "Medical aid fund beneficiaries"};
// The weekly window's two week lengths: a week has at most 7 days.
inline constexpr CalculatorInput kNormalDaysInput{"normal-days", "silgEdit21", "Days of a normal work week (default 7)",
                                                  ValueKind::Count, 0, 7, {}, {}, true, "Normal work week"};
inline constexpr CalculatorInput kThisDaysInput{"this-days", "silgEdit22", "Days worked this week (default 7)",
                                                ValueKind::Count, 0, 7, {}, {}, true, "This work week"};

}  // namespace gu
