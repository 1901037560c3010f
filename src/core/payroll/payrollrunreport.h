#pragma once
// A payroll run as its table shows it (the window, its exports and its
// printed summary alike) and as report records: the columns with their
// captions in both print languages, the figure of each, the totals, and
// the summary's records (PayRun, PayRunRows in Crysprin.mdb).

#include "core/common/recordfield.h"
#include "core/payroll/payrollrecords.h"
#include "core/payroll/payrollrun.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gu {

// The run's columns: the employee's number and name, then figures.
enum class RunColumnId { Number, Name, Liability, Credit, Tax, EmployeeUIF, EmployerUIF, SDL, ToPay };

struct RunColumn {
    RunColumnId id;
    std::string_view field;  // the summary's field in PayRunRows
    std::string_view english;
    std::string_view afrikaans;
    bool figure;  // an amount (else a text: the number and the name)
};

inline constexpr std::array<RunColumn, 9> kRunColumns{{
    {RunColumnId::Number, "Number", "Number", "Nommer", false},
    {RunColumnId::Name, "Name", "Name", "Naam", false},
    {RunColumnId::Liability, "Liability", "Tax before credit", "Belasting voor krediet", true},
    {RunColumnId::Credit, "Credit", "Medical credit", "Mediese krediet", true},
    {RunColumnId::Tax, "Tax", "Tax (PAYE)", "Belasting (LBS)", true},
    {RunColumnId::EmployeeUIF, "EmployeeUIF", "Employee's UIF", "U.I.F. werknemer", true},
    {RunColumnId::EmployerUIF, "EmployerUIF", "Employer's UIF", "U.I.F. werkgewer", true},
    {RunColumnId::SDL, "SDL", "Skills levy", "Vaardigheidsheffing", true},
    {RunColumnId::ToPay, "ToPay", "To pay over", "Oor te betaal", true},
}};

// The caption of the totals row.
inline constexpr std::string_view kRunTotalsEnglish = "Totals";
inline constexpr std::string_view kRunTotalsAfrikaans = "Totale";

// A text column's cell, a figure column's figure (as the monthly window
// shows it, to the cent).
std::string RunText(const PayrollRunRow& row, RunColumnId column);
double RunFigure(const PayrollRunRow& row, RunColumnId column);
// The run's total of a column: every money column's; nothing for the
// number and the name.
std::optional<double> RunTotal(const PayrollRunTotals& totals, RunColumnId column);

// "March 2012", "Maart 2012".
std::string RunMonthName(RunMonth month, Language language);

// The printed run: every employee's monthly report (IRP5Mon through
// Monthly.rpt, as the monthly window prints it for the whole month, with
// the employee's name), then the summary.
inline constexpr PayrollReport kPayrollRunReport{"PayRun", "\\PayrollRun.rpt",
                                                 "Payroll run - To export printout click on the suitcase button or goto Help"};
inline constexpr std::string_view kPayrollRunRowsTable = "PayRunRows";

// The summary's record: captions in the language, the month, the number of
// employees and the run's totals.
Record PayrollRunRecord(const PayrollRun& run, Language language);
// One record an employee, the columns of kRunColumns.
std::vector<Record> PayrollRunRowRecords(const PayrollRun& run);
// One employee's monthly report record.
Record PayrollRunEmployeeRecord(const PayrollRunRow& row, Language language);

}  // namespace gu
