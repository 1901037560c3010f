#pragma once
// Export of the schedule the grid shows, for a spreadsheet: the files of
// io/scheduleexport.h, the same columns as gu2013 schedule's CSV, saved
// where the user chose.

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
