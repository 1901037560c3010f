/*
 * Judges an employee's held values with the same declarations the option and column checks use,
 * and returns the first problem as text, or an empty string. EmployeeProblem checks the number
 * first, then the date of birth, then each of EmployeeInputs in order, stopping at the first
 * failure.
 */
#include "io/employeechecks.h"

#include "core/common/numformat.h"
#include "io/values.h"

namespace gu::io {

InputDeclaration BirthDateDeclaration() {
    return {.name = kBirthDateColumn,
            .kind = ValueKind::Date,
            .help = "Date of birth (dd/mm/yyyy)",
            .minimum = 0,
            .maximum = kTaxYearEnd};
}

std::string EmployeeValueProblem(const CalculatorInput& input, double value) {
    return HeldProblem(Declared(input), value);
}

std::string BirthDateProblem(double serial) { return HeldProblem(BirthDateDeclaration(), serial); }

std::string EmployeeProblem(const Employee& employee) {
    if (employee.Number.empty()) return "number is empty: an employee needs a number";
    // The date's problem is prefixed with the column name so the sentence reads like the input
    // problems below.
    if (std::string p = BirthDateProblem(employee.BirthDate); !p.empty()) return std::string(kBirthDateColumn) + " " + p;
    for (const CaseInput<PayrollCase>* in : EmployeeInputs()) {
        const double v = in->read(employee.Pay);
        if (std::string p = EmployeeValueProblem(in->input, v); !p.empty())
            return std::string(in->input.name) + " " + PlainNumber(v) + " " + p;
    }
    return {};
}

}  // namespace gu::io
