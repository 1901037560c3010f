#include "core/finance/loanbuster.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <string>

namespace gu {

namespace {

// Every formula works with the single-precision rate as it is held.
double HeldRate(const BustSection& bust) { return static_cast<double>(bust.BustRate); }

// A negative total becomes 0 (and so does -0, which would show as "-0.00").
double NotBelowZero(double value) { return value <= 0 ? 0 : value; }

// A total not below 0, recorded as such.
double TotalNotBelowZero(double value, Working* working, const char* figure) {
    const double total = NotBelowZero(value);
    if (working)
        working->step(figure, "Not below nil: " + Rand(total), StepKind::Larger, {{"total", value}, {"nil", 0}}, total);
    return total;
}

// With no extra payment the right column is the loan as given.
void RightAsLeft(BustSection& bust, BustWindow& w, LoanShared& shared, Working* working) {
    bust.BustExtraPayment = 0;
    w.Xper = w.BustPeriod;
    w.XMonRep = w.MonRep;
    w.XTotIntPaid = w.TotIntPaid;
    w.XTotRep = w.TotRep;
    w.XTotSavings = 0;
    shared.LoanRepayment = w.MonRep;
    if (!working) return;
    const char* const kNil = "nil";
    const struct {
        const char* figure;
        const char* left;
        std::string shown;
        double value;
    } same[] = {{"BustExtraPayment", kNil, Rand(0), 0},
                {"XMonRep", "MonRep", Rand(w.XMonRep), w.XMonRep},
                {"Xper", "the period given", std::to_string(w.Xper) + " months", static_cast<double>(w.Xper)},
                {"XTotIntPaid", "TotIntPaid", Rand(w.XTotIntPaid), w.XTotIntPaid},
                {"XTotRep", "TotRep", Rand(w.XTotRep), w.XTotRep},
                {"XTotSavings", kNil, Rand(0), 0}};
    for (const auto& s : same)
        working->step(s.figure,
                      "No extra payment: " + (s.left == kNil ? s.shown : "the same as " + std::string(s.left) + ", " +
                                                                            s.shown),
                      StepKind::Given, {{s.left, s.value}}, s.value);
}

}  // namespace

void BRPAYMENT(const BustSection& bust, const BustWindow& window, LoanShared& shared, Working* working) {
    shared.LoanRepayment = AnnuityRepayment(bust.BustPrincipal, window.WorkPeriod, HeldRate(bust), working, "MonRep");
}

void BPAMOUNT(BustSection& bust, const BustWindow& window, const LoanShared& shared) {
    bust.BustPrincipal = AnnuityPrincipal(window.WorkPeriod, HeldRate(bust), shared.LoanRepayment);
}

PeriodOutcome BPER(const BustSection& bust, BustWindow& window, LoanShared& shared, Working* working) {
    const PeriodFound found = SearchPeriod(bust.BustPrincipal, HeldRate(bust), shared.LoanRepayment,
                                           shared.LoanSearchPrincipal, working, "Xper", "XMonRep");
    window.WorkPeriod = static_cast<std::int16_t>(found.n);
    shared.LoanRepayment = found.M;
    return found.outcome;
}

BustOutcome BBCalc(BustSection& bust, BustWindow& w, LoanShared& shared, Working* working) {
    const double P = bust.BustPrincipal;
    if (working) {
        working->step("MonRep", "The principal as given: " + Rand(P), StepKind::Given, {{"principal", P}}, P);
        working->step("MonRep", "The period as given: " + std::to_string(w.BustPeriod) + " months", StepKind::Given,
                      {{"months", static_cast<double>(w.BustPeriod)}}, w.BustPeriod);
        working->step("MonRep", "The interest rate as given, held in single precision: " +
                                    PlainNumber(HeldRate(bust)) + " % a year",
                      StepKind::Given, {{"rate", HeldRate(bust)}}, HeldRate(bust));
    }

    // The loan as given.
    w.WorkPeriod = w.BustPeriod;
    BRPAYMENT(bust, w, shared, working);
    w.MonRep = shared.LoanRepayment;
    const double totRep = w.MonRep * w.BustPeriod;
    if (working)
        working->step("TotRep", RepaymentsText(w.BustPeriod) + " of " + Rand(w.MonRep) + ": " + Rand(totRep),
                      StepKind::Product, {{"MonRep", w.MonRep}, {"months", static_cast<double>(w.BustPeriod)}},
                      totRep);
    w.TotRep = TotalNotBelowZero(totRep, working, "TotRep");
    if (working)
        working->step("TotIntPaid", "The repayments less the principal: " + Rand(totRep - P), StepKind::Difference,
                      {{"repayments", totRep}, {"principal", P}}, totRep - P);
    w.TotIntPaid = TotalNotBelowZero(totRep - P, working, "TotIntPaid");

    // An incomplete loan has nothing to compare: the right column is
    // cleared rather than left with figures of other inputs.
    if (P == 0 || w.BustPeriod == 0 || bust.BustRate == 0) {
        w.Xper = 0;
        w.XMonRep = 0;
        w.XTotIntPaid = 0;
        w.XTotRep = 0;
        w.XTotSavings = 0;
        if (working) {
            working->step("BustExtraPayment", "The extra payment as given: " + Rand(bust.BustExtraPayment),
                          StepKind::Given, {{"extra payment", bust.BustExtraPayment}}, bust.BustExtraPayment);
            for (const char* figure : {"XMonRep", "Xper", "XTotIntPaid", "XTotRep", "XTotSavings"})
                working->step(figure, "A loan with a principal, period or rate of 0 has nothing to compare: nil",
                              StepKind::Rule, {}, 0);
        }
        return BustOutcome::Incomplete;
    }
    // The ten-times rule: a larger extra payment is not calculated.
    if (w.MonRep * kMaxExtraTimesRepayment < bust.BustExtraPayment) {
        if (working)
            working->step("BustExtraPayment", "The extra payment " + Rand(bust.BustExtraPayment) +
                                                  " is more than ten times the repayment: not worked out",
                          StepKind::Rule, {{"extra payment", bust.BustExtraPayment}, {"MonRep", w.MonRep}},
                          bust.BustExtraPayment);
        return BustOutcome::BeyondTenTimes;
    }
    if (bust.BustExtraPayment == 0) {
        RightAsLeft(bust, w, shared, working);
        return BustOutcome::Calculated;
    }

    // The cent comes off so that the search's cent-by-cent raise tries the
    // repayment with the extra payment itself first.
    const double given = bust.BustExtraPayment;
    bust.BustExtraPayment = bust.BustExtraPayment - 0.01;
    shared.LoanRepayment = bust.BustExtraPayment + w.MonRep;
    w.XMonRep = shared.LoanRepayment;
    if (working) {
        working->step("BustExtraPayment", "The extra payment as given: " + Rand(given), StepKind::Given,
                      {{"extra payment", given}}, given);
        working->step("XMonRep", "A cent off the extra payment, so that the search tries it first: " +
                                     Rand(bust.BustExtraPayment),
                      StepKind::Difference, {{"extra payment", given}, {"a cent", 0.01}}, bust.BustExtraPayment);
        working->step("XMonRep", "With the repayment " + Rand(w.MonRep) + ": " + Rand(w.XMonRep), StepKind::Sum,
                      {{"extra payment less a cent", bust.BustExtraPayment}, {"MonRep", w.MonRep}}, w.XMonRep);
    }
    BPER(bust, w, shared, working);
    // The extra payment actually needed for the whole months found.
    bust.BustExtraPayment = shared.LoanRepayment - w.MonRep;
    if (working)
        working->step("BustExtraPayment", "The extra payment the months found need: the repayment less MonRep: " +
                                              Rand(bust.BustExtraPayment),
                      StepKind::Difference, {{"XMonRep", shared.LoanRepayment}, {"MonRep", w.MonRep}},
                      bust.BustExtraPayment);

    w.XMonRep = shared.LoanRepayment;
    w.Xper = w.WorkPeriod;
    const double xTotRep = w.XMonRep * w.Xper;
    if (working)
        working->step("XTotRep", RepaymentsText(w.Xper) + " of " + Rand(w.XMonRep) + ": " + Rand(xTotRep),
                      StepKind::Product, {{"XMonRep", w.XMonRep}, {"Xper", static_cast<double>(w.Xper)}}, xTotRep);
    w.XTotRep = TotalNotBelowZero(xTotRep, working, "XTotRep");
    if (working)
        working->step("XTotIntPaid", "The repayments less the principal: " + Rand(xTotRep - P), StepKind::Difference,
                      {{"repayments", xTotRep}, {"principal", P}}, xTotRep - P);
    w.XTotIntPaid = TotalNotBelowZero(xTotRep - P, working, "XTotIntPaid");
    // The saving is what the two total repayments differ by as they are
    // shown, so the columns subtract as they read: the difference of the
    // unrounded totals rounds a cent away from it in about one loan in four
    // (141 192.64 less 130 516.33 showing as 10 676.32).
    w.XTotSavings = AsShown(AsShown(w.TotRep) - AsShown(w.XTotRep));
    if (working) {
        working->step("XTotSavings", "TotRep as shown: " + Rand(AsShown(w.TotRep)), StepKind::InCents,
                      {{"TotRep", w.TotRep}}, AsShown(w.TotRep));
        working->step("XTotSavings", "XTotRep as shown: " + Rand(AsShown(w.XTotRep)), StepKind::InCents,
                      {{"XTotRep", w.XTotRep}}, AsShown(w.XTotRep));
        working->step("XTotSavings", "The one less the other: " + Rand(AsShown(w.TotRep) - AsShown(w.XTotRep)),
                      StepKind::Difference,
                      {{"TotRep as shown", AsShown(w.TotRep)}, {"XTotRep as shown", AsShown(w.XTotRep)}},
                      AsShown(w.TotRep) - AsShown(w.XTotRep));
        working->step("XTotSavings", "The saving, to the cent: " + Rand(w.XTotSavings), StepKind::InCents,
                      {{"saving", AsShown(w.TotRep) - AsShown(w.XTotRep)}}, w.XTotSavings);
    }
    if (bust.BustExtraPayment == 0) RightAsLeft(bust, w, shared, working);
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
