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

double TaxOnScale(double taxable, Working* w, std::string_view figure) {
    int i = 0;
    while (i < kBrackets - 1 && taxable > kScale[i].upper) ++i;
    const Bracket& b = kScale[i];
    const double over = taxable - b.lower;
    const double part = over * b.rate / 100;
    const double tax = b.base + part;
    if (w) {
        w->step(figure, Rand(taxable) + " lies in the scale's bracket from " + Rand(b.lower) + ": " + Rand(over) +
                            " above it",
                StepKind::Difference, {{"taxable amount", taxable}, {"bracket's lower limit", b.lower}}, over);
        w->step(figure, Percent(b.rate) + " of " + Rand(over) + " is " + Rand(part), StepKind::Product,
                {{"above the limit", over}, {"rate", b.rate / 100}}, part);
        w->step(figure, "Tax on the scale: " + Rand(b.base) + " for the brackets below, plus " + Rand(part) + ": " +
                            Rand(tax),
                StepKind::Sum, {{"tax below the bracket", b.base}, {"tax in the bracket", part}}, tax);
    }
    return tax;
}

double RebateForAge(std::int16_t age) {
    if (age >= 75) return kPrimaryRebate + kSecondaryRebate + kTertiaryRebate;
    if (age >= 65) return kPrimaryRebate + kSecondaryRebate;
    return kPrimaryRebate;
}

TaxDue AnnualTaxDue(double taxable, std::int16_t age, Working* w) {
    TaxDue due;
    if (w) {
        w->step("TaxableAmount", "The annual taxable amount as given: " + Rand(taxable), StepKind::Given,
                {{"taxable amount", taxable}}, taxable);
        w->step("Age", "The age as given: " + std::to_string(age), StepKind::Given,
                {{"age", static_cast<double>(age)}}, age);
    }
    due.onScale = TaxOnScale(taxable, w, "TaxOnScale");
    due.rebate = RebateForAge(age);
    if (w)
        w->step("Rebate", "The rebate at the age of " + std::to_string(age) + ": " + Rand(due.rebate), StepKind::Rule,
                {{"age", static_cast<double>(age)}}, due.rebate);
    const double less = due.onScale - due.rebate;
    due.tax = std::max(less, 0.0);
    if (w) {
        w->step("Tax", "The tax on the scale less the rebate: " + Rand(less), StepKind::Difference,
                {{"tax on the scale", due.onScale}, {"rebate", due.rebate}}, less);
        w->step("Tax", "Not below nil: " + Rand(due.tax), StepKind::Larger, {{"tax", less}, {"nil", 0}}, due.tax);
    }
    return due;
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

PeriodTaxResult PeriodTax(double regularIncome, double bonus, std::int16_t age, const PeriodRow& row, Working* w,
                          std::string_view figure) {
    const double annual = regularIncome * row.F;
    if (w)
        w->step(figure, "The period's regular income " + Rand(regularIncome) + " for a year: " + Rand(annual),
                StepKind::Product, {{"regular income", regularIncome}, {"periods in a year", row.F}}, annual);
    // With no bonus both taxes are the same: its working is told once.
    const double with = TaxOnScale(annual + bonus, bonus != 0 ? w : nullptr, figure);
    const double without = TaxOnScale(annual, w, figure);
    const double rebate = RebateForAge(age);
    if (w)
        w->step(figure, "The rebate at the age of " + std::to_string(age) + ": " + Rand(rebate), StepKind::Rule,
                {{"age", static_cast<double>(age)}}, rebate);

    PeriodTaxResult result;
    if (row.rule == FloorRule::Each) {
        double withNet = with - rebate;
        double withoutNet = without - rebate;
        if (w)
            w->step(figure, "The year's tax less the rebate: " + Rand(withoutNet), StepKind::Difference,
                    {{"tax", without}, {"rebate", rebate}}, withoutNet);
        if (row.truncateToRand) {
            withNet = CutToWholeRand(withNet);
            withoutNet = CutToWholeRand(withoutNet);
            if (w) w->step(figure, "Cut to whole rand: " + Rand(withoutNet), StepKind::Rule, {}, withoutNet);
        }
        withNet = std::max(withNet, 0.0);
        withoutNet = std::max(withoutNet, 0.0);
        if (w)
            w->step(figure, "Not below nil: " + Rand(withoutNet), StepKind::Larger,
                    {{"tax", row.truncateToRand ? CutToWholeRand(without - rebate) : without - rebate}, {"nil", 0}},
                    withoutNet);
        result.bonusTax = withNet - withoutNet;
        if (w && bonus != 0)
            w->step(figure, "The bonus adds the tax on the year with it, less the rebate, over the tax without it: " +
                                Rand(result.bonusTax),
                    StepKind::Difference, {{"tax with the bonus", withNet}, {"tax without it", withoutNet}},
                    result.bonusTax);
        const double regular = withoutNet * row.P;
        result.tax = regular + result.bonusTax;
        if (w) {
            w->step(figure, "The year's tax brought back to the period: " + Rand(regular), StepKind::Product,
                    {{"year's tax", withoutNet}, {"part of the year", row.P}}, regular);
            w->step(figure, "With the bonus's tax: " + Rand(result.tax), StepKind::Sum,
                    {{"period's tax", regular}, {"bonus's tax", result.bonusTax}}, result.tax);
        }
    } else {
        result.bonusTax = with - without;
        if (w && bonus != 0)
            w->step(figure, "The bonus adds the tax on the year with it over the tax without it: " +
                                Rand(result.bonusTax),
                    StepKind::Difference, {{"tax with the bonus", with}, {"tax without it", without}},
                    result.bonusTax);
        const double net = without - rebate;
        const double regular = net * row.P;
        result.tax = regular + result.bonusTax;
        if (w) {
            w->step(figure, "The year's tax less the rebate: " + Rand(net), StepKind::Difference,
                    {{"tax", without}, {"rebate", rebate}}, net);
            w->step(figure, "Brought back to the period: " + Rand(regular), StepKind::Product,
                    {{"year's tax less the rebate", net}, {"part of the year", row.P}}, regular);
            w->step(figure, "With the bonus's tax: " + Rand(result.tax), StepKind::Sum,
                    {{"period's tax", regular}, {"bonus's tax", result.bonusTax}}, result.tax);
        }
    }
    const double before = result.tax;
    result.tax = std::max(result.tax, 0.0);
    if (w)
        w->step(figure, "The period's tax, not below nil: " + Rand(result.tax), StepKind::Larger,
                {{"tax", before}, {"nil", 0}}, result.tax);
    return result;
}

}  // namespace gu
