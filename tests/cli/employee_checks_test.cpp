// An employee's values are judged by one check wherever they come from: a
// number held by the register (or about to be stored) passes exactly when
// the same number typed as gu2013's option or a staff file's cell does.

#include "core/common/numformat.h"
#include "io/employeechecks.h"
#include "io/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gu::io {
namespace {

// The numbers at and around the edges of an input's range.
std::vector<double> EdgesOf(const InputDeclaration& d) {
    const ValueRange kind = KindRange(d.kind);
    const double least = d.minimum.value_or(kind.minimum);
    const double most = std::floor(d.maximum.value_or(kind.maximum) * 100) / 100;
    return {least, least - 1, least + 0.5, most, most - 1, most + 1, most + 0.01, (least + most) / 2, 1, 2.5};
}

TEST(EmployeeChecks, AHeldValueIsTakenExactlyWhenTheTypedValueIs) {
    for (const CaseInput<PayrollCase>* in : EmployeeInputs()) {
        const InputDeclaration d = Declared(in->input);
        for (const double v : EdgesOf(d)) {
            SCOPED_TRACE(std::string(in->input.name) + " " + PlainNumber(v));
            Value read;
            const bool typed = ReadValue(d, PlainNumber(v), read).empty();
            const std::string held = EmployeeValueProblem(in->input, v);
            EXPECT_EQ(held.empty(), typed) << held;
        }
    }
}

TEST(EmployeeChecks, NumbersThatAreNotFiniteAreNeverHeld) {
    for (const CaseInput<PayrollCase>* in : EmployeeInputs())
        for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
            SCOPED_TRACE(in->input.name);
            EXPECT_FALSE(EmployeeValueProblem(in->input, v).empty());
        }
    EXPECT_FALSE(BirthDateProblem(std::nan("")).empty());
}

TEST(EmployeeChecks, ADateOfBirthIsAWholeDayUpToTheEndOfTheTaxYear) {
    const struct {
        double serial;
        bool taken;
    } cases[] = {
        {0, true}, {kTaxYearEnd, true}, {kTaxYearEnd + 1, false}, {-1, false}, {ToSerial(1980, 6, 15) + 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(BirthDateProblem(c.serial).empty(), c.taken);
    }
    EXPECT_EQ(BirthDateProblem(kTaxYearEnd + 1), "is not a date from 30/12/1899 to 28/02/2013");
    // Typed, the same day is refused by the same range.
    Value read;
    EXPECT_EQ(ReadValue(BirthDateDeclaration(), "01/03/2013", read),
              "'01/03/2013' is not a date (dd/mm/yyyy) from 30/12/1899 to 28/02/2013");
    EXPECT_TRUE(ReadValue(BirthDateDeclaration(), "28/02/2013", read).empty());
}

TEST(EmployeeChecks, AnEmployeeIsRefusedByItsFirstBadField) {
    Employee e{.Number = "7", .Name = "Jo", .BirthDate = ToSerial(1980, 6, 15)};
    EXPECT_EQ(EmployeeProblem(e), "");
    e.Pay.Salary = -5;
    EXPECT_EQ(EmployeeProblem(e), "salary -5 is not an amount from 0 to 99999999999.99");
    e.Number.clear();
    EXPECT_EQ(EmployeeProblem(e), "number is empty: an employee needs a number");
}

}  // namespace
}  // namespace gu::io
