/*
 * Tests the inflation projection, which grows a present cost by a yearly rate over a period of
 * whole years and reports both the future cost and what the present amount will buy then. Project
 * fills a section's three inputs and runs InflationCalc, which writes the two results back into
 * the same section. The other tests cover the year-by-year table, the clamping of the period, the
 * print checks and the two spin controls with their wrap-around ranges.
 */
#include "core/finance/inflation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gu {
namespace {

InflationSection Project(double presentCost, double period, double rate) {
    InflationSection s;
    s.InflPresentCost = presentCost;
    s.InflPeriod = period;
    s.InflRate = rate;
    InflationCalc(s);
    return s;
}

TEST(Inflation, ProjectionsOfAPresentCost) {
    struct Case {
        // The future value is cost × (1 + rate/100)^years and the buying power is cost / (1 +
        // rate/100)^years; at -5 % over 10 years, 0.95^10 ≈ 0.5987 gives 598.74 and 1670.18.
        double cost, period, rate, future, buying;
    };
    const Case cases[] = {
        {1000, 10, 6, 1790.85, 558.39},
        {1000, 10, -5, 598.74, 1670.18},
        {1000, 0, 6, 1000, 1000},  // no years: the present cost
        {1000, 10, 0, 1000, 1000},
        {1000, 1, 6, 1060, 943.40},
        {0, 10, 6, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.cost << " over " << k.period << " at " << k.rate);
        const InflationSection s = Project(k.cost, k.period, k.rate);
        EXPECT_NEAR(s.InflFutureValue, k.future, 0.005);
        EXPECT_NEAR(s.InflBuyingPower, k.buying, 0.005);
    }
}

TEST(Inflation, YearByYearEndsAtTheProjection) {
    // Row 0 is the present cost itself, so 10 years give 11 rows, each a further year's growth:
    // 1060, then 1123.60.
    const auto rows = InflationByYear(1000, 10, 6);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].Year, 0);
    EXPECT_EQ(rows[0].FutureValue, 1000);
    EXPECT_EQ(rows[0].BuyingPower, 1000);
    EXPECT_NEAR(rows[1].FutureValue, 1060, 1e-9);
    EXPECT_NEAR(rows[2].FutureValue, 1123.60, 1e-9);
    const InflationSection s = Project(1000, 10, 6);
    EXPECT_EQ(rows.back().Year, 10);
    // Exact equality: the table's last row and InflationCalc must give the same bits, not only the
    // same cents.
    EXPECT_EQ(rows.back().FutureValue, s.InflFutureValue);
    EXPECT_EQ(rows.back().BuyingPower, s.InflBuyingPower);
}

TEST(Inflation, WholeYearsOfThePeriod) {
    struct Case {
        double period;
        int years;
    };
    // The period is cut to whole years and kept between 0 and 40: fractions drop, anything above
    // 40 becomes 40, and a negative or NaN period gives 0.
    const Case cases[] = {{0, 0},   {0.5, 0},  {1, 1},  {10.7, 10}, {40, 40},
                          {41, 40}, {1e12, 40}, {-3, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.period);
        EXPECT_EQ(InflYears(k.period), k.years);
    }
}

TEST(Inflation, FutureValueTooLargeToShowIsNotPrinted) {
    // At 40 % over 40 years, 2147483647 grows far past 9999999999, the largest amount
    // InflAmountTooLarge lets through, as the last two checks show.
    const InflationSection s = Project(2147483647, 40, 40);
    EXPECT_TRUE(InflAmountTooLarge(s.InflFutureValue)) << s.InflFutureValue;
    EXPECT_FALSE(CanPrintInflation(s));
    // The buying power is still there to show.
    EXPECT_NEAR(s.InflBuyingPower, 2147483647 / std::pow(1.4, 40), 1e-3);

    EXPECT_FALSE(InflAmountTooLarge(9999999999.0));
    EXPECT_TRUE(InflAmountTooLarge(9999999999.01));
}

