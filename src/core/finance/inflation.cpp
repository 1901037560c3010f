#include "core/finance/inflation.h"

#include "core/common/numformat.h"
#include "core/finance/rowfigure.h"

#include <cmath>
#include <string>

namespace gu {

namespace {

inline constexpr double kInflRateStep = 0.25;
inline constexpr double kInflSpinTop = 30;  // the rate spin wraps here, below the field's limit of 40

std::string Years(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

}  // namespace

int InflYears(double period) {
    // The year loop runs while the year is not above the period.
    if (!(period >= 1)) return 0;
    if (period >= kInflMaxPeriod) return kInflMaxPeriod;
    return static_cast<int>(std::floor(period));
}

bool InflAmountTooLarge(double futureValue, Working* w) {
    const bool tooLarge = futureValue > kInflLargestShown;
    if (w)
        w->step("FutureValueTooLarge", Rand(futureValue) + (tooLarge ? " is" : " is not") + " above " +
                                           Rand(kInflLargestShown) + ", the largest the window shows",
                StepKind::Rule, {{"future value", futureValue}, {"largest shown", kInflLargestShown}},
                tooLarge ? 1 : 0);
    return tooLarge;
}

std::vector<InflationYear> InflationByYear(double presentCost, double period, double rate, Working* w) {
    const int years = InflYears(period);
    std::vector<InflationYear> rows;
    rows.reserve(years + 1);
    double future = presentCost;
    double buying = presentCost;
    rows.push_back({0, future, buying});
    if (w)
        for (const char* column : {"FutureValue", "BuyingPower"})
            w->step(RowFigure(column, "Year", 0), "The present cost as given: " + Rand(presentCost), StepKind::Given,
                    {{"present cost", presentCost}}, presentCost);
    for (int year = 1; year <= years; ++year) {
        const double inflation = future * rate / 100;
        if (w) {
            const std::string figure = RowFigure("FutureValue", "Year", year);
            w->step(figure, Percent(rate) + " of " + Rand(future) + ": " + Rand(inflation), StepKind::Product,
                    {{"future value a year before", future}, {"rate", rate / 100}}, inflation);
            w->step(figure, "Added to it, the future value after " + Years(year) + ": " +
                                Rand(future + inflation),
                    StepKind::Sum, {{"future value a year before", future}, {"the year's inflation", inflation}},
                    future + inflation);
        }
        future = future + inflation;
        // The buying power falls by the part of the year's price that is
        // inflation; a rate of -100 (outside the field) takes nothing off.
        const double divisor = rate + 100;
        const double fall = divisor == 0 ? 0 : rate * buying / divisor;
        if (w) {
            const std::string figure = RowFigure("BuyingPower", "Year", year);
            w->step(figure, "The part of " + Rand(buying) + " that is inflation, " + PlainNumber(rate) + " / (100 + " +
                                PlainNumber(rate) + "): " + Rand(fall),
                    StepKind::Product, {{"buying power a year before", buying}, {"part", rate / divisor}}, fall);
            w->step(figure, "Less that, the buying power after " + Years(year) + ": " +
                                Rand(buying - fall),
                    StepKind::Difference, {{"buying power a year before", buying}, {"inflation's part", fall}},
                    buying - fall);
        }
        buying = buying - fall;
        rows.push_back({year, future, buying});
    }
    return rows;
}

void InflationCalc(InflationSection& section, Working* w) {
    const InflationYear last = InflationByYear(section.InflPresentCost, section.InflPeriod, section.InflRate, w).back();
    section.InflFutureValue = last.FutureValue;
    section.InflBuyingPower = last.BuyingPower;
    if (w) {
        const std::string after = "After " + Years(last.Year) + " (the period's whole years, at most " +
                                  std::to_string(kInflMaxPeriod) + "): ";
        w->step("InflFutureValue", after + Rand(last.FutureValue), StepKind::Given,
                {{RowFigure("FutureValue", "Year", last.Year), last.FutureValue}}, last.FutureValue);
        w->step("InflBuyingPower", after + Rand(last.BuyingPower), StepKind::Given,
                {{RowFigure("BuyingPower", "Year", last.Year), last.BuyingPower}}, last.BuyingPower);
    }
}

bool CanPrintInflation(const InflationSection& section) {
    return section.InflFutureValue != 0 && !InflAmountTooLarge(section.InflFutureValue);
}

SpinStep InflRateSpin(double rate, SpinDirection direction) {
    SpinStep step{rate, true, false};
    if (direction == SpinDirection::Up) {
        step.value = rate + kInflRateStep;
        if (step.value == 0) step.beep = true;
        if (step.value > kInflSpinTop) step.value = kInflMinRate;
    } else {
        step.value = rate - kInflRateStep;
        if (step.value < kInflMinRate) step.value = kInflSpinTop;
    }
    return step;
}

SpinStep InflPeriodSpin(double period, SpinDirection direction) {
    if (period == 0) return {period, false, false};
    SpinStep step{period, true, false};
    if (direction == SpinDirection::Up) {
        step.value = period + 1;
        if (step.value > kInflMaxPeriod) step.value = 1;
    } else {
        step.value = period - 1;
        if (step.value == 0) {
            step.beep = true;
            step.value = kInflMaxPeriod;
        }
    }
    return step;
}

}  // namespace gu
