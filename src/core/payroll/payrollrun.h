#pragma once
// A month's payroll for the whole staff: the employee register and the run
// that works out every employee's month with the monthly calculator.

#include "core/common/dates.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/payrollinputs.h"
#include "core/payroll/perioddisplay.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gu {

// One employee of the register. The monthly inputs are those of
// kPayrollInputs; the age among them follows from the date of birth for
// each month run.
struct Employee {
    std::string Number;  // unique within the register
    std::string Name;
    DaySerial BirthDate = 0;
    PayrollCase Pay;  // Age is not kept: AgeOn() gives it
};

using EmployeeRegister = std::vector<Employee>;

// The monthly inputs an employee keeps: kPayrollInputs but the age. Each
// is a column of the register's store and of its CSV file, of the input's
// name.
std::vector<const CaseInput<PayrollCase>*> EmployeeInputs();
// The store's column type of one: whole numbers INTEGER, amounts REAL.
std::string EmployeeColumnType(const CalculatorInput& input);
// The date of birth's column in the CSV files.
inline constexpr const char* kBirthDateColumn = "birth-date";

// The fields of an employee in the register's order: the number, the name,
// the date of birth, then EmployeeInputs() from kFirstInputField on.
inline constexpr int kNumberField = 0;
inline constexpr int kNameField = 1;
inline constexpr int kBirthDateField = 2;
inline constexpr int kFirstInputField = 3;
int EmployeeFieldCount();
// gu2013's name of a field: "number", "name", "birth-date" or the input's.
std::string EmployeeFieldName(int field);
// Puts the field of `from` into `to`; whether the two hold the same value.
void CopyEmployeeField(int field, const Employee& from, Employee& to);
bool SameEmployeeField(int field, const Employee& a, const Employee& b);
// "employee 7 (Jo Smith)": an employee as a refusal names it.
std::string EmployeeNamed(const Employee& employee);

// The checks of an employee's values are those of every input's values
// (io/employeechecks.h).

// Whole years of age reached on `day` (a birthday counts on its day; one
// born on 29 February has it on 1 March in other years). Negative when
// born after `day`.
int AgeOn(DaySerial birth, DaySerial day);

// Register operations. Each refuses with one sentence in `error` and leaves
// the register as it was: an empty number, a number already taken by another
// employee, a number that is not there.
bool AddEmployee(EmployeeRegister& reg, Employee employee, std::string& error);
bool EditEmployee(EmployeeRegister& reg, const std::string& number, Employee employee, std::string& error);
bool DeleteEmployee(EmployeeRegister& reg, const std::string& number, std::string& error);
// The employee of that number, or nullptr.
const Employee* FindEmployee(const EmployeeRegister& reg, const std::string& number);

// A month of the 2012/13 tax year: March 2012 to February 2013.
struct RunMonth {
    int year = 2012;
    int month = 3;

    DaySerial first() const { return ToSerial(year, month, 1); }
    DaySerial last() const { return ToSerial(year, month, DaysInMonth(year, month)); }
    bool valid() const {
        return month >= 1 && month <= 12 && year > 0 && first() >= kTaxYearStart && last() <= kTaxYearEnd;
    }
};
inline constexpr const char* kRunMonthMessage = "The month must be one of the 2012/13 tax year: 03/2012 to 02/2013";
// "MM/YYYY" (or "M/YYYY"); empty when not a month of the tax year.
std::optional<RunMonth> ParseRunMonth(std::string_view text);
std::string FormatRunMonth(RunMonth month);  // "03/2012"

// One employee's month, as the monthly window shows it for the whole month.
struct PayrollRunRow {
    std::string Number;
    std::string Name;
    MonthlyCase Case;     // inputs and the calculator's results
    PeriodDisplay Shown;  // the window's result fields
    // What the employer pays over for this employee: the tax after the
    // medical credit, both UIF contributions and the skills levy, each to
    // the cent, the sum to the cent.
    double ToPay(const Steps& s = {}) const;
};

// Every money column of the run totalled: each the sum of the employees'
// shown figures.
struct PayrollRunTotals {
    double Liability = 0;  // the tax before the medical credit
    double Credit = 0;     // the medical credits
    double Tax = 0;  // employees' tax after the medical credit (PAYE)
    double EmployeeUIF = 0;
    double EmployerUIF = 0;
    double SDL = 0;
    double ToPay = 0;  // the four together
};

struct PayrollRun {
    RunMonth Month;
    std::vector<PayrollRunRow> Rows;  // in the order of the staff given
    PayrollRunTotals Totals;
    // Empty when every employee was worked out; otherwise the sentence of
    // the first refusal, naming the employee, and no rows.
    std::string Error;

    bool ok() const { return Error.empty(); }
};

// The month's case of one employee: the whole month, the age on its last day.
MonthlyCase MonthCase(const Employee& employee, RunMonth month);

// Works out every employee's month and the totals. Each figure is the
// monthly calculator's, rounded to the cent as its result fields show it;
// the totals add those shown figures. With `working`, each employee's
// monthly working under the figure names of gu2013 monthly, each prefixed
// by EmployeeFigure, with the age and what the employee's row pays over,
// then the totals (TotalTax, TotalTaxCredit, TotalPAYE, TotalEmployeeUIF, TotalEmployerUIF, TotalSDL,
// TotalToPay) as sums of the employees' shown figures. A run refused for
// one employee leaves the working of those before it.
PayrollRun RunPayroll(RunMonth month, std::span<const Employee> staff, const PayrollSettings& settings,
                      Working* working = nullptr);

// "Employee 7 Tax": the name of one employee's figure in the run's working.
std::string EmployeeFigure(std::string_view number, std::string_view figure);

}  // namespace gu
