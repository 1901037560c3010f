#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/finance/amortisation.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// interest uses the repayment held: the years total n × M − P, the
// window's own total interest, as shown.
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

    EXPECT_EQ(Amount(ScheduleTotals(ShownMonthlySchedule(l.loan)).Interest), "115324.93");
    const std::vector<ScheduleRow> shown = ShownAnnualSchedule(l.loan, l.shared);
    EXPECT_EQ(Amount(ScheduleTotals(shown).Interest), "115326.80");
    EXPECT_EQ(Amount(CalcLoanTotals(l.loan, l.shared).TotalInterest), "115326.80");
    // The whole years as shown are their months as shown.
    const std::vector<ScheduleRow> months = ShownMonthlySchedule(l.loan);
    double firstYear = 0;
    for (int m = 0; m < 12; ++m) firstYear += months[m].Interest;
    EXPECT_EQ(Amount(shown[0].Interest), Amount(firstYear));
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

// ---------------------------------------------------------------- as shown

// A figure as the grid shows it, in whole cents.
long long ShownCents(double value) { return std::llround(AsShown(value) * 100); }

// Loans of every calculate mode, their schedules checked the way a
// bookkeeper checks them: by adding up the columns as they read.
struct AddUpCase {
    const char* name;
    LoanMode mode;
    double P, n, rate, M;  // the one the mode solves for is not used
};

const AddUpCase kAddUpCases[] = {
    {"100000 over 240 months at 10 %", LoanMode::MonthlyRepayment, 100000, 240, 10, 0},
    {"a part year of 6 months", LoanMode::MonthlyRepayment, 100000, 30, 10, 0},
    {"a part year of 5 months", LoanMode::MonthlyRepayment, 250000, 125, 11.25, 0},
    {"a part year of 11 months", LoanMode::MonthlyRepayment, 1234567.89, 359, 7.75, 0},
    {"under a year", LoanMode::MonthlyRepayment, 1000, 7, 12, 0},
    {"one month", LoanMode::MonthlyRepayment, 1000, 1, 12, 0},
    {"600 months at 0.001 %", LoanMode::MonthlyRepayment, 99999999.99, 600, 0.001, 0},
    {"600 months at 50 %", LoanMode::MonthlyRepayment, 99999999.99, 600, 50, 0},
    {"the principal solved, with fractions of a cent", LoanMode::PrincipalAmount, 0, 240, 10, 965.02},
    {"the period solved", LoanMode::RepaymentPeriod, 100000, 0, 10, 1000},
    {"the rate solved", LoanMode::InterestRate, 100000, 240, 0, 1000},
};

SolvedLoan SolvedAs(const AddUpCase& c) {
    SolvedLoan l;
    l.loan.LoanCalcMode = c.mode;
    l.loan.LoanPrincipal = c.P;
    l.loan.LoanPeriod = c.n;
    l.loan.LoanRate = c.rate;
    l.shared.LoanRepayment = c.M;
    LoanCalc(l.loan, l.shared);
    return l;
}

// Every row shows whole cents; the rows add up to the total row; the
// balance starts from the principal as shown and goes down by each row's
// capital to 0.
void ExpectAddsUp(const std::vector<ScheduleRow>& rows, double principal) {
    ASSERT_FALSE(rows.empty());
    long long capital = 0;
    long long interest = 0;
    for (const ScheduleRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.Year);
        for (const double figure : {row.Capital, row.Interest, row.Required})
            EXPECT_EQ(figure, AsShown(figure));
        capital += ShownCents(row.Capital);
        interest += ShownCents(row.Interest);
        EXPECT_EQ(ShownCents(row.Required), ShownCents(principal) - capital);
    }
    const ScheduleTotal total = ScheduleTotals(rows);
    EXPECT_EQ(ShownCents(total.Capital), capital);
    EXPECT_EQ(ShownCents(total.Interest), interest);
    EXPECT_EQ(ShownCents(total.Capital), ShownCents(principal));
    EXPECT_EQ(rows.back().Required, 0.0);
}

