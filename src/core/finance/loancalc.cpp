#include "core/finance/loancalc.h"

namespace gu {

std::string_view LoanModeCaption(LoanMode mode) {
    switch (mode) {
    case LoanMode::MonthlyRepayment: return "Monthly repayment";
    case LoanMode::PrincipalAmount: return "Principal amount";
    case LoanMode::RepaymentPeriod: return "Repayment period";
    case LoanMode::InterestRate: return "Interest rate";
    }
    return "Monthly repayment";
}

void LoanSection::Reset() {
    LoanCalcMode = LoanMode::MonthlyRepayment;
    LoanPeriod = 0;
    LoanRate = 0;
    LoanTotalsState = TotalsState::Up;
}

void RPAYMENT(const LoanSection& loan, LoanShared& shared) {
    shared.LoanRepayment = AnnuityRepayment(loan.LoanPrincipal, loan.LoanPeriod, loan.LoanRate);
}

void PAMOUNT(LoanSection& loan, const LoanShared& shared) {
    loan.LoanPrincipal = AnnuityPrincipal(loan.LoanPeriod, loan.LoanRate, shared.LoanRepayment);
}

PeriodOutcome PER(LoanSection& loan, LoanShared& shared) {
    const PeriodFound found =
        SearchPeriod(loan.LoanPrincipal, loan.LoanRate, shared.LoanRepayment, shared.LoanSearchPrincipal);
    loan.LoanPeriod = found.n;
    shared.LoanRepayment = found.M;
    return found.outcome;
}

RateOutcome Rate(LoanSection& loan, LoanShared& shared) {
    const double P = loan.LoanPrincipal;
    const double n = loan.LoanPeriod;
    const double M = shared.LoanRepayment;
    if (P == 0 || n == 0 || M == 0) {
        loan.LoanRate = 0;
        return RateOutcome::Found;
    }
    double rate = 0;
    const auto exceeds = [&](double r) { return AnnuityRepayment(P, n, r) > M; };

    // Steps of 5. Past the limit with the repayment still within M the
    // rate is one no loan has; the search gives up rather than run on.
    for (;;) {
        rate = rate + 5;
        if (exceeds(rate)) break;
        if (rate > kRateSearchLimit) {
            loan.LoanRate = 0;
            return RateOutcome::BeyondLimit;
        }
    }
    rate = rate - 5;

    // Each finer step starts below a rate the coarser step found too high,
    // so it needs at most (coarser / finer) additions; two more allow for
    // the rounding of the additions.
    struct Stage {
        double step;
        int maxAdditions;
    };
    constexpr Stage kFiner[] = {{1, 5 + 2}, {0.1, 10 + 2}, {0.01, 10 + 2}};
    for (const Stage& stage : kFiner) {
        for (int additions = 0; additions < stage.maxAdditions; ++additions) {
            rate = rate + stage.step;
            if (exceeds(rate)) break;
        }
        rate = rate - stage.step;
    }
    loan.LoanRate = rate;
    return RateOutcome::Found;
}

LoanCalcOutcome LoanCalc(LoanSection& loan, LoanShared& shared) {
    LoanCalcOutcome outcome;
    switch (loan.LoanCalcMode) {
    case LoanMode::MonthlyRepayment:
        RPAYMENT(loan, shared);
        break;
    case LoanMode::PrincipalAmount:
        PAMOUNT(loan, shared);
        break;
    case LoanMode::RepaymentPeriod:
        loan.LoanPeriod = 0;
        // Nothing to search with: the entered repayment stays as it is
        // rather than losing a cent (or showing -0.01) at each calculation.
        if (loan.LoanPrincipal == 0 || loan.LoanRate == 0 || shared.LoanRepayment == 0) break;
        shared.LoanRepayment = shared.LoanRepayment - 0.01;
        outcome.period = PER(loan, shared);
        break;
    case LoanMode::InterestRate:
        loan.LoanRate = 0;
        outcome.rate = Rate(loan, shared);
        outcome.ShowError = outcome.rate == RateOutcome::BeyondLimit || loan.LoanRate > kMaxLoanRate;
        break;
    }
    return outcome;
}

LoanTotals CalcLoanTotals(const LoanSection& loan, const LoanShared& shared) {
    // A loan with a figure of 0 repays nothing: M x n - P would show the
    // principal as a negative interest.
    if (!LoanComplete(loan, shared)) return {};
    const double repayments = shared.LoanRepayment * loan.LoanPeriod;
    return {repayments - loan.LoanPrincipal, repayments};
}

bool LoanComplete(const LoanSection& loan, const LoanShared& shared) {
    return loan.LoanPrincipal != 0 && loan.LoanPeriod != 0 && loan.LoanRate != 0 && shared.LoanRepayment != 0;
}

}  // namespace gu
