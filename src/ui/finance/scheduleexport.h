#pragma once
// Export of the schedule the grid shows, for a spreadsheet: one header row
// ("Month" or "Year", "Capital", "Interest", "Balance"), one row per month
// or year, and a total row of the capital and the interest.
//
// The rows are the grid's, to the cent (ScheduleInCents), so the total row
// is the sum of the rows as they read.
// CSV: comma-separated, amounts as plain numbers with two decimals.
// Excel workbook (.xlsx): the same amounts in cents, shown with two
// decimals, the totals as SUM formulas that carry their values.

#include "core/finance/amortisation.h"
#include "core/finance/loanrecords.h"

#include <QString>

#include <vector>

namespace gu {

QString ScheduleCsv(const std::vector<ScheduleRow>& rows, AmortKind kind);

// False with the reason in `error` when the file cannot be written.
bool SaveScheduleCsv(const QString& path, const std::vector<ScheduleRow>& rows, AmortKind kind, QString& error);
bool SaveScheduleXlsx(const QString& path, const std::vector<ScheduleRow>& rows, AmortKind kind, QString& error);

}  // namespace gu
