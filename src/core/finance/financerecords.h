#pragma once
// The report records of the loan comparison, the inflation projection and
// the daily balance, in the order their print routines write them. Each
// takes the section as it stands (inputs possibly changed since the last
// calculation) with the figures of the last calculation.

#include "core/common/recordfield.h"
#include "core/finance/daybalance.h"
#include "core/finance/inflation.h"
#include "core/finance/loancompare.h"

#include <string_view>

namespace gu {

struct BusinessReport {
    std::string_view table;         // in Crysprin.mdb
    std::string_view templateName;  // beside the program
    std::string_view previewTitle;
};

inline constexpr BusinessReport kLoanComparisonReport{"BondComp", "\\LoanComparison.rpt", "Loan Comparison"};
inline constexpr BusinessReport kInflationReport{
    "Inflation", "\\Inflatin.rpt",
    "Inflation - To export printout click on the suitcase button or goto Fiscor Help"};
inline constexpr BusinessReport kDailyBalanceReport{"DailyBal", "\\DayBal.rpt", "Daily Balance Calculation"};

// PAmt, IntRate, then MonRep, IntPaid and Total of each term, 5 to 30 years.
Record BondCompRecord(const LoanCompSection& section, const LoanComparison& comparison);

// PresCost, Period, InflaRate, Ans1, ANS2.
Record InflationRecord(const InflationSection& section);

// CapAmount, StartDate, EndDate (day serials), IntRate, ANS1, ANS2.
Record DailyBalRecord(const DayBalSection& section, const DayBalResult& result);

}  // namespace gu
