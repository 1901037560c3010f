/*
 * Tests for the salary package calculation in both directions: the net-to-gross search for a trial
 * salary, the gross-to-net figures, the rule helpers for rebate, medical credit and company car,
 * the refusals, the R/A explanation lines, and the report record and template. Each test builds a
 * case from the example settings through ExampleCase, changes a few fields, and runs
 * ShowPackageResults or CalcNetToGross. It then checks both the case and the returned
 * PackageResults. A calculation writes back into the case (raEntered, members, medicalDeductions,
 * error), so where one case is calculated twice the order of changes and calls decides what the
 * second run starts from.
 */
#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"
#include "core/package/packagereport.h"
#include "core/package/packageresults.h"
#include "packagecases.h"

#include "recordfields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace gu {
namespace {

// The settings of the worked examples, under their UIF ceiling of 10000.
PackageCase ExampleCase(PackageDirection direction, PackagePeriod period, double amount) {
    // Every test below starts from this case, so its defaults are the base the expected figures
    // are worked from: a 7.5 % pension and a UIF ceiling of 10000, as ClearPackageInputsTest
    // confirms, and an age of 40, as the record test reads back without setting it.
    return test::ExampleSettingsCase(direction, period, amount, test::kExampleUIFCeiling);
}

constexpr auto kNtg = PackageDirection::NetToGross;
constexpr auto kGtn = PackageDirection::GrossToNet;
constexpr auto kYear = PackagePeriod::Annual;
constexpr auto kMonth = PackagePeriod::Monthly;

// What a result field shows: two decimals.
#define EXPECT_SHOWS(value, text) EXPECT_EQ(AsShown(value), text) << #value " = " << (value)

TEST(NetToGross, MonthlyWorkedExample) {
    PackageCase c = ExampleCase(kNtg, kMonth, 20000);
    const PackageResults r = ShowPackageResults(c);
    ASSERT_EQ(r.status, PackageStatus::Done);
    // The search settles on a whole salary of 26520, which gives the pension of 1989.00 (7.5 % of
    // 26520) and a taxable income of 24531.00 (26520 - 1989).
    EXPECT_EQ(c.trialSalary, 26520);
    EXPECT_SHOWS(c.pension, 1989.00);
    EXPECT_SHOWS(c.taxableIncome, 24531.00);
    EXPECT_SHOWS(c.taxDue, 4430.97);
    // Both UIF figures are 1 % of the 10000 ceiling, since the salary is above it.
    EXPECT_SHOWS(c.uif, 100.00);
    EXPECT_SHOWS(c.employerUIF, 100.00);
    // Here the levy equals 1 % of the taxable income of 24531.00.
    EXPECT_SHOWS(c.skillsLevy, 245.31);
    // The net reached is 20000.03, just above the 20000 asked for, because only whole rand
    // salaries are tried.
    EXPECT_SHOWS(c.netSalary, 20000.03);
    EXPECT_FALSE(c.error);
    // The gross shown is built from the required net rather than the net reached: 20000 + 1989 +
    // 100 + 4430.97 = 26519.97.
    EXPECT_SHOWS(r.GrossSal, 26519.97);
    // Cost to company adds the employer UIF and the levy to the gross: 26519.97 + 100 + 245.31 =
    // 26865.28.
    EXPECT_SHOWS(r.TotCostComp, 26865.28);
    EXPECT_SHOWS(r.TaxDeduct, 4430.97);
    EXPECT_TRUE(r.message.empty());
}

using test::HeadlineCase;

// This suite is parameterised over the headline cases from packagecases.h, with one instance per
// worked example.
class PackageHeadlines : public ::testing::TestWithParam<HeadlineCase> {};

TEST_P(PackageHeadlines, ShowTheKnownFigures) {
    const HeadlineCase& k = GetParam();
    PackageCase c = ExampleCase(k.direction, k.period, k.amount);
    const PackageResults r = ShowPackageResults(c);
    ASSERT_EQ(r.status, PackageStatus::Done);
    // Only net-to-gross searches for a trial salary, so the expected salary is checked only in
    // that direction.
    if (k.direction == kNtg) {
        EXPECT_EQ(c.trialSalary, k.trialSalary);
    }
    EXPECT_SHOWS(r.MAns, k.tax);
    EXPECT_SHOWS(r.UIFCont, k.uif);
    // In every headline case the employer UIF is expected to equal the employee's UIF, so both are
    // checked against the one figure.
    EXPECT_SHOWS(r.CCUIFCont, k.uif);
    EXPECT_SHOWS(r.CCSkillLev, k.levy);
    EXPECT_SHOWS(r.GrossSal, k.grossSal);
    EXPECT_SHOWS(r.TotCostComp, k.costToCompany);
}

// The name generator uses each case's name as the test suffix, so gtest needs these names to be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PackageHeadlines, ::testing::ValuesIn(test::PackageHeadlines()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetToGross, EqualityDoesNotStopTheSearch) {
    // Only UIF of 1 % under a high ceiling and no tax: net = 0.99 S exactly
    // at S = 100.
    PackageCase c = ExampleCase(kNtg, kMonth, 99);
    c.settings.PensionCont = 0;
    c.settings.UIFLimit = 1e6;
    ASSERT_EQ(CalcNetToGross(c), PackageStatus::Done);
    // S = 100 gives a net of exactly 99, which is not above the 99 required, so the search moves
    // on to 101. A salary is taken only when its net is strictly above the requirement.
    EXPECT_EQ(c.trialSalary, 101);

