/*
 * Checks the monthly payroll run: RunPayroll turns a staff list, a RunMonth and settings into one
 * row per employee plus totals, or an error. Each row must equal what MonthlyCalc gives for a case
 * built from the employee's pay, the age on the month's last day and the whole month. The totals
 * must be the row sums to the cent. An optional Working must record every figure without changing
 * any. The tests also cover the age rule, month parsing and formatting, the year's bounds, unique
 * numbers in the employee register and the run table's column totals.
 */
#include "core/common/rounding.h"
#include "core/payroll/payrollrun.h"
#include "core/payroll/payrollrunreport.h"
#include "workingchecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace gu {
namespace {

SetupRecord RunSettings() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// Employer medical is half the employee's, and pension is 7.5 percent of salary. So every employee
// with a salary also has a pension deduction.
Employee RunEmployee(std::string number, DaySerial birth, double salary, double bonus = 0,
                     std::int16_t beneficiaries = 0, double travel = 0, double employeeMedical = 0) {
    Employee e;
    e.Number = std::move(number);
    e.Name = "Employee " + e.Number;
    e.BirthDate = birth;
    e.Pay.Salary = salary;
    e.Pay.Bonus = bonus;
    e.Pay.Beneficiaries = beneficiaries;
    e.Pay.TravelAllowance = travel;
    e.Pay.EmployeeMedical = employeeMedical;
    e.Pay.EmployerMedical = employeeMedical / 2;
    e.Pay.PensionContrib = salary * 0.075;
    return e;
}

// A small staff of young and old, above and below the UIF ceiling, with and
// without medical aid, bonus and travel allowance.
std::vector<Employee> RunStaff() {
    return {RunEmployee("E1", ToSerial(1980, 6, 15), 18500.50, 0, 2, 0, 2400),
            RunEmployee("E2", ToSerial(1947, 11, 30), 32000, 5000),
            RunEmployee("E3", ToSerial(1992, 1, 1), 4100.25, 0, 0, 1500),
            RunEmployee("E4", ToSerial(1966, 2, 28), 95000, 12000.75, 4, 6000, 5100),
            RunEmployee("E5", ToSerial(1990, 3, 31), 0)};
}

TEST(PayrollRun, EachRowIsTheMonthlyCalculatorsWholeMonth) {
    const std::vector<Employee> staff = RunStaff();
    for (int m = 0; m < 12; ++m) {
        // m from 0 to 11 walks March 2012 to February 2013. (m + 2) % 12 + 1 gives 3 for m = 0, 12
        // for m = 9 and 1 for m = 10, where the year turns.
        const RunMonth month{m < 10 ? 2012 : 2013, (m + 2) % 12 + 1};
        const PayrollRun run = RunPayroll(month, staff, RunSettings());
        ASSERT_TRUE(run.ok()) << run.Error;
        ASSERT_EQ(run.Rows.size(), staff.size());
        for (std::size_t i = 0; i < staff.size(); ++i) {
            SCOPED_TRACE(FormatRunMonth(month) + " " + staff[i].Number);
            MonthlyCase c;
            // Assigning through the PayrollCase base copies only the pay fields into the monthly
            // case; its own fields are set below.
            static_cast<PayrollCase&>(c) = staff[i].Pay;
            c.Age = static_cast<std::int16_t>(AgeOn(staff[i].BirthDate, month.last()));
            c.StartDate = month.first();
            c.EndDate = month.last();
            const PeriodDisplay shown = MonthlyCalc(c, RunSettings());
            const PayrollRunRow& row = run.Rows[i];
            EXPECT_EQ(row.Number, staff[i].Number);
            EXPECT_EQ(row.Case.Age, c.Age);
            EXPECT_EQ(row.Shown.TotalTaxDeduction, shown.TotalTaxDeduction);
            EXPECT_EQ(row.Shown.TaxCredit, shown.TaxCredit);
            EXPECT_EQ(row.Shown.EmployeeUIF, shown.EmployeeUIF);
            EXPECT_EQ(row.Shown.EmployerUIF, shown.EmployerUIF);
            EXPECT_EQ(row.Shown.SDL, shown.SDL);
            // MonthlyCalc writes Tax into the case, so it is compared on the case rather than on
            // the display.
            EXPECT_EQ(row.Case.Tax, c.Tax);
        }
    }
}

TEST(PayrollRun, TotalsAreTheSumsOfTheRowsToTheCent) {
    const PayrollRun run = RunPayroll({2012, 10}, RunStaff(), RunSettings());
    ASSERT_TRUE(run.ok()) << run.Error;
    long tax = 0, employee = 0, employer = 0, sdl = 0, toPay = 0;
    // Each figure is rounded half to even to whole cents before summing, so the comparisons are
    // exact integer ones rather than floating-point ones.
    const auto cents = [](double v) { return static_cast<long>(RoundHalfEven(v * 100)); };
    for (const PayrollRunRow& row : run.Rows) {
        tax += cents(row.Shown.TotalTaxDeduction);
        employee += cents(row.Shown.EmployeeUIF);
        employer += cents(row.Shown.EmployerUIF);
        sdl += cents(row.Shown.SDL);
        toPay += cents(row.ToPay());
    }
    EXPECT_GT(tax, 0);
    EXPECT_EQ(cents(run.Totals.Tax), tax);
    EXPECT_EQ(cents(run.Totals.EmployeeUIF), employee);
    EXPECT_EQ(cents(run.Totals.EmployerUIF), employer);
    EXPECT_EQ(cents(run.Totals.SDL), sdl);
    EXPECT_EQ(cents(run.Totals.ToPay), toPay);
    // ToPay is the tax plus both UIF shares plus the SDL, checked here in cents.
    EXPECT_EQ(cents(run.Totals.ToPay), tax + employee + employer + sdl);
}

// The run's working, over every month of the staff above: each employee's
// figures end in what the row shows, under the employee's number, each
// total in the total, every step works out again, and recording it
// changes no figure.
TEST(PayrollRun, WorkingEndsInEachRowsFiguresAndTheTotals) {
    const std::vector<Employee> staff = RunStaff();
    for (int m = 0; m < 12; ++m) {
        const RunMonth month{m < 10 ? 2012 : 2013, (m + 2) % 12 + 1};
        SCOPED_TRACE(FormatRunMonth(month));
        Working working;
        // Passing a Working records the steps. The run without one must give the same total.
        const PayrollRun run = RunPayroll(month, staff, RunSettings(), &working);
        ASSERT_TRUE(run.ok()) << run.Error;
        const PayrollRun plain = RunPayroll(month, staff, RunSettings());
        EXPECT_EQ(run.Totals.ToPay, plain.Totals.ToPay);

        std::vector<test::PrintedFigure> figures = {
            {"TotalTax", run.Totals.Liability},    {"TotalTaxCredit", run.Totals.Credit},
            {"TotalPAYE", run.Totals.Tax},         {"TotalEmployeeUIF", run.Totals.EmployeeUIF},
            {"TotalEmployerUIF", run.Totals.EmployerUIF}, {"TotalSDL", run.Totals.SDL},
            {"TotalToPay", run.Totals.ToPay}};
        for (const PayrollRunRow& row : run.Rows) {
            // Both ends are inclusive, so a month's days are end minus start plus one, for example
            // 31 for October.
            const auto days = static_cast<double>(row.Case.EndDate - row.Case.StartDate + 1);
            const test::PrintedFigure own[] = {
                {"Age", static_cast<double>(row.Case.Age)},
                {"Days", days},
                {"MonthDays", days},
                {"MedicalDeduction", row.Shown.MedicalDeduction},
                {"TaxablePart", row.Shown.TaxablePart},
                {"Tax", row.Case.Tax},
                {"MonthCredit", row.Case.MonthCredit},
                {"TaxCredit", row.Shown.TaxCredit},
                {"TotalTaxDeduction", row.Shown.TotalTaxDeduction},
                {"EmployeeUIFAmount", row.Shown.EmployeeUIF},
                {"EmployerUIFAmount", row.Shown.EmployerUIF},
                {"SDLAmount", row.Shown.SDL},
                {"ToPay", row.ToPay()},
            };
            // Each row's figures are named through EmployeeFigure with the row's number, so the
            // same figure name can appear once per employee.
            for (const test::PrintedFigure& f : own) figures.push_back({EmployeeFigure(row.Number, f.name), f.value});
        }
        test::ExpectWorkingOf(working, figures);
    }
}

TEST(PayrollRun, AnEmptyStaffHasZeroTotals) {
    // An empty staff is not an error: it gives no rows and zero totals.
    const PayrollRun run = RunPayroll({2013, 2}, std::vector<Employee>{}, RunSettings());
    EXPECT_TRUE(run.ok());
    EXPECT_TRUE(run.Rows.empty());
    EXPECT_EQ(run.Totals.ToPay, 0);
}

TEST(PayrollRun, AMonthOutsideTheTaxYearOrABirthAfterItIsRefused) {
    // February 2012 lies before, and March 2013 after, the March-to-February span that the run
    // accepts.
    EXPECT_FALSE(RunPayroll({2012, 2}, RunStaff(), RunSettings()).ok());
    EXPECT_FALSE(RunPayroll({2013, 3}, RunStaff(), RunSettings()).ok());
    // Born 1 April 2012, the employee's age on 31 March 2012 is -1. So the run is refused, the
    // error names the employee and no rows are kept.
    const std::vector<Employee> unbornStaff{RunEmployee("X", ToSerial(2012, 4, 1), 1000)};
    const PayrollRun unborn = RunPayroll({2012, 3}, unbornStaff, RunSettings());
    EXPECT_FALSE(unborn.ok());
    EXPECT_NE(unborn.Error.find("X"), std::string::npos);
    EXPECT_TRUE(unborn.Rows.empty());
}

struct AgeCase {
    DaySerial birth;
    DaySerial day;
    int age;
};

TEST(PayrollRun, AgeIsTheAgeOnTheMonthsLastDay) {
    const AgeCase cases[] = {
        {ToSerial(1980, 3, 31), ToSerial(2012, 3, 31), 32},   // birthday on the last day counts
        {ToSerial(1980, 4, 1), ToSerial(2012, 3, 31), 31},    // the day after does not
        {ToSerial(1947, 12, 31), ToSerial(2012, 12, 31), 65},
        {ToSerial(1948, 1, 1), ToSerial(2012, 12, 31), 64},
        {ToSerial(1980, 2, 29), ToSerial(2013, 2, 28), 32},   // a leap day's birthday is 1 March
        {ToSerial(2012, 3, 31), ToSerial(2012, 3, 31), 0},
        {ToSerial(2012, 4, 1), ToSerial(2012, 3, 31), -1},
    };
    for (const AgeCase& a : cases) EXPECT_EQ(AgeOn(a.birth, a.day), a.age) << FormatDate(a.birth);
    Employee e = RunEmployee("A", ToSerial(1947, 12, 31), 10000, 0, 3);
    // Born 31 December 1947, the employee is 64 on 30 November 2012 and 65 on the last day of
    // December.
    EXPECT_EQ(MonthCase(e, {2012, 11}).Age, 64);
    EXPECT_EQ(MonthCase(e, {2012, 12}).Age, 65);
    // From 65 the monthly calculator gives no credit and clears the beneficiaries.
    const PayrollRun run = RunPayroll({2012, 12}, std::vector<Employee>{e}, RunSettings());
    ASSERT_TRUE(run.ok());
    EXPECT_EQ(run.Rows[0].Shown.TaxCredit, 0);
}

TEST(PayrollRun, MonthsAreReadAndWrittenAsMmYyyy) {
    EXPECT_EQ(FormatRunMonth(*ParseRunMonth("03/2012")), "03/2012");
    EXPECT_EQ(FormatRunMonth(*ParseRunMonth("2/2013")), "02/2013");
    // Rejected here: empty text, month 13, months outside March 2012 to February 2013, other
    // separators, a two-digit year, a missing month, a sign and a five-digit year. A one-digit
    // month, as in "2/2013" above, is accepted.
    for (const char* bad : {"", "13/2012", "02/2012", "03/2013", "3-2012", "03/12", "/2012", "+3/2012", "03/20120"})
        EXPECT_FALSE(ParseRunMonth(bad)) << bad;
}

TEST(EmployeeRegister, AddEditDeleteKeepNumbersUnique) {
    EmployeeRegister reg;
    std::string error;
    // The second argument, 30000, is the birth day serial; the third is the salary.
    ASSERT_TRUE(AddEmployee(reg, RunEmployee("1", 30000, 1000), error));
    ASSERT_TRUE(AddEmployee(reg, RunEmployee("2", 30000, 2000), error));
    EXPECT_FALSE(AddEmployee(reg, RunEmployee("2", 30000, 3000), error));
    EXPECT_NE(error.find("already"), std::string::npos);
    EXPECT_FALSE(AddEmployee(reg, RunEmployee("", 30000, 3000), error));
    EXPECT_EQ(reg.size(), 2u);

    // Renumbering onto a number already in use fails. Renumbering onto a free number moves the
    // employee, so the old number no longer finds anyone.
    EXPECT_FALSE(EditEmployee(reg, "2", RunEmployee("1", 30000, 5), error));  // onto another's number
    ASSERT_TRUE(EditEmployee(reg, "2", RunEmployee("3", 30000, 2500), error));
    EXPECT_EQ(FindEmployee(reg, "3")->Pay.Salary, 2500);
    EXPECT_EQ(FindEmployee(reg, "2"), nullptr);
    // Editing a number that is not in the register fails.
    EXPECT_FALSE(EditEmployee(reg, "9", RunEmployee("9", 30000, 1), error));

    ASSERT_TRUE(DeleteEmployee(reg, "1", error));
    EXPECT_FALSE(DeleteEmployee(reg, "1", error));
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].Number, "3");
}

// The table the window, both exports and the printed summary show: every
// money column has its total, the sum of its rows, the tax before the
// credit and the credit among them.
TEST(PayrollRun, EveryMoneyColumnIsTotalledAsTheSumOfItsRows) {
    const PayrollRun run = RunPayroll({2012, 10}, RunStaff(), RunSettings());
    ASSERT_TRUE(run.ok()) << run.Error;
    // Columns without a figure have no total. Each money column's total is compared with its row
    // sum in whole cents. The liability and credit must be positive, so they cannot pass as zero
    // sums.
    for (const RunColumn& column : kRunColumns) {
        SCOPED_TRACE(std::string(column.english));
        const std::optional<double> total = RunTotal(run.Totals, column.id);
        if (!column.figure) {
            EXPECT_FALSE(total);
            continue;
        }
        long long cents = 0;
        for (const PayrollRunRow& row : run.Rows) cents += std::llround(RunFigure(row, column.id) * 100);
        ASSERT_TRUE(total);
        EXPECT_EQ(std::llround(*total * 100), cents);
        if (column.id == RunColumnId::Liability || column.id == RunColumnId::Credit) EXPECT_GT(cents, 0);
    }
}

}  // namespace
}  // namespace gu
