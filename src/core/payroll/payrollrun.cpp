/*
 * Keeps the employee register and works out a month's payroll for a whole staff. RunPayroll builds
 * each employee's MonthlyCase through MonthCase, passes it to MonthlyCalc, and stops at the first
 * refusal with no rows. Each row's shown figures are added into a fixed table of cent totals, and
 * the four paid-over totals are then summed into TotalToPay. When a Working is passed, each
 * employee's monthly working is copied into it under EmployeeFigure names, followed by the totals'
 * closing steps. The field helpers number an employee's fields as the number, the name, the birth
 * date, then the inputs EmployeeInputs keeps.
 */
#include "core/payroll/payrollrun.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gu {

namespace {

// An employee's name in the run's working: the number, or the place in the
// staff for one given without a number.
std::string WorkingName(const Employee& e, std::size_t place) {
    // `place` is zero-based, so the third employee given without a number is named "at 3".
    return e.Number.empty() ? "at " + std::to_string(place + 1) : e.Number;
}

// One employee's month in the run's working: the age, the monthly working
// under the employee's figure names, and what the row pays over.
void EmployeeSteps(const PayrollRunRow& row, const Working& monthly, const std::string& who, RunMonth month,
                   Working& w) {
    // The age step is written first, so each employee's working opens with it. Its text names the
    // month's last day because MonthCase takes the age on that day.
    const std::string age = EmployeeFigure(who, "Age");
    Steps(&w, age).given({"age", static_cast<double>(row.Case.Age)}, [&](double r) {
        return "The age on " + FormatDate(month.last()) + ", the month's last day: " + PlainNumber(r);
    });
    // Each monthly step is copied with only its figure name changed, so the same figure of
    // different employees stays apart in one working.
    for (const WorkingStep& s : monthly.steps())
        w.step(EmployeeFigure(who, s.figure), s.text, s.kind, s.uses, s.result);
    const std::string toPay = EmployeeFigure(who, "ToPay");
    // ToPay is called only for the step it writes; its value is not used here.
    row.ToPay(Steps(&w, toPay));
}

// The run's totals, each the sum of the employees' figures as their rows
// show them, to the cent.
struct RunTotal {
    const char* figure;
    const char* what;
    // These member pointers pair a row's shown figure with the run total it feeds, so one table
    // drives both the adding and the closing step text.
    double PeriodDisplay::*shown;
    double PayrollRunTotals::*total;
};
// RunPayroll's `totals` array is indexed in step with this table, so an entry's place decides
// which CentsTotal it uses.
constexpr RunTotal kRunTotals[] = {
    {"TotalTax", "The employees' tax before the medical credit", &PeriodDisplay::TaxLiability,
     &PayrollRunTotals::Liability},
    {"TotalTaxCredit", "The employees' medical credits", &PeriodDisplay::TaxCredit, &PayrollRunTotals::Credit},
    {"TotalPAYE", "The employees' tax after the medical credit (PAYE)", &PeriodDisplay::TotalTaxDeduction,
     &PayrollRunTotals::Tax},
    {"TotalEmployeeUIF", "The employees' UIF contributions", &PeriodDisplay::EmployeeUIF,
     &PayrollRunTotals::EmployeeUIF},
    {"TotalEmployerUIF", "The employer's UIF contributions", &PeriodDisplay::EmployerUIF,
     &PayrollRunTotals::EmployerUIF},
    {"TotalSDL", "The skills development levy", &PeriodDisplay::SDL, &PayrollRunTotals::SDL},
};
constexpr std::size_t kRunTotalCount = sizeof kRunTotals / sizeof kRunTotals[0];

}  // namespace

std::string EmployeeFigure(std::string_view number, std::string_view figure) {
    return "Employee " + std::string(number) + " " + std::string(figure);
}

std::vector<const CaseInput<PayrollCase>*> EmployeeInputs() {
    std::vector<const CaseInput<PayrollCase>*> kept;
    // Only the age input is dropped, matched by name. The others keep kPayrollInputs' order, and
    // that order fixes their field numbers from kFirstInputField on.
    for (const CaseInput<PayrollCase>& in : kPayrollInputs)
        if (in.input.name != kAgeInput.name) kept.push_back(&in);
    return kept;
}

std::string EmployeeColumnType(const CalculatorInput& input) {
    // Count and Age kinds give INTEGER; every other kind gives REAL.
    return input.kind == ValueKind::Count || input.kind == ValueKind::Age ? "INTEGER" : "REAL";
}