TEST(ScheduleAsShown, RowsAddUpToTheTotalRow) {
    for (const AddUpCase& c : kAddUpCases) {
        SCOPED_TRACE(c.name);
        const SolvedLoan l = SolvedAs(c);
        const double P = l.loan.LoanPrincipal;
        const std::vector<ScheduleRow> exact = MonthlySchedule(l.loan);
        const std::vector<ScheduleRow> months = ShownMonthlySchedule(l.loan);
        const std::vector<ScheduleRow> years = ShownAnnualSchedule(l.loan, l.shared);
        ASSERT_EQ(months.size(), exact.size());
        ASSERT_EQ(years.size(), (exact.size() + 11) / 12);
        {
            SCOPED_TRACE("monthly");
            ExpectAddsUp(months, P);
        }
        {
            SCOPED_TRACE("annual");
            ExpectAddsUp(years, P);
        }

        // The totals are those of the exact schedule: the principal, and
        // n × A − P of interest; the years agree, but for a part year, whose
        // interest is that of the repayment held: n × M − P.
        const double A = AnnuityRepayment(P, l.loan.LoanPeriod, l.loan.LoanRate);
        const ScheduleTotal monthly = ScheduleTotals(months);
        const ScheduleTotal annual = ScheduleTotals(years);
        const bool partYear = exact.size() % 12 != 0;
        EXPECT_EQ(ShownCents(monthly.Interest), ShownCents(A * l.loan.LoanPeriod - P));
        EXPECT_EQ(Amount(annual.Capital), Amount(monthly.Capital));
        if (partYear)
            EXPECT_EQ(ShownCents(annual.Interest), ShownCents(l.shared.LoanRepayment * l.loan.LoanPeriod - P));
        else
            EXPECT_EQ(Amount(annual.Interest), Amount(monthly.Interest));
        // Solved for the repayment, the window's total interest is that of
        // the same annuity: the schedules' total row says the same.
        if (c.mode == LoanMode::MonthlyRepayment) {
            EXPECT_EQ(Amount(monthly.Interest), Amount(CalcLoanTotals(l.loan, l.shared).TotalInterest));
        }

        // No month strays a cent from its exact figure.
        for (std::size_t k = 0; k < exact.size(); ++k) {
            EXPECT_LE(std::fabs(months[k].Capital - exact[k].Capital), 0.01 + 1e-9) << "month " << k + 1;
            EXPECT_LE(std::fabs(months[k].Interest - exact[k].Interest), 0.01 + 1e-9) << "month " << k + 1;
            EXPECT_LE(std::fabs(months[k].Required - exact[k].Required), 0.01 + 1e-9) << "month " << k + 1;
        }

        // A whole year shows what its months show together, and the
        // balance of its last month.
        for (std::size_t y = 0; y < exact.size() / 12; ++y) {
            const std::size_t first = 12 * y;
            const std::size_t last = std::min(first + 12, months.size());
            long long capital = 0;
            long long interest = 0;
            for (std::size_t k = first; k < last; ++k) {
                capital += ShownCents(months[k].Capital);
                interest += ShownCents(months[k].Interest);
            }
            EXPECT_EQ(years[y].Year, static_cast<int>(y + 1));
            EXPECT_EQ(ShownCents(years[y].Capital), capital) << "year " << y + 1;
            EXPECT_EQ(ShownCents(years[y].Interest), interest) << "year " << y + 1;
            EXPECT_EQ(years[y].Required, months[last - 1].Required) << "year " << y + 1;
        }
    }
}

// 100 000 over 240 months at 10 %: each month's exact capital rounded on
// its own adds up to 100 000.01 and the interest to 131 605.18; as shown,
// the rows add up to the total row, 100 000.00 and 131 605.19.
TEST(ScheduleAsShown, TwentyYearLoanAddsUpToItsTotals) {
    const SolvedLoan l = Solved(100000, 240, 10);
    long long roundedCapital = 0;
    long long roundedInterest = 0;
    for (const ScheduleRow& m : MonthlySchedule(l.loan)) {
        roundedCapital += ShownCents(m.Capital);
        roundedInterest += ShownCents(m.Interest);
    }
    ASSERT_EQ(roundedCapital, 10000001);  // the fault the shown schedule avoids
    ASSERT_EQ(roundedInterest, 13160518);

    for (const std::vector<ScheduleRow>& rows : {ShownMonthlySchedule(l.loan), ShownAnnualSchedule(l.loan, l.shared)}) {
        long long capital = 0;
        long long interest = 0;
        for (const ScheduleRow& row : rows) {
            capital += ShownCents(row.Capital);
            interest += ShownCents(row.Interest);
        }
        EXPECT_EQ(capital, 10000000);
        EXPECT_EQ(interest, 13160519);
        EXPECT_EQ(Amount(ScheduleTotals(rows).Capital), "100000.00");
        EXPECT_EQ(Amount(ScheduleTotals(rows).Interest), "131605.19");
    }
    // The first months and years as shown.
    const std::vector<ScheduleRow> months = ShownMonthlySchedule(l.loan);
    EXPECT_EQ(Amount(months[1].Capital), "132.78");
    EXPECT_EQ(Amount(months[1].Interest), "832.24");
    EXPECT_EQ(Amount(months[1].Required), "99735.53");
    EXPECT_EQ(Amount(months[239].Capital), "957.05");
    EXPECT_EQ(Amount(months[239].Interest), "7.97");
    const std::vector<ScheduleRow> years = ShownAnnualSchedule(l.loan, l.shared);
    ASSERT_EQ(years.size(), 20u);
    EXPECT_EQ(Amount(years[1].Capital), "1828.01");
    EXPECT_EQ(Amount(years[1].Interest), "9752.25");
    EXPECT_EQ(Amount(years[1].Required), "96517.25");
}

// The rounding works on the running sums of any rows it is given, grouped
// as asked: three months of a third of a rand each show 0.33, 0.34, 0.33.
TEST(ScheduleAsShown, RunningSumsRoundedToCents) {
    const double third = 1.0 / 3;
    const std::vector<ScheduleRow> months = {
        {1, third, third, 1 - third}, {2, third, third, 1 - 2 * third}, {3, third, third, 0}};
    const std::vector<ScheduleRow> rows = ScheduleInCents(months, 1);
    ASSERT_EQ(rows.size(), 3u);
    const char* capital[] = {"0.33", "0.34", "0.33"};
    const char* balance[] = {"0.67", "0.33", "0.00"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Amount(rows[k].Capital), capital[k]);
        EXPECT_EQ(Amount(rows[k].Interest), capital[k]);
        EXPECT_EQ(Amount(rows[k].Required), balance[k]);
    }
    const std::vector<ScheduleRow> pairs = ScheduleInCents(months, 1, 2);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(Amount(pairs[0].Capital), "0.67");
    EXPECT_EQ(Amount(pairs[1].Capital), "0.33");
    EXPECT_EQ(pairs[1].Year, 2);
    EXPECT_TRUE(ScheduleInCents({}, 1).empty());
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
