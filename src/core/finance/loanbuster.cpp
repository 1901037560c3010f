#include "core/finance/loanbuster.h"

#include "core/common/rounding.h"

namespace gu {

namespace {

// Every formula works with the single-precision rate as it is held.
double HeldRate(const BustSection& bust) { return static_cast<double>(bust.BustRate); }

// A negative total becomes 0 (and so does -0, which would show as "-0.00").
double NotBelowZero(double value) { return value <= 0 ? 0 : value; }

// With no extra payment the right column is the loan as given.
void RightAsLeft(BustSection& bust, BustWindow& w, LoanShared& shared) {
    bust.BustExtraPayment = 0;
    w.Xper = w.BustPeriod;
    w.XMonRep = w.MonRep;
    w.XTotIntPaid = w.TotIntPaid;
    w.XTotRep = w.TotRep;
    w.XTotSavings = 0;
    shared.LoanRepayment = w.MonRep;
}

}  // namespace

void BRPAYMENT(const BustSection& bust, const BustWindow& window, LoanShared& shared) {
    shared.LoanRepayment = AnnuityRepayment(bust.BustPrincipal, window.WorkPeriod, HeldRate(bust));
}

void BPAMOUNT(BustSection& bust, const BustWindow& window, const LoanShared& shared) {
    bust.BustPrincipal = AnnuityPrincipal(window.WorkPeriod, HeldRate(bust), shared.LoanRepayment);
}

PeriodOutcome BPER(const BustSection& bust, BustWindow& window, LoanShared& shared) {
    const PeriodFound found =
        SearchPeriod(bust.BustPrincipal, HeldRate(bust), shared.LoanRepayment, shared.LoanSearchPrincipal);
    window.WorkPeriod = static_cast<std::int16_t>(found.n);
    shared.LoanRepayment = found.M;
    return found.outcome;
}

BustOutcome BBCalc(BustSection& bust, BustWindow& w, LoanShared& shared) {
    const double P = bust.BustPrincipal;

    // The loan as given.
    w.WorkPeriod = w.BustPeriod;
    BRPAYMENT(bust, w, shared);
    w.MonRep = shared.LoanRepayment;
    const double totRep = w.MonRep * w.BustPeriod;
    w.TotRep = NotBelowZero(totRep);
    w.TotIntPaid = NotBelowZero(totRep - P);

    // An incomplete loan has nothing to compare: the right column is
    // cleared rather than left with figures of other inputs.
    if (P == 0 || w.BustPeriod == 0 || bust.BustRate == 0) {
        w.Xper = 0;
        w.XMonRep = 0;
        w.XTotIntPaid = 0;
        w.XTotRep = 0;
        w.XTotSavings = 0;
        return BustOutcome::Incomplete;
    }
    // The ten-times rule: a larger extra payment is not calculated.
    if (w.MonRep * kMaxExtraTimesRepayment < bust.BustExtraPayment) return BustOutcome::BeyondTenTimes;
    if (bust.BustExtraPayment == 0) {
        RightAsLeft(bust, w, shared);
        return BustOutcome::Calculated;
    }

    // The cent comes off so that the search's cent-by-cent raise tries the
    // repayment with the extra payment itself first.
    bust.BustExtraPayment = bust.BustExtraPayment - 0.01;
    shared.LoanRepayment = bust.BustExtraPayment + w.MonRep;
    w.XMonRep = shared.LoanRepayment;
    BPER(bust, w, shared);
    // The extra payment actually needed for the whole months found.
    bust.BustExtraPayment = shared.LoanRepayment - w.MonRep;

    w.XMonRep = shared.LoanRepayment;
    w.Xper = w.WorkPeriod;
    const double xTotRep = w.XMonRep * w.Xper;
    w.XTotRep = NotBelowZero(xTotRep);
    w.XTotIntPaid = NotBelowZero(xTotRep - P);
    // The saving is what the two total repayments differ by as they are
    // shown, so the columns subtract as they read: the difference of the
    // unrounded totals rounds a cent away from it in about one loan in four
    // (141 192.64 less 130 516.33 showing as 10 676.32).
    w.XTotSavings = AsShown(AsShown(w.TotRep) - AsShown(w.XTotRep));
    if (bust.BustExtraPayment == 0) RightAsLeft(bust, w, shared);
    return BustOutcome::Calculated;
}

BustSchedules BustBalanceSchedules(const BustSection& bust, const BustWindow& w) {
    const auto schedule = [&](double months) {
        LoanSection loan;
        loan.LoanPrincipal = bust.BustPrincipal;
        loan.LoanPeriod = months;
        loan.LoanRate = HeldRate(bust);
        return MonthlySchedule(loan);
    };
    return {schedule(w.BustPeriod), schedule(w.Xper)};
}

}  // namespace gu
