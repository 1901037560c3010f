/*
 * Works out the loan buster's two columns: the loan as given on the left and, on the right, the
 * shorter period and repayment that an extra monthly payment buys. BBCalc fixes the order. It sets
 * WorkPeriod and calls BRPAYMENT for MonRep and the left totals. Then, for a complete loan within
 * the ten-times rule, it adds the extra payment to MonRep and calls BPER. BPER's search writes the
 * whole-month period into WorkPeriod and the repayment into shared.LoanRepayment. Those two fields
 * carry values between calls, so each must hold the right value when the next call reads it.
 * RightAsLeft fills the right column when there is no extra payment, and BustBalanceSchedules
 * builds a schedule for each column's period.
 */
#include "core/finance/loanbuster.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <string>

namespace gu {

namespace {

// Every formula works with the single-precision rate as it is held.
double HeldRate(const BustSection& bust) { return static_cast<double>(bust.BustRate); }

// A total not below 0, recorded as such: a negative total becomes 0, and
// so does -0, which would show as "-0.00".
double TotalNotBelowZero(double value, const Steps& s) {
    return s.notBelowNil({"total", value}, [](double r) { return "Not below nil: " + Rand(r); });
}

// With no extra payment the right column is the loan as given.
void RightAsLeft(BustSection& bust, BustWindow& w, LoanShared& shared, Working* working) {
    const Steps s(working);
    // Records 0 as given under the figure and returns it.
    const auto nil = [&s](const char* figure) {
        return s.of(figure).given({"nil", 0}, [](double r) { return "No extra payment: " + Rand(r); });
    };
    // Copies a left-column value to its right-column figure and records it as given.
    const auto same = [&s](const char* figure, const char* left, double value) {
        return s.of(figure).given({left, value}, [left](double r) {
            return "No extra payment: the same as " + std::string(left) + ", " + Rand(r);
        });
    };
    bust.BustExtraPayment = nil("BustExtraPayment");
    w.XMonRep = same("XMonRep", "MonRep", w.MonRep);
    // Xper is a 16-bit whole number, so it is copied directly and recorded separately.
    w.Xper = w.BustPeriod;
    s.of("Xper").given({"the period given", static_cast<double>(w.Xper)}, [&w] {
        return "No extra payment: the same as the period given, " + std::to_string(w.Xper) + " months";
    });
    w.XTotIntPaid = same("XTotIntPaid", "TotIntPaid", w.TotIntPaid);
    w.XTotRep = same("XTotRep", "TotRep", w.TotRep);
    w.XTotSavings = nil("XTotSavings");
    // After BPER the shared repayment holds the searched one, so it is put back to MonRep.
    shared.LoanRepayment = w.MonRep;
}

}  // namespace

void BRPAYMENT(const BustSection& bust, const BustWindow& window, LoanShared& shared, Working* working) {
    // The period is WorkPeriod, not BustPeriod, so the caller must set WorkPeriod first.
    shared.LoanRepayment = AnnuityRepayment(bust.BustPrincipal, window.WorkPeriod, HeldRate(bust), working, "MonRep");
}

void BPAMOUNT(BustSection& bust, const BustWindow& window, const LoanShared& shared) {
    // The inverse of BRPAYMENT, with no working recorded.
    bust.BustPrincipal = AnnuityPrincipal(window.WorkPeriod, HeldRate(bust), shared.LoanRepayment);
}

PeriodOutcome BPER(const BustSection& bust, BustWindow& window, LoanShared& shared, Working* working) {
    const PeriodFound found = SearchPeriod(bust.BustPrincipal, HeldRate(bust), shared.LoanRepayment,
                                           shared.LoanSearchPrincipal, working, "Xper", "XMonRep");
    // The search never passes kMaxLoanPeriod (600), so the period fits the 16-bit field.
    window.WorkPeriod = static_cast<std::int16_t>(found.n);
    shared.LoanRepayment = found.M;
    return found.outcome;
}

BustOutcome BBCalc(BustSection& bust, BustWindow& w, LoanShared& shared, Working* working) {
    const Steps s(working);
    const Steps monRep = s.of("MonRep");
    // P is the principal as given and is used for the interest totals of both columns.
    const double P = monRep.given({"principal", bust.BustPrincipal},
                                  [](double r) { return "The principal as given: " + Rand(r); });
    monRep.given({"months", static_cast<double>(w.BustPeriod)},
                 [&] { return "The period as given: " + std::to_string(w.BustPeriod) + " months"; });
    monRep.given({"rate", HeldRate(bust)}, [](double r) {
        return "The interest rate as given, held in single precision: " + PlainNumber(r) + " % a year";
    });

    // The loan as given.
    w.WorkPeriod = w.BustPeriod;
    // Reads the WorkPeriod set just above.
    BRPAYMENT(bust, w, shared, working);
    w.MonRep = shared.LoanRepayment;
    const Steps totRepSteps = s.of("TotRep");
    const double totRep =
        totRepSteps.product({"MonRep", w.MonRep}, {"months", static_cast<double>(w.BustPeriod)}, [&](double r) {
            return RepaymentsText(w.BustPeriod) + " of " + Rand(w.MonRep) + ": " + Rand(r);
        });
    w.TotRep = TotalNotBelowZero(totRep, totRepSteps);
    const Steps totIntPaid = s.of("TotIntPaid");
    // On a principal of R100 000 that is R140 000 of interest.
    w.TotIntPaid = TotalNotBelowZero(
        totIntPaid.difference({"repayments", totRep}, {"principal", P},
                              [](double r) { return "The repayments less the principal: " + Rand(r); }),
        totIntPaid);

    // An incomplete loan has nothing to compare: the right column is
    // cleared rather than left with figures of other inputs.
    const Steps extra = s.of("BustExtraPayment");
    // The float rate is compared exactly with 0.
    if (P == 0 || w.BustPeriod == 0 || bust.BustRate == 0) {
        extra.given({"extra payment", bust.BustExtraPayment},
                    [](double r) { return "The extra payment as given: " + Rand(r); });
        w.Xper = 0;
        w.XMonRep = 0;
        w.XTotIntPaid = 0;
        w.XTotRep = 0;
        w.XTotSavings = 0;
        for (const char* figure : {"XMonRep", "Xper", "XTotIntPaid", "XTotRep", "XTotSavings"})
            s.of(figure).rule(0, [] { return "A loan with a principal, period or rate of 0 has nothing to compare: nil"; });
        return BustOutcome::Incomplete;
    }
    // The ten-times rule: a larger extra payment is not calculated.
    if (w.MonRep * kMaxExtraTimesRepayment < bust.BustExtraPayment) {
        // The test is strict, so an extra payment exactly at the limit is still worked out. Here
        // the right column is left as it was.
        extra.rule(bust.BustExtraPayment, {{"extra payment", bust.BustExtraPayment}, {"MonRep", w.MonRep}},
                   [](double r) {
                       return "The extra payment " + Rand(r) + " is more than ten times the repayment: not worked out";
                   });
        return BustOutcome::BeyondTenTimes;
    }
    // Only an extra payment of exactly 0 takes this path.
    if (bust.BustExtraPayment == 0) {
        RightAsLeft(bust, w, shared, working);
        return BustOutcome::Calculated;
    }

    // The cent comes off so that the search's cent-by-cent raise tries the
    // repayment with the extra payment itself first.
    const Steps xMonRep = s.of("XMonRep");
    const double given =
        extra.given({"extra payment", bust.BustExtraPayment}, [](double r) { return "The extra payment as given: " + Rand(r); });
    bust.BustExtraPayment = xMonRep.difference({"extra payment", given}, {"a cent", 0.01}, [](double r) {
        return "A cent off the extra payment, so that the search tries it first: " + Rand(r);
    });
    // MonRep R1 000 with an extra R500: 499.99 + 1000 = 1499.99, which the search's first cent
    // raises to 1500.00.
    shared.LoanRepayment = xMonRep.sum({{"extra payment less a cent", bust.BustExtraPayment}, {"MonRep", w.MonRep}},
                                       [&](double r) { return "With the repayment " + Rand(w.MonRep) + ": " + Rand(r); });
    w.XMonRep = shared.LoanRepayment;
    // Leaves the period found in WorkPeriod and the repayment in shared.LoanRepayment; both are
    // read below.
    BPER(bust, w, shared, working);
    // The extra payment actually needed for the whole months found.
    bust.BustExtraPayment =
        extra.difference({"XMonRep", shared.LoanRepayment}, {"MonRep", w.MonRep}, [](double r) {
            return "The extra payment the months found need: the repayment less MonRep: " + Rand(r);
        });

    w.XMonRep = shared.LoanRepayment;
    w.Xper = w.WorkPeriod;
    const Steps xTotRepSteps = s.of("XTotRep");
    const double xTotRep =
        xTotRepSteps.product({"XMonRep", w.XMonRep}, {"Xper", static_cast<double>(w.Xper)}, [&](double r) {
            return RepaymentsText(w.Xper) + " of " + Rand(w.XMonRep) + ": " + Rand(r);
        });
    w.XTotRep = TotalNotBelowZero(xTotRep, xTotRepSteps);
    const Steps xTotIntPaid = s.of("XTotIntPaid");
    w.XTotIntPaid = TotalNotBelowZero(
        xTotIntPaid.difference({"repayments", xTotRep}, {"principal", P},
                               [](double r) { return "The repayments less the principal: " + Rand(r); }),
        xTotIntPaid);
    // The saving is what the two total repayments differ by as they are
    // shown, so the columns subtract as they read: the difference of the
    // unrounded totals rounds a cent away from it in about one loan in four
    // (141 192.64 less 130 516.33 showing as 10 676.32).
    const Steps savings = s.of("XTotSavings");
    const double totRepShown =
        savings.inCents({"TotRep", w.TotRep}, [](double r) { return "TotRep as shown: " + Rand(r); });
    const double xTotRepShown =
        savings.inCents({"XTotRep", w.XTotRep}, [](double r) { return "XTotRep as shown: " + Rand(r); });
    const double saving = savings.difference({"TotRep as shown", totRepShown}, {"XTotRep as shown", xTotRepShown},
                                             [](double r) { return "The one less the other: " + Rand(r); });
    // Rounding again to cents removes any binary residue left by subtracting the two cent values.
    w.XTotSavings = savings.inCents({"saving", saving}, [](double r) { return "The saving, to the cent: " + Rand(r); });
    // When the repayment found equals MonRep the extra payment comes out 0, and the right column
    // reverts to the loan as given.
    if (bust.BustExtraPayment == 0) RightAsLeft(bust, w, shared, working);
    return BustOutcome::Calculated;
}

BustSchedules BustBalanceSchedules(const BustSection& bust, const BustWindow& w) {
    const auto schedule = [&](double months) {
        // Each schedule gets a new LoanSection in which only the principal, period and rate are
        // set.
        LoanSection loan;
        loan.LoanPrincipal = bust.BustPrincipal;
        loan.LoanPeriod = months;
        loan.LoanRate = HeldRate(bust);
        return MonthlySchedule(loan);
    };
    // The right schedule uses Xper as the last BBCalc left it, so this follows a calculation.
    return {schedule(w.BustPeriod), schedule(w.Xper)};
}

}  // namespace gu
