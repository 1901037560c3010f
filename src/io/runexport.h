#pragma once
// A payroll run for a spreadsheet: one header row of the run's columns
// (kRunColumns), one row an employee, and a closing "Totals" row of the
// run's totals under their columns (the tax, both UIF contributions, the
// skills levy and what is paid over).
//
// CSV: comma-separated, the number and name as text (one a spreadsheet
// would take for a formula with a leading apostrophe), amounts as plain
// numbers with two decimals.
// Excel workbook (.xlsx): the amounts as numbers shown with two decimals,
// the totals as SUM formulas over the rows that carry the run's values.

#include "core/payroll/payrollrun.h"

#include <string>

namespace gu::io {

std::string RunCsv(const PayrollRun& run);

// False with the reason in `error` when the file cannot be written.
bool WriteRunCsv(const std::string& path, const PayrollRun& run, std::string& error);
bool WriteRunXlsx(const std::string& path, const PayrollRun& run, std::string& error);

}  // namespace gu::io
