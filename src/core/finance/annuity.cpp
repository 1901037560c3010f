#include "core/finance/annuity.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <array>
#include <cmath>
#include <string>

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
double ClearInOneMonth(double P, double rate, const Steps& s) {
    const auto clears = [&](double m) { return AnnuityPrincipal(1, rate, m) >= P; };
    const double withInterest = s.product({"principal", P}, {"1 + monthly rate", 1 + rate / 12 / 100},
                                          [](double r) { return "The loan with a month's interest: " + Rand(r); });
    double M = s.rule(-TruncateToCents(-withInterest), {{"loan with interest", withInterest}},
                      [](double r) { return "Up to the whole cent: " + Rand(r); });
    for (int i = 0; i < 4 && !clears(M); ++i) M = RoundHalfEven(M + kCent, 2);
    for (int i = 0; i < 4 && clears(RoundHalfEven(M - kCent, 2)); ++i) M = RoundHalfEven(M - kCent, 2);
    return s.rule(
        M,
        [&] {
            return std::array<Use, 3>{{{"worth of the repayment", AnnuityPrincipal(1, rate, M)},
                                       {"worth of a cent less", AnnuityPrincipal(1, rate, RoundHalfEven(M - kCent, 2))},
                                       {"principal", P}}};
        },
        [](double r) {
            return "The whole-cent repayment that clears the loan in one month (a cent less does not): " + Rand(r);
        });
}

std::string Months(double n) { return PlainNumber(n) + (n == 1 ? " month" : " months"); }

}  // namespace

double DiscountFactor(double i, double m) { return std::exp(-m * std::log1p(i)); }

std::string RepaymentsText(double n) { return PlainNumber(n) + (n == 1 ? " repayment" : " repayments"); }

namespace {

// With one of the figures 0 a formula gives nothing.
double Nothing(const Steps& s, const char* text, double P, double n, double rate, double M) {
    return s.rule(0, {{"principal", P}, {"months", n}, {"rate", rate}, {"repayment", M}}, [text] { return text; });
}

// Shown as one less the worth today (1 + i)^(-m), and worked through
// log1p and expm1 (see the header). Inline in both forms: the searches call
// it thousands of times.
[[gnu::always_inline]] inline double WorkOneLessDiscount(double i, double m, const Steps& s) {
    return s.worked(
        -std::expm1(-m * std::log1p(i)), StepKind::Difference,
        [i, m, s] {
            const double factor = s.worked(
                DiscountFactor(i, m), StepKind::Power, {{"1 + monthly rate", 1 + i}, {"months, negative", -m}},
                [m](double r) {
                    return "A rand due in " + Months(m) + " is worth (1 + i)^(-" + PlainNumber(m) + ") today: " +
                           PlainNumber(r);
                });
            return std::array<Use, 2>{{{"one", 1}, {"worth today", factor}}};
        },
        [](double r) { return "One less that: " + PlainNumber(r); });
}

}  // namespace

double OneLessDiscount(double i, double m, Working* w, std::string_view figure) {
    return WorkOneLessDiscount(i, m, Steps(w, figure));
}

double OneLessDiscount(double i, double m, const Steps& s) { return WorkOneLessDiscount(i, m, s); }

// Shown over 1200, worked over 12 and then over 100.
double MonthlyRate(double rate, Working* w, std::string_view figure) {
    return Steps(w, figure).worked(rate / 12 / 100, StepKind::Quotient,
                                   {{"rate, % a year", rate}, {"12 months of 100", 1200}}, [rate](double r) {
                                       return Percent(rate) + " a year is " + PlainNumber(r) +
                                              " a month (i): over 12 months and 100";
                                   });
}

double AnnuityRepayment(double P, double n, double rate, Working* w, std::string_view figure) {
    if (P == 0 || n == 0 || rate == 0) {
        return Nothing(Steps(w, figure), "With a principal, period or rate of 0 there is no repayment: R 0.00", P, n,
                       rate, 0);
    }
    const double i = MonthlyRate(rate, w, figure);
    const double divisor = OneLessDiscount(i, n, w, figure);
    // A rate that underflows (far below any the rate field takes) leaves
    // nothing to divide by.
    if (divisor == 0) return Nothing(Steps(w, figure), "Nothing to divide by: no repayment", P, n, rate, 0);
    const Steps s(w, figure);
    const double interest = s.product({"monthly rate", i}, {"principal", P},
                                      [&](double r) { return "A month's interest on " + Rand(P) + ": " + Rand(r); });
    return s.quotient({"a month's interest", interest}, {"1 - (1 + i)^(-n)", divisor}, [&](double r) {
        return "The repayment over " + Months(n) + ": that interest over 1 - (1 + i)^(-" + PlainNumber(n) +
               "): " + Rand(r);
    });
}

double AnnuityPrincipal(double n, double rate, double M, Working* w, std::string_view figure) {
    const char* none = "With a period, rate or repayment of 0 there is no principal: R 0.00";
    if (n == 0 || rate == 0 || M == 0) return Nothing(Steps(w, figure), none, 0, n, rate, M);
    const double i = MonthlyRate(rate, w, figure);
    if (i == 0) return Nothing(Steps(w, figure), none, 0, n, rate, M);
    const double divisor = OneLessDiscount(i, n, w, figure);
    const Steps s(w, figure);
    const double worth = s.product({"1 - (1 + i)^(-n)", divisor}, {"repayment", M},
                                   [&](double r) { return "Times the repayment " + Rand(M) + ": " + Rand(r); });
    return s.quotient({"that", worth}, {"monthly rate", i}, [&](double r) {
        return "Over the monthly rate, the worth today of " + RepaymentsText(n) + " of " + Rand(M) + ": " + Rand(r);
    });
}