// For example, with ten kept inputs this gives 3 + 10 = 13 fields.
int EmployeeFieldCount() { return kFirstInputField + static_cast<int>(EmployeeInputs().size()); }

namespace {

const CaseInput<PayrollCase>* FieldInput(int field) {
    const auto inputs = EmployeeInputs();
    // `i` indexes EmployeeInputs(). A field below kFirstInputField or past the list gives nullptr.
    const int i = field - kFirstInputField;
    return i >= 0 && i < static_cast<int>(inputs.size()) ? inputs[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

std::string EmployeeFieldName(int field) {
    switch (field) {
    case kNumberField: return "number";
    case kNameField: return "name";
    case kBirthDateField: return kBirthDateColumn;
    default: {
        const auto* in = FieldInput(field);
        // An unknown field gives an empty name.
        return in ? std::string(in->input.name) : std::string();
    }
    }
}

void CopyEmployeeField(int field, const Employee& from, Employee& to) {
    switch (field) {
    case kNumberField: to.Number = from.Number; return;
    case kNameField: to.Name = from.Name; return;
    case kBirthDateField: to.BirthDate = from.BirthDate; return;
    default:
        // An out-of-range field copies nothing. An input field is read from `from.Pay` and written
        // into `to.Pay`.
        if (const auto* in = FieldInput(field)) in->write(to.Pay, in->read(from.Pay));
    }
}

bool SameEmployeeField(int field, const Employee& a, const Employee& b) {
    switch (field) {
    case kNumberField: return a.Number == b.Number;
    case kNameField: return a.Name == b.Name;
    case kBirthDateField: return a.BirthDate == b.BirthDate;
    default: {
        const auto* in = FieldInput(field);
        // A field with no input counts as the same.
        return !in || in->read(a.Pay) == in->read(b.Pay);
    }
    }
}

std::string EmployeeNamed(const Employee& employee) {
    // With an empty name this gives just "employee 7".
    return "employee " + employee.Number + (employee.Name.empty() ? "" : " (" + employee.Name + ")");
}

double PayrollRunRow::ToPay(const Steps& s) const {
    // Each figure is passed through AsShown before it is summed, so the amount matches the
    // window's rounded fields rather than the calculator's unrounded results.
    return s.sumToCents({{"total tax deduction", AsShown(Shown.TotalTaxDeduction)},
                         {"employee's UIF", AsShown(Shown.EmployeeUIF)},
                         {"employer's UIF", AsShown(Shown.EmployerUIF)},
                         {"skills levy", AsShown(Shown.SDL)}},
                        [](double r) {
                            return "Paid over for the employee: the tax deduction, both UIF contributions and the "
                                   "skills levy, each to the cent: " +
                                   Rand(r);
                        });
}

int AgeOn(DaySerial birth, DaySerial day) {
    const Ymd b = FromSerial(birth);
    const Ymd d = FromSerial(day);
    // For example, born 15 June 1980 and measured on 31 March 2013: 2013 − 1980 = 33, and March
    // comes before June, so the age is 32. Someone born on 29 February is still short on 28
    // February, since 28 < 29, and counts from 1 March.
    int age = d.year - b.year;
    if (d.month < b.month || (d.month == b.month && d.day < b.day)) --age;
    return age;
}

bool AddEmployee(EmployeeRegister& reg, Employee employee, std::string& error) {
    // The empty number is checked before the duplicate lookup, so an empty number always gets this
    // message.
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
    // The employee is found by the old number; the new record may carry a different one.
    const auto it = std::find_if(reg.begin(), reg.end(), [&](const Employee& e) { return e.Number == number; });
    if (it == reg.end()) {
        error = "Employee number " + number + " is not in the register.";
        return false;
    }
    if (employee.Number.empty()) {
        error = "An employee needs a number.";
        return false;
    }
    // Keeping the same number skips the duplicate check, which would otherwise find the employee
    // being edited.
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
    // The slash must sit at index 1 or 2 and be followed by exactly four characters. "3/2012" and
    // "03/2012" pass, while "003/2012" and "03/12" are refused before any digit is read.
    if (slash == std::string_view::npos || slash == 0 || slash > 2 || text.size() - slash - 1 != 4) return std::nullopt;
    RunMonth m;
    const auto digits = [](std::string_view part, int& value) {
        // Only digits pass, so a sign such as "-3" is refused. from_chars then fails only on a
        // value too large for int.
        if (!std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
        return std::from_chars(part.data(), part.data() + part.size(), value).ec == std::errc{};
    };
    if (!digits(text.substr(0, slash), m.month) || !digits(text.substr(slash + 1), m.year)) return std::nullopt;
    // valid() keeps only months of the tax year, so "13/2012" and "02/2012" both give nullopt.
    if (!m.valid()) return std::nullopt;
    return m;
}

std::string FormatRunMonth(RunMonth month) {
    std::string text = std::to_string(month.month);
    // A one-digit month is padded, so month 3 gives "03/2012"; a two-digit month such as 11 is
    // left as it is.
    if (text.size() < 2) text.insert(0, "0");
    return text + "/" + std::to_string(month.year);
}

MonthlyCase MonthCase(const Employee& employee, RunMonth month) {
    MonthlyCase c;
    // Assigning through the base reference copies only the employee's PayrollCase part into `c`.
    // The lines after it then set the age and the period.
    static_cast<PayrollCase&>(c) = employee.Pay;
    // The clamp keeps the age in 0..150 before it is narrowed to int16. RunPayroll refuses a
    // negative age before it calls this.
    c.Age = static_cast<std::int16_t>(std::clamp(AgeOn(employee.BirthDate, month.last()), 0, 150));
    c.StartDate = month.first();
    c.EndDate = month.last();
    return c;
}

PayrollRun RunPayroll(RunMonth month, std::span<const Employee> staff, const PayrollSettings& settings,
                      Working* w) {
    PayrollRun run;
    run.Month = month;
    // An invalid month returns with no rows, zero totals and nothing written to the working.
    if (!month.valid()) {
        run.Error = kRunMonthMessage;
        return run;
    }
    run.Rows.reserve(staff.size());
    std::array<CentsTotal, kRunTotalCount> totals;
    for (std::size_t k = 0; k < kRunTotalCount; ++k) totals[k] = CentsTotal(Steps(w, kRunTotals[k].figure));
    for (const Employee& e : staff) {
        // A birth date after the month's last day refuses the whole run. The rows are cleared, but
        // the working keeps the steps of the employees before this one.
        if (AgeOn(e.BirthDate, month.last()) < 0) {
            run.Error = "Employee " + e.Number + " (" + e.Name + ") is born after " + FormatDate(month.last()) + ".";
            run.Rows.clear();
            return run;
        }
        PayrollRunRow row{e.Number, e.Name, MonthCase(e, month), {}};
        std::optional<Working> monthly;
        // Each employee gets a fresh Working only when a working is wanted. The calculator writes
        // its usual figure names there, and EmployeeSteps then renames them into `w`.
        if (w) monthly.emplace();
        row.Shown = MonthlyCalc(row.Case, settings, monthly ? &*monthly : nullptr);
        // A calculator refusal ends the run the same way, with the calculator's message after the
        // employee number.
        if (!row.Shown.status.ok()) {
            run.Error = "Employee " + e.Number + ": " + row.Shown.status.message;
            run.Rows.clear();
            return run;
        }
        // `place` is the row's index, taken before push_back, and names an employee who has no
        // number.
        const std::size_t place = run.Rows.size();
        if (monthly) EmployeeSteps(row, *monthly, WorkingName(e, place), month, *w);
        const auto named = [&] { return "employee " + WorkingName(e, place); };
        // Each total in turn, unrolled: a loop over the table costs a run
        // of a thousand employees some 3 %.
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            ((run.Totals.*kRunTotals[K].total = totals[K].add(named, row.Shown.*kRunTotals[K].shown)), ...);
        }(std::make_index_sequence<kRunTotalCount>());
        run.Rows.push_back(std::move(row));
    }
    const std::size_t employees = run.Rows.size();
    // The closing steps come after the loop, so the employee count is known. One employee reads
    // "of the 1 employee"; three read "of the 3 employees".
    for (std::size_t k = 0; k < kRunTotalCount; ++k)
        totals[k].step([&](double r) {
            return kRunTotals[k].what + (" of the " + std::to_string(employees)) +
                   (employees == 1 ? " employee" : " employees") + ", each to the cent: " + Rand(r);
        });
    PayrollRunTotals& t = run.Totals;
    // TotalToPay sums the four paid-over totals, which are already to the cent. Liability and
    // Credit are left out because Tax is already the tax after the credit.
    t.ToPay = Steps(w, "TotalToPay")
                  .sumToCents({{"PAYE", t.Tax},
                               {"employees' UIF", t.EmployeeUIF},
                               {"employer's UIF", t.EmployerUIF},
                               {"skills levy", t.SDL}},
                              [](double r) {
                                  return "To pay over: the tax, both UIF contributions and the skills levy together: " +
                                         Rand(r);
                              });
    return run;
}

}  // namespace gu
