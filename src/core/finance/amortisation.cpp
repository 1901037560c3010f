#include "core/finance/amortisation.h"

#include <cmath>

namespace gu {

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

ScheduleTotal ScheduleTotals(const std::vector<ScheduleRow>& rows) {
    ScheduleTotal total;
    for (const ScheduleRow& row : rows) {
        total.Capital += row.Capital;
        total.Interest += row.Interest;
    }
    return total;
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
