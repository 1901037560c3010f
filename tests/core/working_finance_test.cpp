// The working the finance calculators record, over the cases the windows and
// gu2013 are held to (loancases.h, financecases.h): each printed figure's
// last step is the figure to the cent, every arithmetic step works out again
// from the values it shows, and recording the working changes no figure.

#include "financecases.h"
#include "loancases.h"

#include "core/common/dates.h"
#include "core/common/rounding.h"
#include "core/common/working.h"
#include "core/finance/amortisation.h"
#include "core/finance/daybalance.h"
#include "core/finance/inflation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loancalc.h"
#include "core/finance/loancompare.h"
#include "core/finance/loanrecords.h"
#include "core/finance/rowfigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gu::finance_working_test {
namespace {

// A step's result worked again from the values it shows: to the cent, and
// to a relative 1e-9 (the monthly rates and discount factors are far below
// a cent, so the cent alone would pass any of them).
void ExpectEachStepWorksOut(const Working& working) {
    // Every recorded step is checked, whichever figure it belongs to.
    for (const WorkingStep& step : working.steps()) {
        // Text is required on every step, and the figure name is streamed so a failure says which
        // step lacks it.
        EXPECT_FALSE(step.text.empty()) << step.figure;
        // Recompute works the result again from the step's kind and its uses alone.
        const double again = Recompute(step);
        const double off = std::fabs(again - step.result);
        EXPECT_LE(off, 0.005) << step.figure << ": " << step.text;
        // The 1e-15 floor stops a step whose result is exactly 0 from needing an exact 0 back. For
        // a result of 0.01, the relative bound is 1e-11, far tighter than the cent.
        EXPECT_LE(off, 1e-9 * std::fabs(step.result) + 1e-15) << step.figure << ": " << step.text;
    }
}

// A printed figure: the name its working is filed under and the value the screen shows.
struct Printed {
    std::string figure;
    double value;
};

// Each figure has steps, the last of them the figure to the cent.
void ExpectEachFigureEndsInItsValue(const Working& working, const std::vector<Printed>& figures) {
    // An ASSERT here returns only from this helper. A figure with no steps therefore skips the
    // figures after it, while the calling test carries on.
    for (const Printed& f : figures) {
        const std::vector<WorkingStep> steps = working.stepsOf(f.figure);
        ASSERT_FALSE(steps.empty()) << f.figure;
        // To the cent as the figure is printed.
        EXPECT_EQ(AsShown(steps.back().result), AsShown(f.value)) << f.figure << ": " << steps.back().text;
    }
}

// Each new step kind is worked directly, with no calculator involved. The cases expect an exact
// half cent such as 0.125 to give 0.12, Power to raise a to the b (1.01 to the −2 is 1 / 1.0201),
// and Single to round to float precision.
TEST(FinanceWorking, TheNewKindsWorkOut) {
    const struct {
        StepKind kind;
        std::vector<StepValue> uses;
        double expected;
    } cases[] = {
        {StepKind::InCents, {{"a", 1234.565}}, 1234.56},
        {StepKind::InCents, {{"a", 0.125}}, 0.12},
        {StepKind::Power, {{"a", 1.01}, {"b", -2}}, 1 / (1.01 * 1.01)},
        {StepKind::Single, {{"a", 7.3}}, static_cast<double>(7.3f)},
    };
    // The step's stored result of −1 plays no part: the expected value must come from the kind and
    // the uses alone.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Recompute({"X", "t", c.kind, c.uses, -1}), c.expected);
}

// --- loans ---

struct LoanRun {
    // The section and the shared record are passed in, so after the solve they hold the figure
    // that was solved for.
    LoanSection loan;
    LoanShared shared;
    LoanCalcOutcome outcome;
    LoanTotals totals;
};

// The mode indexes kLoanModes. The totals are computed after LoanCalc, from the section as the
// solve left it, and both calls record into the same working.
LoanRun SolveLoan(int mode, double principal, double period, double rate, double repayment, Working* w) {
    LoanRun r;
    r.loan.LoanCalcMode = kLoanModes[static_cast<std::size_t>(mode)];
    r.loan.LoanPrincipal = principal;
    r.loan.LoanPeriod = period;
    r.loan.LoanRate = rate;
    r.shared.LoanRepayment = repayment;
    r.outcome = LoanCalc(r.loan, r.shared, w);
    r.totals = CalcLoanTotals(r.loan, r.shared, w);
    return r;
}

// These are the six loan figures, read from the run itself and not from a case table.
std::vector<Printed> LoanFigures(const LoanRun& r) {
    return {{"LoanPrincipal", r.loan.LoanPrincipal}, {"LoanPeriod", r.loan.LoanPeriod},
            {"LoanRate", r.loan.LoanRate},           {"LoanRepayment", r.shared.LoanRepayment},
            {"TotalInterest", r.totals.TotalInterest}, {"TotalRepayments", r.totals.TotalRepayments}};
}

// The same inputs are solved twice, without and with a working. Every figure must match exactly,
// so recording may not alter any value.
void ExpectLoanWorking(int mode, double principal, double period, double rate, double repayment) {
    const LoanRun plain = SolveLoan(mode, principal, period, rate, repayment, nullptr);
    Working working;
    const LoanRun r = SolveLoan(mode, principal, period, rate, repayment, &working);
    EXPECT_EQ(r.loan.LoanPrincipal, plain.loan.LoanPrincipal);
    EXPECT_EQ(r.loan.LoanPeriod, plain.loan.LoanPeriod);
    EXPECT_EQ(r.loan.LoanRate, plain.loan.LoanRate);
    EXPECT_EQ(r.shared.LoanRepayment, plain.shared.LoanRepayment);
    EXPECT_EQ(r.totals.TotalInterest, plain.totals.TotalInterest);
    EXPECT_EQ(r.outcome.period, plain.outcome.period);
    EXPECT_EQ(r.outcome.rate, plain.outcome.rate);
    ExpectEachFigureEndsInItsValue(working, LoanFigures(r));
    ExpectEachStepWorksOut(working);
    // The three given are each one step, as given.
    int given = 0;
    for (const WorkingStep& s : working.steps())
        if (s.kind == StepKind::Given && s.text.find("as given") != std::string::npos) ++given;
    // Exactly three inputs are recorded as given; the fourth loan figure is the one the mode
    // solves.
    EXPECT_EQ(given, 3);
    // A search records its answer, not each of its trials.
    EXPECT_LT(working.steps().size(), 40u);
}

// Each shared case is checked twice: first against its own run, then against the figures the
// windows show for it, stored in the case table.
TEST(FinanceWorking, LoansInEveryMode) {
    for (const test::LoanCase& c : test::LoanCases()) {
        SCOPED_TRACE(c.name);
        ExpectLoanWorking(c.mode, c.principal, c.period, c.rate, c.repayment);
        Working working;
        SolveLoan(c.mode, c.principal, c.period, c.rate, c.repayment, &working);
        // The figures the windows show for the case.
        const std::vector<Printed> expected = {{"LoanPrincipal", c.LoanPrincipal},
                                               {"LoanPeriod", c.LoanPeriod},
                                               {"LoanRate", c.LoanRate},
                                               {"LoanRepayment", c.LoanRepayment},
                                               {"TotalInterest", c.TotalInterest},
                                               {"TotalRepayments", c.TotalRepayments}};
        ExpectEachFigureEndsInItsValue(working, expected);
    }
}

// The searches' other ends: one month clears the loan, a rate beyond the
// search's limit, a repayment that repays the loan exactly, 0s.
TEST(FinanceWorking, TheSearchesOtherOutcomes) {
    // A mode of 2 solves the period and a mode of 3 the rate, as the case names show. An input of
    // 0 is left for the solve or marks the loan as incomplete.
    const struct {
        const char* name;
        int mode;
        double principal, period, rate, repayment;
    } cases[] = {
        {"one repayment clears the loan", 2, 1000, 0, 10, 2000},
        {"the largest loan at the smallest rate", 2, 99999999.99, 0, 0.001, 170000},
        {"a rate above 50 %", 3, 100000, 12, 0, 20000},
        {"no rate within the search's limit", 3, 1000, 12, 0, 9999999.99},
        {"principal mode", 1, 0, 600, 0.001, 9999999.99},
        {"principal of an incomplete loan", 1, 0, 0, 10, 1000},
        {"rate of an incomplete loan", 3, 100000, 0, 0, 1000},
        {"period of an incomplete loan", 2, 100000, 0, 0, 1000},
        {"repayment at 50 % over 600 months", 0, 99999999.99, 600, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLoanWorking(c.mode, c.principal, c.period, c.rate, c.repayment);
    }
    // Principal 1000 at 10 % with a repayment of 2000 is cleared in one month, so the last period
    // step must be 1.
    Working working;
    SolveLoan(2, 1000, 0, 10, 2000, &working);
    EXPECT_EQ(working.stepsOf("LoanPeriod").back().result, 1);
}

// --- schedules ---

struct ScheduleRun {
    std::vector<ScheduleRow> rows;
    ScheduleTotal totals;
};

// The totals are summed from the rows just built, and both calls record into the same working, so
// the total steps follow the row steps.
ScheduleRun Schedule(const LoanSection& loan, const LoanShared& shared, bool annual, Working* w) {
    ScheduleRun r;
    r.rows = PrintedSchedule(loan, shared, annual ? AmortKind::Annual : AmortKind::Monthly, w);
    r.totals = ScheduleTotals(r.rows, w);
    return r;
}

void ExpectScheduleWorking(double principal, double period, double rate, bool annual) {
    // The repayment is solved without a working, so the working below holds only the schedule's
    // steps.
    const LoanRun solved = SolveLoan(0, principal, period, rate, 0, nullptr);
    const ScheduleRun plain = Schedule(solved.loan, solved.shared, annual, nullptr);
    Working working;
    const ScheduleRun r = Schedule(solved.loan, solved.shared, annual, &working);
    // The row counts must agree before the indexed comparison; an empty schedule would leave
    // front() and back() undefined below.
    ASSERT_EQ(r.rows.size(), plain.rows.size());
    ASSERT_FALSE(r.rows.empty());
    for (std::size_t k = 0; k < r.rows.size(); ++k) {
        EXPECT_EQ(r.rows[k].Capital, plain.rows[k].Capital);
        EXPECT_EQ(r.rows[k].Interest, plain.rows[k].Interest);
        EXPECT_EQ(r.rows[k].Required, plain.rows[k].Required);
    }
    EXPECT_EQ(r.totals.Capital, plain.totals.Capital);
    EXPECT_EQ(r.totals.Interest, plain.totals.Interest);

    // The totals, and the first and the last row worked out in full.
    std::vector<Printed> figures = {{"TotalCapital", r.totals.Capital}, {"TotalInterest", r.totals.Interest}};
    // Only the first and the last row are expected to have steps of their own. RowFigure files
    // each cell under its column, "Year" and the row's year.
    for (const ScheduleRow* row : {&r.rows.front(), &r.rows.back()})
        for (const auto& [column, value] : {std::pair{"Capital", row->Capital}, std::pair{"Interest", row->Interest},
                                            std::pair{"Required", row->Required}})
            figures.push_back({RowFigure(column, "Year", row->Year), value});
    ExpectEachFigureEndsInItsValue(working, figures);
    // The rows between the first and the last are told by one rule filed under "rows".
    EXPECT_FALSE(working.stepsOf("rows").empty());
    ExpectEachStepWorksOut(working);
    // Bounded: the rows between are told by the rule, not step by step
    // (an annual row works out its twelve months' interest).
    EXPECT_LT(working.steps().size(), annual ? 140u : 60u) << r.rows.size() << " rows";
    if (r.rows.size() > 2) {
        // With more than two rows, Year 2 sits between the worked rows and must have no steps of
        // its own.
        EXPECT_TRUE(working.stepsOf(RowFigure("Capital", "Year", 2)).empty());
    }
}

TEST(FinanceWorking, SchedulesBoundedAndToTheCent) {
    for (const test::ScheduleCase& c : test::ScheduleCases()) {
        SCOPED_TRACE(c.name);
        ExpectScheduleWorking(c.principal, c.period, c.rate, c.annual);
    }
    // A part year alone, and a year and a part.
    ExpectScheduleWorking(50000, 7, 12, true);
    ExpectScheduleWorking(50000, 13, 12, true);
    // The largest principal at 50 % over the longest terms, annual and monthly, must still stay
    // within the step bounds.
    ExpectScheduleWorking(99999999.99, 599, 50, true);
    ExpectScheduleWorking(99999999.99, 600, 50, false);
}

// --- the loan buster ---

struct BustRun {
    BustSection bust;
    BustWindow window;
    LoanShared shared;
    // Calculated is the default, so a run that never sets an outcome reads as calculated.
    BustOutcome outcome = BustOutcome::Calculated;
};

// The rate is narrowed to float and the period to int16, the types the buster's fields hold. The
// expected figures are therefore at float precision for the rate.
BustRun Bust(double principal, double period, double rate, double extra, Working* w) {
    BustRun r;
    r.bust.BustPrincipal = principal;
    r.bust.BustRate = static_cast<float>(rate);
    r.bust.BustExtraPayment = extra;
    r.window.BustPeriod = static_cast<std::int16_t>(period);
    r.outcome = BBCalc(r.bust, r.window, r.shared, w);
    return r;
}

// The nine printed buster figures. Xper is widened to double so that it compares like the money
// figures.
std::vector<Printed> BustFigures(const BustRun& r) {
    const BustWindow& w = r.window;
    return {{"MonRep", w.MonRep},
            {"TotIntPaid", w.TotIntPaid},
            {"TotRep", w.TotRep},
            {"BustExtraPayment", r.bust.BustExtraPayment},
            {"XMonRep", w.XMonRep},
            {"Xper", static_cast<double>(w.Xper)},
            {"XTotIntPaid", w.XTotIntPaid},
            {"XTotRep", w.XTotRep},
            {"XTotSavings", w.XTotSavings}};
}

void ExpectBustWorking(double principal, double period, double rate, double extra) {
    const BustRun plain = Bust(principal, period, rate, extra, nullptr);
    Working working;
    const BustRun r = Bust(principal, period, rate, extra, &working);
    EXPECT_EQ(r.outcome, plain.outcome);
    const std::vector<Printed> with = BustFigures(r), without = BustFigures(plain);
    for (std::size_t k = 0; k < with.size(); ++k) EXPECT_EQ(with[k].value, without[k].value) << with[k].figure;
    // When the extra payment exceeds ten times the repayment, the printed figures are not held to
    // their last step, but every recorded step must still work out.
    if (r.outcome != BustOutcome::BeyondTenTimes) ExpectEachFigureEndsInItsValue(working, with);
    ExpectEachStepWorksOut(working);
    EXPECT_LT(working.steps().size(), 60u);
}

TEST(FinanceWorking, TheLoanBuster) {
    for (const test::BusterCase& c : test::BusterCases()) {
        SCOPED_TRACE(c.name);
        ExpectBustWorking(c.principal, c.period, c.rate, c.extra);
        Working working;
        Bust(c.principal, c.period, c.rate, c.extra, &working);
        ExpectEachFigureEndsInItsValue(
            working, {{"MonRep", c.MonRep}, {"TotIntPaid", c.TotIntPaid}, {"TotRep", c.TotRep},
                      {"BustExtraPayment", c.BustExtraPayment}, {"XMonRep", c.XMonRep}, {"Xper", c.Xper},
                      {"XTotIntPaid", c.XTotIntPaid}, {"XTotRep", c.XTotRep}, {"XTotSavings", c.XTotSavings}});
    }
    ExpectBustWorking(0, 240, 10, 100);         // incomplete
    ExpectBustWorking(100000, 240, 10, 20000);  // beyond ten times the repayment
}

// --- the comparison, inflation, daily balance ---

TEST(FinanceWorking, TheLoanComparisonsSixTerms) {
    // The rate is parsed with stof because CompRate is a float, so the figures follow from the
    // float rate.
    for (const test::LoanCompCase& c : test::kLoanCompCases) {
        SCOPED_TRACE(c.name);
        LoanCompSection section;
        section.CompAmount = std::stod(c.amount);
        section.CompRate = std::stof(c.rate);
        LoanComparison plain, explained;
        CompareTerms(section, plain);
        Working working;
        CompareTerms(section, explained, &working);
        std::vector<Printed> figures;
        // Each term is in months; its Years cell is term / 12, so 240 months give 20.
        for (std::size_t k = 0; k < kCompTerms.size(); ++k) {
            const int term = kCompTerms[k];
            EXPECT_EQ(explained.TermMonRep[term], plain.TermMonRep[term]);
            EXPECT_EQ(explained.TermIntPaid[term], plain.TermIntPaid[term]);
            // Each cell of a term's row is filed under its column, "Months" and the term.
            const auto name = [term](const char* column) { return RowFigure(column, "Months", term); };
            figures.push_back({name("Years"), term / 12.0});
            figures.push_back({name("MonRep"), c.monRep[k]});
            figures.push_back({name("IntPaid"), c.intPaid[k]});
            figures.push_back({name("Total"), c.total[k]});
            // The grid's cells, row k + 1 below its header, by the same names.
            const char* columns[] = {"Years", "MonRep", "IntPaid", "Total"};
            // The grid must name row k + 1, column j by the same figure name that the working
            // uses.
            for (int column = 0; column < kCompGridColumns; ++column)
                EXPECT_EQ(CompGridFigure(static_cast<int>(k) + 1, column), name(columns[column]));
        }
        // Row 0 is the header, and its cell at column 1 is filed under "Terms".
        EXPECT_EQ(CompGridFigure(0, 1), "Terms");
        ExpectEachFigureEndsInItsValue(working, figures);
        EXPECT_FALSE(working.stepsOf("Terms").empty());
        ExpectEachStepWorksOut(working);
    }
}

TEST(FinanceWorking, Inflation) {
    for (const test::InflationCase& c : test::kInflationCases) {
        SCOPED_TRACE(c.name);
        InflationSection plain, explained;
        // Both sections get the same inputs, so only the working pointer differs between the two
        // runs.
        for (InflationSection* s : {&plain, &explained}) {
            s->InflPresentCost = std::stod(c.presentCost);
            s->InflPeriod = std::stod(c.period);
            s->InflRate = std::stod(c.rate);
        }
        InflationCalc(plain);
        Working working;
        InflationCalc(explained, &working);
        // The too-large check is run only with the working, and its answer is recorded as the
        // figure FutureValueTooLarge, 1 or 0.
        const bool tooLarge = InflAmountTooLarge(explained.InflFutureValue, &working);
        EXPECT_EQ(explained.InflFutureValue, plain.InflFutureValue);
        EXPECT_EQ(explained.InflBuyingPower, plain.InflBuyingPower);
        EXPECT_EQ(tooLarge, c.tooLarge);
        std::vector<Printed> figures = {{"InflFutureValue", c.futureValue},
                                        {"InflBuyingPower", c.buyingPower},
                                        {"FutureValueTooLarge", c.tooLarge ? 1.0 : 0.0}};
        // InflationByYear receives no working here, so each year's steps must already have been
        // recorded by the two calls above.
        for (const InflationYear& y :
             InflationByYear(plain.InflPresentCost, plain.InflPeriod, plain.InflRate)) {
            figures.push_back({RowFigure("FutureValue", "Year", y.Year), y.FutureValue});
            figures.push_back({RowFigure("BuyingPower", "Year", y.Year), y.BuyingPower});
        }
        ExpectEachFigureEndsInItsValue(working, figures);
        ExpectEachStepWorksOut(working);
    }
}

TEST(FinanceWorking, DailyBalance) {
    for (const test::DayBalCase& c : test::kDayBalCases) {
        SCOPED_TRACE(c.name);
        DayBalSection section;
        // Capital and rate are parsed as floats, the fields' type. ParseDate's result is
        // dereferenced directly, so every case's dates must parse.
        section.DayBalCapital = std::stof(c.capital);
        section.DayBalRate = std::stof(c.rate);
        section.DayBalStart = *ParseDate(c.start);
        section.DayBalEnd = *ParseDate(c.end);
        const DayBalResult plain = DayBalCalc(section);
        Working working;
        const DayBalResult r = DayBalCalc(section, &working);
        EXPECT_EQ(r.DayBalDays, plain.DayBalDays);
        EXPECT_EQ(r.DayBalInterest, plain.DayBalInterest);
        // DayBalInterest is checked twice, against the run's own float value and against the
        // case's printed value, so both must agree to the cent.
        ExpectEachFigureEndsInItsValue(working, {{"DayBalDays", static_cast<double>(c.days)},
                                                 {"DayBalInterest", static_cast<double>(r.DayBalInterest)},
                                                 {"DayBalInterest", c.interest}});
        ExpectEachStepWorksOut(working);
    }
}

}  // namespace
}  // namespace gu::finance_working_test
