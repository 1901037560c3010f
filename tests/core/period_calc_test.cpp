/*
 * Checks the monthly, weekly and daily period calculators from end to end. Each test fills a case
 * and runs MonthlyCalc, WeeklyCalc or DailyCalc with one SetupRecord. It then reads both the
 * figures written back into the case (Tax, the period credit, TaxablePart, Beneficiaries) and the
 * PeriodDisplay that comes back. A refused case returns a status holding the refusal, message,
 * title and focus, and case fields preset before the call show that nothing was written back.
 * Expected taxes are the scale tax less the 11440 rebate at age 40, annualised and then brought
 * back to the period.
 */
#include "core/payroll/dailycalc.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/weeklycalc.h"
#include "core/tax/scale.h"

#include <gtest/gtest.h>

#include <string>

namespace gu {
namespace {

// Both UIF rates and the skills levy are 1 percent, so the shown UIF is a hundredth of the capped
// base. UIFLimit is the monthly ceiling of 14872, which the weekly and daily calculators rescale.
// TAIncRate8020 is the taxed share of a travel allowance.
SetupRecord DeliveredPayrollSettings() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// Takes day, month, year in that order, while ToSerial takes the year first.
DaySerial D(int day, int month, int year) { return ToSerial(year, month, day); }

// Age 40 keeps the rebate at its lowest step, 11440, which all expected taxes below assume.
MonthlyCase Month(DaySerial start, DaySerial end, double salary) {
    MonthlyCase c;
    c.Age = 40;
    c.StartDate = start;
    c.EndDate = end;
    c.Salary = salary;
    return c;
}

// ---- Monthly ----

TEST(MonthlyCalc, LoadDefaultsGiveZeros) {
    // A default case spans March 2012 with nothing entered, and it must calculate without a
    // refusal to all-zero figures.
    MonthlyCase c;
    EXPECT_EQ(FormatDate(c.StartDate), "01/03/2012");
    EXPECT_EQ(FormatDate(c.EndDate), "31/03/2012");
    const PeriodDisplay shown = MonthlyCalc(c, DeliveredPayrollSettings());
    ASSERT_TRUE(shown.status.ok());
    EXPECT_EQ(shown.TaxLiability, 0);
    EXPECT_EQ(shown.TaxCredit, 0);
    EXPECT_EQ(shown.TotalTaxDeduction, 0);
    EXPECT_EQ(shown.EmployeeUIF, 0);
    EXPECT_EQ(shown.SDL, 0);
}

TEST(MonthlyCalc, TaxOfAMonthOrPartOfIt) {
    struct Row {
        const char* name;
        MonthlyCase c;
        double tax;
    };
    // March: 20000 a month is 240000 a year, 48800 on the scale, 37360 after the rebate, and so
    // 3113.33 a month. HalfFebruary pays 10000 for 14 of 28 days, which annualises to the same
    // 240000 and so takes half of 3113.33.
    MonthlyCase withBonus = Month(kTaxYearStart, D(31, 3, 2012), 10000);
    withBonus.Bonus = 20000;
    const Row rows[] = {
        {"March", Month(kTaxYearStart, D(31, 3, 2012), 20000), 3113.33},
        {"HalfFebruary", Month(D(1, 2, 2013), D(14, 2, 2013), 10000), 1556.67},
        {"OneDay", Month(D(10, 4, 2012), D(10, 4, 2012), 1000), (TaxOnScale(360000) - 11440) / 360},
        // Floor-each: 120000 -> 10160, with the bonus 140000 -> 13760.
        {"BonusInFull", withBonus, 10160.0 / 12 + 3600},
        {"BelowTheRebate", Month(kTaxYearStart, D(31, 3, 2012), 5000), 0},
    };
    // BelowTheRebate: 5000 a month is 60000 a year and 10800 on the scale, which is under the
    // 11440 rebate, so the tax is 0 rather than negative.
    for (const Row& row : rows) {
        MonthlyCase c = row.c;
        const PeriodDisplay shown = MonthlyCalc(c, DeliveredPayrollSettings());
        ASSERT_TRUE(shown.status.ok()) << row.name;
        // The 0.005 tolerance allows for expected values given only to the cent.
        EXPECT_NEAR(c.Tax, row.tax, 0.005) << row.name;
        EXPECT_EQ(shown.TaxLiability, c.Tax) << row.name;
    }
}

// Dates must lie in the tax year 01/03/2012 to 28/02/2013 and within one month. In the last row
// both checks fail, yet the end-date range refusal is reported, so the range check runs first; its
// message bounds the end date below by the start date, not the year start. In the fourth row both
// dates are outside the year, and the start date is reported.
TEST(MonthlyCalc, PeriodChecks) {
    struct Row {
        DaySerial start, end;
        Refusal refusal;
        FocusTarget focus;
        std::string message;
    };
    const Row rows[] = {
        {D(15, 3, 2012), D(10, 4, 2012), Refusal::DifferentMonths, FocusTarget::EndDate,
         "The Start and End dates entered must be for the same Month"},
        {D(20, 3, 2012), D(10, 3, 2012), Refusal::StartAfterEnd, FocusTarget::StartDate,
         "The Start date entered must be before the End date"},
        {D(20, 2, 2012), D(25, 2, 2012), Refusal::StartDateOutOfRange, FocusTarget::StartDate,
         "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
        {D(5, 3, 2013), D(25, 3, 2013), Refusal::StartDateOutOfRange, FocusTarget::StartDate,
         "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
        {D(5, 2, 2013), D(1, 3, 2013), Refusal::EndDateOutOfRange, FocusTarget::EndDate,
         "The date entered is not correct please enter a date between 05/02/2013 and 28/02/2013"},
    };
    for (const Row& row : rows) {
        MonthlyCase c = Month(row.start, row.end, 20000);
        // A nonzero Tax and EmployeeUIFAmount set before the call show that a refusal leaves the
        // case untouched.
        c.Tax = 111;
        c.EmployeeUIFAmount = 22;
        const PeriodDisplay shown = MonthlyCalc(c, DeliveredPayrollSettings());
        SCOPED_TRACE(FormatDate(row.start) + " to " + FormatDate(row.end));
        EXPECT_EQ(shown.status.refusal, row.refusal);
        EXPECT_EQ(shown.status.message, row.message);
        EXPECT_EQ(shown.status.title, "Incorrect Date");
        EXPECT_EQ(shown.status.focus, row.focus);
        EXPECT_EQ(c.Tax, 111);
        EXPECT_EQ(c.EmployeeUIFAmount, 22);
    }
}

TEST(MonthlyCalc, CreditOfPartOfAMonth) {
    // 15 of April's 30 days earn half of the 614 monthly credit for three beneficiaries, and that
    // half comes off the tax in TotalTaxDeduction. At age 40, MedicalDeduction shows 0 even with
    // employer medical set.
    MonthlyCase c = Month(D(1, 4, 2012), D(15, 4, 2012), 10000);
    c.EmployerMedical = 1500;
    c.Beneficiaries = 3;
    const PeriodDisplay shown = MonthlyCalc(c, DeliveredPayrollSettings());
    EXPECT_EQ(c.MonthCredit, 614);
    EXPECT_NEAR(shown.TaxCredit, 307, 1e-9);
    EXPECT_NEAR(shown.TotalTaxDeduction, c.Tax - 307, 1e-9);
    EXPECT_EQ(shown.MedicalDeduction, 0);
}

TEST(MonthlyCalc, From65NoCreditAndBeneficiariesCleared) {
    // At 65 the credit falls to 0 and Beneficiaries is cleared both in the case and through
    // ClearBeneficiaries. The two medical amounts, 1500 + 500.5, are summed into MedicalDeduction.
    MonthlyCase c = Month(kTaxYearStart, D(31, 3, 2012), 10000);
    c.Age = 65;
    c.EmployerMedical = 1500;
    c.EmployeeMedical = 500.5;
    c.Beneficiaries = 3;
    const PeriodDisplay shown = MonthlyCalc(c, DeliveredPayrollSettings());
    EXPECT_EQ(c.MonthCredit, 0);
    EXPECT_EQ(shown.TaxCredit, 0);
    EXPECT_TRUE(shown.ClearBeneficiaries);
    EXPECT_EQ(c.Beneficiaries, 0);
    EXPECT_EQ(shown.MedicalDeduction, 2000);  // whole rand, a half to the even neighbour
}

TEST(MonthlyCalc, TaxablePartShownAsWholeRand) {
    struct Row {
        double allowance, rate, part, shown;
    };
    // The case's TaxablePart keeps the exact allowance times rate. The display rounds to whole
    // rand, with halves going to the even neighbour: 800.8 shows 801, 2.5 shows 2 and 3.5 shows 4.
    const Row rows[] = {{1000, 0.8, 800, 800}, {1001, 0.8, 800.8, 801}, {5, 0.5, 2.5, 2}, {7, 0.5, 3.5, 4}};
    for (const Row& row : rows) {
        MonthlyCase c = Month(kTaxYearStart, D(31, 3, 2012), 0);
        c.TravelAllowance = row.allowance;
        SetupRecord s = DeliveredPayrollSettings();
        s.TAIncRate8020 = row.rate;
        const PeriodDisplay shown = MonthlyCalc(c, s);
        EXPECT_NEAR(c.TaxablePart, row.part, 1e-9) << row.allowance;
        EXPECT_EQ(shown.TaxablePart, row.shown) << row.allowance;
    }
}

// UIF and SDL of the three period calculators: the ceilings differ.
TEST(PeriodLevies, UIFCeilingsAndSDL) {
    // Monthly: salary and commissions of 21000 exceed the 14872 ceiling, so each UIF share is 1
    // percent of the ceiling, while SDL has no ceiling.
    const SetupRecord s = DeliveredPayrollSettings();
    {
        MonthlyCase c = Month(kTaxYearStart, D(31, 3, 2012), 20000);
        c.Commissions = 1000;
        const PeriodDisplay shown = MonthlyCalc(c, s);
        EXPECT_NEAR(shown.EmployeeUIF, 148.72, 1e-9);
        EXPECT_NEAR(shown.EmployerUIF, 148.72, 1e-9);
        EXPECT_NEAR(shown.SDL, 210, 1e-9);  // the full base with commissions
    }
    {
        // Weekly: the ceiling is the monthly one times 12 over 52, which is 3432 and below the
        // 5000 salary; SDL is 1 percent of 5000.
        WeeklyCase c;
        c.Salary = 5000;
        const PeriodDisplay shown = WeeklyCalc(c, s);
        EXPECT_NEAR(shown.EmployeeUIF, 14872 * 12 / 52.0 / 100, 1e-9);
        EXPECT_NEAR(shown.SDL, 50, 1e-9);
    }
    {
        // Daily: the 892.32 ceiling is also below the 1000 salary, so UIF is capped while SDL is 1
        // percent of the full 1000.
        DailyCase c;
        c.Salary = 1000;
        const PeriodDisplay shown = DailyCalc(c, s);
        EXPECT_NEAR(shown.EmployerUIF, 8.9232, 1e-9);  // 14872 x 12 / 200 = 892.32
        EXPECT_NEAR(shown.SDL, 10, 1e-9);
    }
}

// ---- Weekly ----

WeeklyCase Week(int normal, int worked, double salary) {
    WeeklyCase c;
    c.Age = 40;
    c.NormalDays = normal;
    c.ThisDays = worked;
    c.Salary = salary;
    return c;
}

TEST(WeeklyCalc, LoadDefaultsGiveZeros) {
    // A default case has a full week of seven out of seven days and still calculates to zero.
    WeeklyCase c;
    EXPECT_EQ(c.NormalDays, 7);
    EXPECT_EQ(c.ThisDays, 7);
    const PeriodDisplay shown = WeeklyCalc(c, DeliveredPayrollSettings());
    ASSERT_TRUE(shown.status.ok());
    EXPECT_EQ(shown.TaxLiability, 0);
    EXPECT_EQ(shown.TotalTaxDeduction, 0);
}

TEST(WeeklyCalc, TaxOfTheDaysWorked) {
    struct Row {
        const char* name;
        WeeklyCase c;
        double tax;
    };
    // FullWeek: 5000 a week is 260000 a year, 54300 on the scale, 42860 after the rebate, and so
    // 824.23 a week. ThreeOfFiveDays scales 3000 for 3 days up to the same 5000 week and keeps 3/5
    // of its tax. BonusByFloorTotal: the regular 50000 a year falls 2440 short of the rebate, so
    // 2440/52 comes off the 3600 tax on the bonus.
    WeeklyCase withBonus = Week(5, 5, 50000.0 / 52);
    withBonus.Bonus = 20000;
    // 52000 a year leaves 2080 of the rebate unused, which is 40 a week. That is more than the 18
    // of bonus tax, so the floor at zero applies.
    WeeklyCase smallBonus = Week(5, 5, 1000);
    smallBonus.Bonus = 100;
    const Row rows[] = {
        {"FullWeek", Week(5, 5, 5000), 824.23},
        {"ThreeOfFiveDays", Week(5, 3, 3000), 494.54},
        // Floor-total: the bonus bears the full scale difference.
        {"BonusByFloorTotal", withBonus, 3553.08},
        {"ResultFlooredAtZero", smallBonus, 0},
    };
    for (const Row& row : rows) {
        WeeklyCase c = row.c;
        const PeriodDisplay shown = WeeklyCalc(c, DeliveredPayrollSettings());
        ASSERT_TRUE(shown.status.ok()) << row.name;
        EXPECT_NEAR(c.Tax, row.tax, 0.005) << row.name;
        EXPECT_EQ(shown.TaxLiability, c.Tax) << row.name;
    }
}

// The above-normal check comes first: -1 normal days with 0 worked is reported as above normal,
// not as below one. The two refusals move focus to different controls.
TEST(WeeklyCalc, DayCountsThatCannotBeAnnualisedAreRefused) {
    struct Row {
        int normal, worked;
        Refusal refusal;
        FocusTarget focus;
        std::string message;
    };
    const std::string tooMany =
        "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.";
    const std::string none = "The number of days in 'This work-week' must be at least 1.";
    const Row rows[] = {
        {5, 6, Refusal::ThisDaysAboveNormal, FocusTarget::Calculate, tooMany},
        {-1, 0, Refusal::ThisDaysAboveNormal, FocusTarget::Calculate, tooMany},
        {5, 0, Refusal::ThisDaysBelowOne, FocusTarget::ThisDays, none},
        {0, 0, Refusal::ThisDaysBelowOne, FocusTarget::ThisDays, none},
        {5, -2, Refusal::ThisDaysBelowOne, FocusTarget::ThisDays, none},
    };
    for (const Row& row : rows) {
        WeeklyCase c = Week(row.normal, row.worked, 5000);
        // The preset Tax shows that a refusal writes nothing back into the case.
        c.Tax = 77;
        const PeriodDisplay shown = WeeklyCalc(c, DeliveredPayrollSettings());
        SCOPED_TRACE(std::to_string(row.worked) + " of " + std::to_string(row.normal));
        EXPECT_EQ(shown.status.refusal, row.refusal);
        EXPECT_EQ(shown.status.message, row.message);
        EXPECT_EQ(shown.status.title, "Incorrect Number of Days");
        EXPECT_EQ(shown.status.focus, row.focus);
        EXPECT_EQ(c.Tax, 77);
    }
}

TEST(WeeklyCalc, CreditOfTheWeek) {
    // The case is reused, so each later call sees the earlier changes. The 153.50 week credit for
    // three beneficiaries is scaled by 2/5 once only 2 of 5 days are worked.
    WeeklyCase c = Week(5, 5, 5000);
    c.EmployeeMedical = 200;
    c.Beneficiaries = 3;
    PeriodDisplay shown = WeeklyCalc(c, DeliveredPayrollSettings());
    EXPECT_NEAR(c.WeekCredit, 153.50, 1e-9);
    EXPECT_NEAR(shown.TaxCredit, 153.50, 1e-9);
    EXPECT_NEAR(shown.TotalTaxDeduction, c.Tax - 153.50, 1e-9);

    c.ThisDays = 2;
    shown = WeeklyCalc(c, DeliveredPayrollSettings());
    EXPECT_NEAR(shown.TaxCredit, 153.50 * 2 / 5, 1e-9);

    // At 70 the credit goes, beneficiaries are cleared, and the employee's 200 becomes
    // MedicalDeduction.
    c.Age = 70;
    shown = WeeklyCalc(c, DeliveredPayrollSettings());
    EXPECT_EQ(c.WeekCredit, 0);
    EXPECT_TRUE(shown.ClearBeneficiaries);
    EXPECT_EQ(shown.MedicalDeduction, 200);
}

// ---- Daily ----

DailyCase Day(double salary) {
    DailyCase c;
    c.Age = 40;
    c.Salary = salary;
    return c;
}

TEST(DailyCalc, TaxOfADay) {
    struct Row {
        const char* name;
        DailyCase c;
        double tax;
    };
    // A day's pay annualises over 261 days, so 100 becomes 26100. That regular part lies 6742
    // under the rebate, and this shortfall, taken per day, reduces the 900 of bonus tax.
    DailyCase lowPayBonus = Day(100);
    lowPayBonus.Bonus = 5000;  // 26100 a year: 4698; with the bonus 5598
    DailyCase tinyBonus = Day(100);
    // 100 a day leaves 25.83 a day of the rebate unused, more than the 18 of bonus tax, so the
    // result is floored at 0.
    tinyBonus.Bonus = 100;
    const Row rows[] = {
        {"ThousandADay", Day(1000), 165.36},
        {"BonusOnALowDaysPay", lowPayBonus, (4698 - 11440) / 261.0 + 900},
        {"NotBelowZero", tinyBonus, 0},
        {"Nothing", Day(0), 0},
    };
    for (const Row& row : rows) {
        DailyCase c = row.c;
        const PeriodDisplay shown = DailyCalc(c, DeliveredPayrollSettings());
        ASSERT_TRUE(shown.status.ok());
        EXPECT_NEAR(c.Tax, row.tax, 0.005) << row.name;
        EXPECT_EQ(shown.TaxLiability, c.Tax) << row.name;
    }
}

TEST(DailyCalc, CreditForEveryCount) {
    struct Row {
        std::int16_t beneficiaries;
        double credit;
    };
    // The credit rises with the beneficiary count and is 0 with none, even though employer medical
    // is paid.
    const Row rows[] = {{0, 0}, {1, 10.57}, {3, 28.23}};
    for (const Row& row : rows) {
        DailyCase c = Day(1000);
        c.EmployerMedical = 50;
        c.Beneficiaries = row.beneficiaries;
        const PeriodDisplay shown = DailyCalc(c, DeliveredPayrollSettings());
        EXPECT_NEAR(c.DayCredit, row.credit, 0.005) << row.beneficiaries;
        EXPECT_EQ(shown.TaxCredit, c.DayCredit);
        EXPECT_NEAR(shown.TotalTaxDeduction, c.Tax - c.DayCredit, 1e-9);
    }
}

TEST(DailyCalc, From65) {
    // At 65 the day credit is 0, and employer plus employee medical, 50 + 30, forms
    // MedicalDeduction.
    DailyCase c = Day(1000);
    c.Age = 65;
    c.EmployerMedical = 50;
    c.EmployeeMedical = 30;
    c.Beneficiaries = 3;
    const PeriodDisplay shown = DailyCalc(c, DeliveredPayrollSettings());
    EXPECT_EQ(c.DayCredit, 0);
    EXPECT_TRUE(shown.ClearBeneficiaries);
    EXPECT_EQ(c.Beneficiaries, 0);
    EXPECT_EQ(shown.MedicalDeduction, 80);
}

}  // namespace
}  // namespace gu
