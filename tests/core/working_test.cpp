// The working a calculation records of its figures: each figure's last step
// is the figure, each arithmetic step works out again from the values it
// shows, and recording it changes no figure.

#include "core/common/working.h"
#include "core/payroll/dailycalc.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/weeklycalc.h"
#include "core/tax/scale.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gu {
namespace {

// One monthly case as a flat row: the age, the amounts, the number of beneficiaries, and the first
// and last day as day serials.
struct MonthlyWorkingCase {
    const char* name;
    std::int16_t age;
    double salary, bonus, travel, employerMedical, employeeMedical, commissions, pension, ra;
    std::int16_t beneficiaries;
    DaySerial start, end;
};

// 01/03/2012 is 40969; March has 31 days.
const MonthlyWorkingCase kCases[] = {
    {"a plain month", 40, 20000, 0, 0, 0, 0, 0, 0, 0, 0, 40969, 40999},
    {"a bonus and the travel allowance", 35, 18000, 12000, 5000, 0, 0, 1500, 900, 300, 0, 40969, 40999},
    {"medical aid, three beneficiaries", 45, 30000, 0, 0, 1200, 800, 0, 0, 0, 3, 40969, 40999},
    {"part of a month", 30, 25000, 0, 0, 600, 400, 0, 0, 0, 2, 40974, 40990},
    {"from 65", 67, 25000, 5000, 0, 1000, 1000, 0, 0, 0, 2, 40969, 40999},
    {"from 75", 80, 9000, 0, 0, 0, 0, 0, 0, 0, 0, 40969, 40999},
    {"below the threshold", 25, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 40969, 40999},
    {"the top bracket", 50, 900000, 100000, 40000, 3000, 2000, 50000, 20000, 10000, 5, 40969, 40999},
};

// Copies a row into a fresh MonthlyCase. The tests build two copies per row because the
// calculation writes figures such as Tax and MonthCredit back into the case it is given.
MonthlyCase CaseOf(const MonthlyWorkingCase& c) {
    MonthlyCase m;
    m.Age = c.age;
    m.Salary = c.salary;
    m.Bonus = c.bonus;
    m.TravelAllowance = c.travel;
    m.EmployerMedical = c.employerMedical;
    m.EmployeeMedical = c.employeeMedical;
    m.Commissions = c.commissions;
    m.PensionContrib = c.pension;
    m.RAContrib = c.ra;
    m.Beneficiaries = c.beneficiaries;
    m.StartDate = c.start;
    m.EndDate = c.end;
    return m;
}

// The settings every monthly, weekly and daily run here uses, with a UIFLimit of 14872.
SetupRecord Settings() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// Compares amounts to the cent: 2692.274 and 2692.27 both give 269227, so noise below half a cent
// does not fail.
long long Cents(double v) { return std::llround(v * 100); }

// Each row is calculated twice, without and with a Working, to show that recording leaves the
// figures unchanged. Each named figure's last recorded step must then equal that figure.
TEST(MonthlyWorking, EachFigureEndsInItsValueAndEachStepWorksOut) {
    for (const MonthlyWorkingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        MonthlyCase plain = CaseOf(c);
        const PeriodDisplay without = MonthlyCalc(plain, Settings());
        MonthlyCase explained = CaseOf(c);
        Working working;
        // The Working pointer is the only difference between the two runs.
        const PeriodDisplay with = MonthlyCalc(explained, Settings(), &working);
        ASSERT_TRUE(with.status.ok());

        // Recording the working changes nothing.
        EXPECT_EQ(with.TotalTaxDeduction, without.TotalTaxDeduction);
        EXPECT_EQ(explained.Tax, plain.Tax);
        EXPECT_EQ(with.SDL, without.SDL);

        // The figures are read both from the returned display and from the case the calculation
        // wrote into. Days is the inclusive day count: 40999 - 40969 + 1 = 31 for March.
        const struct {
            const char* figure;
            double value;
        } figures[] = {
            {"MedicalDeduction", with.MedicalDeduction}, {"MonthCredit", explained.MonthCredit},
            {"Tax", explained.Tax},                      {"TaxCredit", with.TaxCredit},
            {"TotalTaxDeduction", with.TotalTaxDeduction}, {"EmployeeUIFAmount", with.EmployeeUIF},
            {"EmployerUIFAmount", with.EmployerUIF},     {"SDLAmount", with.SDL},
            {"TaxablePart", with.TaxablePart},           {"Days", static_cast<double>(c.end - c.start + 1)},
        };
        for (const auto& f : figures) {
            // stepsOf returns the steps recorded under that name, in order, and the last one must
            // carry the figure.
            const std::vector<WorkingStep> steps = working.stepsOf(f.figure);
            ASSERT_FALSE(steps.empty()) << f.figure;
            EXPECT_EQ(Cents(steps.back().result), Cents(f.value)) << f.figure;
        }
        // Every step, whatever its figure, must have a sentence and recompute within half a cent.
        for (const WorkingStep& step : working.steps()) {
            EXPECT_FALSE(step.text.empty());
            // Worked again from its values as it shows them, to the cent.
            EXPECT_NEAR(Recompute(step), step.result, 0.005) << step.figure << ": " << step.text;
        }
    }
}

// The weekly and daily calculations share the monthly's steps.
TEST(PeriodWorking, WeeklyAndDailyEndInTheirFigures) {
    // Reuses the monthly rows. The PayrollCase part of each MonthlyCase is copied into a weekly
    // and a daily case by assigning through a base reference, which leaves the period-specific
    // fields to be set apart.
    for (const MonthlyWorkingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const MonthlyCase m = CaseOf(c);
        WeeklyCase week;
        static_cast<PayrollCase&>(week) = m;
        week.ThisDays = 4;
        week.NormalDays = 5;
        DailyCase day;
        static_cast<PayrollCase&>(day) = m;
        Working weekly, daily;
        const PeriodDisplay w = WeeklyCalc(week, Settings(), &weekly);
        const PeriodDisplay d = DailyCalc(day, Settings(), &daily);
        // Holds references to each run's Working and display, plus the tax written back into its
        // case, so one loop checks both periods.
        const struct {
            const Working& working;
            const PeriodDisplay& shown;
            double tax;
        } periods[] = {{weekly, w, week.Tax}, {daily, d, day.Tax}};
        for (const auto& p : periods) {
            EXPECT_EQ(Cents(p.working.stepsOf("Tax").back().result), Cents(p.tax));
            EXPECT_EQ(Cents(p.working.stepsOf("TaxCredit").back().result), Cents(p.shown.TaxCredit));
            EXPECT_EQ(Cents(p.working.stepsOf("TotalTaxDeduction").back().result), Cents(p.shown.TotalTaxDeduction));
            EXPECT_EQ(Cents(p.working.stepsOf("EmployeeUIFAmount").back().result), Cents(p.shown.EmployeeUIF));
            for (const WorkingStep& step : p.working.steps())
                EXPECT_NEAR(Recompute(step), step.result, 0.005) << step.figure << ": " << step.text;
        }
        // The period credit goes by a different name in each period, so it is checked outside the
        // loop.
        EXPECT_EQ(Cents(weekly.stepsOf("WeekCredit").back().result), Cents(week.WeekCredit));
        EXPECT_EQ(Cents(daily.stepsOf("DayCredit").back().result), Cents(day.DayCredit));
    }
}

// gu2013 tax: the scale, the rebate and the floor, across the brackets.
TEST(TaxWorking, EachFigureEndsInItsValue) {
    // The taxable amounts run from zero across the brackets. They test 160000 against 160001, the
    // ages 66 and 76, and 1e11 far into the top bracket.
    const struct {
        double taxable;
        std::int16_t age;
    } cases[] = {{0, 40}, {50000, 40}, {160000, 40}, {160001, 66}, {300000, 76}, {700000, 30}, {1e11, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taxable);
        Working working;
        const TaxDue due = AnnualTaxDue(c.taxable, c.age, &working);
        const TaxDue plain = AnnualTaxDue(c.taxable, c.age);
        EXPECT_EQ(due.tax, plain.tax);
        // The tax is the scale less the age rebate, floored at nil, so a taxable amount of 0 gives
        // no negative tax.
        EXPECT_EQ(due.tax, std::max(TaxOnScale(c.taxable) - RebateForAge(c.age), 0.0));
        EXPECT_EQ(Cents(working.stepsOf("TaxOnScale").back().result), Cents(due.onScale));
        EXPECT_EQ(Cents(working.stepsOf("Rebate").back().result), Cents(due.rebate));
        EXPECT_EQ(Cents(working.stepsOf("Tax").back().result), Cents(due.tax));
        // The allowed error is half a cent plus 1e-15 of the result's size. The extra part counts
        // only for very large amounts: at 1e11 it adds 1e-4.
        for (const WorkingStep& step : working.steps())
            EXPECT_NEAR(Recompute(step), step.result, 0.005 + std::fabs(step.result) * 1e-15) << step.text;
    }
}

// The first row is R 20000 a month at age 40. Its annual 240000 must be named as lying in the
// bracket from 160000. The Tax steps must also show the rebate and the amount R 3 113.33.
TEST(MonthlyWorking, TheScaleStepsNameTheBracket) {
    MonthlyCase c = CaseOf(kCases[0]);
    Working working;
    MonthlyCalc(c, Settings(), &working);
    std::string tax;
    for (const WorkingStep& step : working.stepsOf("Tax")) tax += step.text + "\n";
    EXPECT_NE(tax.find("R 240 000.00 lies in the scale's bracket from R 160 000.00"), std::string::npos) << tax;
    EXPECT_NE(tax.find("The rebate at the age of 40: R 11 440.00"), std::string::npos) << tax;
    EXPECT_NE(tax.find("R 3 113.33"), std::string::npos) << tax;
}

// Steps are built by hand with a result of -1 to check Recompute alone. It works only from the
// uses, since every expected value differs from the stored -1.
TEST(Working, RecomputesEachKind) {
    const struct {
        StepKind kind;
        std::vector<StepValue> uses;
        double expected;
    } cases[] = {
        {StepKind::Sum, {{"a", 1.5}, {"b", -0.25}, {"c", 2}}, 3.25},
        {StepKind::Difference, {{"a", 10}, {"b", 3}, {"c", 2}}, 5},
        {StepKind::Product, {{"a", 4}, {"b", 0.25}}, 1},
        {StepKind::Quotient, {{"a", 9}, {"b", 4}}, 2.25},
        {StepKind::Larger, {{"a", -3}, {"b", 0}}, 0},
        {StepKind::Smaller, {{"a", 20000}, {"b", 14872}}, 14872},
        {StepKind::Rounded, {{"a", 2.5}}, 2},
    };
    for (const auto& c : cases) {
        const WorkingStep step{"X", "t", c.kind, c.uses, -1};
        EXPECT_DOUBLE_EQ(Recompute(step), c.expected);
    }
    // Rand writes "R ", then the sign, then two decimals with spaces between the thousands.
    // Percent puts a space before the sign.
    EXPECT_EQ(Rand(0.5), "R 0.50");
    EXPECT_EQ(Rand(-0.5), "R -0.50");
    EXPECT_EQ(Rand(1234567.891), "R 1 234 567.89");
    EXPECT_EQ(Percent(25), "25 %");
}

// The text the command line, the windows and the printed working share: a
// figure's name over its run of steps, named again where its steps resume.
TEST(Working, TextGroupsTheStepsUnderTheirFigures) {
    // Steps are kept in the order recorded. A figure that resumes after another is headed again
    // rather than merged, while stepsOf gathers one figure's steps together.
    Working w;
    w.step("Tax", "first", StepKind::Given, {}, 1);
    w.step("Tax", "second", StepKind::Given, {}, 2);
    w.step("SDLAmount", "levy", StepKind::Given, {}, 3);
    w.step("Tax", "again", StepKind::Given, {}, 4);
    EXPECT_EQ(WorkingText(w), "Tax:\n  first\n  second\nSDLAmount:\n  levy\nTax:\n  again\n");
    // The second argument is an indent placed before the heading and, doubled, before each step.
    EXPECT_EQ(WorkingText(w.stepsOf("Tax"), "  "), "  Tax:\n    first\n    second\n    again\n");
    EXPECT_EQ(WorkingText(Working{}), "");
    // StepsByFigure gives one group per run of a figure, so Tax heads two of the three groups.
    // Each group holds pointers to the steps.
    const std::vector<FigureSteps> groups = StepsByFigure(w.steps());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].figure, "Tax");
    EXPECT_EQ(groups[0].steps.size(), 2u);
    EXPECT_EQ(groups[2].steps.front()->result, 4);
}

