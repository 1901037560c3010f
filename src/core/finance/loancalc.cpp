#include "core/finance/loancalc.h"

#include "core/common/numformat.h"

#include <string>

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

void RPAYMENT(const LoanSection& loan, LoanShared& shared, Working* w) {
    shared.LoanRepayment = AnnuityRepayment(loan.LoanPrincipal, loan.LoanPeriod, loan.LoanRate, w, "LoanRepayment");
}

void PAMOUNT(LoanSection& loan, const LoanShared& shared, Working* w) {
    loan.LoanPrincipal = AnnuityPrincipal(loan.LoanPeriod, loan.LoanRate, shared.LoanRepayment, w, "LoanPrincipal");
}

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
    if (P == 0 || n == 0 || M == 0) {
        loan.LoanRate = 0;
        if (w)
            w->step("LoanRate", "With a principal, period or repayment of 0 there is no rate to search: 0 %",
                    StepKind::Rule, {{"principal", P}, {"months", n}, {"repayment", M}}, 0);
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
            if (w)
                w->step("LoanRate", "Up to " + Percent(kRateSearchLimit) + " a year no rate gives a repayment above " +
                                        Rand(M) + ": the search gives up at 0 %",
                        StepKind::Rule, {{"rate tried", rate}, {"repayment", M}}, 0);
            return RateOutcome::BeyondLimit;
        }
    }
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
    loan.LoanRate = rate;
    if (w) {
        const double within = AnnuityRepayment(P, n, rate, w, "LoanRate");
        const double above = AnnuityRepayment(P, n, tooHigh, w, "LoanRate");
        w->step("LoanRate", "Searched in steps of 5, 1, 0.1 and 0.01 % a year: the largest rate whose repayment is "
                            "not above " + Rand(M) + " is " + Percent(rate) + " (" + Rand(within) + "; at " +
                                Percent(tooHigh) + " it is " + Rand(above) + ")",
                StepKind::Rule, {{"repayment at the rate", within}, {"repayment above it", above}, {"repayment", M}},
                rate);
    }
    return RateOutcome::Found;
}

LoanCalcOutcome LoanCalc(LoanSection& loan, LoanShared& shared, Working* w) {
    if (w) {
        // The three quantities the mode does not solve for, as given.
        const LoanMode mode = loan.LoanCalcMode;
        if (mode != LoanMode::PrincipalAmount)
            w->step("LoanPrincipal", "The principal as given: " + Rand(loan.LoanPrincipal), StepKind::Given,
                    {{"principal", loan.LoanPrincipal}}, loan.LoanPrincipal);
        if (mode != LoanMode::RepaymentPeriod)
            w->step("LoanPeriod", "The period as given: " + PlainNumber(loan.LoanPeriod) + " months", StepKind::Given,
                    {{"months", loan.LoanPeriod}}, loan.LoanPeriod);
        if (mode != LoanMode::InterestRate)
            w->step("LoanRate", "The interest rate as given: " + Percent(loan.LoanRate) + " a year", StepKind::Given,
                    {{"rate", loan.LoanRate}}, loan.LoanRate);
        if (mode != LoanMode::MonthlyRepayment)
            w->step("LoanRepayment", "The monthly repayment as given: " + Rand(shared.LoanRepayment), StepKind::Given,
                    {{"repayment", shared.LoanRepayment}}, shared.LoanRepayment);
    }
    LoanCalcOutcome outcome;
    switch (loan.LoanCalcMode) {
    case LoanMode::MonthlyRepayment:
        RPAYMENT(loan, shared, w);
        break;
    case LoanMode::PrincipalAmount:
        PAMOUNT(loan, shared, w);
        break;
    case LoanMode::RepaymentPeriod:
        loan.LoanPeriod = 0;
        // Nothing to search with: the entered repayment stays as it is
        // rather than losing a cent (or showing -0.01) at each calculation.
        if (loan.LoanPrincipal == 0 || loan.LoanRate == 0 || shared.LoanRepayment == 0) {
            if (w)
                w->step("LoanPeriod", "With a principal, rate or repayment of 0 there is no period to search: 0 months",
                        StepKind::Rule,
                        {{"principal", loan.LoanPrincipal},
                         {"rate", loan.LoanRate},
                         {"repayment", shared.LoanRepayment}},
                        0);
            break;
        }
        if (w)
            w->step("LoanRepayment", "A cent off before the search, which then tries the repayment itself first: " +
                                         Rand(shared.LoanRepayment - 0.01),
                    StepKind::Difference, {{"repayment", shared.LoanRepayment}, {"a cent", 0.01}},
                    shared.LoanRepayment - 0.01);
        shared.LoanRepayment = shared.LoanRepayment - 0.01;
        outcome.period = PER(loan, shared, w);
        break;
    case LoanMode::InterestRate:
        loan.LoanRate = 0;
        outcome.rate = Rate(loan, shared, w);
        outcome.ShowError = outcome.rate == RateOutcome::BeyondLimit || loan.LoanRate > kMaxLoanRate;
        break;
    }
    return outcome;
}

LoanTotals CalcLoanTotals(const LoanSection& loan, const LoanShared& shared, Working* w) {
    // A loan with a figure of 0 repays nothing: M x n - P would show the
    // principal as a negative interest.
    if (!LoanComplete(loan, shared)) {
        if (w)
            for (const char* figure : {"TotalRepayments", "TotalInterest"})
                w->step(figure, "A loan with a principal, period, rate or repayment of 0 repays nothing: R 0.00",
                        StepKind::Rule, {}, 0);
        return {};
    }
    const double repayments = shared.LoanRepayment * loan.LoanPeriod;
    const LoanTotals totals{repayments - loan.LoanPrincipal, repayments};
    if (w) {
        w->step("TotalRepayments", RepaymentsText(loan.LoanPeriod) + " of " + Rand(shared.LoanRepayment) + ": " +
                                       Rand(repayments),
                StepKind::Product, {{"repayment", shared.LoanRepayment}, {"months", loan.LoanPeriod}}, repayments);
        w->step("TotalInterest", "The repayments less the principal: " + Rand(totals.TotalInterest),
                StepKind::Difference, {{"total repayments", repayments}, {"principal", loan.LoanPrincipal}},
                totals.TotalInterest);
    }
    return totals;
}

bool LoanComplete(const LoanSection& loan, const LoanShared& shared) {
    return loan.LoanPrincipal != 0 && loan.LoanPeriod != 0 && loan.LoanRate != 0 && shared.LoanRepayment != 0;
}

}  // namespace gu
