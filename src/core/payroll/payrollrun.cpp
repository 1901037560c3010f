#include "core/payroll/payrollrun.h"

#include "core/common/rounding.h"

#include <algorithm>
#include <charconv>

namespace gu {

namespace {

// Sums of two-decimal figures, kept to the cent: adding a thousand doubles
// must not leave a stray fraction of a cent.
double AddCents(double total, double value) { return RoundHalfEven(total + AsShown(value), 2); }

}  // namespace

std::vector<const CaseInput<PayrollCase>*> EmployeeInputs() {
    std::vector<const CaseInput<PayrollCase>*> kept;
    for (const CaseInput<PayrollCase>& in : kPayrollInputs)
        if (in.input.name != kAgeInput.name) kept.push_back(&in);
    return kept;
}

std::string EmployeeColumnType(const CalculatorInput& input) {
    return input.kind == ValueKind::Count || input.kind == ValueKind::Age ? "INTEGER" : "REAL";
}

double PayrollRunRow::ToPay() const {
    return RoundHalfEven(AsShown(Shown.TotalTaxDeduction) + AsShown(Shown.EmployeeUIF) + AsShown(Shown.EmployerUIF) +
                             AsShown(Shown.SDL),
                         2);
}

int AgeOn(DaySerial birth, DaySerial day) {
    const Ymd b = FromSerial(birth);
    const Ymd d = FromSerial(day);
    int age = d.year - b.year;
    if (d.month < b.month || (d.month == b.month && d.day < b.day)) --age;
    return age;
}

bool AddEmployee(EmployeeRegister& reg, Employee employee, std::string& error) {
    if (employee.Number.empty()) {
        error = "An employee needs a number.";
        return false;
    }
    if (FindEmployee(reg, employee.Number)) {
        error = "Employee number " + employee.Number + " is already in the register.";
        return false;
    }
    reg.push_back(std::move(employee));
    return true;
}

bool EditEmployee(EmployeeRegister& reg, const std::string& number, Employee employee, std::string& error) {
    const auto it = std::find_if(reg.begin(), reg.end(), [&](const Employee& e) { return e.Number == number; });
    if (it == reg.end()) {
        error = "Employee number " + number + " is not in the register.";
        return false;
    }
    if (employee.Number.empty()) {
        error = "An employee needs a number.";
        return false;
    }
    if (employee.Number != number && FindEmployee(reg, employee.Number)) {
        error = "Employee number " + employee.Number + " is already in the register.";
        return false;
    }
    *it = std::move(employee);
    return true;
}

bool DeleteEmployee(EmployeeRegister& reg, const std::string& number, std::string& error) {
    const auto it = std::find_if(reg.begin(), reg.end(), [&](const Employee& e) { return e.Number == number; });
    if (it == reg.end()) {
        error = "Employee number " + number + " is not in the register.";
        return false;
    }
    reg.erase(it);
    return true;
}

const Employee* FindEmployee(const EmployeeRegister& reg, const std::string& number) {
    for (const Employee& e : reg)
        if (e.Number == number) return &e;
    return nullptr;
}

std::optional<RunMonth> ParseRunMonth(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash > 2 || text.size() - slash - 1 != 4) return std::nullopt;
    RunMonth m;
    const auto digits = [](std::string_view part, int& value) {
        if (!std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
        return std::from_chars(part.data(), part.data() + part.size(), value).ec == std::errc{};
    };
    if (!digits(text.substr(0, slash), m.month) || !digits(text.substr(slash + 1), m.year)) return std::nullopt;
    if (!m.valid()) return std::nullopt;
    return m;
}

std::string FormatRunMonth(RunMonth month) {
    std::string text = std::to_string(month.month);
    if (text.size() < 2) text.insert(0, "0");
    return text + "/" + std::to_string(month.year);
}

MonthlyCase MonthCase(const Employee& employee, RunMonth month) {
    MonthlyCase c;
    static_cast<PayrollCase&>(c) = employee.Pay;
    c.Age = static_cast<std::int16_t>(std::clamp(AgeOn(employee.BirthDate, month.last()), 0, 150));
    c.StartDate = month.first();
    c.EndDate = month.last();
    return c;
}

PayrollRun RunPayroll(RunMonth month, std::span<const Employee> staff, const PayrollSettings& settings) {
    PayrollRun run;
    run.Month = month;
    if (!month.valid()) {
        run.Error = kRunMonthMessage;
        return run;
    }
    run.Rows.reserve(staff.size());
    for (const Employee& e : staff) {
        if (AgeOn(e.BirthDate, month.last()) < 0) {
            run.Error = "Employee " + e.Number + " (" + e.Name + ") is born after " + FormatDate(month.last()) + ".";
            run.Rows.clear();
            return run;
        }
        PayrollRunRow row{e.Number, e.Name, MonthCase(e, month), {}};
        row.Shown = MonthlyCalc(row.Case, settings);
        if (!row.Shown.status.ok()) {
            run.Error = "Employee " + e.Number + ": " + row.Shown.status.message;
            run.Rows.clear();
            return run;
        }
        PayrollRunTotals& t = run.Totals;
        t.Tax = AddCents(t.Tax, row.Shown.TotalTaxDeduction);
        t.EmployeeUIF = AddCents(t.EmployeeUIF, row.Shown.EmployeeUIF);
        t.EmployerUIF = AddCents(t.EmployerUIF, row.Shown.EmployerUIF);
        t.SDL = AddCents(t.SDL, row.Shown.SDL);
        run.Rows.push_back(std::move(row));
    }
    PayrollRunTotals& t = run.Totals;
    t.ToPay = RoundHalfEven(t.Tax + t.EmployeeUIF + t.EmployerUIF + t.SDL, 2);
    return run;
}

}  // namespace gu
