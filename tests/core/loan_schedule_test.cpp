#include "core/common/numformat.h"
#include "core/finance/amortisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gu {
namespace {

std::string Amount(double v) { return Fixed2(v); }

struct SolvedLoan {
    LoanSection loan;
    LoanShared shared;
};

// A loan solved for its repayment, as the window holds it after Calculate.
SolvedLoan Solved(double P, double n, double rate) {
    SolvedLoan l;
    l.loan.LoanPrincipal = P;
    l.loan.LoanPeriod = n;
    l.loan.LoanRate = rate;
    LoanCalc(l.loan, l.shared);
    return l;
}

// P 100000 over 30 months at 10 %.
TEST(LoanSchedule, WorkedExampleMonthOne) {
    const SolvedLoan l = Solved(100000, 30, 10);
    EXPECT_EQ(Amount(l.shared.LoanRepayment), "3781.14");
    const std::vector<ScheduleRow> months = MonthlySchedule(l.loan);
    ASSERT_EQ(months.size(), 30u);
    EXPECT_EQ(months[0].Year, 1);
    EXPECT_EQ(Amount(months[0].Capital), "2947.81");
    EXPECT_EQ(Amount(months[0].Interest), "833.33");
    EXPECT_EQ(Amount(months[0].Required), "97052.19");
}

TEST(LoanSchedule, WorkedExampleYears) {
    const SolvedLoan l = Solved(100000, 30, 10);
    const AnnualSchedule years = CalcAnnAmort(l.loan, l.shared);
    EXPECT_EQ(years.ScheduleKind, 2);
    EXPECT_EQ(years.FullYears, 2);
    EXPECT_EQ(years.ScheduleYears, 3);
    const char* expected[3][3] = {{"37040.88", "8332.81", "62959.12"},
                                  {"40919.54", "4454.15", "22039.58"},
                                  {"22039.58", "647.27", "0.00"}};
    ASSERT_EQ(years.rows.size(), 3u);
    for (int y = 0; y < 3; ++y) {
        SCOPED_TRACE(y + 1);
        EXPECT_EQ(years.rows[y].Year, y + 1);
        EXPECT_EQ(Amount(years.rows[y].Capital), expected[y][0]);
        EXPECT_EQ(Amount(years.rows[y].Interest), expected[y][1]);
        EXPECT_EQ(Amount(years.rows[y].Required), expected[y][2]);
    }
}

// The shape of the annual schedule by period.
struct AnnualShape_Case {
    double n;
    int kind, fullYears, scheduleYears;
};

class AnnualShape : public testing::TestWithParam<AnnualShape_Case> {};

TEST_P(AnnualShape, RowsCoverTheLoan) {
    const AnnualShape_Case& c = GetParam();
    const SolvedLoan l = Solved(250000, c.n, 11.25);
    const AnnualSchedule years = CalcAnnAmort(l.loan, l.shared);
    EXPECT_EQ(years.ScheduleKind, c.kind);
    EXPECT_EQ(years.FullYears, c.fullYears);
    EXPECT_EQ(years.ScheduleYears, c.scheduleYears);
    ASSERT_EQ(static_cast<int>(years.rows.size()), c.scheduleYears);

    // Every year is the sum of its months; the years together repay the
    // principal with the interest of the repayments.
    const std::vector<ScheduleRow> months = MonthlySchedule(l.loan);
    double capital = 0, interest = 0;
    for (const ScheduleRow& y : years.rows) {
        capital += y.Capital;
        interest += y.Interest;
    }
    EXPECT_NEAR(capital, 250000, 1e-6);
    EXPECT_NEAR(interest, l.shared.LoanRepayment * c.n - 250000, 1e-6);
    for (int y = 1; y <= c.fullYears; ++y)
        EXPECT_DOUBLE_EQ(years.rows[y - 1].Required, months[12 * y - 1].Required) << "year " << y;
    EXPECT_EQ(Amount(years.rows.back().Required), "0.00");
}

INSTANTIATE_TEST_SUITE_P(Periods, AnnualShape,
                         testing::Values(AnnualShape_Case{12, 1, 1, 1}, AnnualShape_Case{13, 2, 1, 2}, AnnualShape_Case{24, 1, 2, 2},
                                         AnnualShape_Case{600, 1, 50, 50}, AnnualShape_Case{7, 2, 0, 1}),
                         [](const testing::TestParamInfo<AnnualShape_Case>& info) {
                             std::string name = std::to_string(static_cast<int>(info.param.n));
                             return name.insert(0, 1, 'n');
                         });

// n = 13: the second row is a part year of one month, the thirteenth.
TEST(LoanSchedule, PartYearOfOneMonthIsTheLastMonth) {
    const SolvedLoan l = Solved(100000, 13, 10);
    const AnnualSchedule years = CalcAnnAmort(l.loan, l.shared);
    const std::vector<ScheduleRow> months = MonthlySchedule(l.loan);
    ASSERT_EQ(years.rows.size(), 2u);
    EXPECT_EQ(Amount(years.rows[1].Capital), Amount(months[12].Capital));
    EXPECT_EQ(Amount(years.rows[1].Interest), Amount(months[12].Interest));
}

// Period 600: 600 month rows whose last balance is a remainder of rounding,
// shown as ".00" in the grid's format.
TEST(LoanSchedule, SixHundredMonths) {
    const SolvedLoan l = Solved(1500000, 600, 9.5);
    const std::vector<ScheduleRow> months = MonthlySchedule(l.loan);
    ASSERT_EQ(months.size(), 600u);
    EXPECT_EQ(months.back().Year, 600);
    EXPECT_LT(std::abs(months.back().Required), 1e-4);
    EXPECT_EQ(FormatNumber(months.back().Required, "# ### ### ###.00"), ".00");
    EXPECT_EQ(CalcAnnAmort(l.loan, l.shared).rows.size(), 50u);
}

// In the mode "Repayment period" the repayment is raised to whole cents;
// the months still amortise the exact annuity, and only the part year's
// interest uses the repayment held.
TEST(LoanSchedule, RepaymentPeriodModeUsesTheHeldRepaymentOnlyInThePartYear) {
    SolvedLoan l;
    l.loan.LoanCalcMode = LoanMode::RepaymentPeriod;
    l.loan.LoanPrincipal = 100000;
    l.loan.LoanRate = 10;
    l.shared.LoanRepayment = 1000;
    LoanCalc(l.loan, l.shared);
    ASSERT_EQ(l.loan.LoanPeriod, 215);  // 17 years and 11 months
    const double A = AnnuityRepayment(100000, 215, 10);
    ASSERT_NE(Amount(A), Amount(l.shared.LoanRepayment));

    for (const ScheduleRow& m : MonthlySchedule(l.loan)) EXPECT_NEAR(m.Capital + m.Interest, A, 1e-9);
    const AnnualSchedule years = CalcAnnAmort(l.loan, l.shared);
    ASSERT_EQ(years.rows.size(), 18u);
    double interest = 0;
    for (const ScheduleRow& y : years.rows) interest += y.Interest;
    EXPECT_NEAR(interest, l.shared.LoanRepayment * 215 - 100000, 1e-6);
}

// The total row of a printed or exported schedule: the months repay the
// principal with the interest of the exact annuity; the years, with a part
// year, the interest of the repayment held.
TEST(LoanSchedule, TotalsOfTheMonthsAndOfTheYears) {
    const SolvedLoan l = Solved(100000, 30, 10);
    const ScheduleTotal months = ScheduleTotals(MonthlySchedule(l.loan));
    EXPECT_EQ(Amount(months.Capital), "100000.00");
    EXPECT_EQ(Amount(months.Interest), Amount(AnnuityRepayment(100000, 30, 10) * 30 - 100000));
    const ScheduleTotal years = ScheduleTotals(CalcAnnAmort(l.loan, l.shared).rows);
    EXPECT_EQ(Amount(years.Capital), "100000.00");
    EXPECT_EQ(Amount(years.Interest), "13434.23");  // 8332.81 + 4454.15 + 647.27

    const ScheduleTotal none = ScheduleTotals({});
    EXPECT_EQ(none.Capital, 0.0);
    EXPECT_EQ(none.Interest, 0.0);
}

TEST(LoanSchedule, NoRowsForAnIncompleteLoanOrAPeriodBeyond600) {
    for (const SolvedLoan& l : {Solved(0, 240, 10), Solved(100000, 0, 10), Solved(100000, 240, 0), Solved(100000, 601, 10)}) {
        EXPECT_EQ(MonthlySchedule(l.loan).size(), 0u);
        EXPECT_EQ(CalcAnnAmort(l.loan, l.shared).rows.size(), 0u);
    }
}

// The grids: the monthly one needs the whole loan, the annual one also
// more than a year; a refusal sends the focus to the principal.
TEST(LoanScheduleGrids, RefusedForIncompleteLoansAndShortAnnualPeriods) {
    struct Case {
        double P, n, rate, M;
        bool monthly, annual;
    };
    const Case cases[] = {
        {100000, 240, 10, 965.02, true, true},  {0, 240, 10, 965.02, false, false},
        {100000, 0, 10, 965.02, false, false},  {100000, 240, 0, 965.02, false, false},
        {100000, 240, 10, 0, false, false},     {100000, 12, 10, 8791.59, true, false},
        {100000, 13, 10, 8125.47, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.P << " " << c.n << " " << c.rate << " " << c.M);
        SolvedLoan l;
        l.loan.LoanPrincipal = c.P;
        l.loan.LoanPeriod = c.n;
        l.loan.LoanRate = c.rate;
        l.shared.LoanRepayment = c.M;
        const LoanRequestStatus monthly = MonthlyGridStatus(l.loan, l.shared);
        const LoanRequestStatus annual = AnnualGridStatus(l.loan, l.shared);
        EXPECT_EQ(monthly.allowed, c.monthly);
        EXPECT_EQ(annual.allowed, c.annual);
        EXPECT_EQ(monthly.focus, c.monthly ? LoanFocus::None : LoanFocus::Principal);
        EXPECT_EQ(annual.focus, c.annual ? LoanFocus::None : LoanFocus::Principal);
    }
}

}  // namespace
}  // namespace gu
