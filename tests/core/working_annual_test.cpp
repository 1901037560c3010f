// The working of the annual calculation over a table of cases: each figure
// gu2013 annual prints ends in its value, each step works out again, and
// recording it changes no figure.

#include "core/payroll/annualcalc.h"
#include "workingchecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gu {
namespace {

// One row of the case table. Fields left out of a designated initializer keep these defaults: age
// 40, every amount 0, no beneficiaries, and the whole tax year from kTaxYearStart to kTaxYearEnd.
struct AnnualWorkingCase {
    const char* name;
    std::int16_t age = 40;
    double salary = 0, bonus = 0, travel = 0, commissions = 0, employerMedical = 0, employeeMedical = 0;
    double pension = 0, ra = 0;
    std::int16_t beneficiaries = 0;  // in every month's box
    DaySerial start = kTaxYearStart, end = kTaxYearEnd;
};

// The table is built once, as a function-local static, so every test sees the same rows in the
// same order. The second test picks a row by its index, so inserting or moving a row changes the
// case that test reads.
const std::vector<AnnualWorkingCase>& AnnualWorkingCases() {
    static const std::vector<AnnualWorkingCase> cases = {
        {.name = "the whole year", .salary = 200000},
        {.name = "part of the year", .salary = 200000, .end = ToSerial(2012, 8, 31)},
        {.name = "one day", .salary = 1000, .end = kTaxYearStart},
        {.name = "a bonus", .salary = 100000, .bonus = 50000},
        {.name = "cents kept without extras", .salary = 100001},
        {.name = "a travel allowance cuts to whole rand", .salary = 100001, .travel = 1},
        {.name = "commissions cut to whole rand", .salary = 100001, .commissions = 1},
        {.name = "extras summing to nil are left out", .salary = 100001, .travel = -500, .commissions = 500},
        {.name = "below the rebate", .salary = 63555},
        {.name = "the credit of every month", .salary = 200000, .employerMedical = 1000, .beneficiaries = 2},
        {.name = "the credit of part of the year", .salary = 100000, .employeeMedical = 800, .beneficiaries = 3,
         .start = ToSerial(2012, 6, 1), .end = ToSerial(2012, 12, 31)},
        {.name = "one month's credit for two days", .salary = 100000, .employeeMedical = 800, .beneficiaries = 4,
         .start = ToSerial(2012, 3, 15), .end = ToSerial(2012, 3, 16)},
        {.name = "no contribution keeps the boxes", .salary = 100000, .beneficiaries = 2,
         .start = ToSerial(2012, 6, 1), .end = ToSerial(2012, 12, 31)},
        {.name = "from 65", .age = 65, .salary = 200000, .employerMedical = 1000, .employeeMedical = 500,
         .beneficiaries = 2},
        {.name = "from 75", .age = 80, .salary = 90000},
        {.name = "the credit above the tax", .salary = 70000, .employerMedical = 1000, .beneficiaries = 2},
        {.name = "the top bracket with everything", .salary = 900000, .bonus = 100000, .travel = 40000,
         .commissions = 50000, .employerMedical = 3000, .employeeMedical = 2000, .pension = 20000, .ra = 10000,
         .beneficiaries = 5},
    };
    return cases;
}

// Each call returns a fresh AnnualCase. AnnualCalc writes its results into the case, so the plain
// run and the recorded run each need their own copy.
AnnualCase AnnualCaseOf(const AnnualWorkingCase& k) {
    AnnualCase c;
    c.Age = k.age;
    c.Salary = k.salary;
    c.Bonus = k.bonus;
    c.TravelAllowance = k.travel;
    c.Commissions = k.commissions;
    c.EmployerMedical = k.employerMedical;
    c.EmployeeMedical = k.employeeMedical;
    c.PensionContrib = k.pension;
    c.RAContrib = k.ra;
    // Beneficiaries is set to 3 whatever the row holds. Only the month boxes below carry the row's
    // count.
    c.Beneficiaries = 3;
    // The boxes are indexed by calendar month, 1 to 12, and each gets the same count. AnnualCalc
    // may later clear the months outside the period.
    for (int month = 1; month <= 12; ++month) c.MonthBeneficiaries[month] = k.beneficiaries;
    c.StartDate = k.start;
    c.EndDate = k.end;
    return c;
}

// The settings are rebuilt on each call, so the run without working and the run with it get
// identical settings.
SetupRecord AnnualSettings() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

TEST(AnnualWorking, EachPrintedFigureEndsInItsValueAndEachStepWorksOut) {
    for (const AnnualWorkingCase& k : AnnualWorkingCases()) {
        SCOPED_TRACE(k.name);
        AnnualCase plain = AnnualCaseOf(k);
        // This run records nothing and is the baseline that the recorded run must match.
        const AnnualDisplay without = AnnualCalc(plain, AnnualSettings());
        AnnualCase c = AnnualCaseOf(k);
        Working working;
        const AnnualDisplay shown = AnnualCalc(c, AnnualSettings(), &working);
        // An ASSERT inside the loop returns from the whole test, so one failing case skips every
        // case after it. In the figure check below, Days counts both ends: for "one day", start
        // equals end, which gives 1.
        ASSERT_TRUE(shown.status.ok()) << shown.status.message;

        // Recording the working changes nothing.
        EXPECT_EQ(c.MedicalCredit, plain.MedicalCredit);
        EXPECT_EQ(c.TotalTax, plain.TotalTax);
        EXPECT_EQ(c.PAYE, plain.PAYE);
        EXPECT_EQ(c.Beneficiaries, plain.Beneficiaries);
        // The month boxes are compared too, because AnnualCalc rewrites them. Boxes outside the
        // period are cleared, as the second test shows for March.
        EXPECT_EQ(c.MonthBeneficiaries.byMonth, plain.MonthBeneficiaries.byMonth);
        // Figures that exist only on the display are compared with the baseline as well as those
        // written back into the case.
        EXPECT_EQ(shown.MedicalDeduction, without.MedicalDeduction);
        EXPECT_EQ(shown.TotalTaxDeduction, without.TotalTaxDeduction);
        EXPECT_EQ(shown.PAYE, without.PAYE);

        // The figures as gu2013 annual prints them; the month counts end in February's.
        test::ExpectWorkingOf(working, {{"Days", static_cast<double>(c.EndDate - c.StartDate + 1)},
                                        {"MedicalDeduction", shown.MedicalDeduction},
                                        {"MedicalCredit", c.MedicalCredit},
                                        {"TotalTax", c.TotalTax},
                                        {"SITE", c.SITE},
                                        {"PAYE", c.PAYE},
                                        {"TaxCredit", shown.TaxCredit},
                                        {"TotalTaxDeduction", shown.TotalTaxDeduction},
                                        {"PAYELessCredit", shown.PAYE},
                                        {"MonthBeneficiaries", static_cast<double>(c.MonthBeneficiaries[2])}});

        // One step a month box, in the boxes' order, each its count.
        const std::vector<WorkingStep> boxes = working.stepsOf("MonthBeneficiaries");
        // Checking the size first keeps the indexing below within both vectors.
        ASSERT_EQ(boxes.size(), kTaxYearMonths.size());
        // Each step's result must equal that month's box after the calculation, so a cleared month
        // expects 0.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].result, c.MonthBeneficiaries[kTaxYearMonths[i]]) << boxes[i].text;
    }
}

TEST(AnnualWorking, TheCreditIsTheSumOfTheMonthsInThePeriod) {
    // Row 10 runs from 1 June to 31 December with an employee contribution of 800. Those seven
    // months give the seven uses checked below.
    AnnualCase c = AnnualCaseOf(AnnualWorkingCases()[10]);  // June to December, three beneficiaries
    Working working;
    AnnualCalc(c, AnnualSettings(), &working);
    // The sum is the last MedicalCredit step, after the steps for the single months.
    const WorkingStep sum = working.stepsOf("MedicalCredit").back();
    EXPECT_EQ(sum.text, "The credit of the 7 months in the period: R 4 298.00");
    ASSERT_EQ(sum.uses.size(), 7u);
    EXPECT_EQ(sum.uses.front().name, "June");
    EXPECT_EQ(sum.uses.back().name, "December");
    // Each month's credit is 614, and 7 × 614 = 4298, the total in the text above.
    EXPECT_EQ(sum.uses.front().value, 614);
    // kTaxYearMonths begins with March, so March's box is the first step. That month lies before
    // the June start, which is why its step reports the clearing.
    EXPECT_EQ(working.stepsOf("MonthBeneficiaries").front().text,
              "March lies outside the period: its beneficiaries are cleared to 0");
}

}  // namespace
}  // namespace gu
