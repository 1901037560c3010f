/*
 * Tests the comparison of one bond amount and rate over the six terms of 60 to 360 months in steps
 * of 60. CompareTerms fills arrays indexed by the month count of each term. CompRows turns those
 * arrays into rows in grid order, and CompGridText formats them as grid cells: row 0 holds the
 * padded headers and rows 1 to 6 hold the terms. The tests also cover the zero guards of
 * BCPayCalc, the print gate and Reset.
 */
#include "core/finance/loancompare.h"

#include "core/common/numformat.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

// Builds a section from the amount and rate only and runs CompareTerms into a fresh comparison, so
// every test starts from empty per-term arrays.
LoanComparison Compare(double amount, float rate) {
    LoanCompSection section;
    section.CompAmount = amount;
    section.CompRate = rate;
    LoanComparison comparison;
    CompareTerms(section, comparison);
    return comparison;
}

TEST(LoanComparison, BondOf500000At11point5OverTheSixTerms) {
    struct Row {
        int term;
        const char* label;
        const char* repayment;
        const char* interest;
        const char* total;
    };
    // These are the expected figures for 500000 at 11.5 %. Each total is the amount plus the
    // interest, for example 500000 + 159778.22 = 659778.22.
    const Row rows[] = {
        {60, " 5 yrs.", "10996.30", "159778.22", "659778.22"},
        {120, " 10 yrs.", "7029.77", "343572.66", "843572.66"},
        {180, " 15 yrs.", "5840.95", "551370.83", "1051370.83"},
        {240, " 20 yrs.", "5332.15", "779715.56", "1279715.56"},
        {300, " 25 yrs.", "5082.34", "1024703.45", "1524703.45"},
        {360, " 30 yrs.", "4951.46", "1282524.58", "1782524.58"},
    };
    // The rate is a float, so the figures depend on 11.5f widened to double, not on a double 11.5.
    const LoanComparison c = Compare(500000, 11.5f);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.term);
        // The arrays are indexed by the month count itself, such as 60 or 360, not by row
        // position.
        EXPECT_EQ(c.TermLabel[r.term], r.label);
        EXPECT_EQ(Fixed2(c.TermMonRep[r.term]), r.repayment);
        EXPECT_EQ(Fixed2(c.TermIntPaid[r.term]), r.interest);
        EXPECT_EQ(Fixed2(c.TermTotal[r.term]), r.total);
    }
    // The working fields are left at the last term.
    EXPECT_EQ(c.CompTerm, 360);
    EXPECT_EQ(c.CompRepayment, c.TermMonRep[360]);
}

TEST(LoanComparison, RowsFollowTheTermsInGridOrder) {
    const auto rows = CompRows(Compare(500000, 11.5f));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        // Row k holds 60 × (k + 1) months and 5 × (k + 1) years, so row 0 is 60 months and 5 years
        // and row 5 is 360 months. Its label must match TermLabel for that month count.
        EXPECT_EQ(rows[k].Months, 60 * static_cast<int>(k + 1));
        EXPECT_EQ(rows[k].Years, 5 * static_cast<int>(k + 1));
        EXPECT_EQ(rows[k].Label, TermLabel(rows[k].Months));
    }
    EXPECT_EQ(Fixed2(rows[0].MonRep), "10996.30");
    EXPECT_EQ(Fixed2(rows[5].Total), "1782524.58");
}

TEST(LoanComparison, GridCellsCarryTheHeaderAndTheTrailingSpace) {
    const LoanComparison c = Compare(500000, 11.5f);
    // Header cells keep their own padding. Data cells group thousands with spaces and end in one
    // space, so 10996.30 becomes "10 996.30 ".
    EXPECT_EQ(CompGridText(c, 0, 0), " Period ");
    EXPECT_EQ(CompGridText(c, 0, 1), "Monthly repayment");
    EXPECT_EQ(CompGridText(c, 0, 2), "   Total Interest   ");
    EXPECT_EQ(CompGridText(c, 0, 3), "  Total Paid    ");
    EXPECT_EQ(CompGridText(c, 1, 0), " 5 yrs.");
    EXPECT_EQ(CompGridText(c, 1, 1), "10 996.30 ");
    EXPECT_EQ(CompGridText(c, 6, 2), "1 282 524.58 ");
    EXPECT_EQ(CompGridText(c, 6, 3), "1 782 524.58 ");
    // Row 7 and column 4 lie outside the 7 × 4 grid and give an empty string rather than failing.
    EXPECT_EQ(CompGridText(c, 7, 0), "");
    EXPECT_EQ(CompGridText(c, 1, 4), "");
}

// Rate 0 gives no repayment; the total interest used to show minus the
// bond amount. Without an amount the grid shows zeros as well.
TEST(LoanComparison, RateZeroShowsNoNegativeInterest) {
    const LoanCompSection cases[] = {{500000, 0}, {0, 11.5f}, {0, 0}};
    for (const LoanCompSection& k : cases) {
        SCOPED_TRACE(testing::Message() << k.CompAmount << " at " << k.CompRate);
        LoanComparison c;
        CompareTerms(k, c);
        for (const std::int16_t term : kCompTerms) {
            SCOPED_TRACE(term);
            EXPECT_EQ(c.TermMonRep[term], 0);
            EXPECT_EQ(c.TermIntPaid[term], 0);
            EXPECT_EQ(c.TermTotal[term], 0);
        }
        // Row 3, column 2 is the interest of the third term; a zero figure is still formatted, as
        // "0.00 ".
        EXPECT_EQ(CompGridText(c, 3, 2), "0.00 ");
    }
}

TEST(LoanComparison, RepaymentNeedsAmountTermAndRate) {
    // Each of amount, rate and term set to zero on its own yields a repayment of 0.
    EXPECT_EQ(BCPayCalc(0, 11.5f, 60), 0);
    EXPECT_EQ(BCPayCalc(500000, 0, 60), 0);
    EXPECT_EQ(BCPayCalc(500000, 11.5f, 0), 0);
    // This is the largest amount at 50 % over 360 months, which checks that the formula keeps its
    // precision at the extremes.
    EXPECT_EQ(Fixed2(BCPayCalc(99999999.99, 50, 360)), "4166668.39");
}

TEST(LoanComparison, PrintingNeedsAmountAndRate) {
    struct Case {
        double amount;
        float rate;
        bool allowed;
    };
    // Printing is allowed only when both the amount and the rate are non-zero.
    const Case cases[] = {{500000, 11.5f, true}, {500000, 0, false}, {0, 11.5f, false}, {0, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.amount << " at " << k.rate);
        EXPECT_EQ(CanPrintLoanComparison({k.amount, k.rate}), k.allowed);
    }
}

TEST(LoanComparison, ResetClearsAmountAndRate) {
    LoanCompSection section{500000, 11.5f};
    // Reset zeroes both inputs of the section.
    section.Reset();
    EXPECT_EQ(section.CompAmount, 0);
    EXPECT_EQ(section.CompRate, 0);
}

}  // namespace
}  // namespace gu
