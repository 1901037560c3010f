#include "core/common/numformat.h"
#include "core/finance/loanbuster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gu {
namespace {

struct Buster {
    BustSection bust;
    BustWindow window;
    LoanShared shared;

    void Enter(double principal, int period, float rate, double extra) {
        bust.BustPrincipal = principal;
        window.BustPeriod = static_cast<std::int16_t>(period);
        bust.BustRate = rate;
        bust.BustExtraPayment = extra;
    }
    BustOutcome Calculate() { return BBCalc(bust, window, shared); }
};

// Everything the window shows after a calculation, as shown.
struct Shown {
    std::string MonRep, TotIntPaid, TotRep, extra;
    int Xper;
    std::string XMonRep, XTotIntPaid, XTotRep, XTotSavings;
};

Shown Show(const Buster& b) {
    const BustWindow& w = b.window;
    return {Fixed2(w.MonRep),  Fixed2(w.TotIntPaid),  Fixed2(w.TotRep),  Fixed2(b.bust.BustExtraPayment), w.Xper,
            Fixed2(w.XMonRep), Fixed2(w.XTotIntPaid), Fixed2(w.XTotRep), Fixed2(w.XTotSavings)};
}

void ExpectShown(const Buster& b, const Shown& e) {
    const Shown s = Show(b);
    EXPECT_EQ(s.MonRep, e.MonRep);
    EXPECT_EQ(s.TotIntPaid, e.TotIntPaid);
    EXPECT_EQ(s.TotRep, e.TotRep);
    EXPECT_EQ(s.extra, e.extra);
    EXPECT_EQ(s.Xper, e.Xper);
    EXPECT_EQ(s.XMonRep, e.XMonRep);
    EXPECT_EQ(s.XTotIntPaid, e.XTotIntPaid);
    EXPECT_EQ(s.XTotRep, e.XTotRep);
    EXPECT_EQ(s.XTotSavings, e.XTotSavings);
}

const Shown kExampleWithExtra100 = {"965.02", "131605.19", "231605.19", "101.99", 183,
                                    "1067.01", "95263.13", "195263.13", "36342.06"};

TEST(LoanBuster, WorkedExample) {
    Buster b;
    b.Enter(100000, 240, 10, 100);
    b.Calculate();
    ExpectShown(b, kExampleWithExtra100);
}

// The chart's two loans: over the period entered, and over the months the
// extra payment needs; each balance falls to 0 in its last month.
TEST(LoanBuster, BalanceSchedulesWithoutAndWithTheExtraPayment) {
    Buster b;
    b.Enter(100000, 240, 10, 100);
    b.Calculate();
    const BustSchedules s = BustBalanceSchedules(b.bust, b.window);
    ASSERT_EQ(s.without.size(), 240u);
    ASSERT_EQ(s.with.size(), 183u);
    EXPECT_EQ(Fixed2(s.without.front().Capital + s.without.front().Interest), "965.02");
    EXPECT_EQ(Fixed2(s.without.back().Required), "0.00");
    EXPECT_EQ(Fixed2(s.with.back().Required), "0.00");
    // The extra payment goes to capital from the first month.
    EXPECT_LT(s.with.front().Required, s.without.front().Required);

    Buster empty;
    empty.Calculate();
    const BustSchedules none = BustBalanceSchedules(empty.bust, empty.window);
    EXPECT_EQ(none.without.size(), 0u);
    EXPECT_EQ(none.with.size(), 0u);
}

// Each activation recalculates from the extra payment shown, which is now
// the extra actually needed: the figures stay.
TEST(LoanBuster, RecalculationKeepsTheFigures) {
    Buster b;
    b.Enter(100000, 240, 10, 100);
    for (int activation = 0; activation < 3; ++activation) b.Calculate();
    ExpectShown(b, kExampleWithExtra100);
}

TEST(LoanBuster, NoExtraPaymentRepeatsTheLeftColumn) {
    Buster b;
    b.Enter(100000, 240, 10, 0);
    b.Calculate();
    ExpectShown(b, {"965.02", "131605.19", "231605.19", "0.00", 240, "965.02", "131605.19", "231605.19", "0.00"});
}

// With a period of 600 months the search for the repayment less a cent
// finds no period; the right column still repeats the left.
TEST(LoanBuster, NoExtraPaymentOver600MonthsRepeatsTheLeftColumn) {
    Buster b;
    b.Enter(100000, 600, 10, 0);
    b.Calculate();
    EXPECT_EQ(b.window.Xper, 600);
    EXPECT_EQ(Fixed2(b.window.XMonRep), Fixed2(b.window.MonRep));
    EXPECT_EQ(Fixed2(b.window.XTotSavings), "0.00");
}

// Up to ten times the repayment (965.021645...) the extra payment is
// calculated; beyond it the right column keeps the previous figures.
TEST(LoanBuster, TenTimesTheRepayment) {
    const double tenTimes = 10 * AnnuityRepayment(100000, 240, 10);
    struct Case {
        const char* name;
        double extra;
        bool calculated;
    };
    for (const Case c : {Case{"exactly ten times", tenTimes, true}, Case{"a cent more", tenTimes + 0.01, false},
                         Case{"9650.21 as typed", 9650.21, true}, Case{"9650.22 as typed", 9650.22, false}}) {
        SCOPED_TRACE(c.name);
        Buster b;
        b.Enter(100000, 240, 10, 100);
        b.Calculate();
        b.bust.BustExtraPayment = c.extra;
        EXPECT_EQ(b.Calculate(), c.calculated ? BustOutcome::Calculated : BustOutcome::BeyondTenTimes);
        if (c.calculated) {
            EXPECT_LT(b.window.Xper, 183);
            EXPECT_GE(b.bust.BustExtraPayment, c.extra - 0.01);
        } else {
            ExpectShown(b, {"965.02", "131605.19", "231605.19", Fixed2(c.extra), 183, "1067.01", "95263.13",
                            "195263.13", "36342.06"});
        }
    }
}

// The rate is held in single precision and the repayment follows from the
// value held, not from the decimal typed.
TEST(LoanBuster, RateHeldInSinglePrecision) {
    Buster b;
    b.Enter(100000, 240, 7.3f, 0);
    EXPECT_EQ(static_cast<double>(b.bust.BustRate), 7.30000019073486328125);
    b.Calculate();
    EXPECT_EQ(b.window.MonRep, AnnuityRepayment(100000, 240, 7.30000019073486328125));
    EXPECT_NE(b.window.MonRep, AnnuityRepayment(100000, 240, 7.3));
}

// The buster works in the loan calculator's repayment: the loan window's
// next activation starts from the buster's last repayment.
TEST(LoanBuster, CalculationChangesTheLoanCalculatorsRepayment) {
    LoanShared shared;
    LoanSection loan;
    loan.LoanCalcMode = LoanMode::PrincipalAmount;
    loan.LoanPeriod = 183;
    loan.LoanRate = 10;
    shared.LoanRepayment = 500;

    BustSection bust;
    BustWindow window;
    bust.BustPrincipal = 100000;
    bust.BustRate = 10;
    bust.BustExtraPayment = 100;
    window.BustPeriod = 240;
    BBCalc(bust, window, shared);
    EXPECT_EQ(Fixed2(shared.LoanRepayment), "1067.01");

    // The loan window's activation: the repayment raised to whole cents
    // repays a little more than the buster's loan over the 183 months.
    LoanCalc(loan, shared);
    EXPECT_EQ(Fixed2(loan.LoanPrincipal), "100000.26");
}

// A new window (every input 0) showed -0.01 as the right-hand repayment:
// the cent taken off the extra payment that no search added back.
TEST(LoanBuster, NewWindowShowsNoNegativeRepayment) {
    Buster b;
    b.Calculate();
    ExpectShown(b, {"0.00", "0.00", "0.00", "0.00", 0, "0.00", "0.00", "0.00", "0.00"});
    EXPECT_EQ(b.shared.LoanRepayment, 0);
}

// An incomplete loan kept the right column of the last complete one, whose
// figures no longer belonged to the inputs beside them.
TEST(LoanBuster, IncompleteLoanClearsTheRightColumn) {
    struct Case {
        const char* name;
        double principal;
        int period;
        float rate;
        double extra;
    };
    for (const Case c : {Case{"no principal", 0, 240, 10, 100}, Case{"no period", 100000, 0, 10, 100},
                         Case{"no rate", 100000, 240, 0, 100}, Case{"no rate, no extra", 100000, 240, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Buster b;
        b.Enter(100000, 240, 10, 100);
        b.Calculate();
        b.Enter(c.principal, c.period, c.rate, c.extra);
        EXPECT_EQ(b.Calculate(), BustOutcome::Incomplete);
        ExpectShown(b, {"0.00", "0.00", "0.00", Fixed2(c.extra), 0, "0.00", "0.00", "0.00", "0.00"});
    }
}

// The larger repayment already repays more than the loan in its first
// month: one month with the whole-cent repayment that clears the loan, and
// the extra payment that this needs.
TEST(LoanBuster, OneMonthClearsTheLoan) {
    Buster b;
    b.Enter(100000, 2, 10, 60000);
    b.Calculate();
    EXPECT_EQ(Fixed2(b.window.MonRep), "50625.86");
    EXPECT_EQ(b.window.Xper, 1);
    EXPECT_EQ(Fixed2(b.window.XMonRep), "100833.34");
    EXPECT_EQ(Fixed2(b.bust.BustExtraPayment), "50207.48");
    EXPECT_EQ(Fixed2(b.window.XTotSavings), Fixed2(2 * b.window.MonRep - 100833.34));
}

// The saving is the left column's total repayments less the right
// column's, as both are shown, and so is the difference of the total
// interest: the column subtracts as it reads. Worked out from the unrounded
// totals, the second to fifth loans showed a saving a cent larger.
TEST(LoanBuster, SavingIsTheDifferenceOfTheTotalsShown) {
    struct Case {
        double principal;
        int period;
        float rate;
        double extra;
        const char* saving;
    };
    const Case cases[] = {
        {100000, 240, 10, 100, "36342.06"},        {100000, 120, 7.3f, 250, "10676.31"},
        {100000, 120, 7.3f, 500, "16702.04"},      {100000, 180, 7.3f, 1234.56, "47198.97"},
        {100000, 300, 7.3f, 100, "36562.51"},      {250000, 120, 7.3f, 500, "22177.76"},
        {100000, 2, 10, 60000, "418.39"},
    };
    const auto cents = [](double amount) { return std::llround(std::stod(Fixed2(amount)) * 100); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.principal << " " << c.period << " " << c.rate << " " << c.extra);
        Buster b;
        b.Enter(c.principal, c.period, c.rate, c.extra);
        ASSERT_EQ(b.Calculate(), BustOutcome::Calculated);
        const BustWindow& w = b.window;
        EXPECT_EQ(Fixed2(w.XTotSavings), c.saving);
        EXPECT_EQ(cents(w.XTotSavings), cents(w.TotRep) - cents(w.XTotRep));
        EXPECT_EQ(cents(w.XTotSavings), cents(w.TotIntPaid) - cents(w.XTotIntPaid));
    }
}

TEST(LoanBuster, InitialiseAllResetsTheSection) {
    BustSection bust{250000, 9.5f, 300};
    bust.Reset();
    EXPECT_EQ(bust.BustPrincipal, 0);
    EXPECT_EQ(bust.BustRate, 0);
    EXPECT_EQ(bust.BustExtraPayment, 0);
}

}  // namespace
}  // namespace gu
