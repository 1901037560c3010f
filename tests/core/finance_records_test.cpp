/*
 * Tests the flat records handed to the report templates: the table, template and preview title of
 * each report, and the named fields built from a section and its results. A record is a sequence
 * of RecordField values, each holding a name and a variant value, and the helpers below read the
 * field order and the numbers back out. Each calculation runs before its record is built, since
 * the record takes its result figures from what that calculation left.
 */
#include "core/finance/financerecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gu {
namespace {

// Field names in record order, so a test checks both which fields exist and their sequence.
std::vector<std::string> Names(const Record& record) {
    std::vector<std::string> names;
    for (const RecordField& f : record) names.push_back(f.name);
    return names;
}

// Looks a field up by name. A missing field or a non-double value records a failure and returns
// -1, so the test goes on and the mismatch also shows in the expectation that follows.
double Number(const Record& record, const std::string& name) {
    for (const RecordField& f : record)
        if (f.name == name) {
            if (!std::holds_alternative<double>(f.value)) ADD_FAILURE() << name << " is not a double";
            return std::holds_alternative<double>(f.value) ? std::get<double>(f.value) : -1;
        }
    ADD_FAILURE() << name << " is not in the record";
    return -1;
}

TEST(FinanceRecords, ReportsTheirTablesTemplatesAndTitles) {
    EXPECT_EQ(kLoanComparisonReport.table, "BondComp");
    EXPECT_EQ(kLoanComparisonReport.templateName, "\\LoanComparison.rpt");
    EXPECT_EQ(kLoanComparisonReport.previewTitle, "Loan Comparison");
    EXPECT_EQ(kInflationReport.table, "Inflation");
    EXPECT_EQ(kInflationReport.templateName, "\\Inflatin.rpt");
    EXPECT_EQ(kInflationReport.previewTitle,
              "Inflation - To export printout click on the suitcase button or goto Fiscor Help");
    EXPECT_EQ(kDailyBalanceReport.table, "DailyBal");
    EXPECT_EQ(kDailyBalanceReport.templateName, "\\DayBal.rpt");
    EXPECT_EQ(kDailyBalanceReport.previewTitle, "Daily Balance Calculation");
}

// The amount typed after the last Calculate goes out with the figures that
// Calculate left.
TEST(FinanceRecords, BondCompHoldsTheNewAmountWithTheLastFigures) {
    // 500000 at 11.5 %: CompareTerms fills the six terms' repayment, interest and total, and then
    // the amount changes without another comparison.
    LoanCompSection section{500000, 11.5f};
    LoanComparison comparison;
    CompareTerms(section, comparison);
    section.CompAmount = 600000;
    const Record r = BondCompRecord(section, comparison);

    const std::vector<std::string> order = {
        "PAmt",     "IntRate", "MonRep1",  "IntPaid1", "Total1", "MonRep2",  "IntPaid2", "Total2",
        "MonRep3",  "IntPaid3", "Total3",  "MonRep4",  "IntPaid4", "Total4", "MonRep5",  "IntPaid5",
        "Total5",   "MonRep6",  "IntPaid6", "Total6"};
    EXPECT_EQ(Names(r), order);
    // PAmt already carries the new 600000, while MonRep1, IntPaid3 and Total6 keep the figures
    // worked out for 500000.
    EXPECT_EQ(Number(r, "PAmt"), 600000);
    EXPECT_EQ(Number(r, "IntRate"), 11.5);
    EXPECT_NEAR(Number(r, "MonRep1"), 10996.30, 0.005);
    EXPECT_NEAR(Number(r, "IntPaid3"), 551370.83, 0.005);
    EXPECT_NEAR(Number(r, "Total6"), 1782524.58, 0.005);
}

TEST(FinanceRecords, InflationHoldsInputsAndResults) {
    InflationSection s;
    s.InflPresentCost = 1000;
    s.InflPeriod = 10;
    s.InflRate = 6;
    InflationCalc(s);
    const Record r = InflationRecord(s);
    // Ans1 holds the future value and ANS2 the buying power: 1000 at 6 % over 10 years gives 1000
    // × 1.06^10 ≈ 1790.85 and 1000 / 1.06^10 ≈ 558.39.
    EXPECT_EQ(Names(r), (std::vector<std::string>{"PresCost", "Period", "InflaRate", "Ans1", "ANS2"}));
    EXPECT_EQ(Number(r, "PresCost"), 1000);
    EXPECT_EQ(Number(r, "Period"), 10);
    EXPECT_EQ(Number(r, "InflaRate"), 6);
    EXPECT_NEAR(Number(r, "Ans1"), 1790.85, 0.005);
    EXPECT_NEAR(Number(r, "ANS2"), 558.39, 0.005);
}

TEST(FinanceRecords, DailyBalStoresTheDatesAsSerials) {
    DayBalSection s;
    s.DayBalCapital = 10000;
    s.DayBalRate = 12;
    s.DayBalStart = 40969;
    s.DayBalEnd = 40999;
    const Record r = DailyBalRecord(s, DayBalCalc(s));
    EXPECT_EQ(Names(r),
              (std::vector<std::string>{"CapAmount", "StartDate", "EndDate", "IntRate", "ANS1", "ANS2"}));
    EXPECT_EQ(Number(r, "CapAmount"), 10000);
    // The dates go out as their serial numbers, not as formatted text; ANS1 is the interest and
    // ANS2 the day count, 30 for March 2012.
    EXPECT_EQ(Number(r, "StartDate"), 40969);
    EXPECT_EQ(Number(r, "EndDate"), 40999);
    EXPECT_EQ(Number(r, "IntRate"), 12);
    EXPECT_NEAR(Number(r, "ANS1"), 98.63, 0.005);
    EXPECT_EQ(Number(r, "ANS2"), 30);
}

// A rate typed as 12.3 was written as 12.300000190734863, which a report
// showing the rate as typed printed with all its digits.
TEST(FinanceRecords, SinglePrecisionFieldsGoOutAsTheDecimalTheyHold) {
    DayBalSection s;
    s.DayBalCapital = 1234.56f;
    s.DayBalRate = 12.3f;
    s.DayBalStart = 40969;
    s.DayBalEnd = 41334;
    const DayBalResult result = DayBalCalc(s);
    const Record r = DailyBalRecord(s, result);
    // Single-precision inputs go out as the decimal they hold, so 12.3f compares equal to the
    // double 12.3 rather than to 12.300000190734863.
    EXPECT_EQ(Number(r, "CapAmount"), 1234.56);
    EXPECT_EQ(Number(r, "IntRate"), 12.3);
    // The interest keeps every digit its single-precision value has.
    EXPECT_NEAR(Number(r, "ANS1"), static_cast<double>(result.DayBalInterest), 1e-4);

    // The loan comparison's single-precision rate follows the same rule in its record.
    LoanCompSection comp{500000, 11.3f};
    LoanComparison comparison;
    CompareTerms(comp, comparison);
    EXPECT_EQ(Number(BondCompRecord(comp, comparison), "IntRate"), 11.3);
}

}  // namespace
}  // namespace gu
