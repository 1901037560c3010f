#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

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

TEST(Dates, ParseAcceptsOnlyRealDates) {
    EXPECT_EQ(ParseDate("01/03/2012"), 40969);
    EXPECT_EQ(ParseDate("1/3/2012"), 40969);
    EXPECT_EQ(ParseDate("29/02/2012"), ToSerial(2012, 2, 29));
    for (const char* bad : {"29/02/2013", "31/04/2012", "00/01/2012", "12/13/2012", "", "__/__/____", "1/3/12",
                            "01-03-2012", "01/03/2012x", "001/03/2012"})
        EXPECT_FALSE(ParseDate(bad).has_value()) << bad;
}

TEST(Rounding, HalfToEvenAndTruncation) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_NEAR(RoundHalfEven(4430.965, 2), 4430.96, 1e-9);
    EXPECT_NEAR(RoundHalfEven(4430.975, 2), 4430.98, 1e-9);
    EXPECT_NEAR(RoundHalfEven(1.005, 2), 1.0, 1e-9);
    EXPECT_NEAR(TruncateToCents(0.29), 0.29, 1e-12);
    EXPECT_NEAR(TruncateToCents(4430.9699), 4430.96, 1e-9);
    EXPECT_EQ(CutToWholeRand(27360.999), 27360);
    EXPECT_EQ(CutToWholeRand(-0.5), -1);
}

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
    EXPECT_EQ(PlainNumber(250000), "250000");
    EXPECT_EQ(PlainNumber(1234.5), "1234.5");
    EXPECT_EQ(Fixed2(26519.97), "26519.97");
}

}  // namespace
}  // namespace gu
