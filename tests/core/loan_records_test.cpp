/*
 * Tests how a solved loan becomes database records and a printout. LoanCalc solves an example loan
 * into LoanSection and LoanShared. LoansRecord writes the fields of the loans table, and
 * ChooseLoanReport picks a report template and an optional title from the calculate mode and the
 * schedule kind. LoanPrint combines the print gate, that report choice, the loans record and the
 * optional amortisation rows. BBCalc, BondBustRecord and BustPrintStatus do the same for the
 * bond-bust figures. Names, Text, Number and Whole read the field names and values of a Record.
 */
#include "core/common/numformat.h"
#include "core/finance/loanrecords.h"
#include "recordfields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gu {
namespace {

using namespace testing_records;

// The columns of the tables in Crysprin.mdb, in order.
const std::vector<std::string> kLoansColumns = {"Heading",   "Num1",    "Num2",     "Num3",    "Num4",   "FinText1",
                                                "FinText1A", "FinNum1", "FinText2", "FinNum2", "YearMon"};
// These are the columns of one amortisation row, shared by annual and monthly schedules.
const std::vector<std::string> kAmortColumns = {"Year", "Capital", "Interest", "Required"};
// There are twelve bond-bust columns, in the order BondBustRecord must write them.
const std::vector<std::string> kBondBustColumns = {"PAmt",    "Period", "IntRate", "MonRep",      "TotIntPaid",
                                                   "TotRep",  "XtraPay", "Xper",   "XMonRep",     "XTotIntPaid",
                                                   "XTotRep", "XTotSavings"};

// LoanCalc writes its result into the shared part, and the record and schedule code read
// LoanRepayment from there.
struct Loan {
    LoanSection loan;
    LoanShared shared;
};

// Solves 100000 at 10 % over n months. The mode is set only after LoanCalc, so the calculation
// runs in the section's default mode and the given mode affects only the heading, the report
// choice and the gates.
Loan Example(LoanMode mode = LoanMode::MonthlyRepayment, double n = 240) {
    Loan l;
    l.loan.LoanPrincipal = 100000;
    l.loan.LoanPeriod = n;
    l.loan.LoanRate = 10;
    LoanCalc(l.loan, l.shared);
    l.loan.LoanCalcMode = mode;
    return l;
}

TEST(LoansRecord, TotalsShownAndSchedule) {
    Loan l = Example(LoanMode::RepaymentPeriod);
    // TotalsState::Down is the state in which the record carries the total labels and figures.
    l.loan.LoanTotalsState = TotalsState::Down;
    const Record r = LoansRecord(l.loan, l.shared, AmortKind::Annual);
    EXPECT_EQ(Names(r), kLoansColumns);
    EXPECT_EQ(Text(r, "Heading"), "Repayment period");
    EXPECT_EQ(Number(r, "Num1"), 100000);
    EXPECT_EQ(Number(r, "Num2"), 240);
    EXPECT_EQ(Number(r, "Num3"), 10);
    EXPECT_EQ(Number(r, "Num4"), l.shared.LoanRepayment);
    EXPECT_EQ(Text(r, "FinText1"), "Total Interest");
    EXPECT_EQ(Text(r, "FinText1A"), ": R");
    // 131605.19 is the interest over 240 months, and FinNum2 is 100000 + 131605.19 = 231605.19.
    EXPECT_EQ(Fixed2(Number(r, "FinNum1")), "131605.19");
    EXPECT_EQ(Text(r, "FinText2"), "Total Repayments");
    EXPECT_EQ(Fixed2(Number(r, "FinNum2")), "231605.19");
    // YearMon follows the schedule kind: "Year" for annual and "Month" for monthly.
    EXPECT_EQ(Text(r, "YearMon"), "Year");
    EXPECT_EQ(Text(LoansRecord(l.loan, l.shared, AmortKind::Monthly), "YearMon"), "Month");
}

// Without the schedule YearMon is not written, so it keeps what the last
// schedule report left; hidden totals go out empty and 0.
TEST(LoansRecord, TotalsHiddenWithoutSchedule) {
    const Loan l = Example();
    const Record r = LoansRecord(l.loan, l.shared, std::nullopt);
    // With no schedule, only the last column, YearMon, is left out, which gives ten names.
    EXPECT_EQ(Names(r), std::vector<std::string>(kLoansColumns.begin(), kLoansColumns.end() - 1));
    EXPECT_EQ(Text(r, "FinText1"), "");
    EXPECT_EQ(Text(r, "FinText1A"), "");
    EXPECT_EQ(Number(r, "FinNum1"), 0);
    EXPECT_EQ(Text(r, "FinText2"), "");
    EXPECT_EQ(Number(r, "FinNum2"), 0);
}

// One expected outcome of ChooseLoanReport for a mode and an optional schedule.
struct ReportCase {
    LoanMode mode;
    std::optional<AmortKind> schedule;
    const char* templateName;
    const char* title;  // nullptr: no title is set
};

// The cases cover four modes, each with no schedule, annual and monthly. Per mode, annual and
// monthly share one template, and only the cases without a schedule have no title.
const ReportCase kReportCases[] = {
    {LoanMode::MonthlyRepayment, std::nullopt, "\\Lonrepa.rpt", nullptr},
    {LoanMode::MonthlyRepayment, AmortKind::Annual, "\\LonrepaA.rpt",
     "Annual repayment of Loan with Amortisation - To export printout click on the suitcase button or goto Fiscor "
     "Help"},
    {LoanMode::MonthlyRepayment, AmortKind::Monthly, "\\LonrepaA.rpt",
     "Annual repayment of Loan with Monthly Amortisation - To export printout click on the suitcase button or goto "
     "Fiscor Help"},
    {LoanMode::PrincipalAmount, std::nullopt, "\\LonPrAm.rpt", nullptr},
    {LoanMode::PrincipalAmount, AmortKind::Annual, "\\LonPrAmA.rpt",
     "Principal calculation of Loan with Annual Amortisation - To export printout click on the suitcase button or "
     "goto Fiscor Help"},
    {LoanMode::PrincipalAmount, AmortKind::Monthly, "\\LonPrAmA.rpt",
     "Principal calculation of Loan with Monthly Amortisation - To export printout click on the suitcase button or "
     "goto Fiscor Help"},
    {LoanMode::RepaymentPeriod, std::nullopt, "\\LonRPer.rpt", nullptr},
    {LoanMode::RepaymentPeriod, AmortKind::Annual, "\\LonRPerA.rpt",
     "Repayment period calculation of Loan with Annual Amortisation - To export printout click on the suitcase "
     "button or goto Fiscor Help"},
    {LoanMode::RepaymentPeriod, AmortKind::Monthly, "\\LonRPerA.rpt",
     "Repayment period calculation of Loan with Monthly Amortisation - To export printout click on the suitcase "
     "button or goto Fiscor Help"},
    {LoanMode::InterestRate, std::nullopt, "\\LonInRt.rpt", nullptr},
    {LoanMode::InterestRate, AmortKind::Annual, "\\LonInRtA.rpt",
     "Interest rate calculation of Loan with Annual Amortisation - To export printout click on the suitcase button "
     "or goto Fiscor Help"},
    {LoanMode::InterestRate, AmortKind::Monthly, "\\LonInRtA.rpt",
     "Interest rate calculation of Loan with Monthly Amortisation - To export printout click on the suitcase button "
     "or goto Fiscor Help"},
};

TEST(LoanReport, TemplateAndTitleByModeAndSchedule) {
    for (const ReportCase& c : kReportCases) {
        SCOPED_TRACE(c.templateName);
        const LoanReportChoice choice = ChooseLoanReport(c.mode, c.schedule);
        EXPECT_EQ(choice.templateName, c.templateName);
        // value_or turns an absent title into a placeholder, so it can be compared with a nullptr
        // expectation.
        EXPECT_EQ(choice.title.value_or("<no title>"), c.title ? c.title : "<no title>");
    }
}

TEST(LoanPrint, AnnualScheduleRows) {
    // Thirty months give three annual rows, two full years and a part year of six months.
    Loan l = Example(LoanMode::InterestRate, 30);
    const LoanPrintout out = LoanPrint(l.loan, l.shared, AmortKind::Annual);
    EXPECT_TRUE(out.status.allowed);
    EXPECT_EQ(out.report.templateName, "\\LonInRtA.rpt");
    ASSERT_TRUE(out.amort.has_value());
    ASSERT_EQ(out.amort->size(), 3u);
    for (const Record& row : *out.amort) EXPECT_EQ(Names(row), kAmortColumns);
    const Record& year3 = (*out.amort)[2];
    EXPECT_EQ(Whole(year3, "Year"), 3);
    EXPECT_EQ(Fixed2(Number(year3, "Capital")), "22039.58");
    EXPECT_EQ(Fixed2(Number(year3, "Interest")), "647.27");
    // The last row repays the loan, so its remaining balance is 0.
    EXPECT_EQ(Number(year3, "Required"), 0);
}

TEST(LoanPrint, MonthlyScheduleRows) {
    const Loan l = Example(LoanMode::MonthlyRepayment, 30);
    const LoanPrintout out = LoanPrint(l.loan, l.shared, AmortKind::Monthly);
    ASSERT_TRUE(out.amort.has_value());
    // The monthly schedule has one row per month; its Year field holds the month number, so the
    // last row is 30.
    ASSERT_EQ(out.amort->size(), 30u);
    EXPECT_EQ(Whole(out.amort->back(), "Year"), 30);
    EXPECT_EQ(Fixed2(Number(out.amort->front(), "Capital")), "2947.81");
    // The loans record inside the printout is built for the same schedule kind, hence "Month".
    EXPECT_EQ(Text(out.loans, "YearMon"), "Month");
}

// The annual grid refuses a loan of a year or less, but its printed
// schedule is produced: one row for 12 months, and below 12 a single
// part-year row holding the whole loan.
TEST(LoanPrint, AnnualScheduleOfAYearOrLess) {
    for (const double n : {12.0, 7.0}) {
        SCOPED_TRACE(n);
        const Loan l = Example(LoanMode::MonthlyRepayment, n);
        EXPECT_FALSE(AnnualGridStatus(l.loan, l.shared).allowed);
        const LoanPrintout out = LoanPrint(l.loan, l.shared, AmortKind::Annual);
        ASSERT_TRUE(out.amort.has_value());
        ASSERT_EQ(out.amort->size(), 1u);
        EXPECT_EQ(Fixed2(Number(out.amort->front(), "Capital")), "100000.00");
        // The single row's interest is n × M − P, with M being the repayment held in the shared
        // part.
        EXPECT_EQ(Fixed2(Number(out.amort->front(), "Interest")),
                  Fixed2(l.shared.LoanRepayment * n - 100000));
    }
}

TEST(LoanPrint, WithoutScheduleLeavesAmortAlone) {
    const Loan l = Example();
    // Without a schedule there are no amortisation rows, the plain template is used and no title
    // is set.
    const LoanPrintout out = LoanPrint(l.loan, l.shared, std::nullopt);
    EXPECT_TRUE(out.status.allowed);
    EXPECT_FALSE(out.amort.has_value());
    EXPECT_EQ(out.report.templateName, "\\Lonrepa.rpt");
    EXPECT_FALSE(out.report.title.has_value());
}

// Printing an incomplete loan: the print buttons stop with the frame open;
// LoanPrint itself writes nothing and sends the focus to OK.
TEST(LoanPrint, RefusedForAnIncompleteLoan) {
    // missing picks which of the four inputs is zeroed: principal, period, rate or repayment. The
    // gate and LoanPrint both refuse, but they send the focus to different places.
    for (int missing = 0; missing < 4; ++missing) {
        SCOPED_TRACE(missing);
        Loan l = Example();
        if (missing == 0) l.loan.LoanPrincipal = 0;
        if (missing == 1) l.loan.LoanPeriod = 0;
        if (missing == 2) l.loan.LoanRate = 0;
        if (missing == 3) l.shared.LoanRepayment = 0;
        const LoanRequestStatus buttons = LoanPrintStatus(l.loan, l.shared);
        EXPECT_FALSE(buttons.allowed);
        EXPECT_EQ(buttons.focus, LoanFocus::None);
        const LoanPrintout out = LoanPrint(l.loan, l.shared, AmortKind::Monthly);
        EXPECT_FALSE(out.status.allowed);
        EXPECT_EQ(out.status.focus, LoanFocus::OkButton);
        EXPECT_TRUE(out.loans.empty());
        EXPECT_FALSE(out.amort.has_value());
    }
    const Loan complete = Example();
    EXPECT_TRUE(LoanPrintStatus(complete.loan, complete.shared).allowed);
}

TEST(BondBustRecord, FieldsOfTheLastCalculation) {
    BustSection bust{100000, 7.3f, 100};
    BustWindow window;
    window.BustPeriod = 240;
    LoanShared shared;
    // BBCalc fills the window's plain and extra-payment figures, and the record must copy them
    // unchanged.
    BBCalc(bust, window, shared);
    const Record r = BondBustRecord(bust, window);
    EXPECT_EQ(Names(r), kBondBustColumns);
    EXPECT_EQ(Number(r, "PAmt"), 100000);
    EXPECT_EQ(Whole(r, "Period"), 240);
    // IntRate is the float 7.3f widened to double, so the exact expected value is that float's
    // value, not 7.3.
    EXPECT_EQ(Number(r, "IntRate"), 7.30000019073486328125);
    EXPECT_EQ(Number(r, "MonRep"), window.MonRep);
    EXPECT_EQ(Number(r, "TotIntPaid"), window.TotIntPaid);
    EXPECT_EQ(Number(r, "TotRep"), window.TotRep);
    EXPECT_EQ(Number(r, "XtraPay"), bust.BustExtraPayment);
    EXPECT_EQ(Whole(r, "Xper"), window.Xper);
    EXPECT_EQ(Number(r, "XMonRep"), window.XMonRep);
    EXPECT_EQ(Number(r, "XTotIntPaid"), window.XTotIntPaid);
    EXPECT_EQ(Number(r, "XTotRep"), window.XTotRep);
    EXPECT_EQ(Number(r, "XTotSavings"), window.XTotSavings);
}

TEST(BondBustRecord, PrintNeedsAPrincipal) {
    // A principal of zero or below is refused, with the focus sent to OK.
    for (const double principal : {0.0, -1.0}) {
        const LoanRequestStatus status = BustPrintStatus(BustSection{principal, 10, 0});
        EXPECT_FALSE(status.allowed);
        EXPECT_EQ(status.focus, LoanFocus::OkButton);
    }
    // A principal of one cent is enough, even at rate 0, so only the principal is checked.
    EXPECT_TRUE(BustPrintStatus(BustSection{0.01, 0, 0}).allowed);
}

}  // namespace
}  // namespace gu
