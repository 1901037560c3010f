/*
 * Pins down the tax scale, the age rebate and PeriodTax. TaxOnScale is checked on both sides of
 * each bracket edge, and RebateForAge at its age steps. PeriodTax runs over the rows that
 * AnnualRow, MonthlyRow, WeeklyRow and DailyRow build, covering the floor-total and floor-each
 * rules, bonus handling and truncation to whole rand.
 */
#include "core/tax/scale.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

struct ScaleCase {
    double taxable;
    double tax;
};

class TaxOnScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TaxOnScaleTest, MatchesTheScale) {
    EXPECT_NEAR(TaxOnScale(GetParam().taxable), GetParam().tax, 1e-6) << "taxable " << GetParam().taxable;
}

// Each pair of cases gives a marginal rate: one rand over 160000 adds 0.25, over 250000 0.30, over
// 346000 0.35, over 484000 0.38, and over 617000 0.40. The first bracket's 18 percent also applies
// to negative income.
INSTANTIATE_TEST_SUITE_P(Brackets, TaxOnScaleTest,
                         ::testing::Values(ScaleCase{0, 0}, ScaleCase{-1000, -180},
                                           // boundaries belong to the lower bracket and agree with the upper
                                           ScaleCase{160000, 28800}, ScaleCase{160001, 28800.25},
                                           ScaleCase{250000, 51300}, ScaleCase{250001, 51300.30},
                                           ScaleCase{346000, 80100}, ScaleCase{346001, 80100.35},
                                           ScaleCase{484000, 128400}, ScaleCase{484001, 128400.38},
                                           ScaleCase{617000, 178940}, ScaleCase{617001, 178940.40},
                                           ScaleCase{200000, 38800}, ScaleCase{1000000, 332140},
                                           ScaleCase{63555, 11439.90}, ScaleCase{99055, 17829.90}));

// Negative ages fall to the lowest step, 11440.
TEST(RebateForAge, StepsAtSixtyFiveAndSeventyFive) {
    const struct {
        std::int16_t age;
        double rebate;
    } cases[] = {{0, 11440}, {64, 11440}, {65, 17830}, {74, 17830}, {75, 19960}, {110, 19960}, {-3, 11440}};
    for (const auto& c : cases) EXPECT_EQ(RebateForAge(c.age), c.rebate) << "age " << c.age;
}

TEST(PeriodTax, TaxStartsJustAboveTheRebateThreshold) {
    const PeriodRow year = AnnualRow(365, false);
    // 18 percent of 63555 is 11439.90, just under the 11440 rebate, so one more rand gives
    // 11440.08 and 0.08 of tax. 99055 and 110888 are the matching edges for the rebates at 65 and
    // 75.
    EXPECT_EQ(PeriodTax(63555, 0, 40, year).tax, 0);
    EXPECT_NEAR(PeriodTax(63556, 0, 40, year).tax, 0.08, 1e-9);
    EXPECT_EQ(PeriodTax(99055, 0, 65, year).tax, 0);
    EXPECT_GT(PeriodTax(99056, 0, 65, year).tax, 0);
    EXPECT_EQ(PeriodTax(110888, 0, 75, year).tax, 0);
    EXPECT_GT(PeriodTax(110889, 0, 75, year).tax, 0);
}

TEST(PeriodTax, FloorTotalChargesTheFullBonusLessTheUnusedRebate) {
    // Regular income such that the annual equivalent is 50000, bonus 20000.
    const PeriodRow week = WeeklyRow(5, 5);
    // Annualised over 52 weeks the regular pay gives 9000 on the scale, 2440 below the rebate.
    // Floor-total subtracts that 2440/52 from the 3600 tax on the bonus.
    const PeriodTaxResult r = PeriodTax(50000.0 / 52, 20000, 40, week);
    EXPECT_NEAR(r.bonusTax, 3600, 1e-9);
    EXPECT_NEAR(r.tax, (9000 - 11440) / 52.0 + 3600, 1e-9);
    EXPECT_NEAR(r.tax, 3553.08, 0.005);

    // The floor-each rule on the same amounts charges only what the bonus
    // lifts above the rebate.
    PeriodRow each = week;
    each.rule = FloorRule::Each;
    // Floor-each: 70000 with the bonus gives 12600, which is 1160 above the rebate, while the
    // regular 9000 alone floors to 0.
    EXPECT_NEAR(PeriodTax(50000.0 / 52, 20000, 40, each).tax, 1160, 1e-9);
}

TEST(PeriodTax, FloorTotalNeverGoesBelowZero) {
    EXPECT_EQ(PeriodTax(100, 0, 40, DailyRow()).tax, 0);
}

TEST(PeriodTax, BonusIsNotAnnualised) {
    // Whole year: 100000 with a 50000 bonus.
    const PeriodTaxResult r = PeriodTax(100000, 50000, 40, AnnualRow(365, false));
    // The bonus tax, 18 percent of 50000, is added whole, and the regular 100000 gives 18000 less
    // 11440, which is 6560.
    EXPECT_NEAR(r.bonusTax, 9000, 1e-9);
    EXPECT_NEAR(r.tax, 15560, 1e-9);
}

TEST(PeriodTax, TruncationCutsBothTaxesToWholeRand) {
    // 200000.5 gives 38800.125 on the scale: 27360.125 after the rebate.
    EXPECT_NEAR(PeriodTax(200000.5, 0, 40, AnnualRow(365, false)).tax, 27360.125, 1e-9);
    EXPECT_EQ(PeriodTax(200000.5, 0, 40, AnnualRow(365, true)).tax, 27360);
    // The bonus of 1000.5 at 25 percent is 250.125; it is cut to 250 and added to 27360.
    EXPECT_EQ(PeriodTax(200000.5, 1000.5, 40, AnnualRow(365, true)).tax, 27610);
}

// Part year: 200000 over 184 days annualises to about 396739, which gives about 86419 after the
// rebate, and 184/365 of that is charged.
TEST(PeriodTax, RowsOfThePeriods) {
    struct Row {
        const char* name;
        PeriodRow row;
        double income;
        double tax;
    } rows[] = {
        {"part year of 184 days", AnnualRow(184, false), 200000, 43564.49},
        {"month of March", MonthlyRow(31, 31), 20000, 3113.33},
        {"half of February", MonthlyRow(28, 14), 10000, 1556.67},
        {"full week", WeeklyRow(5, 5), 5000, 824.23},
        {"three days of five", WeeklyRow(5, 3), 3000, 494.54},
        {"day", DailyRow(), 1000, 165.36},
    };
    for (const auto& r : rows) EXPECT_NEAR(PeriodTax(r.income, 0, 40, r.row).tax, r.tax, 0.005) << r.name;
}

}  // namespace
}  // namespace gu
