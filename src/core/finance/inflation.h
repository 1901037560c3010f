#pragma once
// The inflation projection: what a present cost will cost after a number of
// years at a constant yearly rate (future value), and what the same sum will
// then be worth in today's money (buying power).

#include "core/common/calculatorinput.h"
#include "core/common/working.h"
#include "core/finance/spinstep.h"

#include <string_view>
#include <vector>

namespace gu {

// The inflation section of the global state, kept while the window is
// closed.
struct InflationSection {
    double InflPresentCost = 0;  // rand
    double InflPeriod = 0;       // whole years
    double InflRate = 0;         // percent per year, may be negative
    double InflFutureValue = 0;  // result
    double InflBuyingPower = 0;  // result

    void Reset() { *this = {}; }
};

// The window's limits on its three fields.
inline constexpr double kInflPresentCostMax = 2147483647;
inline constexpr int kInflMaxPeriod = 40;
inline constexpr double kInflMinRate = -5;
inline constexpr double kInflMaxRate = 40;
// The present cost's limit is told in the words of the other two.
inline constexpr std::string_view kInflPresentCostTitle = "Incorrect Present Cost!";
inline constexpr std::string_view kInflPresentCostMessage = "The maximum present cost allowed is R2 147 483 647";
inline constexpr std::string_view kInflPeriodTitle = "Incorrect Period!";
inline constexpr std::string_view kInflPeriodMessage = "The maximum period allowed 40 years";
inline constexpr std::string_view kInflRateTitle = "Incorrect Inflation Rate!";
inline constexpr std::string_view kInflRateMessage = "The range of the Inflation Rate is between -5% and 40%";

inline constexpr CalculatorInput kInflPresentCostInput{
    "present-cost", "Present cost", ValueKind::Amount, 0, kInflPresentCostMax,
    kInflPresentCostMessage, kInflPresentCostTitle, /*whole=*/true};
inline constexpr CalculatorInput kInflPeriodInput{
    "period", "Period, whole years", ValueKind::Count, 0, kInflMaxPeriod,
    kInflPeriodMessage, kInflPeriodTitle, /*whole=*/true};
// The one input that goes below 0: its words serve both ends.
inline constexpr CalculatorInput kInflRateInput{
    "rate", "Inflation rate, percent a year (below 0 for falling prices)", ValueKind::Percentage,
    kInflMinRate, kInflMaxRate, kInflRateMessage, kInflRateTitle};

// A future value above this is not shown: the window shows "Amount too large
// to display" in its place, and printing is refused.
inline constexpr double kInflLargestShown = 9999999999;
inline constexpr std::string_view kInflTooLargeText = "Amount too large to display";
// Given a Working, recorded as FutureValueTooLarge.
bool InflAmountTooLarge(double futureValue, Working* w = nullptr);

// The projection at the end of one year; year 0 is the present cost.
struct InflationYear {
    int Year = 0;
    double FutureValue = 0;
    double BuyingPower = 0;
};

// The whole years the projection runs: the period's whole part, 0 for a
// period below 1, never more than kInflMaxPeriod (the period field's limit).
int InflYears(double period);

// Year 0 to InflYears(period), one row each. Given a Working, each year's
// figures are recorded under their column and year, "FutureValue (Year 3)".
std::vector<InflationYear> InflationByYear(double presentCost, double period, double rate, Working* w = nullptr);

// Sets InflFutureValue and InflBuyingPower from the three inputs: the last
// row of InflationByYear, whose working it records.
void InflationCalc(InflationSection& section, Working* w = nullptr);

// Printing needs a future value above 0 that the window can show; otherwise
// the window moves the focus to "&OK" and does nothing more.
bool CanPrintInflation(const InflationSection& section);

// The window puts the focus on "&OK" after every press.
//
// spInflation: a quarter percent a step, from 30 round to -5 and back; a
// step up that lands on exactly 0 beeps.
SpinStep InflRateSpin(double rate, SpinDirection direction);

// spPeriod: a year a step, from 40 round to 1 and back (the step down from 1
// beeps); does nothing while the period is 0.
SpinStep InflPeriodSpin(double period, SpinDirection direction);

}  // namespace gu
