/*
 * Tests the daily balance calculation, which turns a section's capital, yearly rate and two serial
 * dates into a day count and simple interest, and the date and rate limits around it. Each test
 * builds a DayBalSection through Section, then calls the free functions on it or on the
 * DayBalResult that DayBalCalc returns, so the tests share no state. Dates are whole-day serial
 * numbers, and kDayBalNoDate marks a field with no date; every calculation and range check here
 * treats it as absent.
 */
#include "core/finance/daybalance.h"

#include "core/common/numformat.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

// Serial day numbers of the two dates the cases are built around; they lie 30 days apart, which
// the March cases expect as their day count.
constexpr std::int32_t k1Mar2012 = 40969;
constexpr std::int32_t k31Mar2012 = 40999;

// Fills only the four inputs DayBalCalc reads; every other field keeps its default, such as the
// rate step the reset test checks.
DayBalSection Section(float capital, float rate, std::int32_t start, std::int32_t end) {
    DayBalSection s;
    s.DayBalCapital = capital;
    s.DayBalRate = rate;
    s.DayBalStart = start;
    s.DayBalEnd = end;
    return s;
}

TEST(DayBalance, InterestBetweenTwoDates) {
    struct Case {
        const char* name;
        float capital, rate;
        std::int32_t start, end;
        std::int32_t days;
        const char* interest;
    };
    // Interest is simple, on a 365-day year: for March, 10000 at 12 % over 30 days gives 10000 ×
    // 0.12 × 30 / 365 = 98.630…, shown as "98.63". Any missing date yields 0 days, while a 0 rate
    // still counts the days but earns nothing.
    const Case cases[] = {
        {"March 2012", 10000, 12, k1Mar2012, k31Mar2012, 30, "98.63"},
        {"a year of 365 days", 10000, 12, k1Mar2012, k1Mar2012 + 365, 365, "1200.00"},
        {"the same day", 10000, 12, k1Mar2012, k1Mar2012, 0, "0.00"},
        {"no dates", 10000, 12, kDayBalNoDate, kDayBalNoDate, 0, "0.00"},
        {"no end date", 10000, 12, k1Mar2012, kDayBalNoDate, 0, "0.00"},
        {"no start date", 10000, 12, kDayBalNoDate, k31Mar2012, 0, "0.00"},
        {"no rate", 10000, 0, k1Mar2012, k31Mar2012, 30, "0.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const DayBalResult r = DayBalCalc(Section(k.capital, k.rate, k.start, k.end));
        EXPECT_EQ(r.DayBalDays, k.days);
        // Compared as the two-decimal text the window shows, so float rounding below a cent does
        // not fail a case.
        EXPECT_EQ(Fixed2(r.DayBalInterest), k.interest);
    }
    // Beyond the shown text, a whole year of 365 days must give exactly 1200 in single precision,
    // with no drift from the day fraction.
    EXPECT_EQ(DayBalCalc(Section(10000, 12, k1Mar2012, k1Mar2012 + 365)).DayBalInterest, 1200.0f);
}

// With only a start date the end's no-date value used to count back to 1800:
// some -77000 days and a large negative interest.
TEST(DayBalance, OnlyStartDateGivesNoDaysNorNegativeInterest) {
    const DayBalResult r = DayBalCalc(Section(10000, 12, k1Mar2012, kDayBalNoDate));
    EXPECT_EQ(r.DayBalDays, 0);
    EXPECT_EQ(r.DayBalInterest, 0);
    EXPECT_FALSE(CanPrintDayBal(r));
}

// Each refused case has a 0 in its result: no days for the same day, no interest for a 0 rate, and
// both for a default result.
TEST(DayBalance, PrintingNeedsDaysAndInterest) {
    EXPECT_TRUE(CanPrintDayBal(DayBalCalc(Section(10000, 12, k1Mar2012, k31Mar2012))));
    EXPECT_FALSE(CanPrintDayBal(DayBalCalc(Section(10000, 12, k1Mar2012, k1Mar2012))));
    EXPECT_FALSE(CanPrintDayBal(DayBalCalc(Section(10000, 0, k1Mar2012, k31Mar2012))));
    EXPECT_FALSE(CanPrintDayBal(DayBalResult{}));
}

// -36521 and kDayBalNoDate count as no date, while -36520 and any later serial count as a date.
TEST(DayBalance, RememberedDateGoesBackFromThirdJanuary1800) {
    EXPECT_FALSE(DayBalHasDate(kDayBalNoDate));
    EXPECT_FALSE(DayBalHasDate(-36521));
    EXPECT_TRUE(DayBalHasDate(-36520));
    EXPECT_TRUE(DayBalHasDate(k1Mar2012));
}

// The end may fall on the start, but the start must lie at least a day before the end, so the
// ranges are not mirror images: the end range begins at the start itself, while the start range
// stops a day short of the end.
TEST(DayBalance, DateRangesFollowTheOtherDate) {
    const auto end = DayBalEndRange(k1Mar2012);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->earliest, k1Mar2012);
    EXPECT_EQ(end->latest, k1Mar2012 + 10960);
    // 10960 days: thirty years and their leap days, and a little over.
    EXPECT_EQ(FormatDate(end->latest), "04/03/2042");

    const auto start = DayBalStartRange(k31Mar2012);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->earliest, k31Mar2012 - 10960);
    EXPECT_EQ(start->latest, k31Mar2012 - 1);

    // Only a date after 30 December 1899 sets a range.
    EXPECT_FALSE(DayBalEndRange(kDayBalNoDate).has_value());
    EXPECT_FALSE(DayBalEndRange(0).has_value());
    EXPECT_TRUE(DayBalEndRange(1).has_value());
    EXPECT_FALSE(DayBalStartRange(kDayBalNoDate).has_value());
    EXPECT_FALSE(DayBalStartRange(0).has_value());
}