PeriodFound SearchPeriod(double P, double rate, double M, double& searchPrincipal, Working* w,
                         std::string_view periodFigure, std::string_view repaymentFigure) {
    const Steps period(w, periodFigure);
    const Steps repayment(w, repaymentFigure);
    if (P == 0 || rate == 0 || M == 0)
        return {PeriodOutcome::Incomplete, period.rule(0, {{"principal", P}, {"rate", rate}, {"repayment", M}}, [] {
                    return "With a principal, rate or repayment of 0 there is no period to search: 0 months";
                }),
                M};
    searchPrincipal = P;
    // The repayment as the search leaves it.
    const auto repaymentStays = [&](const char* why) {
        return repayment.given({"repayment", M}, [why](double r) { return std::string(why) + ": " + Rand(r); });
    };
    // The worth of the repayments over `months`, worked with its working.
    const auto worth = [&](double months, double repaid, const Steps& s) {
        return AnnuityPrincipal(months, rate, repaid, w, s.figure());
    };

    // The first month count whose repayments are worth more than the loan.
    double n = 1;
    for (;;) {
        const double principal = AnnuityPrincipal(n, rate, M);
        if (n > kMaxLoanPeriod) {
            const double none = period.rule(
                0,
                [&] {
                    return std::array<Use, 2>{{{"worth of the repayments", worth(kMaxLoanPeriod, M, period)},
                                               {"principal", searchPrincipal}}};
                },
                [&](double, const std::array<Use, 2>& shown) {
                    return "Even " + RepaymentsText(kMaxLoanPeriod) + " of " + Rand(M) + " are worth only " +
                           Rand(shown[0].value) + ", less than the loan of " + Rand(searchPrincipal) +
                           ": no period within the limit, 0 months";
                });
            return {PeriodOutcome::NotWithinLimit, none, repaymentStays("The repayment stays")};
        }
        if (principal > searchPrincipal) break;
        if (principal == searchPrincipal) {
            const double found = period.rule(
                n,
                [&] {
                    worth(n, M, period);
                    return std::array<Use, 2>{
                        {{"worth of the repayments", principal}, {"principal", searchPrincipal}}};
                },
                [&](double r) {
                    return RepaymentsText(r) + " of " + Rand(M) + (r == 1 ? " is" : " are") +
                           " worth exactly the loan of " + Rand(searchPrincipal) + ": " + Months(r);
                });
            return {PeriodOutcome::Found, found, repaymentStays("The repayment repays the loan exactly and stays")};
        }
        n = n + 1;
    }

    // The longest period whose repayments do not exceed the loan.
    n = n - 1;
    // No such period: a single repayment is already more than the loan
    // needs, and no number of cents added would bring a period of 0
    // months to the loan. One month with what clears it.
    if (n == 0) {
        const double one = period.rule(
            1,
            [&] {
                return std::array<Use, 2>{
                    {{"worth of one repayment", worth(1, M, period)}, {"principal", searchPrincipal}}};
            },
            [&](double, const std::array<Use, 2>& shown) {
                return "A single repayment of " + Rand(M) + " is already worth " + Rand(shown[0].value) +
                       ", more than the loan of " + Rand(searchPrincipal) + ": 1 month";
            });
        return {PeriodOutcome::OneMonthClears, one, ClearInOneMonth(searchPrincipal, rate, repayment)};
    }
    n = period.rule(
        n,
        [&] {
            return std::array<Use, 3>{{{"worth over the period", worth(n, M, period)},
                                       {"worth over a month more", worth(n + 1, M, period)},
                                       {"principal", searchPrincipal}}};
        },
        [&](double, const std::array<Use, 3>& shown) {
            return "The longest period whose repayments of " + Rand(M) + " are worth no more than the loan of " +
                   Rand(searchPrincipal) + " is " + Months(n) + " (worth " + Rand(shown[0].value) + "; over " +
                   Months(n + 1) + " they are worth " + Rand(shown[1].value) + ")";
        });

    const double raised = RaiseByCents(M, [&](double m) { return AnnuityPrincipal(n, rate, m) >= searchPrincipal; });
    const double found = repayment.rule(
        raised,
        [&] {
            return std::array<Use, 3>{{{"worth of the repayments", worth(n, raised, repayment)},
                                       {"worth at a cent less", AnnuityPrincipal(n, rate, raised - kCent)},
                                       {"principal", searchPrincipal}}};
        },
        [&](double r, const std::array<Use, 3>& shown) {
            return "Raised a cent at a time from " + Rand(M) + ", the first repayment whose " + RepaymentsText(n) +
                   " are worth at least the loan of " + Rand(searchPrincipal) + " is " + Rand(r) +
                   " (a cent less is worth " + Rand(shown[1].value) + ")";
        });
    return {PeriodOutcome::Found, n, found};
}

}  // namespace gu
