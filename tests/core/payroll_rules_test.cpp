/*
 * Checks the per-case tax rules one function at a time: the monthly medical credit, taxable
 * regular income, the shown medical deduction, UIF contributions and their period ceilings, the
 * skills levy and the tax left after the credit. Each test builds a PayrollCase directly, with
 * WithMedical and Settings as helpers, and compares the returned figure.
 */
#include "core/tax/payrollrules.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

PayrollCase WithMedical(std::int16_t age, double employer, double employee = 0) {
    PayrollCase c;
    c.Age = age;
    c.EmployerMedical = employer;
    c.EmployeeMedical = employee;
    return c;
}

TEST(MedicalCredit, ScaleByBeneficiaries) {
    const PayrollCase c = WithMedical(40, 1000);
    // The first two beneficiaries add 230 each and every further one adds 154: 0, 230, 460, 614,
    // 768.
    const double expected[] = {0, 230, 460, 614, 768};
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(MedicalCreditPerMonth(c, n), expected[n]) << n << " beneficiaries";
}

TEST(MedicalCredit, AgeAndContributionConditions) {
    EXPECT_EQ(MedicalCreditPerMonth(WithMedical(64, 1000), 3), 614);
    EXPECT_EQ(MedicalCreditPerMonth(WithMedical(65, 1000), 3), 0);
    EXPECT_EQ(MedicalCreditPerMonth(WithMedical(40, 0, 0), 3), 0);
    // An employee contribution alone qualifies for the credit. A negative employer contribution
    // counts as none.
    EXPECT_EQ(MedicalCreditPerMonth(WithMedical(40, 0, 10), 1), 230);
    EXPECT_EQ(MedicalCreditPerMonth(WithMedical(40, -5, 0), 1), 0);
}

TEST(TaxableRegularIncome, MedicalTreatmentByAge) {
    PayrollCase c = WithMedical(64, 1000, 400);
    c.Salary = 10000;
    EXPECT_EQ(TaxableRegularIncome(c, 0.8), 11000);  // employer's part is a fringe benefit
    EXPECT_EQ(MedicalDeductionShown(c), 0);
    c.Age = 65;
    EXPECT_EQ(TaxableRegularIncome(c, 0.8), 9600);  // net effect: less the employee's part
    EXPECT_EQ(MedicalDeductionShown(c), 1400);
}

TEST(TaxableRegularIncome, SumsAndDeductions) {
    PayrollCase c;
    c.Salary = 10000;
    c.Commissions = 500;
    c.TravelAllowance = 1000;
    c.PensionContrib = 750;
    c.RAContrib = 250;
    c.Bonus = 99999;  // never part of the regular income
    // 10000 + 500 + 0.8 x 1000 - 750 - 250 = 10300. With a rate of 0.2 the travel part is 200,
    // giving 9700.
    EXPECT_EQ(TaxableRegularIncome(c, 0.8), 10300);
    EXPECT_EQ(TaxableRegularIncome(c, 0.2), 9700);
}

SetupRecord Settings(double limit) {
    SetupRecord s;
    s.EmployeeUIF = 1;
    s.EmployerUIF = 1;
    s.SkillLevy = 1;
    s.UIFLimit = limit;
    s.TAIncRate8020 = 0.8;
    return s;
}

TEST(UIF, CeilingIsUsedOnlyAboveIt) {
    const SetupRecord s = Settings(14872);
    PayrollCase c;
    c.Salary = 14872;
    // At the ceiling, and one rand above it, the employee pays the same 148.72, which is one
    // percent of 14872.
    EXPECT_NEAR(UIFContributions(c, s, MonthlyUIFCeiling(s.UIFLimit)).Employee, 148.72, 1e-9);
    c.Salary = 14873;
    EXPECT_NEAR(UIFContributions(c, s, MonthlyUIFCeiling(s.UIFLimit)).Employee, 148.72, 1e-9);
    c.Salary = 1000;
    EXPECT_NEAR(UIFContributions(c, s, MonthlyUIFCeiling(s.UIFLimit)).Employer, 10, 1e-9);
    // A zero ceiling gives no contribution even with one-percent rates.
    EXPECT_EQ(UIFContributions(c, Settings(0), 0).Employee, 0);
}

TEST(UIF, PeriodCeilings) {
    // Each period ceiling spreads twelve months of the limit: over 52 weeks for the weekly ceiling
    // and over 200 days for the daily one.
    EXPECT_NEAR(WeeklyUIFCeiling(14872), 14872 * 12 / 52.0, 1e-9);
    EXPECT_NEAR(DailyUIFCeiling(14872), 14872 * 12 / 200.0, 1e-9);
}

TEST(UIF, BaseLeavesOutCommissionsAndTakesEmployerMedicalBelow65) {
    const SetupRecord s = Settings(100000);
    PayrollCase c = WithMedical(40, 500);
    c.Salary = 1000;
    c.Bonus = 200;
    c.TravelAllowance = 100;
    c.Commissions = 5000;
    // Commissions are left out and travel enters at the 0.8 rate: 1000 + 200 + 80 + 500 = 1780.
    EXPECT_NEAR(UIFBase(c, s), 1000 + 200 + 80 + 500, 1e-9);
    c.Age = 65;
    // From 65 the employer's medical part drops out: 1780 - 500 = 1280.
    EXPECT_NEAR(UIFBase(c, s), 1280, 1e-9);
}

TEST(SkillsLevy, CommissionsRaiseItAndFundsLowerIt) {
    const SetupRecord s = Settings(100);
    PayrollCase c;
    c.Salary = 10000;
    // The levy is one percent of 10000. Commissions of 1000 add 10, and the pension and R/A
    // contributions of 500 each take 10 off again.
    EXPECT_NEAR(SkillsLevy(c, s), 100, 1e-9);
    c.Commissions = 1000;
    EXPECT_NEAR(SkillsLevy(c, s), 110, 1e-9);
    c.PensionContrib = 500;
    c.RAContrib = 500;
    EXPECT_NEAR(SkillsLevy(c, s), 100, 1e-9);
}

TEST(TaxLessCredit, NeverBelowZero) {
    EXPECT_EQ(TaxLessCredit(100, 30), 70);
    EXPECT_EQ(TaxLessCredit(100, 130), 0);
}

}  // namespace
}  // namespace gu
