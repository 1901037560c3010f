#include "core/finance/amortisation.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <cmath>

namespace gu {

namespace {

// A running sum that carries the low digits each addition drops (Neumaier's
// compensated summation): 600 months of interest add up to within an ulp of
// the total, so a running sum rounds to the cent its exact value rounds to.
class RunningSum {
public:
    void add(double x) {
        const double t = sum_ + x;
        if (std::fabs(sum_) >= std::fabs(x)) lost_ += (sum_ - t) + x;
        else lost_ += (x - t) + sum_;
        sum_ = t;
    }
    double value() const { return sum_ + lost_; }

private:
    double sum_ = 0;
    double lost_ = 0;
};

}  // namespace

std::vector<ScheduleRow> MonthlySchedule(const LoanSection& loan) {
    const double P = loan.LoanPrincipal;
    const double n = loan.LoanPeriod;
    const double A = AnnuityRepayment(P, n, loan.LoanRate);
    std::vector<ScheduleRow> rows;
    if (A == 0 || !(n >= 1 && n <= kMaxLoanPeriod)) return rows;

    const double i = loan.LoanRate / 12 / 100;
    rows.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        // The repayment of month k is worth A × (1 + i)^(−(n + 1 − k)) at the
        // loan's start: that part of it repays capital.
        const double ahead = n + 1 - k;
        const double capital = A * DiscountFactor(i, ahead);
        const double interest = A * OneLessDiscount(i, ahead);
        const double balance = A * OneLessDiscount(i, ahead - 1) / i;
        rows.push_back({static_cast<std::int16_t>(k), capital, interest, balance});
    }
    return rows;
}

AnnualSchedule CalcAnnAmort(const LoanSection& loan) {
    const std::vector<ScheduleRow> months = MonthlySchedule(loan);
    AnnualSchedule annual;
    if (months.empty()) return annual;

    const int monthCount = static_cast<int>(months.size());
    annual.FullYears = static_cast<std::int16_t>(monthCount / 12);
    annual.ScheduleKind = monthCount % 12 == 0 ? 1 : 2;
    for (int first = 1; first <= monthCount; first += 12) {
        const int last = std::min(first + 11, monthCount);
        ScheduleRow year{static_cast<std::int16_t>(annual.rows.size() + 1), 0, 0, months[last - 1].Required};
        for (int m = first; m <= last; ++m) {
            year.Capital += months[m - 1].Capital;
            year.Interest += months[m - 1].Interest;
        }
        annual.rows.push_back(year);
    }
    annual.ScheduleYears = static_cast<std::int16_t>(annual.rows.size());
    return annual;
}

std::vector<ScheduleRow> ScheduleInCents(const std::vector<ScheduleRow>& months, double principal, int monthsPerRow) {
    std::vector<ScheduleRow> rows;
    if (months.empty() || monthsPerRow < 1) return rows;
    rows.reserve((months.size() + monthsPerRow - 1) / monthsPerRow);

    const double opening = AsShown(principal);
    double capitalShown = 0;  // the rounded running sums at the end of the last row
    double interestShown = 0;
    RunningSum interest;
    for (std::size_t m = 0; m < months.size(); ++m) {
        interest.add(months[m].Interest);
        const bool rowEnds = (m + 1) % monthsPerRow == 0 || m + 1 == months.size();
        if (!rowEnds) continue;
        // The capital repaid so far is what the balance has come down by:
        // no sum of rounded figures in it, and exactly the principal once
        // the balance is 0.
        const double capitalSoFar = AsShown(principal - months[m].Required);
        const double interestSoFar = AsShown(interest.value());
        rows.push_back({static_cast<std::int16_t>(rows.size() + 1), AsShown(capitalSoFar - capitalShown),
                        AsShown(interestSoFar - interestShown), AsShown(opening - capitalSoFar)});
        capitalShown = capitalSoFar;
        interestShown = interestSoFar;
    }
    return rows;
}

std::vector<ScheduleRow> ShownMonthlySchedule(const LoanSection& loan) {
    return ScheduleInCents(MonthlySchedule(loan), loan.LoanPrincipal);
}

std::vector<ScheduleRow> ShownAnnualSchedule(const LoanSection& loan) {
    return ScheduleInCents(MonthlySchedule(loan), loan.LoanPrincipal, 12);
}

ScheduleTotal ScheduleTotals(const std::vector<ScheduleRow>& rows) {
    ScheduleTotal total;
    for (const ScheduleRow& row : rows) {
        total.Capital += row.Capital;
        total.Interest += row.Interest;
    }
    // The sums of rows in cents, clear of the binary fractions they gather.
    return {AsShown(total.Capital), AsShown(total.Interest)};
}

LoanRequestStatus MonthlyGridStatus(const LoanSection& loan, const LoanShared& shared) {
    if (!LoanComplete(loan, shared)) return {false, LoanFocus::Principal};
    return {};
}

LoanRequestStatus AnnualGridStatus(const LoanSection& loan, const LoanShared& shared) {
    if (loan.LoanPrincipal == 0 || loan.LoanRate == 0 || shared.LoanRepayment == 0 || loan.LoanPeriod < 13)
        return {false, LoanFocus::Principal};
    return {};
}

}  // namespace gu
