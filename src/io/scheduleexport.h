#pragma once
// A loan's schedule for a spreadsheet, as the loans window exports it and
// gu2013 schedule writes it as CSV: one header row ("Month" or "Year",
// "Capital", "Interest", "Balance"), one row a month or a year, and a
// closing "Total" row of the capital and the interest (the balance has no
// total).
//
// The rows are those shown, to the cent (ScheduleInCents), so the total row
// is the sum of the rows as they read.
// CSV: comma-separated, amounts as plain numbers with two decimals.
// Excel workbook (.xlsx): the same amounts, shown with two decimals, the
// totals as SUM formulas that carry their values.

#include "core/finance/amortisation.h"
#include "core/finance/loanrecords.h"

#include <string>
#include <vector>

namespace gu::io {

// The header of the schedule's columns: the month or year, the capital and
// interest of the repayments in it, and the balance after it.
std::vector<std::string> ScheduleColumns(AmortKind kind);

// The first cell of the closing row of totals.
inline constexpr const char* kScheduleTotalLabel = "Total";

std::string ScheduleCsv(const std::vector<ScheduleRow>& rows, AmortKind kind);

// False with the reason in `error` when the file cannot be written.
bool WriteScheduleXlsx(const std::string& path, const std::vector<ScheduleRow>& rows, AmortKind kind,
                       std::string& error);

}  // namespace gu::io
