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

AnnualSchedule CalcAnnAmort(const LoanSection& loan, const LoanShared& shared) {
    const std::vector<ScheduleRow> months = MonthlySchedule(loan);
    AnnualSchedule annual;
    if (months.empty()) return annual;

    const double P = loan.LoanPrincipal;
    const double n = loan.LoanPeriod;
    const int monthCount = static_cast<int>(months.size());
    annual.FullYears = static_cast<std::int16_t>(monthCount / 12);
    double capitalSum = 0;
    double interestSum = 0;
    for (int k = 12; k <= monthCount; k += 12) {
        annual.ScheduleKind = 1;
        ScheduleRow year{static_cast<std::int16_t>(k / 12), 0, 0, months[k - 1].Required};
        for (int m = k - 11; m <= k; ++m) {
            year.Capital += months[m - 1].Capital;
            year.Interest += months[m - 1].Interest;
        }
        capitalSum += year.Capital;
        interestSum += year.Interest;
        annual.rows.push_back(year);
    }
    if (monthCount % 12 != 0) {
        // The part year takes what the whole years left: the capital still
        // owed, and the interest of the repayment actually held.
        annual.ScheduleKind = 2;
        const double totalInterest = shared.LoanRepayment * n - P;
        annual.rows.push_back(
            {static_cast<std::int16_t>(annual.FullYears + 1), P - capitalSum, totalInterest - interestSum, 0});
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

std::vector<ScheduleRow> ShownAnnualSchedule(const LoanSection& loan, const LoanShared& shared) {
    std::vector<ScheduleRow> months = MonthlySchedule(loan);
    const std::size_t wholeYears = months.size() / 12 * 12;
    if (wholeYears == months.size()) return ScheduleInCents(months, loan.LoanPrincipal, 12);
    months.resize(wholeYears);
    std::vector<ScheduleRow> years = ScheduleInCents(months, loan.LoanPrincipal, 12);
    // The part year: what the years shown leave of the principal and of the
    // interest of the repayment held.
    const ScheduleTotal shown = ScheduleTotals(years);
    const double interest = shared.LoanRepayment * loan.LoanPeriod - loan.LoanPrincipal;
    years.push_back({static_cast<std::int16_t>(years.size() + 1), AsShown(AsShown(loan.LoanPrincipal) - shown.Capital),
                     AsShown(AsShown(interest) - shown.Interest), 0});
    return years;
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
