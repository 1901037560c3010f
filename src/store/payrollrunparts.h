#pragma once
// The printed payroll run as report parts: every employee's monthly report
// in the run's order, then the summary with the rows and totals.

#include "core/payroll/payrollrun.h"
#include "store/reportpart.h"

#include <cstddef>
#include <vector>

namespace gu {

std::vector<ReportPart> PayrollRunParts(const PayrollRun& run, Language language);

// The same one at a time: every employee's report in the run's order
// (0 to the number of employees less one), then the summary.
inline std::size_t PayrollRunPartCount(const PayrollRun& run) { return run.Rows.size() + 1; }
ReportPart PayrollRunPart(const PayrollRun& run, Language language, std::size_t index);

}  // namespace gu