// Joins with the given mark the spaces inside an amount written the way Rand writes it, and the
// space before a percent sign.
TEST(Working, AmountsAndPercentagesAreKeptTogether) {
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"plus R 20 000.00: R 48 800.00", "plus R_20_000.00: R_48_800.00"},
        {"salary R 26 596: its net", "salary R_26_596: its net"},
        {"(R 801.00) and R 1 234 567.89", "(R_801.00) and R_1_234_567.89"},
        {"25 % of R 80 000.00 is", "25_% of R_80_000.00 is"},
        {"R 99 999 999 999.99", "R_99_999_999_999.99"},
        // Not amounts: a word ending in R, digits not grouped in threes,
        // a group of three after a longer group.
        {"FOR 20 days, R/A 12 months", "FOR 20 days, R/A 12 months"},
        {"R 12 34 and R 1234 567", "R_12 34 and R_1234 567"},
        {"R", "R"},
        {"R ", "R "},
        {"5 %", "5_%"},
        {"", ""},
    };
    // Worked case: "R 12 34" joins only "R 12", because 34 is not a group of three. In "R 1234
    // 567" the 567 stays apart, because it follows a group longer than three.
    for (const auto& c : cases) EXPECT_EQ(WithAmountsKeptTogether(c.text, "_"), c.kept) << c.text;
}

}  // namespace
}  // namespace gu
