#pragma once
// A loan repaid in equal monthly instalments at a yearly rate compounded
// monthly: the annuity formulas and the period search that the loan
// calculator (PER) and the loan buster (BPER) share. The rate is in percent
// per year; the monthly rate is i = rate / 12 / 100. Every test against 0 is
// an exact comparison of the double.
//
// Given a Working, each formula records its steps under `figure`, the
// figure of the calculator it works towards, and a search records its
// answer and the trials either side of it (not every trial).

#include "core/common/working.h"

#include <string>
#include <string_view>

namespace gu {

// "240 repayments", "1 repayment": a count of months' repayments as the
// working writes it.
std::string RepaymentsText(double n);

// The longest period a loan field takes, in months.
inline constexpr int kMaxLoanPeriod = 600;

// (1 + i)^(−m), the worth today of a rand due in m months at the monthly rate
// i, and 1 − (1 + i)^(−m) (the annuity formulas' divisor). Both go through
// log(1 + i) rather than forming 1 + i first: that sum drops the low digits
// of a tiny rate (of 0.001 % a year, 1/1200000 a month, about seven of its
// sixteen), and 1 − (1 + i)^(−m) leaves only the rate's own digits, so the
// loss shows: a cent on R100 million over 600 months. Exact for m = 0 (1 and
// 0).
double DiscountFactor(double i, double m);
double OneLessDiscount(double i, double m, Working* w = nullptr, std::string_view figure = {});
double OneLessDiscount(double i, double m, const Steps& s);

// i = rate / 12 / 100.
double MonthlyRate(double rate, Working* w = nullptr, std::string_view figure = {});

// M = (i × P) / (1 − (1 + i)^(−n)); 0 when P, n or the rate is 0.
double AnnuityRepayment(double P, double n, double rate, Working* w = nullptr, std::string_view figure = {});

// P = (1 − (1 + i)^(−n)) × M / i; 0 when n, the rate or M is 0.
double AnnuityPrincipal(double n, double rate, double M, Working* w = nullptr, std::string_view figure = {});

enum class PeriodOutcome {
    Incomplete,      // P, the rate or M is 0: period 0, M as given
    Found,           // the period, M raised by whole cents to repay the loan in it
    NotWithinLimit,  // M never covers the loan within 600 months: period 0, M as given
    // One month's repayment already repays more than the loan: period 1,
    // M lowered to the whole-cent repayment that clears it in that month.
    OneMonthClears,
};

struct PeriodFound {
    PeriodOutcome outcome = PeriodOutcome::Incomplete;
    double n = 0;  // months
    double M = 0;  // the repayment
};

// The period search: the longest whole number of months whose repayments
// do not exceed the loan, then M raised a cent at a time (each addition in
// double precision) until it repays the loan in that period. An exact fit
// at some month ends the search there with M unchanged. `searchPrincipal`
// is the working field LoanSearchPrincipal; it receives P once the inputs
// are complete. Ends within a bounded number of steps for any input. The
// working of the period goes under `periodFigure`, that of the repayment
// under `repaymentFigure`.
PeriodFound SearchPeriod(double P, double rate, double M, double& searchPrincipal, Working* w = nullptr,
                         std::string_view periodFigure = {}, std::string_view repaymentFigure = {});

}  // namespace gu