    c.amount = 98.99;
    ASSERT_EQ(CalcNetToGross(c), PackageStatus::Done);
    // With 98.99 required, 100 is the first whole salary whose net, 99, lies above it.
    EXPECT_EQ(c.trialSalary, 100);
    EXPECT_EQ(c.netSalary, 99);
}

TEST(NetToGross, RetirementAnnuityLimitGrowsWithTheSalaryWithoutFunds) {
    // No fund at all: C is 15 % of the whole income, so it rises with S.
    const struct {
        double entered;
        bool directive;
        bool allowedInFull;
    } cases[] = {
        {10000, false, true},     // cut in the early steps, allowed once C reaches it
        {1000000, false, false},  // never reached: the last step's Max
        {1000000, true, true},    // a directive allows any amount
    };
    // Each case starts from a fresh case, so the write-back of raEntered from one case does not
    // carry into the next.
    for (const auto& k : cases) {
        PackageCase c = ExampleCase(kNtg, kYear, 200000);
        c.settings.PensionCont = 0;
        c.raEntered = k.entered;
        c.raDirective = k.directive ? "y" : "n";
        const PackageResults r = ShowPackageResults(c);
        ASSERT_EQ(r.status, PackageStatus::Done) << k.entered;
        // Without any fund the whole trial salary counts as non-retirement income, so after the
        // search C is 15 % of that salary.
        EXPECT_NEAR(c.raLimitC, 0.15 * c.trialSalary, 1e-6);
        if (k.allowedInFull) {
            EXPECT_EQ(c.raDeduction, k.entered);
        } else {
            // An entry that is never reached is capped at the maximum computed in the final step
            // of the search.
            EXPECT_EQ(c.raDeduction, c.raMaximum);
            EXPECT_LT(c.raDeduction, k.entered);
        }
        // The field now shows RA, which the next calculation takes as entered.
        EXPECT_EQ(r.RADeduct, c.raDeduction);
        EXPECT_EQ(c.raEntered, c.raDeduction);
    }
}

TEST(NetToGross, ShownRetirementAnnuityIsTheNextEntry) {
    // Employer pension only: A = 3500 (no employee pension), C = 0.
    PackageCase c = ExampleCase(kNtg, kYear, 150000);
    c.settings.PensionCont = 0;
    c.settings.EmployerPenCont = 5;
    c.raEntered = 5000;
    ShowPackageResults(c);
    // A is 3500 and C is 0, so the 5000 entered is cut to 3500, and that cut figure overwrites
    // raEntered.
    EXPECT_EQ(c.raDeduction, 3500);
    EXPECT_EQ(c.raEntered, 3500);

    // A travel allowance lifts C above 5000, but 3500 is what is entered now.
    c.travelAllowance = 60000;
    ShowPackageResults(c);
    EXPECT_NEAR(c.raLimitC, 9000, 1e-9);
    // C is now 15 % of 60000, which is 9000 and above 3500. The deduction still stays at 3500,
    // because the previous call replaced the entry itself.
    EXPECT_EQ(c.raDeduction, 3500);
}

