/*
 * Checks the shared helpers for day serials, date parsing and formatting, decimal rounding and
 * number patterns, using fixed cases and large seeded random sweeps. The date cases tie serial 0
 * to 30 December 1899 and require FromSerial and ToSerial to undo each other. The rounding sweeps
 * compute the expected result with integer arithmetic on thousandths, so it never depends on
 * binary floating point. The format sweeps compare FormatNumber's digits with what printf writes
 * for the RoundHalfEven result.
 */
#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace gu {
namespace {

// With serial 0 on 30 December 1899, 1 March 2012 is 40969 and 31 March is 40969 + 30. The loop
// covers 40900 to 41499, which includes 29 February 2012 and the new years on both sides of the
// tax year, and every day must survive the round trip.
TEST(Dates, SerialsOfTheTaxYear) {
    EXPECT_EQ(ToSerial(1899, 12, 30), 0);
    EXPECT_EQ(ToSerial(2012, 3, 1), 40969);
    EXPECT_EQ(ToSerial(2013, 2, 28), 41333);
    EXPECT_EQ(ToSerial(2012, 3, 31), 40999);
    EXPECT_EQ(FormatDate(40969), "01/03/2012");
    EXPECT_EQ(FormatDate(41333), "28/02/2013");
    for (DaySerial s = 40900; s < 41500; ++s) {
        const Ymd d = FromSerial(s);
        EXPECT_EQ(ToSerial(d.year, d.month, d.day), s);
    }
}

// ParseDate returns an empty optional for anything it rejects. It accepts a one-digit day or
// month, but needs a four-digit year, slashes, and nothing after the year.
TEST(Dates, ParseAcceptsOnlyRealDates) {
    EXPECT_EQ(ParseDate("01/03/2012"), 40969);
    EXPECT_EQ(ParseDate("1/3/2012"), 40969);
    EXPECT_EQ(ParseDate("29/02/2012"), ToSerial(2012, 2, 29));
    // Each rejected string is printed on failure: impossible days (29 February in a non-leap year,
    // 31 April), day 0, month 13, empty or unfilled text, a short year, other separators, trailing
    // text and a three-digit day.
    for (const char* bad : {"29/02/2013", "31/04/2012", "00/01/2012", "12/13/2012", "", "__/__/____", "1/3/12",
                            "01-03-2012", "01/03/2012x", "001/03/2012"})
        EXPECT_FALSE(ParseDate(bad).has_value()) << bad;
}

// Ties go to the even neighbour at any decimal count: 4430.965 keeps its 6, 4430.975 rises to 8,
// and 1.005 drops to 1.00.
TEST(Rounding, HalfToEvenAndTruncation) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_NEAR(RoundHalfEven(4430.965, 2), 4430.96, 1e-9);
    EXPECT_NEAR(RoundHalfEven(4430.975, 2), 4430.98, 1e-9);
    EXPECT_NEAR(RoundHalfEven(1.005, 2), 1.0, 1e-9);
    // 0.29 is held in binary just below 0.29, so a plain floor of 0.29 × 100 would give 28 cents;
    // truncation must still keep 0.29.
    EXPECT_NEAR(TruncateToCents(0.29), 0.29, 1e-12);
    EXPECT_NEAR(TruncateToCents(4430.9699), 4430.96, 1e-9);
    // CutToWholeRand goes toward minus infinity, not toward zero, so -0.5 becomes -1.
    EXPECT_EQ(CutToWholeRand(27360.999), 27360);
    EXPECT_EQ(CutToWholeRand(-0.5), -1);
}

// Rounding decides on the decimal the value stands for, at every
// magnitude an amount field takes.
TEST(Rounding, DecidesOnTheDecimalAtEveryMagnitude) {
    // Each row gives the exact doubles expected from the value. Literals such as 4430.965 or
    // 99999999999.995 are not exact in binary, so the rows require the decision to follow the
    // decimal as written. Negative rows show that truncation and cutting both go downward: -0.001
    // truncates to -0.01 and cuts to -1, while half-even gives -0.0.
    const struct {
        double value;
        double halfEven2;  // RoundHalfEven(value, 2)
        double truncated;  // TruncateToCents
        double cut;        // CutToWholeRand
    } cases[] = {
        {1234567.894, 1234567.89, 1234567.89, 1234567},
        {2500000.0071, 2500000.01, 2500000.00, 2500000},
        {300000.9999, 300001.00, 300000.99, 300000},
        {4430.965, 4430.96, 4430.96, 4430},
        {4430.975, 4430.98, 4430.97, 4430},
        {99999999999.995, 100000000000.00, 99999999999.99, 99999999999},
        {99999999999.985, 99999999999.98, 99999999999.98, 99999999999},
        {99999999999.99, 99999999999.99, 99999999999.99, 99999999999},
        {12345678901.005, 12345678901.00, 12345678901.00, 12345678901},
        {12345678901.015, 12345678901.02, 12345678901.01, 12345678901},
        {-1234567.895, -1234567.90, -1234567.90, -1234568},
        {-0.001, -0.0, -0.01, -1},
        {0.29, 0.29, 0.29, 0},
        {0.1 + 0.2, 0.30, 0.30, 0},
        {0.58 / 2, 0.29, 0.29, 0},
    };
    // EXPECT_EQ rather than EXPECT_NEAR: each result must be the very double that the decimal
    // answer converts to.
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value, 2), c.halfEven2) << c.value;
        EXPECT_EQ(TruncateToCents(c.value), c.truncated) << c.value;
        EXPECT_EQ(CutToWholeRand(c.value), c.cut) << c.value;
    }
    // Ties with no decimals: 1234567.5 and 1234568.5 both end on the even 1234568.
    EXPECT_EQ(RoundHalfEven(1234567.5), 1234568);
    EXPECT_EQ(RoundHalfEven(1234568.5), 1234568);
    EXPECT_EQ(RoundHalfEven(7.30000019, 3), 7.3);
    EXPECT_EQ(RoundHalfEven(300.225, 2), 300.22);
}