TEST(Inflation, PrintingNeedsAFutureValueThatIsShown) {
    EXPECT_TRUE(CanPrintInflation(Project(1000, 10, 6)));
    EXPECT_FALSE(CanPrintInflation(Project(0, 10, 6)));
    // A present cost of 0 or a default section leaves a future value of 0, which is not printed.
    EXPECT_FALSE(CanPrintInflation(InflationSection{}));
}

TEST(Inflation, BuyingPowerAtMinusHundredStaysFinite) {
    // The factor 1 + rate/100 is 0 here: the future value falls to 0, while the buying power stays
    // at the present cost instead of coming from a division by zero.
    const InflationSection s = Project(1000, 3, -100);
    EXPECT_EQ(s.InflFutureValue, 0);
    EXPECT_EQ(s.InflBuyingPower, 1000);
}

TEST(Inflation, RateSpinWrapsAndBeeps) {
    struct Case {
        double rate;
        SpinDirection direction;
        double value;
        bool beep;
    };
    // Up moves in steps of 0.25 to 30, then wraps to -5, also from a value already above 30. Down
    // from -5 wraps to 30, while down from above 30 just takes a step. Only reaching 0 by a step
    // up beeps.
    const Case cases[] = {
        {6, SpinDirection::Up, 6.25, false},
        {-0.25, SpinDirection::Up, 0, true},
        {0, SpinDirection::Up, 0.25, false},
        {29.75, SpinDirection::Up, 30, false},
        {30, SpinDirection::Up, -5, false},
        {29.9, SpinDirection::Up, -5, false},
        {35, SpinDirection::Up, -5, false},
        {6, SpinDirection::Down, 5.75, false},
        {0.25, SpinDirection::Down, 0, false},  // only a step up beeps
        {-4.75, SpinDirection::Down, -5, false},
        {-5, SpinDirection::Down, 30, false},
        {35, SpinDirection::Down, 34.75, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rate << (k.direction == SpinDirection::Up ? " up" : " down"));
        const SpinStep step = InflRateSpin(k.rate, k.direction);
        // Every case here changes the value; unlike the period spin, a rate of 0 still moves.
        EXPECT_TRUE(step.changed);
        EXPECT_EQ(step.value, k.value);
        EXPECT_EQ(step.beep, k.beep);
    }
}

TEST(Inflation, PeriodSpinWrapsAndBeeps) {
    struct Case {
        double period;
        SpinDirection direction;
        double value;
        bool changed, beep;
    };
    // Periods step by one year between 1 and 40: 40 up wraps to 1, 1 down wraps to 40 with a beep,
    // and a period of 0 is left unchanged.
    const Case cases[] = {
        {10, SpinDirection::Up, 11, true, false},  {10, SpinDirection::Down, 9, true, false},
        {40, SpinDirection::Up, 1, true, false},   {1, SpinDirection::Down, 40, true, true},
        {0, SpinDirection::Up, 0, false, false},   {0, SpinDirection::Down, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.period << (k.direction == SpinDirection::Up ? " up" : " down"));
        const SpinStep step = InflPeriodSpin(k.period, k.direction);
        EXPECT_EQ(step.changed, k.changed);
        EXPECT_EQ(step.value, k.value);
        EXPECT_EQ(step.beep, k.beep);
    }
}

// Reset clears the two results as well as the three inputs.
TEST(Inflation, ResetClearsAllFiveFields) {
    InflationSection s = Project(1000, 10, 6);
    s.Reset();
    EXPECT_EQ(s.InflPresentCost, 0);
    EXPECT_EQ(s.InflPeriod, 0);
    EXPECT_EQ(s.InflRate, 0);
    EXPECT_EQ(s.InflFutureValue, 0);
    EXPECT_EQ(s.InflBuyingPower, 0);
}

}  // namespace
}  // namespace gu
