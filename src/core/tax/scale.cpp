#include "core/tax/scale.h"

#include "core/common/rounding.h"

#include <algorithm>

namespace gu {

namespace {
struct Bracket {
    double upper;  // inclusive; the last bracket has no upper bound
    double lower;
    double rate;
    double base;
};

constexpr Bracket kScale[] = {
    {160000, 0, 18, 0},
    {250000, 160000, 25, 28800},
    {346000, 250000, 30, 51300},
    {484000, 346000, 35, 80100},
    {617000, 484000, 38, 128400},
    {0, 617000, 40, 178940},
};
constexpr int kBrackets = sizeof kScale / sizeof kScale[0];
}  // namespace

double TaxOnScale(double taxable) {
    int i = 0;
    while (i < kBrackets - 1 && taxable > kScale[i].upper) ++i;
    const Bracket& b = kScale[i];
    return b.base + (taxable - b.lower) * b.rate / 100;
}

double RebateForAge(std::int16_t age) {
    if (age >= 75) return kPrimaryRebate + kSecondaryRebate + kTertiaryRebate;
    if (age >= 65) return kPrimaryRebate + kSecondaryRebate;
    return kPrimaryRebate;
}

PeriodRow AnnualRow(int days, bool truncateToRand) {
    if (days >= 365) return {1, 1, FloorRule::Each, truncateToRand};
    return {365.0 / days, days / 365.0, FloorRule::Each, truncateToRand};
}

PeriodRow MonthlyRow(int monthDays, int days) {
    return {12.0 * monthDays / days, days / (12.0 * monthDays), FloorRule::Each, false};
}

PeriodRow WeeklyRow(int normalDays, int thisDays) {
    return {52.0 * normalDays / thisDays, thisDays / (52.0 * normalDays), FloorRule::Total, false};
}

PeriodRow DailyRow() { return {261, 1.0 / 261, FloorRule::Total, false}; }

PeriodTaxResult PeriodTax(double regularIncome, double bonus, std::int16_t age, const PeriodRow& row) {
    const double annual = regularIncome * row.F;
    const double with = TaxOnScale(annual + bonus);
    const double without = TaxOnScale(annual);
    const double rebate = RebateForAge(age);

    PeriodTaxResult result;
    if (row.rule == FloorRule::Each) {
        double withNet = with - rebate;
        double withoutNet = without - rebate;
        if (row.truncateToRand) {
            withNet = CutToWholeRand(withNet);
            withoutNet = CutToWholeRand(withoutNet);
        }
        withNet = std::max(withNet, 0.0);
        withoutNet = std::max(withoutNet, 0.0);
        result.bonusTax = withNet - withoutNet;
        result.tax = withoutNet * row.P + result.bonusTax;
    } else {
        result.bonusTax = with - without;
        result.tax = (without - rebate) * row.P + result.bonusTax;
    }
    result.tax = std::max(result.tax, 0.0);
    return result;
}

}  // namespace gu
