#pragma once
// The amortisation schedules of the loan calculator: how each repayment of
// the exact annuity A = (i × P) / (1 − (1 + i)^(−n)) splits into capital and
// interest and what balance remains, month by month or year by year. A is
// computed afresh from P, n and the rate; the repayment held in the section
// (raised to whole cents in the mode "Repayment period") is not used.
//
// Two forms: the exact figures (MonthlySchedule, CalcAnnAmort), and the
// schedule as the grid, the exports, the report and gu2013 show it, to the
// cent, whose rows add up to its total row (ShownMonthlySchedule,
// ShownAnnualSchedule).

#include "core/finance/loancalc.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gu {

// One row of a schedule; the members are the columns of the Amort table.
struct ScheduleRow {
    std::int16_t Year = 0;  // month number (monthly) or year number (annual), from 1
    double Capital = 0;
    double Interest = 0;
    double Required = 0;  // balance after that month or year
};

// Month k = 1 to n: capital A × (1 + i)^(−(n + 1 − k)), interest the rest of
// A, A × (1 − (1 + i)^(−(n + 1 − k))), and the balance the worth of the
// repayments still to come, A × (1 − (1 + i)^(−(n − k))) / i: 0 after the
// last month. Each figure is worked out on its own from the closed form,
// none from the one before, so a long schedule gathers no error. No rows for
// a period outside 1 to 600 months or an incomplete P, n, rate.
std::vector<ScheduleRow> MonthlySchedule(const LoanSection& loan);

struct AnnualSchedule {
    std::int16_t ScheduleKind = 0;   // 1: whole years; 2: the last year is a part year; 0: no months
    std::int16_t FullYears = 0;      // complete years in the period
    std::int16_t ScheduleYears = 0;  // rows: FullYears, and one more for a part year
    std::vector<ScheduleRow> rows;   // year 1 to ScheduleYears
};

// Sums the monthly rows by twelve; a period that is not a whole number of
// years ends with a part-year row holding the capital still owed and the
// interest left of M × n − P, M the repayment held (raised to whole cents
// when the period was solved), and a balance of 0.
AnnualSchedule CalcAnnAmort(const LoanSection& loan, const LoanShared& shared);

// A schedule to the cent, from exact monthly rows (balance after each month)
// and the principal they start from. Each exact figure rounded on its own
// would leave the rows a cent or two off their total (100 000 over 240
// months at 10 %: capital rows adding up to 100 000.01), so it is the
// running sums of each column that are rounded to cents, and a row shows the
// difference of the rounded running sums at its end and at the end of the
// row before. The rows then add up to the rounded totals exactly and each
// stays within a cent of its exact figure; the balance is the principal, as
// shown, less the capital shown so far, so it too follows from the rows.
// `monthsPerRow` months make a row (12: a year), the last row taking what is
// left; a year then shows exactly what its months show together.
std::vector<ScheduleRow> ScheduleInCents(const std::vector<ScheduleRow>& months, double principal,
                                         int monthsPerRow = 1);

// The schedules as they are shown: MonthlySchedule to the cent, and
// CalcAnnAmort to the cent: its whole years are their months as shown, its
// part year takes the rest of the principal and of M × n − P, so the years
// add up to the principal and to that interest as shown.
//
// Given a Working, a shown schedule records, under "rows", the loan, its
// exact repayment and the rules every row follows, and the first and the
// last row worked out in full (under "Capital (Year 1)", ...): a step a row
// would make hundreds of steps of the same rule.
std::vector<ScheduleRow> ShownMonthlySchedule(const LoanSection& loan, Working* w = nullptr);
std::vector<ScheduleRow> ShownAnnualSchedule(const LoanSection& loan, const LoanShared& shared,
                                             Working* w = nullptr);

// What a schedule's rows add up to: the total row of an exported or printed
// schedule (the balance column has no total). Of a shown schedule: the
// principal as shown, and n × A − P as shown (n × M − P for years ending in
// a part year).
struct ScheduleTotal {
    double Capital = 0;
    double Interest = 0;
};
// Recorded under TotalCapital and TotalInterest unless other figures are named.
ScheduleTotal ScheduleTotals(const std::vector<ScheduleRow>& rows, Working* w = nullptr,
                             std::string_view capitalFigure = "TotalCapital",
                             std::string_view interestFigure = "TotalInterest");

// Where the focus goes after a refusal of the loans window.
enum class LoanFocus { None, Principal, OkButton };

struct LoanRequestStatus {
    bool allowed = true;
    LoanFocus focus = LoanFocus::None;  // after a refusal
};

// "Mo&nthly Amort.": refused (focus to the principal) unless P, n, rate and
// M are all given.
LoanRequestStatus MonthlyGridStatus(const LoanSection& loan, const LoanShared& shared);
// "&Annual Amort.": refused likewise, and for a period under 13 months
// (although a printed annual schedule of such a loan is produced).
LoanRequestStatus AnnualGridStatus(const LoanSection& loan, const LoanShared& shared);

}  // namespace gu
