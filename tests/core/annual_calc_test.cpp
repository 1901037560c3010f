/*
 * Checks AnnualCalc against fixed expected figures. Each test builds an AnnualCase with Case, runs
 * it with the same setup record, and reads the results from two places: the case, which AnnualCalc
 * writes into, and the returned AnnualDisplay. The parameterised rows cover whole and part years,
 * how bonus and extras affect rounding, and the rebate. The medical credit tests cover per-month
 * beneficiary counts, clearing of months outside the period, and the rule from age 65. The period
 * tests check that out-of-range dates are refused and that the case's earlier results are left as
 * they were.
 */
#include "core/payroll/annualcalc.h"

#include <gtest/gtest.h>

#include <string>

namespace gu {
namespace {

SetupRecord Delivered() {
    // Every test runs against this one setup record, so the expected figures below hold only for
    // these field values.
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// Takes day, month and year in the order the dates read in the refusal messages, and passes them
// to ToSerial in year, month, day order.
DaySerial D(int day, int month, int year) { return ToSerial(year, month, day); }

// Age 40 keeps every case below the age-65 rule tested further down; the dates default to the
// whole tax year.
AnnualCase Case(double salary, DaySerial start = kTaxYearStart, DaySerial end = kTaxYearEnd) {
    AnnualCase c;
    c.Age = 40;
    c.Salary = salary;
    c.StartDate = start;
    c.EndDate = end;
    return c;
}

// Sets months 1 to 12, the calendar month numbers that index MonthBeneficiaries, to the same
// beneficiary count.
void FillMonths(AnnualCase& c, std::int16_t count) {
    for (int month = 1; month <= 12; ++month) c.MonthBeneficiaries[month] = count;
}

struct TaxRow {
    const char* name;
    AnnualCase c;
    double totalTax;
};

class AnnualTax : public testing::TestWithParam<TaxRow> {};

// No row has a medical contribution, so the liability, the total, the deduction and PAYE must all
// equal TotalTax, with SITE at 0.
TEST_P(AnnualTax, PeriodTaxOfTheYearOrPart) {
    AnnualCase c = GetParam().c;
    const AnnualDisplay shown = AnnualCalc(c, Delivered());
    ASSERT_TRUE(shown.status.ok()) << shown.status.message;
    EXPECT_NEAR(c.TotalTax, GetParam().totalTax, 0.005);
    EXPECT_EQ(c.SITE, 0);
    EXPECT_EQ(c.PAYE, c.TotalTax);
    EXPECT_EQ(shown.TaxLiability, c.TotalTax);
    EXPECT_EQ(shown.Total, c.TotalTax);
    EXPECT_EQ(shown.TotalTaxDeduction, c.TotalTax);  // no credit in these rows
}

AnnualCase WithBonus() {
    AnnualCase c = Case(100000);
    c.Bonus = 50000;
    return c;
}
AnnualCase WithExtras(double salary, double travel, double commissions) {
    AnnualCase c = Case(salary);
    c.TravelAllowance = travel;
    c.Commissions = commissions;
    return c;
}
// Travel of -500 and commissions of 500 add to 0, so the extras drop out. The tax keeps its cents
// as in CentsKeptWithoutExtras, unlike the rows where extras summing to 1 cut the tax to 6560.
AnnualCase CommissionsCancelledByNegativeTravel() {
    // The extras count only when their sum is above 0.
    return WithExtras(100001, -500, 500);
}

// PartYear184Days ends on 31 August 2012, which is 31 + 30 + 31 + 30 + 31 + 31 = 184 days from the
// start of the tax year.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnnualTax,
    testing::Values(TaxRow{"WholeYear", Case(200000), 27360},
                    TaxRow{"PartYear184Days", Case(200000, kTaxYearStart, D(31, 8, 2012)), 43564.49},
                    TaxRow{"OneDayIsAnnualisedBy365", Case(1000, kTaxYearStart, kTaxYearStart), 75310.0 / 365},
                    TaxRow{"BonusByFloorEach", WithBonus(), 15560},
                    TaxRow{"CentsKeptWithoutExtras", Case(100001), 6560.18},
                    TaxRow{"TravelAllowanceOfOneCutsToWholeRand", WithExtras(100001, 1, 0), 6560},
                    TaxRow{"CommissionsCutToWholeRand", WithExtras(100001, 0, 1), 6560},
                    TaxRow{"ExtrasSummingToZeroAreLeftOut", CommissionsCancelledByNegativeTravel(), 6560.18},
                    TaxRow{"BelowTheRebate", Case(63555), 0}),
    [](const testing::TestParamInfo<TaxRow>& info) { return std::string(info.param.name); });

// Two beneficiaries in each of the 12 months give 12 x 460 = 5520 credit; the liability of 27610
// less that credit leaves 22090 both as the deduction and as PAYE.
TEST(AnnualCredit, EveryMonthOfTheYear) {
    AnnualCase c = Case(200000);
    c.EmployerMedical = 1000;
    FillMonths(c, 2);
    const AnnualDisplay shown = AnnualCalc(c, Delivered());
    EXPECT_EQ(c.MedicalCredit, 5520);
    EXPECT_EQ(shown.TaxCredit, 5520);
    EXPECT_NEAR(c.TotalTax, 39050 - 11440, 1e-9);  // the employer's part is taxed
    EXPECT_NEAR(shown.TotalTaxDeduction, 27610 - 5520, 1e-9);
    EXPECT_NEAR(shown.PAYE, 27610 - 5520, 1e-9);
}

// Any month a period touches earns the full 460 for two beneficiaries, even when only part of it
// is covered; months outside the period are set back to 0 in MonthBeneficiaries.
TEST(AnnualCredit, MonthsOutsideThePeriodAreCleared) {
    struct Row {
        DaySerial start, end;
        double credit;
        const char* inPeriod;  // tax-year order, March first: 1 in the period
    };
    const Row rows[] = {
        {D(1, 6, 2012), D(31, 12, 2012), 7 * 460, "000111111100"},
        {D(1, 2, 2013), D(28, 2, 2013), 460, "000000000001"},
        {D(1, 1, 2013), D(28, 2, 2013), 2 * 460, "000000000011"},
        {D(15, 3, 2012), D(16, 3, 2012), 460, "100000000000"},  // no part-month apportioning
        {D(31, 12, 2012), D(1, 1, 2013), 2 * 460, "000000000110"},
        {kTaxYearStart, kTaxYearEnd, 12 * 460, "111111111111"},
    };
    for (const Row& row : rows) {
        AnnualCase c = Case(100000, row.start, row.end);
        c.EmployeeMedical = 800;
        FillMonths(c, 2);
        AnnualCalc(c, Delivered());
        SCOPED_TRACE(FormatDate(row.start) + " to " + FormatDate(row.end));
        EXPECT_EQ(c.MedicalCredit, row.credit);
        std::string boxes;
        for (int month : kTaxYearMonths) {
            // boxes.size() is the position of the current month before it is appended, so it
            // indexes the matching character of inPeriod.
            EXPECT_EQ(MonthInPeriod(month, row.start, row.end), row.inPeriod[boxes.size()] == '1') << month;
            // A count that is neither the 2 filled in nor 0 shows as '?', so the string comparison
            // fails on it.
            boxes += c.MonthBeneficiaries[month] == 2 ? '1' : c.MonthBeneficiaries[month] == 0 ? '0' : '?';
        }
        EXPECT_EQ(boxes, row.inPeriod);
    }
}

// One, three and four beneficiaries in a month give 230, 614 and 768; each month is credited by
// its own count, here 1612 in all.
TEST(AnnualCredit, EachMonthByItsOwnCount) {
    AnnualCase c = Case(100000);
    c.EmployerMedical = 1000;
    c.MonthBeneficiaries[3] = 1;
    c.MonthBeneficiaries[4] = 3;
    c.MonthBeneficiaries[2] = 4;
    AnnualCalc(c, Delivered());
    EXPECT_EQ(c.MedicalCredit, 230 + 614 + 768);
}

// Without an employer or employee medical amount no credit is calculated, so the months outside 1
// June to 31 December keep their count of 2.
TEST(AnnualCredit, NoContributionNoCreditAndBoxesKept) {
    AnnualCase c = Case(100000, D(1, 6, 2012), D(31, 12, 2012));
    FillMonths(c, 2);
    AnnualCalc(c, Delivered());
    EXPECT_EQ(c.MedicalCredit, 0);
    EXPECT_EQ(c.MonthBeneficiaries[3], 2);  // only a credit calculation clears the boxes
}

// From age 65 the 1000 and 500 contributions add up to a MedicalDeduction of 1500 in place of a
// credit, and the beneficiaries field is set to 0.
TEST(AnnualCredit, From65NoCreditAndTheBeneficiariesFieldCleared) {
    AnnualCase c = Case(200000);
    c.Age = 65;
    c.EmployerMedical = 1000;
    c.EmployeeMedical = 500;
    c.Beneficiaries = 3;
    FillMonths(c, 2);
    const AnnualDisplay shown = AnnualCalc(c, Delivered());
    EXPECT_EQ(c.MedicalCredit, 0);
    EXPECT_TRUE(shown.ClearBeneficiaries);
    EXPECT_EQ(c.Beneficiaries, 0);
    EXPECT_EQ(shown.MedicalDeduction, 1500);
    // 200000 - 500 taxed, less the rebate from 65.
    EXPECT_NEAR(c.TotalTax, 28800 + 39500 * 0.25 - 17830, 1e-9);

    // Reuses the case the first call wrote into, with Beneficiaries already 0; at 64 no deduction
    // is shown and the field is not marked for clearing.
    c.Age = 64;
    const AnnualDisplay younger = AnnualCalc(c, Delivered());
    EXPECT_FALSE(younger.ClearBeneficiaries);
    EXPECT_EQ(younger.MedicalDeduction, 0);
}

// The credit of 5520 is above the liability of 1340, so the deduction and PAYE are 0, not
// negative.
TEST(AnnualCredit, CreditAboveTheTaxLeavesNothingToDeduct) {
    AnnualCase c = Case(70000);
    c.EmployerMedical = 1000;
    FillMonths(c, 2);
    const AnnualDisplay shown = AnnualCalc(c, Delivered());
    EXPECT_NEAR(shown.TaxLiability, 12780 - 11440, 1e-9);
    EXPECT_EQ(shown.TaxCredit, 5520);
    EXPECT_EQ(shown.TotalTaxDeduction, 0);
    EXPECT_EQ(shown.PAYE, 0);
}

// The start must lie in the tax year, and the end between the start and the year end, so the
// second row's message gives 01/06/2012 as its lower bound.
TEST(AnnualPeriod, DatesOutsideTheirRangesAreRefused) {
    struct Row {
        DaySerial start, end;
        Refusal refusal;
        FocusTarget focus;
        std::string message;
    };
    const Row rows[] = {
        {D(28, 2, 2012), kTaxYearEnd, Refusal::StartDateOutOfRange, FocusTarget::StartDate,
         "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
        {D(1, 6, 2012), D(31, 5, 2012), Refusal::EndDateOutOfRange, FocusTarget::EndDate,
         "The date entered is not correct please enter a date between 01/06/2012 and 28/02/2013"},
        {kTaxYearStart, D(1, 3, 2013), Refusal::EndDateOutOfRange, FocusTarget::EndDate,
         "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
    };
    for (const Row& row : rows) {
        AnnualCase c = Case(200000, row.start, row.end);
        c.Age = 70;
        c.EmployeeMedical = 300;
        c.TotalTax = 123;  // the last results stay
        const AnnualDisplay shown = AnnualCalc(c, Delivered());
        EXPECT_EQ(shown.status.refusal, row.refusal);
        EXPECT_EQ(shown.status.message, row.message);
        EXPECT_EQ(shown.status.title, "Incorrect Date");
        EXPECT_EQ(shown.status.focus, row.focus);
        EXPECT_EQ(c.TotalTax, 123);
        EXPECT_EQ(shown.MedicalDeduction, 300);  // shown before the check
    }
}

}  // namespace
}  // namespace gu
