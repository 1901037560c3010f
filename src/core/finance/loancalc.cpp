/*
 * Solves the loan for whichever of principal, period, rate or repayment the mode names, and works
 * out its totals, recording each step in the Working when one is given. LoanCalc records the three
 * given quantities, then dispatches to RPAYMENT, PAMOUNT, PER or Rate. The first three hand the
 * loan section's fields and the shared repayment to the annuity routines, while Rate searches the
 * rate itself by repeated AnnuityRepayment calls. The repayment lives in LoanShared rather than
 * LoanSection, so every procedure reads or writes it there. CalcLoanTotals only reads, and refuses
 * any loan that LoanComplete rejects.
 */
#include "core/finance/loancalc.h"

#include "core/common/numformat.h"

#include <array>
#include <string>

namespace gu {

std::string_view LoanModeCaption(LoanMode mode) {
    switch (mode) {
    case LoanMode::MonthlyRepayment: return "Monthly repayment";
    case LoanMode::PrincipalAmount: return "Principal amount";
    case LoanMode::RepaymentPeriod: return "Repayment period";
    case LoanMode::InterestRate: return "Interest rate";
    }
    // Reached only for a value outside the four enumerators, which then reads as the first mode's
    // caption.
    return "Monthly repayment";
}

// The principal is not touched here, unlike every other field of the section.
void LoanSection::Reset() {
    LoanCalcMode = LoanMode::MonthlyRepayment;
    LoanPeriod = 0;
    LoanRate = 0;
    LoanTotalsState = TotalsState::Up;
}

// M is written into LoanShared, where the loan buster also reads and writes it, and its step is
// recorded under LoanRepayment.
void RPAYMENT(const LoanSection& loan, LoanShared& shared, Working* w) {
    shared.LoanRepayment = AnnuityRepayment(loan.LoanPrincipal, loan.LoanPeriod, loan.LoanRate, w, "LoanRepayment");
}

void PAMOUNT(LoanSection& loan, const LoanShared& shared, Working* w) {
    loan.LoanPrincipal = AnnuityPrincipal(loan.LoanPeriod, loan.LoanRate, shared.LoanRepayment, w, "LoanPrincipal");
}

// The search may raise M as well as find n, so both are written back; LoanSearchPrincipal is
// passed through for the search's own use.
PeriodOutcome PER(LoanSection& loan, LoanShared& shared, Working* w) {
    const PeriodFound found = SearchPeriod(loan.LoanPrincipal, loan.LoanRate, shared.LoanRepayment,
                                           shared.LoanSearchPrincipal, w, "LoanPeriod", "LoanRepayment");
    loan.LoanPeriod = found.n;
    shared.LoanRepayment = found.M;
    return found.outcome;
}

RateOutcome Rate(LoanSection& loan, LoanShared& shared, Working* w) {
    const double P = loan.LoanPrincipal;
    const double n = loan.LoanPeriod;
    const double M = shared.LoanRepayment;
    // With any zero figure there is nothing to search, so 0 % is recorded and the outcome is still
    // Found, not BeyondLimit.
    if (P == 0 || n == 0 || M == 0) {
        loan.LoanRate = Steps(w, "LoanRate").rule(0, {{"principal", P}, {"months", n}, {"repayment", M}}, [] {
            return "With a principal, period or repayment of 0 there is no rate to search: 0 %";
        });
        return RateOutcome::Found;
    }
    double rate = 0;
    // True once a trial rate's repayment exceeds M; the search keeps the largest rate for which
    // this is false.
    const auto exceeds = [&](double r) { return AnnuityRepayment(P, n, r) > M; };

    // Steps of 5. Past the limit with the repayment still within M the
    // rate is one no loan has; the search gives up rather than run on.
    for (;;) {
        rate = rate + 5;
        if (exceeds(rate)) break;
        // The limit is tested only after a trial that still fits, so the last rate tried is 1005
        // when the search gives up.
        if (rate > kRateSearchLimit) {
            loan.LoanRate = Steps(w, "LoanRate").rule(0, {{"rate tried", rate}, {"repayment", M}}, [&] {
                return "Up to " + Percent(kRateSearchLimit) + " a year no rate gives a repayment above " + Rand(M) +
                       ": the search gives up at 0 %";
            });
            return RateOutcome::BeyondLimit;
        }
    }
    // Example: if 15 is the first multiple of 5 whose repayment exceeds M, tooHigh is 15 and the
    // finer stages start from 10.
    double tooHigh = rate;  // the last rate found too high
    rate = rate - 5;

    // Each finer step starts below a rate the coarser step found too high,
    // so it needs at most (coarser / finer) additions; two more allow for
    // the rounding of the additions.
    struct Stage {
        double step;
        int maxAdditions;
    };
    constexpr Stage kFiner[] = {{1, 5 + 2}, {0.1, 10 + 2}, {0.01, 10 + 2}};
    // Each stage adds its step until the repayment exceeds M, keeps that rate as tooHigh, then
    // steps back once. With a fit at 12 but not at 13, the 0.1 stage starts from 12.
    for (const Stage& stage : kFiner) {
        for (int additions = 0; additions < stage.maxAdditions; ++additions) {
            rate = rate + stage.step;
            if (exceeds(rate)) {
                tooHigh = rate;
                break;
            }
        }
        rate = rate - stage.step;
    }
    // Shown with the repayments at the rate found and at the one found too
    // high, worked only for the working.
    loan.LoanRate = Steps(w, "LoanRate").rule(
        rate,
        [&] {
            return std::array<Use, 3>{{{"repayment at the rate", AnnuityRepayment(P, n, rate, w, "LoanRate")},
                                       {"repayment above it", AnnuityRepayment(P, n, tooHigh, w, "LoanRate")},
                                       {"repayment", M}}};
        },
        [&](double r, const std::array<Use, 3>& shown) {
            // The two repayments in the text come from the array just built: shown[0] at the rate
            // found, shown[1] at tooHigh.
            return "Searched in steps of 5, 1, 0.1 and 0.01 % a year: the largest rate whose repayment is not above " +
                   Rand(M) + " is " + Percent(r) + " (" + Rand(shown[0].value) + "; at " + Percent(tooHigh) +
                   " it is " + Rand(shown[1].value) + ")";
        });
    return RateOutcome::Found;
}

LoanCalcOutcome LoanCalc(LoanSection& loan, LoanShared& shared, Working* w) {
    // The three quantities the mode does not solve for, as given.
    const Steps s(w);
    // Only the three quantities the mode does not solve are recorded as given; the solved
    // quantity's step comes from its own procedure.
    const LoanMode mode = loan.LoanCalcMode;
    if (mode != LoanMode::PrincipalAmount)
        s.of("LoanPrincipal").given({"principal", loan.LoanPrincipal},
                                    [](double r) { return "The principal as given: " + Rand(r); });
    if (mode != LoanMode::RepaymentPeriod)
        s.of("LoanPeriod").given({"months", loan.LoanPeriod},
                                 [](double r) { return "The period as given: " + PlainNumber(r) + " months"; });
    if (mode != LoanMode::InterestRate)
        s.of("LoanRate").given({"rate", loan.LoanRate},
                               [](double r) { return "The interest rate as given: " + Percent(r) + " a year"; });
    if (mode != LoanMode::MonthlyRepayment)
        s.of("LoanRepayment").given({"repayment", shared.LoanRepayment},
                                    [](double r) { return "The monthly repayment as given: " + Rand(r); });
    LoanCalcOutcome outcome;
    switch (loan.LoanCalcMode) {
    case LoanMode::MonthlyRepayment:
        RPAYMENT(loan, shared, w);
        break;
    case LoanMode::PrincipalAmount:
        PAMOUNT(loan, shared, w);
        break;
    case LoanMode::RepaymentPeriod:
        // The period is cleared first, so an incomplete loan ends with 0 rather than the period
        // from the last calculation.
        loan.LoanPeriod = 0;
        // Nothing to search with: the entered repayment stays as it is
        // rather than losing a cent (or showing -0.01) at each calculation.
        if (loan.LoanPrincipal == 0 || loan.LoanRate == 0 || shared.LoanRepayment == 0) {
            s.of("LoanPeriod").rule(
                0, {{"principal", loan.LoanPrincipal}, {"rate", loan.LoanRate}, {"repayment", shared.LoanRepayment}},
                [] { return "With a principal, rate or repayment of 0 there is no period to search: 0 months"; });
            break;
        }
        // Example: an entered R1 000.00 goes into the search as R999.99.
        shared.LoanRepayment =
            s.of("LoanRepayment").difference({"repayment", shared.LoanRepayment}, {"a cent", 0.01}, [](double r) {
                return "A cent off before the search, which then tries the repayment itself first: " + Rand(r);
            });
        outcome.period = PER(loan, shared, w);
        break;
    case LoanMode::InterestRate:
        loan.LoanRate = 0;
        outcome.rate = Rate(loan, shared, w);
        // When the search gives up the rate is 0, so the error box needs the outcome test as well
        // as the rate limit.
        outcome.ShowError = outcome.rate == RateOutcome::BeyondLimit || loan.LoanRate > kMaxLoanRate;
        break;
    }
    return outcome;
}

// Example: M R1 000, n 12 and P R10 000 give total repayments of R12 000 and total interest of R2
// 000.
LoanTotals CalcLoanTotals(const LoanSection& loan, const LoanShared& shared, Working* w) {
    // A loan with a figure of 0 repays nothing: M x n - P would show the
    // principal as a negative interest.
    if (!LoanComplete(loan, shared)) {
        // Both figures get a zero step, so the Working has an entry for each even though nothing
        // is computed.
        for (const char* figure : {"TotalRepayments", "TotalInterest"})
            Steps(w, figure).rule(0, [] {
                return "A loan with a principal, period, rate or repayment of 0 repays nothing: R 0.00";
            });
        return {};
    }
    const double repayments = Steps(w, "TotalRepayments")
                                  .product({"repayment", shared.LoanRepayment}, {"months", loan.LoanPeriod}, [&](double r) {
                                      return RepaymentsText(loan.LoanPeriod) + " of " + Rand(shared.LoanRepayment) +
                                             ": " + Rand(r);
                                  });
    const double interest = Steps(w, "TotalInterest")
                                .difference({"total repayments", repayments}, {"principal", loan.LoanPrincipal},
                                            [](double r) { return "The repayments less the principal: " + Rand(r); });
    return {interest, repayments};
}

bool LoanComplete(const LoanSection& loan, const LoanShared& shared) {
    // Only exact zeros make the loan incomplete; a negative figure counts as given.
    return loan.LoanPrincipal != 0 && loan.LoanPeriod != 0 && loan.LoanRate != 0 && shared.LoanRepayment != 0;
}

}  // namespace gu
