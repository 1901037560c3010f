#pragma once
// The file a report is proposed to be saved in.

#include <QString>

namespace gu {

// A file name for a report from a title: what comes before " - " ("Monthly
// - To export printout ..." gives "Monthly"), in letters, digits, spaces,
// '_' and '-'; "Report" when nothing is left.
QString ReportFileName(const QString& title);

// `name`.`extension` in `folder`, or else the first of "name (2).ext",
// "name (3).ext", ... that is no file yet: a proposal that overwrites
// nothing.
QString UnusedFilePath(const QString& folder, const QString& name, const QString& extension);

}  // namespace gu
