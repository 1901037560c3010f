#pragma once
// The printed payroll run as report parts: every employee's monthly report
// in the run's order, then the summary with the rows and totals.

#include "core/payroll/payrollrun.h"
#include "store/reportpart.h"

#include <vector>

namespace gu {

std::vector<ReportPart> PayrollRunParts(const PayrollRun& run, Language language);

}  // namespace gu
