#include "core/finance/inflation.h"

#include <cmath>

namespace gu {

namespace {

inline constexpr double kInflRateStep = 0.25;
inline constexpr double kInflSpinTop = 30;  // the rate spin wraps here, below the field's limit of 40

}  // namespace

int InflYears(double period) {
    // The year loop runs while the year is not above the period.
    if (!(period >= 1)) return 0;
    if (period >= kInflMaxPeriod) return kInflMaxPeriod;
    return static_cast<int>(std::floor(period));
}

std::vector<InflationYear> InflationByYear(double presentCost, double period, double rate) {
    const int years = InflYears(period);
    std::vector<InflationYear> rows;
    rows.reserve(years + 1);
    double future = presentCost;
    double buying = presentCost;
    rows.push_back({0, future, buying});
    for (int year = 1; year <= years; ++year) {
        future = future + future * rate / 100;
        // The buying power falls by the part of the year's price that is
        // inflation; a rate of -100 (outside the field) takes nothing off.
        const double divisor = rate + 100;
        buying = buying - (divisor == 0 ? 0 : rate * buying / divisor);
        rows.push_back({year, future, buying});
    }
    return rows;
}

void InflationCalc(InflationSection& section) {
    const InflationYear last =
        InflationByYear(section.InflPresentCost, section.InflPeriod, section.InflRate).back();
    section.InflFutureValue = last.FutureValue;
    section.InflBuyingPower = last.BuyingPower;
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
