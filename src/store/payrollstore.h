#pragma once
// The employee register in Payroll.mdb: table Employee, one record an
// employee, a column for each monthly input an employee keeps.

#include "core/payroll/payrollrun.h"

#include <string>

namespace gu {

// The register in the order the employees were stored. On failure false
// with one sentence naming the file, and `reg` untouched.
bool LoadRegister(const std::string& payrollDbPath, EmployeeRegister& reg, std::string& error);
// Replaces the stored register with `reg`, all of it or nothing.
bool SaveRegister(const std::string& payrollDbPath, const EmployeeRegister& reg, std::string& error);

}  // namespace gu