TEST(PackageRules, RebateCreditAndMembersByAge) {
    const struct {
        PackageDirection direction;
        std::int16_t age;
        double rebate;
        double credit;
        int members;
        bool membersEnabled;
        double medicalDeductions;
    } cases[] = {
        {kNtg, 40, 11440, 614, 3, true, 0},  {kNtg, 64, 11440, 614, 3, true, 0},
        {kNtg, 65, 17830, 0, 0, false, 800}, {kNtg, 74, 17830, 0, 0, false, 800},
        {kNtg, 75, 19960, 0, 0, false, 800}, {kGtn, 64, 11440, 614, 3, true, 0},
        {kGtn, 65, 17830, 0, 0, false, 800},
    };
    // Ages 40 and 64 share one rebate, a credit, and keep the three members. From 65 the credit is
    // 0 and the members are cleared and disabled. The 800 of medical deductions survives only from
    // 65; below that age it is cleared. The credit of 614 fits 230 for each of the first two
    // members plus 154 for the third.
    for (const auto& k : cases) {
        PackageCase c = ExampleCase(k.direction, kMonth, 20000);
        c.age = k.age;
        c.medical = 1500;
        c.employerMedical = 1500;
        c.members = 3;
        c.medicalDeductions = 800;
        const PackageResults r = ShowPackageResults(c);
        ASSERT_EQ(r.status, PackageStatus::Done);
        EXPECT_EQ(c.rebate, k.rebate) << "age " << k.age;
        EXPECT_NEAR(r.TaxCredit, k.credit, 1e-9) << "age " << k.age;
        EXPECT_EQ(r.PMems, k.members) << "age " << k.age;
        // The case itself changes as well as the results, so a later calculation starts from the
        // cleared members and deductions.
        EXPECT_EQ(c.members, k.members) << "age " << k.age;
        EXPECT_EQ(r.PMemsEnabled, k.membersEnabled) << "age " << k.age;
        EXPECT_EQ(r.MedDeduct, k.medicalDeductions) << "age " << k.age;
        EXPECT_EQ(c.medicalDeductions, k.medicalDeductions) << "age " << k.age;
    }
}

TEST(PackageRules, MedicalCreditByMembers) {
    const struct {
        PackagePeriod period;
        int members;
        double me, mr;
        double credit;
        int membersAfter;
    } cases[] = {
        {kYear, 36, 1000, 0, 5520 + 154 * 12, 36},  // 7368
        {kYear, 24, 0, 1000, 5520, 24},
        {kYear, 12, 1000, 1000, 2760, 12},
        {kMonth, 1, 500, 0, 230, 1},
        {kMonth, 2, 500, 0, 460, 2},
        {kMonth, 4, 500, 0, 768, 4},
        {kMonth, 4, 0, 0, 0, 0},  // no contributions: no credit, members cleared
    };
    // The expected credits fit 230 a month for each of the first two members and 154 for each
    // further one. Four monthly members give 460 + 2 × 154 = 768. Annual member counts are twelve
    // times the monthly count, so 36 gives (460 + 154) × 12 = 7368, 24 gives 460 × 12 = 5520 and
    // 12 gives 230 × 12 = 2760.
    for (const auto& k : cases) {
        PackageCase c = ExampleCase(kNtg, k.period, 20000);
        c.members = k.members;
        c.medical = k.me;
        c.employerMedical = k.mr;
        EXPECT_NEAR(PackageMedicalCredit(c), k.credit, 1e-9) << k.members;
        // With no contribution from either side the credit is 0 and the member count in the case
        // is reset to 0.
        EXPECT_EQ(c.members, k.membersAfter) << k.members;
    }
}

TEST(PackageRules, CompanyCarFringeBenefit) {
    const struct {
        PackagePeriod period;
        bool plan;
        double rate;
        double benefit;
    } cases[] = {
        {kMonth, false, 0.8, 3360}, {kMonth, true, 0.8, 3120}, {kMonth, false, 0.2, 840},
        {kYear, false, 0.8, 40320}, {kYear, true, 0.2, 9360},
    };
    for (const auto& k : cases) {
        // An amount of 1 is enough here, because only the car value and the car settings enter
        // this figure.
        PackageCase c = ExampleCase(kNtg, k.period, 1);
        c.carValue = 120000;
        c.settings.CompCarMPYesNo = k.plan;
        c.settings.CompCarFBRate8020 = k.rate;
        // With a car worth 120000, the monthly figure is 3360 (2.8 %) without the plan and 3120
        // (2.6 %) with it. A rate of 0.2 gives a quarter of the 0.8 figure, and annual figures are
        // twelve times the monthly ones: 3120 × 12 ÷ 4 = 9360.
        EXPECT_NEAR(CompanyCarFringeBenefit(c), k.benefit, 1e-9);
    }
}