TEST(DayBalance, RangeMessagesNameTheOtherDate) {
    EXPECT_EQ(DayBalEndRangeMessage(k1Mar2012, k1Mar2012 + kDayBalMaxDays + 1),
              "The date entered is more than 30 years(360 months) after 01/03/2012.");
    EXPECT_EQ(DayBalStartRangeMessage(k31Mar2012, k31Mar2012 - kDayBalMaxDays - 1),
              "The date entered is more than 30 years(360 months) before 31/03/2012.");
}

// An end before the start was told as more than 30 years after it.
TEST(DayBalance, RangeMessagesSayOnWhichSideTheDateLies) {
    // Each case names which field was refused, the other field's date and the refused date. A date
    // on the wrong side of the other gets a before/after message, and only a date past the day
    // limit gets the 30-year message.
    const struct {
        bool end;  // else the start refused
        std::int32_t other;
        std::int32_t refused;
        const char* says;
    } cases[] = {
        {true, k1Mar2012, k1Mar2012 - 29, "The end date 01/02/2012 lies before the start date 01/03/2012."},
        {true, k1Mar2012, k1Mar2012 - 1, "The end date 29/02/2012 lies before the start date 01/03/2012."},
        {true, k1Mar2012, k1Mar2012 + kDayBalMaxDays + 1,
         "The date entered is more than 30 years(360 months) after 01/03/2012."},
        {false, k31Mar2012, k31Mar2012, "The start date 31/03/2012 does not lie before the end date 31/03/2012."},
        {false, k31Mar2012, k31Mar2012 + 1, "The start date 01/04/2012 does not lie before the end date 31/03/2012."},
        {false, k31Mar2012, k31Mar2012 - kDayBalMaxDays - 1,
         "The date entered is more than 30 years(360 months) before 31/03/2012."},
    };
    // For a refused end, other is the start; for a refused start, other is the end.
    for (const auto& c : cases)
        EXPECT_EQ(c.end ? DayBalEndRangeMessage(c.other, c.refused) : DayBalStartRangeMessage(c.other, c.refused),
                  c.says);
}

