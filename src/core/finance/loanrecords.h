#pragma once
// The report records of the loans window (table Loans, optionally followed
// by the schedule's rows in Amort, rendered by one of eight templates) and
// of the loan buster (table BondBust). Pure functions of the sections and
// of what the windows showed after their last calculation; the caller
// writes them into Crysprin.mdb and runs the report.

#include "core/common/recordfield.h"
#include "core/finance/amortisation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loancalc.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gu {

inline constexpr std::string_view kLoansTable = "Loans";
inline constexpr std::string_view kAmortTable = "Amort";
inline constexpr std::string_view kBondBustTable = "BondBust";

// The print frame's "Annual" and "Monthly " choices (AmortKind 2 and 1).
enum class AmortKind : std::int16_t { Monthly = 1, Annual = 2 };

struct LoanReportChoice {
    std::string_view templateName;          // beside the program
    std::optional<std::string_view> title;  // the preview's title; none without a schedule
};

// The template and title by calculate mode and schedule (none when the
// schedule is not included).
LoanReportChoice ChooseLoanReport(LoanMode mode, std::optional<AmortKind> schedule);

// The preview's title of a loan printed without its schedule, which the
// table above leaves unset: the window's own caption, so that the preview
// never shows the title of another report.
inline constexpr std::string_view kLoanReportTitle = "Loans";

// The one record of Loans. The totals fields are filled only when the
// window shows the totals; YearMon ("Year" or "Month") is written only with
// a schedule, so without one the field keeps what the last schedule report
// left.
Record LoansRecord(const LoanSection& loan, const LoanShared& shared, std::optional<AmortKind> schedule);

// One Amort row per schedule row, in order.
std::vector<Record> AmortRecords(const std::vector<ScheduleRow>& rows);

// The schedule a print includes, as shown (to the cent, the rows adding up
// to the report's total row): every month, or every year with the part year
// of a period that is not whole years (for a period under a year, a single
// part-year row holding the whole loan).
std::vector<ScheduleRow> PrintedSchedule(const LoanSection& loan, const LoanShared& shared, AmortKind kind,
                                         Working* w = nullptr);

// LoanPrint: what one print of the loans window writes and runs.
struct LoanPrintout {
    // Refused for an incomplete loan: nothing is written, the focus goes to
    // the window's OK button.
    LoanRequestStatus status;
    Record loans;
    // Amort is emptied and refilled (with the Loans record, in one
    // transaction) only when the schedule is included.
    std::optional<std::vector<Record>> amort;
    LoanReportChoice report;
};
LoanPrintout LoanPrint(const LoanSection& loan, const LoanShared& shared, std::optional<AmortKind> schedule);

// "&View/Export report" and "P&rint directly to printer" run Calculate
// first, then stop for an incomplete loan with the print frame still open
// (no message, no focus change).
LoanRequestStatus LoanPrintStatus(const LoanSection& loan, const LoanShared& shared);

// The loan buster.
inline constexpr std::string_view kLoanBusterTemplate = "\\loanbuster.rpt";
inline constexpr std::string_view kLoanBusterTitle = "Loan Buster";

// "&Print": refused unless the principal is above 0, with the focus on "&OK".
LoanRequestStatus BustPrintStatus(const BustSection& bust);

// The one record of BondBust, from the values of the last calculation.
Record BondBustRecord(const BustSection& bust, const BustWindow& window);

}  // namespace gu