TEST(PackageRefusals, LeaveTheLastResultsInTheFields) {
    const struct {
        const char* name;
        PackageDirection direction;
        // The spoil step is a lambda without captures, so it converts to a plain function pointer
        // that the table can hold.
        void (*spoil)(PackageCase&);
        PackageStatus status;
        const char* message;
    } cases[] = {
        {"zero net", kNtg, [](PackageCase& c) { c.amount = 0; }, PackageStatus::NoAmount, ""},
        {"zero package", kGtn, [](PackageCase& c) { c.amount = 0; }, PackageStatus::NoAmount, ""},
        {"benefits above net", kNtg,
         [](PackageCase& c) {
             c.travelAllowance = 15000;
             c.otherFringeBenefits = 3000;
             c.other[0].amount = 2500;
             c.raEntered = 400;  // 15000 + 3000 + 2500 - 400 = 20100 > 20000
         },
         PackageStatus::FringeBenefitsAboveNet, "Fringe benefits more than salary required!"},
        {"net out of reach", kNtg, [](PackageCase& c) { c.settings.PensionCont = 100; }, PackageStatus::NetUnreachable,
         "The required net salary cannot be reached with these settings."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PackageCase c = ExampleCase(k.direction, kMonth, 20000);
        c.carValue = 250000;  // a car without company cost: a once-off cost when the calculation runs
        const PackageResults good = ShowPackageResults(c);
        // A good run is made first so that each refusal can be compared with the results it must
        // leave in place.
        ASSERT_EQ(good.status, PackageStatus::Done);
        ASSERT_TRUE(good.OnceOffVisible);

        // The same case is spoiled rather than a fresh one. That is what lets the refused run show
        // the earlier results.
        k.spoil(c);
        const PackageResults r = ShowPackageResults(c);
        EXPECT_EQ(r.status, k.status);
        EXPECT_EQ(r.message, k.message);
        EXPECT_TRUE(c.error);
        EXPECT_EQ(r.PenDeduct, good.PenDeduct);
        EXPECT_EQ(r.MAns, good.MAns);
        EXPECT_EQ(r.UIFCont, good.UIFCont);
        EXPECT_EQ(r.CCSkillLev, good.CCSkillLev);
        EXPECT_EQ(r.TaxDeduct, good.TaxDeduct);
        // A refusal hides the once-off cost and zeroes it, even though the car value is still in
        // the case.
        EXPECT_FALSE(r.OnceOffVisible);
        EXPECT_EQ(r.OnceOff, 0);
    }
}

TEST(PackageRefusals, NoAmountStillFillsTheTotalsFromTheFields) {
    // Before any calculation everything is 0; the totals are formed from
    // what the fields hold, the travel allowance included.
    PackageCase c = ExampleCase(kNtg, kMonth, 0);
    c.travelAllowance = 1000;
    // The call is refused but still returns results, and both totals come out as exactly 0.
    const PackageResults r = ShowPackageResults(c);
    EXPECT_EQ(r.status, PackageStatus::NoAmount);
    EXPECT_EQ(r.GrossSal, 0);
    EXPECT_EQ(r.TotCostComp, 0);
}

TEST(PackageRefusals, UnreachableNetEndsInBothPeriodsAndTheCaseStaysUsable) {
    for (const PackagePeriod period : {kMonth, kYear}) {
        PackageCase c = ExampleCase(kNtg, period, period == kMonth ? 20000 : 240000);
        // Provident at 95 % on top of the 7.5 % pension takes 102.5 % of any salary, so no salary
        // can reach the net.
        c.settings.ProvCont = 95;  // with 7.5 % pension: more than the salary
        EXPECT_EQ(CalcNetToGross(c), PackageStatus::NetUnreachable);
        EXPECT_TRUE(c.error);
        EXPECT_EQ(c.trialSalary, 0);  // no search result was taken

        // Resetting only the provident percentage is enough to get a result, and the successful
        // run clears the error flag left by the refusal.
        c.settings.ProvCont = 0;
        EXPECT_EQ(CalcNetToGross(c), PackageStatus::Done);
        EXPECT_FALSE(c.error);
        EXPECT_GT(c.trialSalary, 0);
    }
}

TEST(PackageResultsTest, OnceOffCarCost) {
    const struct {
        PackageDirection direction;
        double value, companyCost;
        bool shown;
    } cases[] = {
        {kNtg, 250000, 0, true}, {kNtg, 250000, 3000, false}, {kNtg, 0, 0, false},
        {kGtn, 250000, 0, true}, {kGtn, 250000, 3000, false},
    };
    // A car with no company cost shows its value as a once-off cost. A company cost removes it,
    // and a car value of 0 shows nothing, in both directions.
    for (const auto& k : cases) {
        PackageCase c = ExampleCase(k.direction, kMonth, 30000);
        c.carValue = k.value;
        c.carCost = k.companyCost;
        const PackageResults r = ShowPackageResults(c);
        ASSERT_EQ(r.status, PackageStatus::Done);
        EXPECT_EQ(r.OnceOffVisible, k.shown);
        EXPECT_EQ(r.OnceOff, k.shown ? k.value : 0);
        // The once-off cost stands beside the total, never in it.
        const double withoutCar =
            k.direction == kNtg ? r.GrossSal + c.employerMedical + c.employerPension + c.employerUIF + c.skillsLevy +
                                      c.employerProvident
                                : c.amount + c.employerPension + c.employerProvident + c.employerUIF + c.skillsLevy;
        // The company car cost is the only car figure inside the total; the once-off value stays
        // outside it.
        EXPECT_NEAR(r.TotCostComp, withoutCar + k.companyCost, 1e-6);
    }
}

TEST(GrossToNet, WithoutFundsLimitCIsFifteenPercentOfThePackage) {
    PackageCase c = ExampleCase(kGtn, kYear, 300000);
    c.settings.PensionCont = 0;
    c.travelAllowance = 20000;
    c.raEntered = 100000;
    ShowPackageResults(c);
    // Without a fund, the non-retirement income is the 300000 package, and C = 15 % × 300000 =
    // 45000 caps the 100000 entered.
    EXPECT_EQ(c.nonRetirementIncome, 300000);
    EXPECT_NEAR(c.raLimitC, 45000, 1e-9);
    EXPECT_NEAR(c.raDeduction, 45000, 1e-9);

    c.settings.EmployerPenCont = 5;  // a fund: C is 15 % of the travel allowance and benefits only
    // raEntered is set again before each call because the previous call overwrote it with the
    // allowed deduction.
    c.raEntered = 100000;
    ShowPackageResults(c);
    EXPECT_EQ(c.nonRetirementIncome, 20000);
    // C falls to 15 % × 20000 = 3000, so A, at 3500 with no employee pension, is the larger limit.
    EXPECT_NEAR(c.raDeduction, 3500, 1e-9);

    c.raDirective = "y";
    c.raEntered = 100000;
    ShowPackageResults(c);
    // With a directive the whole entry of 100000 is allowed.
    EXPECT_EQ(c.raDeduction, 100000);
}

TEST(GrossToNet, OtherExpensesChangeNoTotal) {
    PackageCase c = ExampleCase(kGtn, kMonth, 25000);
    const PackageResults before = ShowPackageResults(c);
    // Each line holds its text, the amount and the company's amount, in the order the record
    // fields ODedNum and ODedNumCC read them back.
    c.other[0] = {"Cellphone", 800, 800};
    c.other[2] = {"Club", 250, 300};
    const PackageResults after = ShowPackageResults(c);
    EXPECT_EQ(after.GrossSal, before.GrossSal);
    EXPECT_EQ(after.TotCostComp, before.TotCostComp);
}

TEST(GrossToNet, FromSixtyFiveBothMedicalContributionsComeOffTheIncome) {
    PackageCase c = ExampleCase(kGtn, kMonth, 25000);
    c.age = 65;
    c.medical = 1000;
    c.employerMedical = 1200;
    c.members = 2;
    const PackageResults r = ShowPackageResults(c);
    // 1875 is the 7.5 % pension on 25000. From 65, both the employee's 1000 and the employer's
    // 1200 of medical contributions come off the taxable income.
    EXPECT_NEAR(c.taxableIncome, 25000 - 1000 - 1200 - 1875, 1e-9);
    EXPECT_EQ(r.TaxCredit, 0);
    EXPECT_EQ(r.PMems, 0);
    EXPECT_FALSE(r.PMemsEnabled);
    // The gross also subtracts the employer's 1200, and from 65 there is no credit.
    EXPECT_NEAR(r.GrossSal, 25000 - 1000 - 1875 - c.uif - c.taxDue - 1200, 1e-9);
}

TEST(NetToGross, OtherExpensesAreTaxedAndAddedToTheGrossSalary) {
    PackageCase c = ExampleCase(kNtg, kMonth, 20000);
    c.other[1] = {"Cellphone", 500, 500};
    const PackageResults r = ShowPackageResults(c);
    ASSERT_EQ(r.status, PackageStatus::Done);
    // Other expenses add to taxable income: trial salary + 500 - pension.
    EXPECT_NEAR(c.taxableIncome, c.trialSalary + 500 - c.pension, 1e-9);
    // The gross is built from the required net of 20000, not the net reached, plus pension, UIF,
    // tax and the 500.
    EXPECT_NEAR(r.GrossSal, 20000 + c.pension + c.uif + r.TaxDeduct + 500, 1e-9);
}

TEST(ClearPackageInputsTest, KeepsTheSettingsOnly) {
    PackageCase c = ExampleCase(kGtn, kMonth, 25000);
    c.other[3] = {"Gym", 300, 300};
    c.raDirective = "y";
    c.members = 2;
    c.medical = 700;
    // Calculating first gives the clear something to remove, because it makes the result fields
    // non-zero.
    ShowPackageResults(c);
    ClearPackageInputs(c);
    EXPECT_EQ(c.direction, kGtn);
    EXPECT_EQ(c.period, kMonth);
    // The settings survive the clear, here the example's 7.5 % pension and its 10000 ceiling.
    EXPECT_EQ(c.settings.PensionCont, 7.5);
    EXPECT_EQ(c.settings.UIFLimit, 10000);
    EXPECT_EQ(c.amount, 0);
    EXPECT_EQ(c.members, 0);
    EXPECT_EQ(c.medical, 0);
    EXPECT_EQ(c.OtherExpenses(), 0);
    // The directive returns to "n", and the four other expense lines add up to 0.
    EXPECT_EQ(c.raDirective, "n");
    EXPECT_EQ(c.taxDue, 0);
    EXPECT_EQ(c.pension, 0);
    EXPECT_FALSE(c.error);
}

// R/A explanation

TEST(RAExplanation, WorkedLinesInAnnualFigures) {
    // The lines are in annual figures whatever the period. A monthly pension of 1875 shows as R22
    // 500.00 (× 12), and a monthly package of 25000 shows as 300 000.00. A negative difference is
    // written with "- R" before the amount.
    const struct {
        const char* name;
        PackageDirection direction;
        PackagePeriod period;
        double amount;
        double pensionCont;
        const char* line2;
        const char* line5;
    } cases[] = {
        {"monthly pension 1875", kGtn, kMonth, 25000, 7.5, "ie: R 3 500 - R22 500.00 = - R19 000.00",
         "ie: R 0.00 X 15% = R0.00"},
        {"no fund, netplan annual", kGtn, kYear, 300000, 0, "ie: R 3 500 - R0.00 = R3 500.00",
         "ie: R 300 000.00 X 15% = R45 000.00"},
        {"no fund, netplan monthly", kGtn, kMonth, 25000, 0, "ie: R 3 500 - R0.00 = R3 500.00",
         "ie: R 300 000.00 X 15% = R45 000.00"},
        {"small pension", kGtn, kYear, 20000, 7.5, "ie: R 3 500 - R1 500.00 = R2 000.00",
         "ie: R 0.00 X 15% = R0.00"},
        {"grossup monthly", kNtg, kMonth, 20000, 7.5, "ie: R 3 500 - R23 868.00 = - R20 368.00",
         "ie: R 0.00 X 15% = R0.00"},
    };
    // In the grossup case, 23 868.00 is the worked example's 1989 pension × 12.
    for (const auto& k : cases) {
        PackageCase c = ExampleCase(k.direction, k.period, k.amount);
        c.settings.PensionCont = k.pensionCont;
        ShowPackageResults(c);
        const auto lines = RAExplanationLines(c);
        EXPECT_EQ(lines[2], k.line2) << k.name;
        EXPECT_EQ(lines[5], k.line5) << k.name;
    }
}

TEST(RAExplanation, FixedLinesAndZerosBeforeTheFirstCalculation) {
    PackageCase c = ExampleCase(kNtg, kMonth, 20000);
    const auto lines = RAExplanationLines(c);
    EXPECT_EQ(lines[0], "The maximum R/A contribution allowed is the greater between A, B or C.");
    EXPECT_EQ(lines[1], "A:  R 3 500 less employee pension contributions ");
    EXPECT_EQ(lines[2], "ie: R 3 500 - R0.00 = R0.00");
    EXPECT_EQ(lines[3], "B: R 1 750");
    EXPECT_EQ(lines[4], "C: 15% of non-retirement funding income. ");
    EXPECT_EQ(lines[5], "ie: R 0.00 X 15% = R0.00");
}

TEST(RAExplanation, GrossupWithoutFundsShowsTheWholeIncome) {
    PackageCase c = ExampleCase(kNtg, kYear, 100000);
    c.settings.PensionCont = 0;
    c.travelAllowance = 12000;
    ShowPackageResults(c);
    const auto lines = RAExplanationLines(c);
    // In net-to-gross without a fund, the income behind C is the trial salary plus the 12000
    // travel allowance.
    EXPECT_EQ(c.nonRetirementIncome, c.trialSalary + 12000);
    // The expected line is built with the same format string, so this check follows FormatNumber's
    // grouping of thousands.
    const std::string expected = "ie: R " + std::string(FormatNumber(c.trialSalary + 12000, "### ### ##0.00")) +
                                 " X 15% = R" + FormatNumber(0.15 * (c.trialSalary + 12000), "### ### ##0.00");
    EXPECT_EQ(lines[5], expected);
}

// Report record

using testing_records::Names;
using testing_records::Number;
using testing_records::Text;

TEST(SalPackageRecordTest, FieldsInTheReportsOrder) {
    // These are the full record names in the order the report reads them.
    std::vector<std::string> expected = {
        "MonAnn",     "TPName",       "TPAge",       "MonAnnSal",      "NetMonSal",  "CompCar",    "CompCarCC",
        "TravAll",    "TravAllCC",    "MedAidCont",  "MedAidContCC",   "PMems",      "AddBens",    "TaxFreeMedPrint",
        "OtherTaxFB", "OtherTaxFBCC", "PenDeduct",   "PenDeductCC",    "ProvDeduct", "ProvDeductCC", "RADirective",
        "RADeduct",   "MedDeduct",    "UIFCont",     "UIFContCC",      "SkillLevy",  "TaxDue",     "TaxCredit",
        "TaxDeduct",  "PrinMembers",  "BenMembers",  "OEXPTXT",        "ODedTxt0",   "ODedR0",     "ODedNum0",
        "ODedNumCC0", "ODedTxt1",     "ODedR1",      "ODedNum1",       "ODedNumCC1", "ODedTxt2",   "ODedR2",
        "ODedNum2",   "ODedNumCC2",   "ODedTxt3",    "ODedR3",         "ODedNum3",   "ODedNumCC3", "GSal",
        "TotCostComp", "PlusCompCar1", "PlusCompCar2"};
    PackageCase c = ExampleCase(kNtg, kYear, 200000);
    PackageResults r = ShowPackageResults(c);
    EXPECT_EQ(Names(SalPackageRecord(c, r)), expected);

    // Gross-to-net writes the package amount a second time, as its cost.
    expected.insert(expected.begin() + 5, "CostToComp");
    c = ExampleCase(kGtn, kYear, 300000);
    r = ShowPackageResults(c);
    const Record rec = SalPackageRecord(c, r);
    EXPECT_EQ(Names(rec), expected);
    EXPECT_EQ(Number(rec, "CostToComp"), 300000);
    // Both fields hold the 300000 package amount.
    EXPECT_EQ(Number(rec, "NetMonSal"), 300000);
}

TEST(SalPackageRecordTest, WindowTexts) {
    const struct {
        PackageDirection direction;
        PackagePeriod period;
        const char* monAnn;
        const char* monAnnSal;
    } cases[] = {
        {kNtg, kYear, "Grossup Salary Package Calculation : Annual", "Net annual salary required"},
        {kNtg, kMonth, "Grossup Salary Package Calculation : Monthly", "Net monthly salary required"},
        {kGtn, kYear, "Netplan Salary Package Calculation : Annual", "Net annual salary required"},
        {kGtn, kMonth, "Netplan Salary Package Calculation : Monthly", "Net monthly salary required"},
    };
    for (const auto& k : cases) {
        PackageCase c = ExampleCase(k.direction, k.period, 20000);
        const Record rec = SalPackageRecord(c, ShowPackageResults(c));
        // The MonAnnSal text names the net salary in both directions, gross-to-net included.
        EXPECT_EQ(Text(rec, "MonAnn"), k.monAnn);
        EXPECT_EQ(Text(rec, "MonAnnSal"), k.monAnnSal);
        // The member texts are the same fixed strings in every window.
        EXPECT_EQ(Text(rec, "PrinMembers"), "(R 720pm each)");
        EXPECT_EQ(Text(rec, "BenMembers"), "(R 440pm each)");
    }
}

TEST(SalPackageRecordTest, ShowsTheFieldsAfterCalculate) {
    PackageCase c = ExampleCase(kNtg, kMonth, 20000);
    c.TPName = "J Smith";
    c.travelAllowance = 2000;
    c.otherFringeBenefits = 150;
    c.medical = 900;
    c.employerMedical = 1100;
    c.members = 2;
    const PackageResults r = ShowPackageResults(c);
    const Record rec = SalPackageRecord(c, r);
    EXPECT_EQ(Text(rec, "TPName"), "J Smith");
    // Age 40 comes from the example settings, since this test never sets it.
    EXPECT_EQ(Number(rec, "TPAge"), 40);
    EXPECT_EQ(Number(rec, "TravAll"), 2000);
    // Both travel allowance fields carry the 2000 entered.
    EXPECT_EQ(Number(rec, "TravAllCC"), 2000);
    EXPECT_EQ(Number(rec, "OtherTaxFBCC"), 150);
    EXPECT_EQ(Number(rec, "MedAidContCC"), 1100);
    EXPECT_EQ(Number(rec, "PMems"), 2);
    EXPECT_EQ(Number(rec, "AddBens"), 0);
    EXPECT_EQ(Number(rec, "TaxFreeMedPrint"), 0);
    EXPECT_EQ(Number(rec, "PenDeduct"), r.PenDeduct);
    EXPECT_EQ(Number(rec, "TaxDue"), r.MAns);
    // Two monthly members give a credit of 2 × 230 = 460, matching the medical credit figures.
    EXPECT_EQ(Number(rec, "TaxCredit"), 460);
    EXPECT_EQ(Number(rec, "TaxDeduct"), r.TaxDeduct);
    EXPECT_EQ(Number(rec, "GSal"), r.GrossSal);
    EXPECT_EQ(Number(rec, "TotCostComp"), r.TotCostComp);
    EXPECT_EQ(Text(rec, "RADirective"), "No");

    c.raDirective = "y";
    // The directive text follows raDirective after a fresh calculation.
    EXPECT_EQ(Text(SalPackageRecord(c, ShowPackageResults(c)), "RADirective"), "Yes");
}

TEST(SalPackageRecordTest, OtherExpenseLines) {
    const struct {
        const char* name;
        double amounts[4];
        const char* heading;
        bool lineShown[4];
    } cases[] = {
        {"two of four", {100, 0, 250, 0}, "Other Expenses :", {true, false, true, false}},
        {"sum below zero", {-50, 30, 0, 0}, "", {false, false, false, false}},
        {"one negative among positives", {-50, 80, 0, 0}, "Other Expenses :", {false, true, false, false}},
        {"none", {0, 0, 0, 0}, "", {false, false, false, false}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PackageCase c = ExampleCase(kNtg, kYear, 200000);
        // The company amount is set one above the amount so that the two record fields can be told
        // apart.
        for (int i = 0; i < 4; ++i) c.other[i] = {"Line " + std::to_string(i), k.amounts[i], k.amounts[i] + 1};
        const Record rec = SalPackageRecord(c, ShowPackageResults(c));
        EXPECT_EQ(Text(rec, "OEXPTXT"), k.heading);
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            if (k.lineShown[i]) {
                EXPECT_EQ(Text(rec, "ODedTxt" + n), "Line " + n);
                EXPECT_EQ(Text(rec, "ODedR" + n), "R");
                EXPECT_EQ(Number(rec, "ODedNum" + n), k.amounts[i]);
                EXPECT_EQ(Number(rec, "ODedNumCC" + n), k.amounts[i] + 1);
            } else {
                EXPECT_EQ(Text(rec, "ODedTxt" + n), "");
                EXPECT_EQ(Text(rec, "ODedR" + n), "");
                // Number fields of hidden lines are read as whole numbers and must be 0.
                EXPECT_EQ(testing_records::Whole(rec, "ODedNum" + n), 0);
                EXPECT_EQ(testing_records::Whole(rec, "ODedNumCC" + n), 0);
            }
        }
    }
}

TEST(SalPackageRecordTest, OnceOffCarCostTexts) {
    PackageCase c = ExampleCase(kNtg, kMonth, 20000);
    c.carValue = 250000;
    Record rec = SalPackageRecord(c, ShowPackageResults(c));
    // The value is written with thousands grouped by spaces and with two decimals.
    EXPECT_EQ(Text(rec, "PlusCompCar1"), "(plus a 'once-off' cost of R 250 000.00");
    EXPECT_EQ(Text(rec, "PlusCompCar2"), "for the company car and this does not include fuel, maintenance etc).");

    c.carValue = 250000.5;
    rec = SalPackageRecord(c, ShowPackageResults(c));
    // Fractions are kept, so 250000.5 shows as 250 000.50.
    EXPECT_EQ(Text(rec, "PlusCompCar1"), "(plus a 'once-off' cost of R 250 000.50");

    c.carCost = 4000;
    rec = SalPackageRecord(c, ShowPackageResults(c));
    // Any company cost empties both lines.
    EXPECT_EQ(Text(rec, "PlusCompCar1"), "");
    EXPECT_EQ(Text(rec, "PlusCompCar2"), "");
}

TEST(PackageReportTest, TemplateAndTitleByWindow) {
    const struct {
        PackageDirection direction;
        PackagePeriod period;
        const char* file;
        const char* title;
    } cases[] = {
        {kNtg, kYear, "\\Grossup.rpt", "Grossup2013 Annual - To export printout click on the suitcase button or goto Help"},
        {kNtg, kMonth, "\\Grossup.rpt", "Grossup2013 Monthly - To export printout click on the suitcase button or goto Help"},
        {kGtn, kYear, "\\Nplanrt.rpt", "Netplan2011 Annual - To export printout click on the suitcase button or goto Help"},
        {kGtn, kMonth, "\\NplanRt.rpt", "Netplan2011 Monthly - To export printout click on the suitcase button or goto Help"},
    };
    for (const auto& k : cases) {
        // A bare case is enough here, because only the direction and the period choose the
        // template and the title.
        PackageCase c;
        c.direction = k.direction;
        c.period = k.period;
        // EXPECT_STREQ compares the text of the C strings, letter case included, so each template
        // name must match exactly as written per period.
        EXPECT_STREQ(PackageReport(c).file, k.file);
        EXPECT_STREQ(PackageReport(c).title, k.title);
    }
}

}  // namespace
}  // namespace gu
