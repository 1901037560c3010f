// The annuity formulas at the edges of the loan fields: rates down to
// 0.001 % a year, periods of 1 to 600 months, principals up to
// R99 999 999.99. Each figure is held against a reference worked out in
// long double (eleven more bits than double) from the decimal inputs, by
// series that never form 1 + i, so that it keeps every digit the cents need.

#include "core/common/numformat.h"
#include "core/finance/amortisation.h"
#include "core/finance/annuity.h"
#include "core/finance/loancalc.h"
#include "core/finance/loancompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace gu {
namespace {

using Wide = long double;

Wide WideOf(const char* decimal) { return std::strtold(decimal, nullptr); }

// ln(1 + i) = i − i²/2 + i³/3 − ...: a monthly rate is at most 50/1200, so
// each term is under a twenty-fourth of the one before.
Wide WideLog1p(Wide i) {
    Wide sum = 0;
    Wide power = i;
    for (int j = 1; j <= 40; ++j) {
        sum += (j % 2 == 1 ? power : -power) / j;
        power *= i;
    }
    return sum;
}

// 1 − (1 + i)^(−m) = 1 − e^(−x) with x = m ln(1 + i): by the series
// x − x²/2! + x³/3! − ... while x is small, where 1 − e^(−x) would cancel.
Wide WideOneLessDiscount(Wide i, Wide m) {
    const Wide x = m * WideLog1p(i);
    if (x >= 0.5L) return 1 - std::exp(-x);
    Wide sum = 0;
    Wide term = x;
    for (int j = 1; j <= 40; ++j) {
        sum += term;
        term *= -x / (j + 1);
    }
    return sum;
}

// The monthly rate of a yearly rate in percent.
Wide WideMonthly(Wide rate) { return rate / 1200; }

Wide WideRepayment(Wide P, Wide n, Wide rate) {
    const Wide i = WideMonthly(rate);
    return i * P / WideOneLessDiscount(i, n);
}

// A figure in whole cents, as a field shows it.
long long CentsOf(Wide value) { return std::llround(value * 100); }
long long CentsOf(double value) { return std::llround(static_cast<Wide>(value) * 100); }

double RelativeError(double value, Wide reference) {
    return static_cast<double>(std::fabs((static_cast<Wide>(value) - reference) / reference));
}

// Far below what a cent is of the smallest figure checked, and far above
// the noise of a double: the formulas that form 1 + i first are off by
// about 1e-16 / i, 1e-10 at 0.001 % a year.
constexpr double kRelativeTolerance = 1e-13;

LoanSection TinyRateLoan() {
    LoanSection loan;
    loan.LoanPrincipal = 99999999.99;
    loan.LoanPeriod = 600;
    loan.LoanRate = 0.001;
    return loan;
}

// R99 999 999.99 over 600 months at 0.001 % a year, the largest loan at the
// smallest rate: exact decimal arithmetic gives a repayment of
// 166 708.406233318... and a total interest of 25 043.7499908...
TEST(AnnuityDigits, TinyRateOnTheLargestLoanKeepsTheCents) {
    LoanSection loan = TinyRateLoan();
    LoanShared shared;
    LoanCalc(loan, shared);
    const Wide P = WideOf("99999999.99");
    const Wide A = WideRepayment(P, 600, WideOf("0.001"));
    EXPECT_LT(RelativeError(shared.LoanRepayment, A), kRelativeTolerance);
    EXPECT_EQ(Fixed2(shared.LoanRepayment), "166708.41");

    loan.LoanTotalsState = TotalsState::Down;
    const LoanTotals totals = CalcLoanTotals(loan, shared);
    EXPECT_EQ(Fixed2(totals.TotalInterest), "25043.75");
    EXPECT_EQ(Fixed2(totals.TotalRepayments), "100025043.74");
    EXPECT_EQ(CentsOf(totals.TotalInterest), CentsOf(A * 600 - P));

    // And back: the principal of that repayment.
    loan.LoanCalcMode = LoanMode::PrincipalAmount;
    LoanCalc(loan, shared);
    EXPECT_EQ(Fixed2(loan.LoanPrincipal), "99999999.99");
    EXPECT_LT(RelativeError(loan.LoanPrincipal, P), kRelativeTolerance);
}

// Every month of that loan, exact and as shown: month k's capital is
// A (1 + i)^(−(n + 1 − k)), its balance A (1 − (1 + i)^(−(n − k))) / i.
TEST(AnnuityDigits, TinyRateScheduleMonthByMonth) {
    const LoanSection loan = TinyRateLoan();
    const std::vector<ScheduleRow> months = MonthlySchedule(loan);
    const std::vector<ScheduleRow> shown = ShownMonthlySchedule(loan);
    ASSERT_EQ(months.size(), 600u);
    ASSERT_EQ(shown.size(), 600u);

    const Wide P = WideOf("99999999.99");
    const Wide i = WideMonthly(WideOf("0.001"));
    const Wide A = WideRepayment(P, 600, WideOf("0.001"));
    long long capitalBefore = 0;  // the running sums shown, in cents
    long long interestBefore = 0;
    int wrong = 0;
    for (int k = 1; k <= 600; ++k) {
        const Wide balance = A * WideOneLessDiscount(i, 600 - k) / i;
        const Wide capital = A * (1 - WideOneLessDiscount(i, 601 - k));
        const Wide interest = A - capital;
        const ScheduleRow& exact = months[k - 1];
        // Within a thousandth of a cent on R100 million: the old formulas
        // were up to 2 cents off.
        EXPECT_NEAR(exact.Capital, static_cast<double>(capital), 1e-5) << "month " << k;
        EXPECT_NEAR(exact.Interest, static_cast<double>(interest), 1e-5) << "month " << k;
        EXPECT_NEAR(exact.Required, static_cast<double>(balance), 1e-5) << "month " << k;

        // Shown: the differences of the running sums rounded to cents.
        const long long capitalSoFar = CentsOf(P - balance);
        const long long interestSoFar = CentsOf(A * k - (P - balance));
        const ScheduleRow& row = shown[k - 1];
        if (CentsOf(row.Capital) != capitalSoFar - capitalBefore ||
            CentsOf(row.Interest) != interestSoFar - interestBefore ||
            CentsOf(row.Required) != CentsOf(P) - capitalSoFar) {
            ADD_FAILURE() << "month " << k << " shows " << Fixed2(row.Capital) << " " << Fixed2(row.Interest) << " "
                          << Fixed2(row.Required);
            if (++wrong == 5) break;
        }
        capitalBefore = capitalSoFar;
        interestBefore = interestSoFar;
    }
    const ScheduleTotal total = ScheduleTotals(shown);
    EXPECT_EQ(Fixed2(total.Capital), "99999999.99");
    EXPECT_EQ(Fixed2(total.Interest), "25043.75");
}

// Across the fields' ranges: the repayment, the principal back from the
// exact repayment, the total interest to the cent and the schedule's last
// balance.
struct DigitsCase {
    const char* principal;
    int months;
    const char* rate;  // percent a year
};

const DigitsCase kDigitsCases[] = {
    {"99999999.99", 600, "0.001"}, {"99999999.99", 1, "0.001"},   {"99999999.99", 2, "0.001"},
    {"99999999.99", 12, "0.001"},  {"99999999.99", 240, "0.005"}, {"99999999.99", 599, "0.01"},
    {"99999999.99", 360, "0.1"},   {"12345678.91", 600, "0.01"},  {"250000", 120, "0.001"},
    {"1000", 600, "0.001"},        {"0.01", 600, "0.001"},        {"99999999.99", 600, "1"},
    {"99999999.99", 600, "50"},    {"99999999.99", 1, "50"},      {"100000", 240, "10"},
    {"500000", 13, "0.25"},
};

TEST(AnnuityDigits, RepaymentPrincipalAndTotalsAcrossTheFields) {
    for (const DigitsCase& c : kDigitsCases) {
        SCOPED_TRACE(testing::Message() << c.principal << " over " << c.months << " months at " << c.rate << " %");
        const double P = std::strtod(c.principal, nullptr);
        const double rate = std::strtod(c.rate, nullptr);
        const Wide wideP = WideOf(c.principal);
        const Wide A = WideRepayment(wideP, c.months, WideOf(c.rate));

        const double M = AnnuityRepayment(P, c.months, rate);
        EXPECT_LT(RelativeError(M, A), kRelativeTolerance) << Fixed2(M);
        const double back = AnnuityPrincipal(c.months, rate, static_cast<double>(A));
        EXPECT_LT(RelativeError(back, wideP), kRelativeTolerance) << Fixed2(back);

        LoanSection loan;
        loan.LoanPrincipal = P;
        loan.LoanPeriod = c.months;
        loan.LoanRate = rate;
        LoanShared shared;
        LoanCalc(loan, shared);
        EXPECT_EQ(CentsOf(CalcLoanTotals(loan, shared).TotalInterest), CentsOf(A * c.months - wideP));

        const std::vector<ScheduleRow> months = MonthlySchedule(loan);
        ASSERT_EQ(static_cast<int>(months.size()), c.months);
        EXPECT_EQ(months.back().Required, 0.0);
        const ScheduleTotal shown = ScheduleTotals(ShownMonthlySchedule(loan));
        EXPECT_EQ(CentsOf(shown.Capital), CentsOf(wideP));
        EXPECT_EQ(CentsOf(shown.Interest), CentsOf(A * c.months - wideP));
    }
}

// The loan comparison's repayment works with the single-precision rate, as
// held; at a tiny rate it keeps its digits too.
TEST(AnnuityDigits, LoanComparisonRepaymentAtTinyRates) {
    for (const float rate : {0.001f, 0.01f, 0.1f, 12.5f}) {
        for (const int term : kCompTerms) {
            SCOPED_TRACE(testing::Message() << rate << " % over " << term << " months");
            const Wide A = WideRepayment(WideOf("99999999.99"), term, static_cast<Wide>(rate));
            EXPECT_LT(RelativeError(BCPayCalc(99999999.99, rate, term), A), kRelativeTolerance);
        }
    }
}

}  // namespace
}  // namespace gu