// Random amounts with three decimals up to 99 999 999 999.999, against
// rounding done on their decimal digits.
TEST(Rounding, RandomAmountsMatchDecimalRounding) {
    // The fixed seed gives the same 200000 draws on every run.
    std::mt19937_64 random(20121);
    std::uniform_int_distribution<std::uint64_t> exponent(0, 14);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t limit = 1;
        // The exponent sets a limit from 10^0 to 10^14 thousandths, so each magnitude is drawn
        // about equally often; exponent 0 yields only zero.
        for (std::uint64_t e = exponent(random); e > 0; --e) limit *= 10;
        const std::uint64_t millis = std::uniform_int_distribution<std::uint64_t>(0, limit - 1)(random);
        const double value = static_cast<double>(millis) / 1000.0;
        const std::uint64_t cents = millis / 10;
        const std::uint64_t rest = millis % 10;
        // Half-even on integers: 4430965 thousandths give 443096 cents with rest 5. Because 443096
        // is even it stays, giving 4430.96. A rest of 6 to 9 always adds a cent.
        const std::uint64_t even = cents + ((rest > 5 || (rest == 5 && cents % 2 == 1)) ? 1 : 0);
        ASSERT_EQ(RoundHalfEven(value, 2), static_cast<double>(even) / 100.0) << millis << " thousandths";
        ASSERT_EQ(TruncateToCents(value), static_cast<double>(cents) / 100.0) << millis << " thousandths";
        // The value is never negative here, so the whole rand is plain integer division of the
        // thousandths.
        ASSERT_EQ(CutToWholeRand(value), static_cast<double>(millis / 1000)) << millis << " thousandths";
        // Rounding the negated amount must mirror the positive result exactly.
        ASSERT_EQ(RoundHalfEven(-value, 2), -static_cast<double>(even) / 100.0) << millis << " thousandths";
    }
}

// '#' writes a digit only when it is significant and '0' always writes one, so zero under an
// all-'#' pattern leaves ".00"; spaces and commas group the thousands. Rounding happens before
// grouping (999.999 gives "1 000.00"), and a negative that rounds to zero prints without a minus.
TEST(NumberFormat, Patterns) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567.5, "# ### ### ###.00", "1 234 567.50"},
        {0, "# ### ### ###.00", ".00"},
        {0, "### ### ##0.00", "0.00"},
        {22500, "### ### ##0.00", "22 500.00"},
        {-19000, "### ### ##0.00", "-19 000.00"},
        {999.999, "### ### ##0.00", "1 000.00"},
        {3113.333, "0.00", "3113.33"},
        {-0.001, "0.00", "0.00"},
        {14872, "#,##0", "14,872"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    // PlainNumber writes the fewest decimals that give the value back, so 0.1 + 0.2 prints as
    // "0.3" and negative zero as "0".
    EXPECT_EQ(PlainNumber(250000), "250000");
    EXPECT_EQ(PlainNumber(1234.5), "1234.5");
    // As many decimals as the value needs, at every magnitude, at most ten.
    EXPECT_EQ(PlainNumber(999999999999.99), "999999999999.99");
    EXPECT_EQ(PlainNumber(1234567.894), "1234567.894");
    EXPECT_EQ(PlainNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(PlainNumber(-0.0), "0");
    EXPECT_EQ(PlainNumber(-2.5), "-2.5");
    EXPECT_EQ(Fixed2(26519.97), "26519.97");
    // The same text as the pattern gives, halves, signs and large values included.
    for (double v : {0.0, -0.0, 0.005, 0.015, -0.004, -2.5, 4430.965, 1234567.894, 999999999999.99, -1e15, 1e20})
        EXPECT_EQ(Fixed2(v), FormatNumber(v, "0.00")) << v;
}

// The digits of a pattern are those printf writes for the rounded value, at
// every magnitude up to the largest amount and beyond.
TEST(NumberFormat, DigitsAsPrintfWritesThem) {
    // Decimals cycle through 0 to 3 and magnitudes through 10^-3 to 10^13. Since 4 and 17 share no
    // factor, every pairing recurs about 2900 times.
    std::mt19937_64 random(20130228);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = i % 4;
        const double magnitude = std::pow(10.0, static_cast<double>(i % 17) - 3);
        const double value = std::uniform_real_distribution<double>(-magnitude, magnitude)(random);
        // Only the absolute value is rounded, because the sign is stripped from the formatted text
        // before the comparison.
        const double rounded = RoundHalfEven(std::fabs(value), decimals);
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, rounded);
        // The pattern is "0" for no decimals, otherwise "0." followed by that many zeros.
        std::string text = FormatNumber(value, decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0'));
        // The minus is dropped because a value that rounds to zero may not carry one.
        if (!text.empty() && text.front() == '-') text.erase(0, 1);
        ASSERT_EQ(text, expected) << value << " to " << decimals << " decimals";
    }
}

}  // namespace
}  // namespace gu
