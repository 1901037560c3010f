/*
 * Turns an annual taxable amount into tax on a bracketed scale, less an age rebate, and carries
 * that method over to pay periods. AnnualTaxDue is the plain annual path. The Row builders give
 * each calculator its annualising factor F and its fraction P of the year. PeriodTax annualises
 * the period's income, taxes it with and without the bonus, and brings the result back with P,
 * flooring after the rebate as the row's FloorRule says. Every step is recorded through Steps when
 * a Working is given.
 */
#include "core/tax/scale.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <algorithm>

namespace gu {

namespace {
// Each bracket's base is the tax on all the brackets below it. 28800 is 18 % of 160000, and 51300
// adds 25 % of the 90000 from 160000 to 250000.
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
    const Steps s(w, figure);
    // The search stops at the last bracket, so that bracket's upper of 0 is never compared. An
    // amount on a limit stays in the lower bracket: 160000 gives 18 % of 160000 = 28800. 200000
    // gives 28800 + 25 % of 40000 = 38800.
    int i = 0;
    while (i < kBrackets - 1 && taxable > kScale[i].upper) ++i;
    const Bracket& b = kScale[i];
    const double over = s.difference({"taxable amount", taxable}, {"bracket's lower limit", b.lower}, [&](double r) {
        return Rand(taxable) + " lies in the scale's bracket from " + Rand(b.lower) + ": " + Rand(r) + " above it";
    });
    const double part = s.percentOf({"above the limit", over}, {"rate", b.rate}, [&](double r) {
        return Percent(b.rate) + " of " + Rand(over) + " is " + Rand(r);
    });
    return s.sum({{"tax below the bracket", b.base}, {"tax in the bracket", part}}, [&](double r) {
        return "Tax on the scale: " + Rand(b.base) + " for the brackets below, plus " + Rand(part) + ": " + Rand(r);
    });
}

// Ages are tested from the top, so 75 and over take all three rebates, while 64 takes the primary
// alone.
double RebateForAge(std::int16_t age) {
    if (age >= 75) return kPrimaryRebate + kSecondaryRebate + kTertiaryRebate;
    if (age >= 65) return kPrimaryRebate + kSecondaryRebate;
    return kPrimaryRebate;
}

TaxDue AnnualTaxDue(double taxable, std::int16_t age, Working* w) {
    const Steps s(w);
    const double years = age;
    s.of("TaxableAmount").given({"taxable amount", taxable},
                                [&] { return "The annual taxable amount as given: " + Rand(taxable); });
    s.of("Age").given({"age", years}, [&] { return "The age as given: " + std::to_string(age); });
    TaxDue due;
    due.onScale = TaxOnScale(taxable, w, "TaxOnScale");
    due.rebate = s.of("Rebate").rule(RebateForAge(age), {{"age", years}}, [&](double r) {
        return "The rebate at the age of " + std::to_string(age) + ": " + Rand(r);
    });
    const Steps tax = s.of("Tax");
    const double less = tax.difference({"tax on the scale", due.onScale}, {"rebate", due.rebate},
                                       [](double r) { return "The tax on the scale less the rebate: " + Rand(r); });
    // An amount whose scale tax is below the rebate owes 0, not a negative tax.
    due.tax = tax.larger({"tax", less}, {"nil", 0}, [](double r) { return "Not below nil: " + Rand(r); });
    return due;
}

// A period of 73 days gives F = 365 / 73 = 5 and P = 0.2. Periods of 365 days or more give 1 and
// 1, so a longer period is taxed as one year.
PeriodRow AnnualRow(int days, bool truncateToRand, const Steps& s) {
    const double d = days;
    if (days >= 365)
        return {s.given(1, {{"days", d}},
                        [&] { return "The period of " + std::to_string(days) + " days is the whole year"; }),
                1, FloorRule::Each, truncateToRand};
    return {s.quotient({"days in a year", 365}, {"days", d},
                       [&](double r) {
                           return "A year is " + PlainNumber(r) + " such periods: 365 days over " +
                                  std::to_string(days) + " days";
                       }),
            days / 365.0, FloorRule::Each, truncateToRand};
}

// Half a 30-day month, 15 days, gives F = 360 / 15 = 24 and P = 15 / 360.
PeriodRow MonthlyRow(int monthDays, int days, const Steps& s) {
    const double periods =
        s.quotient({"days in 12 months", 12.0 * monthDays}, {"days", static_cast<double>(days)}, [&](double r) {
            return "A year is " + PlainNumber(r) + " such periods: 12 months of " + std::to_string(monthDays) +
                   " days over " + std::to_string(days) + " days";
        });
    return {periods, days / (12.0 * monthDays), FloorRule::Each, false};
}

// Five days of a five-day week give F = 52 and P = 1/52; two of them give F = 130. A thisDays of 0
// would divide by zero, and WeeklyCalc refuses it before calling.
PeriodRow WeeklyRow(int normalDays, int thisDays, const Steps& s) {
    const double periods = s.quotient(
        {"days in 52 weeks", 52.0 * normalDays}, {"days worked", static_cast<double>(thisDays)}, [&](double r) {
            return "A year is " + PlainNumber(r) + " such periods: 52 weeks of " + std::to_string(normalDays) +
                   " days over the " + std::to_string(thisDays) + " days worked";
        });
    return {periods, thisDays / (52.0 * normalDays), FloorRule::Total, false};
}

// Each day is a 261st of the year, whatever days are worked.
PeriodRow DailyRow(const Steps& s) {
    const double periods = s.given({"working days", 261}, [](double r) {
        return "A year is " + PlainNumber(r) + " working days";
    });
    return {periods, 1.0 / 261, FloorRule::Total, false};
}

PeriodTaxResult PeriodTax(double regularIncome, double bonus, std::int16_t age, const PeriodRow& row, Working* w,
                          std::string_view figure) {
    const Steps s(w, figure);
    const double annual = s.product({"regular income", regularIncome}, {"periods in a year", row.F}, [&](double r) {
        return "The period's regular income " + Rand(regularIncome) + " for a year: " + Rand(r);
    });
    // With no bonus both taxes are the same: its working is told once.
    const double with = TaxOnScale(annual + bonus, bonus != 0 ? w : nullptr, figure);
    const double without = TaxOnScale(annual, w, figure);
    const double rebate = s.rule(RebateForAge(age), {{"age", static_cast<double>(age)}}, [&](double r) {
        return "The rebate at the age of " + std::to_string(age) + ": " + Rand(r);
    });
    const Steps withBonus = s.onlyIf(bonus != 0);

    PeriodTaxResult result;
    // Under Each, the rebate comes off both annual taxes and each is floored before the bonus's
    // share is taken. A bonus is therefore taxed only for what lifts the year above the rebate.
    // Take an annualised 50000 and a bonus of 10000 at 40: 9000 and 10800, each less 11440, both
    // floor to 0, so there is no tax.
    if (row.rule == FloorRule::Each) {
        double withNet = with - rebate;
        double withoutNet = s.difference({"tax", without}, {"rebate", rebate},
                                         [](double r) { return "The year's tax less the rebate: " + Rand(r); });
        if (row.truncateToRand) {
            // Both nets are cut before flooring, but only the cut of the tax without the bonus is
            // recorded.
            withNet = CutToWholeRand(withNet);
            withoutNet = s.rule(CutToWholeRand(withoutNet), [](double r) { return "Cut to whole rand: " + Rand(r); });
        }
        withNet = std::max(withNet, 0.0);
        withoutNet = s.larger({"tax", withoutNet}, {"nil", 0}, [](double r) { return "Not below nil: " + Rand(r); });
        // The bonus's tax is added whole, not scaled by P, so all of it falls in this period.
        result.bonusTax =
            withBonus.difference({"tax with the bonus", withNet}, {"tax without it", withoutNet}, [](double r) {
                return "The bonus adds the tax on the year with it, less the rebate, over the tax without it: " +
                       Rand(r);
            });
        const double regular = s.product({"year's tax", withoutNet}, {"part of the year", row.P}, [](double r) {
            return "The year's tax brought back to the period: " + Rand(r);
        });
        result.tax = s.sum({{"period's tax", regular}, {"bonus's tax", result.bonusTax}},
                           [](double r) { return "With the bonus's tax: " + Rand(r); });
    } else {
        // Under Total, the bonus's tax is the plain scale difference, and the rebate comes off the
        // regular tax only, without a floor, so a negative share offsets the bonus. The same 50000
        // and 10000 weekly give 10800 - 9000 = 1800 and (9000 - 11440) / 52 = -46.92, for a tax of
        // 1753.08.
        result.bonusTax = withBonus.difference({"tax with the bonus", with}, {"tax without it", without}, [](double r) {
            return "The bonus adds the tax on the year with it over the tax without it: " + Rand(r);
        });
        const double net = s.difference({"tax", without}, {"rebate", rebate},
                                        [](double r) { return "The year's tax less the rebate: " + Rand(r); });
        const double regular = s.product({"year's tax less the rebate", net}, {"part of the year", row.P},
                                         [](double r) { return "Brought back to the period: " + Rand(r); });
        result.tax = s.sum({{"period's tax", regular}, {"bonus's tax", result.bonusTax}},
                           [](double r) { return "With the bonus's tax: " + Rand(r); });
    }
    // Under Total this is the only floor the sum gets.
    result.tax = s.larger({"tax", result.tax}, {"nil", 0},
                          [](double r) { return "The period's tax, not below nil: " + Rand(r); });
    return result;
}

}  // namespace gu
