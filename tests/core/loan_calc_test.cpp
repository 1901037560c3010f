#include "core/common/numformat.h"
#include "core/finance/loancalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gu {
namespace {

// What the window's fields show: amounts with two decimals, the rate with
// three, the period as a whole number.
std::string Amount(double v) { return Fixed2(v); }
std::string RateText(double v) { return FormatNumber(v, "0.000"); }
std::string Months(double v) { return FormatNumber(v, "0"); }

struct Loan {
    LoanSection loan;
    LoanShared shared;
};

Loan MakeLoan(LoanMode mode, double P, double n, double rate, double M) {
    Loan l;
    l.loan.LoanCalcMode = mode;
    l.loan.LoanPrincipal = P;
    l.loan.LoanPeriod = n;
    l.loan.LoanRate = rate;
    l.shared.LoanRepayment = M;
    return l;
}

constexpr auto kRepayment = LoanMode::MonthlyRepayment;
constexpr auto kPrincipal = LoanMode::PrincipalAmount;
constexpr auto kPeriod = LoanMode::RepaymentPeriod;
constexpr auto kRate = LoanMode::InterestRate;

// One Calculate and the four fields it leaves, as shown.
struct CalcCase {
    const char* name;
    LoanMode mode;
    double P, n, rate, M;  // as entered
    const char* shownP;
    const char* shownN;
    const char* shownRate;
    const char* shownM;
    bool error;
};

const std::vector<CalcCase> kCalcCases = {
    // The worked examples.
    {"repayment_example", kRepayment, 100000, 240, 10, 0, "100000.00", "240", "10.000", "965.02", false},
    {"period_example_cent_raised", kPeriod, 100000, 0, 10, 1000, "100000.00", "215", "10.000", "1001.52", false},
    {"rate_example", kRate, 100000, 240, 0, 1000, "100000.00", "240", "10.520", "1000.00", false},
    {"principal_of_the_example_repayment", kPrincipal, 0, 240, 10, 965.02164507400895, "100000.00", "240",
     "10.000", "965.02", false},
    // Incomplete loans: the solved quantity becomes 0.
    {"repayment_without_principal", kRepayment, 0, 240, 10, 5, "0.00", "240", "10.000", "0.00", false},
    {"repayment_without_period", kRepayment, 100000, 0, 10, 5, "100000.00", "0", "10.000", "0.00", false},
    {"repayment_without_rate", kRepayment, 100000, 240, 0, 5, "100000.00", "240", "0.000", "0.00", false},
    {"principal_without_repayment", kPrincipal, 5, 240, 10, 0, "0.00", "240", "10.000", "0.00", false},
    {"rate_with_repayment_below_principal_over_period", kRate, 100000, 240, 7, 400, "100000.00", "240", "0.000",
     "400.00", false},
    // The repayment never covers the loan within 600 months.
    {"period_not_within_600_months", kPeriod, 100000, 240, 10, 800, "100000.00", "0", "10.000", "799.99", false},
    // A rate above 50 is shown, with the error box over it.
    {"rate_above_50_shows_error", kRate, 100000, 240, 0, 5000, "100000.00", "240", "59.990", "5000.00", true},
};

class LoanCalcTest : public testing::TestWithParam<CalcCase> {};

TEST_P(LoanCalcTest, ShowsTheSolvedQuantity) {
    const CalcCase& c = GetParam();
    Loan l = MakeLoan(c.mode, c.P, c.n, c.rate, c.M);
    const LoanCalcOutcome outcome = LoanCalc(l.loan, l.shared);
    EXPECT_EQ(Amount(l.loan.LoanPrincipal), c.shownP);
    EXPECT_EQ(Months(l.loan.LoanPeriod), c.shownN);
    EXPECT_EQ(RateText(l.loan.LoanRate), c.shownRate);
    EXPECT_EQ(Amount(l.shared.LoanRepayment), c.shownM);
    EXPECT_EQ(outcome.ShowError, c.error);
}

INSTANTIATE_TEST_SUITE_P(Modes, LoanCalcTest, testing::ValuesIn(kCalcCases),
                         [](const testing::TestParamInfo<CalcCase>& info) { return std::string(info.param.name); });

TEST(LoanTotals, WorkedExample) {
    Loan l = MakeLoan(kRepayment, 100000, 240, 10, 0);
    l.loan.LoanTotalsState = TotalsState::Down;
    LoanCalc(l.loan, l.shared);
    const LoanTotals totals = CalcLoanTotals(l.loan, l.shared);
    EXPECT_EQ(Amount(totals.TotalInterest), "131605.19");
    EXPECT_EQ(Amount(totals.TotalRepayments), "231605.19");
}

// A loan with a 0 among its figures repays nothing: no negative interest
// of the whole principal, no interest on a principal of 0.
TEST(LoanTotals, AnIncompleteLoanHasNone) {
    struct Case {
        double P, n, rate, M;
    };
    for (const Case c : {Case{100000, 0, 10, 1000}, Case{0, 240, 10, 1000}, Case{12000, 12, 0, 1000},
                         Case{100000, 240, 10, 0}}) {
        Loan l = MakeLoan(kRepayment, c.P, c.n, c.rate, c.M);
        const LoanTotals totals = CalcLoanTotals(l.loan, l.shared);
        EXPECT_EQ(totals.TotalInterest, 0) << c.P << " " << c.n << " " << c.rate << " " << c.M;
        EXPECT_EQ(totals.TotalRepayments, 0);
    }
}

// The period search starts 999.99, finds 215 months within the loan and 216
// beyond it, then raises the repayment by whole cents; calculating again
// from the raised repayment finds the same loan.
TEST(LoanPeriodMode, CentRaisedRepaymentIsStable) {
    Loan l = MakeLoan(kPeriod, 100000, 0, 10, 1000);
    EXPECT_EQ(LoanCalc(l.loan, l.shared).period, PeriodOutcome::Found);
    const double first = l.shared.LoanRepayment;
    EXPECT_EQ(LoanCalc(l.loan, l.shared).period, PeriodOutcome::Found);
    EXPECT_EQ(l.loan.LoanPeriod, 215);
    EXPECT_DOUBLE_EQ(l.shared.LoanRepayment, first);
}

// The rate found is the largest on the grid of 0.01 whose repayment does
// not exceed the given one.
TEST(LoanRateMode, LargestGridRateWithinTheRepayment) {
    struct Case {
        double P, n, M;
    };
    for (const Case c :
         {Case{100000, 240, 1000}, Case{250000, 360, 2500}, Case{5000, 12, 480}, Case{100000, 240, 5000}}) {
        Loan l = MakeLoan(kRate, c.P, c.n, 0, c.M);
        LoanCalc(l.loan, l.shared);
        SCOPED_TRACE(RateText(l.loan.LoanRate));
        EXPECT_LE(AnnuityRepayment(c.P, c.n, l.loan.LoanRate), c.M);
        EXPECT_GT(AnnuityRepayment(c.P, c.n, l.loan.LoanRate + 0.01), c.M);
        EXPECT_DOUBLE_EQ(l.shared.LoanRepayment, c.M);
    }
}

// An incomplete loan in the mode "Repayment period" used to lose a cent at
// every Calculate and activation, and a repayment of 0 became -0.01.
TEST(LoanPeriodMode, IncompleteLoanKeepsTheEnteredRepayment) {
    struct Case {
        double P, rate, M;
    };
    for (const Case c : {Case{0, 10, 1000}, Case{100000, 0, 1000}, Case{100000, 10, 0}}) {
        Loan l = MakeLoan(kPeriod, c.P, 240, c.rate, c.M);
        for (int activation = 0; activation < 3; ++activation) LoanCalc(l.loan, l.shared);
        EXPECT_EQ(l.loan.LoanPeriod, 0);
        EXPECT_EQ(Amount(l.shared.LoanRepayment), Amount(c.M));
    }
}

// ---------------------------------------------------------------- searches that must end

// One month's repayment already repays more than the loan: the search has
// no period to raise the repayment over. It shows one month with the
// whole-cent repayment that clears the loan in it.
TEST(LoanPeriodSearchEnds, OneMonthClearsTheLoan) {
    struct Case {
        double P, rate, M;
        const char* shownM;
    };
    for (const Case c : {Case{1000, 12, 5000, "1010.00"}, Case{100000, 10, 250000, "100833.34"},
                         Case{0.05, 50, 9999999.99, "0.06"}}) {
        Loan l = MakeLoan(kPeriod, c.P, 0, c.rate, c.M);
        EXPECT_EQ(LoanCalc(l.loan, l.shared).period, PeriodOutcome::OneMonthClears);
        EXPECT_EQ(l.loan.LoanPeriod, 1);
        EXPECT_EQ(Amount(l.shared.LoanRepayment), c.shownM);
        // The repayment shown clears the loan, a cent less does not.
        EXPECT_GE(AnnuityPrincipal(1, c.rate, l.shared.LoanRepayment), c.P);
        EXPECT_LT(AnnuityPrincipal(1, c.rate, l.shared.LoanRepayment - 0.01), c.P);
        EXPECT_DOUBLE_EQ(l.loan.LoanPrincipal, c.P);
    }
}

TEST(LoanPeriodSearchEnds, NoPeriodWithin600Months) {
    Loan l = MakeLoan(kPeriod, 99999999.99, 0, 50, 0.02);
    EXPECT_EQ(LoanCalc(l.loan, l.shared).period, PeriodOutcome::NotWithinLimit);
    EXPECT_EQ(l.loan.LoanPeriod, 0);
    EXPECT_EQ(Amount(l.shared.LoanRepayment), "0.01");
}

// A repayment a million times the principal: the steps of 5 would run for
// some 24 million additions. The search stops past 1000 % a year; the rate
// is shown with the error box and, being 0, stops schedules and prints.
TEST(LoanRateSearchEnds, RepaymentAMillionTimesThePrincipal) {
    Loan l = MakeLoan(kRate, 100000, 240, 0, 100000.0 * 1'000'000);
    const LoanCalcOutcome outcome = LoanCalc(l.loan, l.shared);
    EXPECT_EQ(outcome.rate, RateOutcome::BeyondLimit);
    EXPECT_TRUE(outcome.ShowError);
    EXPECT_EQ(l.loan.LoanRate, 0);
    EXPECT_EQ(l.shared.LoanRepayment, 100000.0 * 1'000'000);
    EXPECT_FALSE(LoanComplete(l.loan, l.shared));
}

// Rates up to the limit are still found (and shown with the error box).
TEST(LoanRateSearchEnds, RateJustWithinTheLimitIsFound) {
    const double M = AnnuityRepayment(100000, 240, 1000);
    Loan l = MakeLoan(kRate, 100000, 240, 0, M);
    const LoanCalcOutcome outcome = LoanCalc(l.loan, l.shared);
    EXPECT_EQ(outcome.rate, RateOutcome::Found);
    EXPECT_TRUE(outcome.ShowError);
    EXPECT_NEAR(l.loan.LoanRate, 1000, 0.011);
}

// ---------------------------------------------------------------- the period search against its plain rule

// The period search as its rule reads, one cent per step, with no bound on
// the cent loop: the reference the fast search must equal to the bit.
PeriodFound PlainPeriodSearch(double P, double rate, double M) {
    if (P == 0 || rate == 0 || M == 0) return {PeriodOutcome::Incomplete, 0, M};
    const double saved = P;
    double n = 1;
    for (;;) {
        P = AnnuityPrincipal(n, rate, M);
        if (n > kMaxLoanPeriod) return {PeriodOutcome::NotWithinLimit, 0, M};
        if (P > saved) break;
        if (P == saved) return {PeriodOutcome::Found, n, M};
        n = n + 1;
    }
    n = n - 1;
    do {
        M = M + 0.01;
        P = AnnuityPrincipal(n, rate, M);
    } while (!(P >= saved));
    return {PeriodOutcome::Found, n, M};
}

TEST(LoanPeriodSearch, EqualsThePlainCentByCentRule) {
    struct Case {
        double P, rate, M;
    };
    const std::vector<Case> cases = {
        {100000, 10, 999.99},      // the worked example: 153 cents
        {100000, 10, 1066.01},     // the buster's example: 100 cents
        {1, 10, 0.3},              // amounts below one rand, added cent by cent
        {4100, 12, 1500},          // two months, about 58000 cents across 2048
        {1100, 12, 600},           // one month, about 51000 cents across 1024
        {5000000, 15, 1037000},    // about 81000 cents near a million
        {750000, 11.5, 7500},      // a long bond
        {100000, 0.001, 166.8},    // almost no interest: 599 months
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.P << " at " << c.rate << " with " << c.M);
        const PeriodFound plain = PlainPeriodSearch(c.P, c.rate, c.M);
        double searchPrincipal = 0;
        const PeriodFound fast = SearchPeriod(c.P, c.rate, c.M, searchPrincipal);
        EXPECT_EQ(fast.n, plain.n);
        EXPECT_EQ(fast.M, plain.M);  // to the bit
        EXPECT_EQ(searchPrincipal, c.P);
    }
}

// ---------------------------------------------------------------- the sections

TEST(LoanSection, InitialiseAllKeepsThePrincipal) {
    Loan l = MakeLoan(kRate, 123456.78, 240, 10.5, 1000);
    l.loan.LoanTotalsState = TotalsState::Down;
    l.shared.LoanSearchPrincipal = 5;
    l.loan.Reset();
    l.shared.Reset();
    EXPECT_EQ(l.loan.LoanCalcMode, LoanMode::MonthlyRepayment);
    EXPECT_EQ(l.loan.LoanPrincipal, 123456.78);
    EXPECT_EQ(l.loan.LoanPeriod, 0);
    EXPECT_EQ(l.loan.LoanRate, 0);
    EXPECT_EQ(l.loan.LoanTotalsState, TotalsState::Up);
    EXPECT_EQ(l.shared.LoanRepayment, 0);
    EXPECT_EQ(l.shared.LoanSearchPrincipal, 0);
}

TEST(LoanSection, ModeCaptionsInButtonOrder) {
    std::vector<std::string> captions;
    for (LoanMode m : kLoanModes) captions.emplace_back(LoanModeCaption(m));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Monthly repayment", "Principal amount", "Repayment period", "Interest rate"}));
}

}  // namespace
}  // namespace gu
