/*
 * Projects a present cost year by year at a constant rate, and handles the inflation window's
 * print check and spin presses. InflationByYear builds one row for each year from 0 to
 * InflYears(period). Each row carries the future value and buying power forward from the row
 * before, and each step is recorded under its column and year. InflationCalc keeps only the last
 * row and copies its two figures into the section. InflAmountTooLarge both decides and records
 * whether a future value can be shown; CanPrintInflation calls it with no Working. The spin
 * helpers return the next field value with a beep flag.
 */
#include "core/finance/inflation.h"

#include "core/common/numformat.h"
#include "core/finance/rowfigure.h"

#include <cmath>
#include <string>

namespace gu {

namespace {

inline constexpr double kInflRateStep = 0.25;
inline constexpr double kInflSpinTop = 30;  // the rate spin wraps here, below the field's limit of 40

// 1 gives "1 year", any other count "n years".
std::string Years(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

}  // namespace

int InflYears(double period) {
    // The year loop runs while the year is not above the period.
    if (!(period >= 1)) return 0;
    if (period >= kInflMaxPeriod) return kInflMaxPeriod;
    // A period of 12.7 runs 12 years.
    return static_cast<int>(std::floor(period));
}

bool InflAmountTooLarge(double futureValue, Working* w) {
    const bool tooLarge = futureValue > kInflLargestShown;
    // The result is recorded as 1 or 0 either way. The test is strict, so exactly 9999999999 is
    // still shown.
    Steps(w, "FutureValueTooLarge")
        .rule(tooLarge ? 1 : 0, {{"future value", futureValue}, {"largest shown", kInflLargestShown}}, [&] {
            return Rand(futureValue) + (tooLarge ? " is" : " is not") + " above " + Rand(kInflLargestShown) +
                   ", the largest the window shows";
        });
    return tooLarge;
}

std::vector<InflationYear> InflationByYear(double presentCost, double period, double rate, Working* w) {
    NamedSteps s(w);
    const int years = InflYears(period);
    std::vector<InflationYear> rows;
    rows.reserve(years + 1);
    double future = presentCost;
    double buying = presentCost;
    // The year-0 row holds the present cost in both columns, so the vector is never empty and
    // InflationCalc's back() always has a row.
    rows.push_back({0, future, buying});
    for (const char* column : {"FutureValue", "BuyingPower"})
        s.of([&] { return RowFigure(column, "Year", 0); })
            .given({"present cost", presentCost}, [](double r) { return "The present cost as given: " + Rand(r); });
    for (int year = 1; year <= years; ++year) {
        const Steps futureValue = s.of([&] { return RowFigure("FutureValue", "Year", year); });
        // R1 000 at 10 %: inflation R100, future value R1 100.
        const double inflation =
            futureValue.percentOf({"future value a year before", future}, {"rate", rate}, [&](double r) {
                return Percent(rate) + " of " + Rand(future) + ": " + Rand(r);
            });
        future = futureValue.sum({{"future value a year before", future}, {"the year's inflation", inflation}},
                                 [&](double r) { return "Added to it, the future value after " + Years(year) + ": " + Rand(r); });
        // The buying power falls by the part of the year's price that is
        // inflation; a rate of -100 (outside the field) takes nothing off.
        const Steps buyingPower = s.of([&] { return RowFigure("BuyingPower", "Year", year); });
        const double divisor = rate + 100;
        // The buying power falls by 1000 × 10 / 110 = 90.91 to 909.09, which is 1000 / 1.1. Over n
        // years this gives the present cost over (1 + rate/100)^n.
        const auto fallText = [&](double r) {
            return "The part of " + Rand(buying) + " that is inflation, " + PlainNumber(rate) + " / (100 + " +
                   PlainNumber(rate) + "): " + Rand(r);
        };
        // With a divisor of 0 the counted step records a result of 0, so no division by zero
        // enters the carried figure.
        const double fall =
            divisor == 0
                ? buyingPower.counted(StepKind::Product, {{"buying power a year before", buying}, {"part", rate / divisor}},
                                      0, fallText)
                : buyingPower.partOf({"buying power a year before", buying}, {"part", rate}, divisor, fallText);
        buying = buyingPower.difference({"buying power a year before", buying}, {"inflation's part", fall}, [&](double r) {
            return "Less that, the buying power after " + Years(year) + ": " + Rand(r);
        });
        rows.push_back({year, future, buying});
    }
    return rows;
}

void InflationCalc(InflationSection& section, Working* w) {
    // The last row is year InflYears(period), and it is year 0 when the period is below 1.
    const InflationYear last = InflationByYear(section.InflPresentCost, section.InflPeriod, section.InflRate, w).back();
    const Steps s(w);
    // The figures are those of the last year, as its working names them.
    if (s.recording()) {
        const std::string after = "After " + Years(last.Year) + " (the period's whole years, at most " +
                                  std::to_string(kInflMaxPeriod) + "): ";
        s.of("InflFutureValue")
            .given({RowFigure("FutureValue", "Year", last.Year), last.FutureValue}, [&](double r) { return after + Rand(r); });
        s.of("InflBuyingPower")
            .given({RowFigure("BuyingPower", "Year", last.Year), last.BuyingPower}, [&](double r) { return after + Rand(r); });
    }
    section.InflFutureValue = last.FutureValue;
    section.InflBuyingPower = last.BuyingPower;
}

bool CanPrintInflation(const InflationSection& section) {
    // No Working is passed, so this check records nothing.
    return section.InflFutureValue != 0 && !InflAmountTooLarge(section.InflFutureValue);
}

SpinStep InflRateSpin(double rate, SpinDirection direction) {
    SpinStep step{rate, true, false};
    if (direction == SpinDirection::Up) {
        step.value = rate + kInflRateStep;
        // From -0.25 a step up lands on exactly 0. Quarter steps are exact in binary, so the
        // comparison holds for rates on the quarter grid.
        if (step.value == 0) step.beep = true;
        // 30 + 0.25 wraps to -5. So does a typed rate above 30, since its step up also passes the
        // top.
        if (step.value > kInflSpinTop) step.value = kInflMinRate;
    } else {
        step.value = rate - kInflRateStep;
        // -5 - 0.25 wraps to 30.
        if (step.value < kInflMinRate) step.value = kInflSpinTop;
    }
    return step;
}

SpinStep InflPeriodSpin(double period, SpinDirection direction) {
    // While the period is 0 the press returns it unchanged with both flags false.
    if (period == 0) return {period, false, false};
    SpinStep step{period, true, false};
    if (direction == SpinDirection::Up) {
        step.value = period + 1;
        // 40 + 1 wraps to 1.
        if (step.value > kInflMaxPeriod) step.value = 1;
    } else {
        step.value = period - 1;
        // From 1 a step down reaches 0, which beeps and wraps to 40.
        if (step.value == 0) {
            step.beep = true;
            step.value = kInflMaxPeriod;
        }
    }
    return step;
}

}  // namespace gu
