#include "core/finance/annuity.h"

#include "core/common/rounding.h"

#include <cmath>

namespace gu {

namespace {

constexpr double kCent = 0.01;

// More rounds than the widest amount ever needs (about two per power of
// two of the amount); only a broken predicate could exhaust them.
constexpr int kMaxRaiseRounds = 10000;

// The first of M + 0.01, (M + 0.01) + 0.01, ... (each addition rounded to
// double as it is made) for which `reached` holds; `reached` must not turn
// false again as the amount grows. Adding the cents one by one can take
// hundreds of millions of steps when the period found is short, so the
// additions are taken in whole runs instead: while the amount stays within
// one power of two, every addition of 0.01 adds the same double `step`
// exactly (the sum lands on the same grid, and 0.01 is never a tie on a grid
// at least 2^-52 apart), so the k-th amount of the run is M + k × step,
// exact. Within a run the first amount reached is found by halving; the
// amounts reached are the ones the one-by-one additions reach, to the bit.
template <class Reached>
double RaiseByCents(double M, const Reached& reached) {
    for (int round = 0; round < kMaxRaiseRounds; ++round) {
        if (std::fabs(M) < 1.0) {  // finer grids, where 0.01 may be a tie: one addition at a time
            M = M + kCent;
            if (reached(M)) return M;
            continue;
        }
        const double step = (M + kCent) - M;
        // A cent too small to move the amount: beyond any amount a field
        // holds; the one-by-one additions would never end.
        if (step == 0) return M;
        int exponent = 0;
        std::frexp(M, &exponent);  // 2^(exponent-1) <= |M| < 2^exponent
        // Where this grid ends on the way up.
        const double top = M > 0 ? std::ldexp(1.0, exponent) : -std::ldexp(1.0, exponent - 1);
        // Amounts of the run, kept two cents short of the grid's end.
        const double run = std::floor((top - M - 2 * kCent) / step);
        if (run < 1) {  // across the grid's end: one addition
            M = M + kCent;
            if (reached(M)) return M;
            continue;
        }
        if (!reached(M + run * step)) {
            M = M + run * step;
            continue;
        }
        double below = 0;  // M + below × step is not reached (below = 0: M itself, not tested)
        double at = run;   // M + at × step is reached
        while (at - below > 1) {
            const double mid = std::floor((below + at) / 2);
            if (reached(M + mid * step)) at = mid;
            else below = mid;
        }
        return M + at * step;
    }
    return M;
}

// The whole-cent repayment that repays P with its interest in one month:
// the cents above P × (1 + i), checked against the principal formula itself.
double ClearInOneMonth(double P, double rate) {
    const auto clears = [&](double m) { return AnnuityPrincipal(1, rate, m) >= P; };
    double M = -TruncateToCents(-(P * (1 + rate / 12 / 100)));
    for (int i = 0; i < 4 && !clears(M); ++i) M = RoundHalfEven(M + kCent, 2);
    for (int i = 0; i < 4 && clears(RoundHalfEven(M - kCent, 2)); ++i) M = RoundHalfEven(M - kCent, 2);
    return M;
}

}  // namespace

double DiscountFactor(double i, double m) { return std::exp(-m * std::log1p(i)); }

double OneLessDiscount(double i, double m) { return -std::expm1(-m * std::log1p(i)); }

double AnnuityRepayment(double P, double n, double rate) {
    if (P == 0 || n == 0 || rate == 0) return 0;
    const double i = rate / 12 / 100;
    const double divisor = OneLessDiscount(i, n);
    // A rate that underflows (far below any the rate field takes) leaves
    // nothing to divide by.
    if (divisor == 0) return 0;
    return (i * P) / divisor;
}

double AnnuityPrincipal(double n, double rate, double M) {
    if (n == 0 || rate == 0 || M == 0) return 0;
    const double i = rate / 12 / 100;
    if (i == 0) return 0;
    return OneLessDiscount(i, n) * M / i;
}

PeriodFound SearchPeriod(double P, double rate, double M, double& searchPrincipal) {
    if (P == 0 || rate == 0 || M == 0) return {PeriodOutcome::Incomplete, 0, M};
    searchPrincipal = P;

    // The first month count whose repayments are worth more than the loan.
    double n = 1;
    for (;;) {
        const double principal = AnnuityPrincipal(n, rate, M);
        if (n > kMaxLoanPeriod) return {PeriodOutcome::NotWithinLimit, 0, M};
        if (principal > searchPrincipal) break;
        if (principal == searchPrincipal) return {PeriodOutcome::Found, n, M};
        n = n + 1;
    }

    // The longest period whose repayments do not exceed the loan.
    n = n - 1;
    // No such period: a single repayment is already more than the loan
    // needs, and no number of cents added would bring a period of 0
    // months to the loan. One month with what clears it.
    if (n == 0) return {PeriodOutcome::OneMonthClears, 1, ClearInOneMonth(searchPrincipal, rate)};

    M = RaiseByCents(M, [&](double m) { return AnnuityPrincipal(n, rate, m) >= searchPrincipal; });
    return {PeriodOutcome::Found, n, M};
}

}  // namespace gu
