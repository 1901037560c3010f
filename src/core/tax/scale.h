#pragma once
// The 2012/13 income tax scale, the rebates and the period tax method.

#include "core/common/working.h"

#include <cstdint>
#include <string_view>

namespace gu {

// Annual income tax before rebates on an annual taxable amount. A negative
// amount gives a negative tax; callers floor after the rebate.
double TaxOnScale(double taxable, Working* working = nullptr, std::string_view figure = "Tax");

inline constexpr double kPrimaryRebate = 11440;
inline constexpr double kSecondaryRebate = 6390;
inline constexpr double kTertiaryRebate = 2130;

// 11440 below 65, 17830 from 65 to 74, 19960 from 75.
double RebateForAge(std::int16_t age);

struct TaxDue {
    double onScale = 0;
    double rebate = 0;
    double tax = 0;  // the scale's tax less the rebate, not below nil
};

// The annual tax on a taxable amount for an age (gu2013 tax). With a
// Working, the steps of each figure under its name: TaxableAmount, Age,
// TaxOnScale, Rebate, Tax.
TaxDue AnnualTaxDue(double taxable, std::int16_t age, Working* working = nullptr);

enum class FloorRule {
    Each,   // annual and monthly: rebate off both, each floored at 0
    Total,  // weekly and daily: rebate off the regular tax only
};

// One row of the period method: F annualises the period's regular income,
// P brings the annual tax back to the period.
struct PeriodRow {
    double F = 1;
    double P = 1;
    FloorRule rule = FloorRule::Each;
    bool truncateToRand = false;
};

// Each records how many such periods make a year with `steps`.
// Annual calculator, a period of `days` days (365 or more: the whole year).
PeriodRow AnnualRow(int days, bool truncateToRand, const Steps& steps = Steps());
// Monthly calculator, `days` days of a month of `monthDays` days.
PeriodRow MonthlyRow(int monthDays, int days, const Steps& steps = Steps());
// Weekly calculator, `thisDays` worked of a normal week of `normalDays`.
// thisDays must be above 0.
PeriodRow WeeklyRow(int normalDays, int thisDays, const Steps& steps = Steps());
// Daily calculator: 261 working days a year.
PeriodRow DailyRow(const Steps& steps = Steps());

struct PeriodTaxResult {
    double tax = 0;       // the period's tax, the bonus tax included, not below 0
    double bonusTax = 0;  // the part of it that the bonus brings
};

// With `working`, each step is recorded under `figure`.
PeriodTaxResult PeriodTax(double regularIncome, double bonus, std::int16_t age, const PeriodRow& row,
                          Working* working = nullptr, std::string_view figure = "Tax");

}  // namespace gu
