#pragma once
// The checks of an employee of the register, wherever its values come
// from: typed into the register's window, read from a staff file, held by
// Payroll.mdb or about to be stored there. Each value passes the checks of
// its input (io/values.h), the checks gu2013 makes of the same option.

#include "core/payroll/payrollrun.h"
#include "io/inputdeclaration.h"

#include <string>

namespace gu::io {

// The date of birth: a day from 30/12/1899 to the end of the tax year,
// as the column birth-date of the staff files.
InputDeclaration BirthDateDeclaration();

// Why a number held for an employee's input is not one the input takes,
// as the rest of a sentence that starts with the field's name and the
// number ("is not an amount from 0 to 99999999999.99"); empty when it is
// taken.
std::string EmployeeValueProblem(const CalculatorInput& input, double value);
// The same for a date of birth held as a day serial.
std::string BirthDateProblem(double serial);
// The first problem of an employee about to be stored, naming the field
// ("salary 1e+12 is not an amount ..."); empty when every field is taken.
std::string EmployeeProblem(const Employee& employee);

}  // namespace gu::io