TEST(DayBalance, DateSpinMovesTheEndDate) {
    struct Case {
        const char* name;
        std::int32_t start, end;
        SpinDirection direction;
        std::optional<std::int32_t> result;
    };
    // The spin only moves the end date. Down never goes below the start, with no start it gives
    // nothing, and with no end it moves from the start instead, so up lands a day after it and
    // down lands on it.
    const Case cases[] = {
        {"up", k1Mar2012, k31Mar2012, SpinDirection::Up, k31Mar2012 + 1},
        {"down", k1Mar2012, k31Mar2012, SpinDirection::Down, k31Mar2012 - 1},
        {"down at the start", k1Mar2012, k1Mar2012, SpinDirection::Down, k1Mar2012},
        {"no start, up", kDayBalNoDate, k31Mar2012, SpinDirection::Up, std::nullopt},
        {"no start, down", kDayBalNoDate, k31Mar2012, SpinDirection::Down, std::nullopt},
        {"no end, up", k1Mar2012, kDayBalNoDate, SpinDirection::Up, k1Mar2012 + 1},
        {"no end, down", k1Mar2012, kDayBalNoDate, SpinDirection::Down, k1Mar2012},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DayBalSection s = Section(0, 0, k.start, k.end);
        EXPECT_EQ(DayBalDateSpin(s, k.direction), k.result);
    }
}

TEST(DayBalance, RateSpinWrapsAndBeeps) {
    struct Case {
        double rate;
        SpinDirection direction;
        double value;
        bool changed, beep;
    };
    // Steps of 0.25 run up to 40 and wrap instead of clamping: anything above 39.75 going up lands
    // on 0.25, while 0.25 going down wraps to 40 and beeps. A rate of 0 is left unchanged in both
    // directions.
    const Case cases[] = {
        {12, SpinDirection::Up, 12.25, true, false},
        {12, SpinDirection::Down, 11.75, true, false},
        {40, SpinDirection::Up, 0.25, true, false},
        {39.9, SpinDirection::Up, 0.25, true, false},
        {39.75, SpinDirection::Up, 40, true, false},
        {0.25, SpinDirection::Down, 40, true, true},
        {0, SpinDirection::Up, 0, false, false},
        {0, SpinDirection::Down, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rate << (k.direction == SpinDirection::Up ? " up" : " down"));
        // The step size is passed in; 0.25 here matches the default that Reset puts back into
        // DayBalRateStep.
        const SpinStep step = DayBalRateSpin(k.rate, 0.25, k.direction);
        EXPECT_EQ(step.changed, k.changed);
        EXPECT_EQ(step.value, k.value);
        EXPECT_EQ(step.beep, k.beep);
    }
}

// A rate below one step used to step down to a negative rate.
TEST(DayBalance, RateSpinBelowOneStepWrapsInsteadOfGoingNegative) {
    // 0.1 less one step would be -0.15, so the step wraps to the top of the range, as a step down
    // from 0.25 does.
    const SpinStep step = DayBalRateSpin(0.1, 0.25, SpinDirection::Down);
    EXPECT_EQ(step.value, 40);
    EXPECT_TRUE(step.beep);
}

TEST(DayBalance, ResetBlanksTheDates) {
    DayBalSection s = Section(10000, 12, k1Mar2012, k31Mar2012);
    // A changed step shows that Reset restores the 0.25 default rather than keeping the last step
    // used.
    s.DayBalRateStep = 1;
    s.Reset();
    EXPECT_EQ(s.DayBalCapital, 0);
    EXPECT_EQ(s.DayBalRate, 0);
    // Both dates go back to -36522, below -36520, the earliest serial DayBalHasDate accepts.
    EXPECT_EQ(s.DayBalStart, -36522);
    EXPECT_EQ(s.DayBalEnd, -36522);
    EXPECT_EQ(s.DayBalRateStep, 0.25);
    EXPECT_EQ(FormatDate(kDayBalNoDate), "01/01/1800");
}

}  // namespace
}  // namespace gu
