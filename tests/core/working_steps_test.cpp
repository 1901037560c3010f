// The recorder the calculations work through: each step's result is its
// own arithmetic, the step it records works out again to that result, and
// without a Working it records nothing and writes none of its sentences.

#include "core/common/working.h"

#include "core/common/numformat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gu {
namespace {

// One step of each kind, worked through a recorder; `said` counts the
// sentences written.
using StepOf = std::function<double(const Steps&, int& said)>;

// One table row: a label for failure messages, the call that works the step through a given
// recorder, the kind the recorded step must carry and the result it must return.
struct StepCase {
    const char* name;
    StepOf work;
    StepKind kind;
    double expected;
};

// Builds the cases afresh on each call. Each lambda copies `say`, and say(n) returns a sentence
// writer that bumps the caller's counter and writes "result " plus the rand form of the result.
// The tests can then check both that the sentence was asked for and what it reads.
std::vector<StepCase> Cases() {
    const auto say = [](int& said) {
        // Captures `said` by reference so the count reaches the test's own int. The closure is
        // used only inside c.work, while that int is still alive.
        return [&said](double r) {
            ++said;
            return "result " + Rand(r);
        };
    };
    // The expected values are plain arithmetic. Sum: 1.5 - 0.25 + 2 = 3.25. Difference of three:
    // 10 - 3 - 2 = 5. Percent of: 7.5 % of 20000 = 1500. Part of: 100, which matches 1100 × 10 /
    // 110. Larger: -3 against nil gives 0. Rounded 2.5 gives 2, and truncated 2.99 gives 2.
    // sumToCents must land on 2431.13 from 0.1 + 0.2 + 2430.83, to the cent.
    return {
        {"given", [=](const Steps& s, int& n) { return s.given({"a", 7.25}, say(n)); }, StepKind::Given, 7.25},
        {"rule", [=](const Steps& s, int& n) { return s.rule(11440, {{"age", 40}}, say(n)); }, StepKind::Rule, 11440},
        {"sum", [=](const Steps& s, int& n) { return s.sum({{"a", 1.5}, {"b", -0.25}, {"c", 2}}, say(n)); },
         StepKind::Sum, 3.25},
        {"sum to the cent",
         [=](const Steps& s, int& n) { return s.sumToCents({{"a", 0.1}, {"b", 0.2}, {"c", 2430.83}}, say(n)); },
         StepKind::Sum, 2431.13},
        {"difference of two",
         [=](const Steps& s, int& n) { return s.difference({"closing km", 25000}, {"opening km", 1000}, say(n)); },
         StepKind::Difference, 24000},
        {"difference of three",
         [=](const Steps& s, int& n) { return s.difference({{"a", 10}, {"b", 3}, {"c", 2}}, say(n)); },
         StepKind::Difference, 5},
        {"product", [=](const Steps& s, int& n) { return s.product({"a", 4}, {"b", 0.25}, say(n)); },
         StepKind::Product, 1},
        {"product of three",
         [=](const Steps& s, int& n) { return s.product({{"a", 2}, {"b", 3}, {"c", 0.5}}, say(n)); },
         StepKind::Product, 3},
        {"percent of", [=](const Steps& s, int& n) { return s.percentOf({"salary", 20000}, {"rate", 7.5}, say(n)); },
         StepKind::Product, 1500},
        {"part of", [=](const Steps& s, int& n) { return s.partOf({"buying", 1100}, {"part", 10}, 110, say(n)); },
         StepKind::Product, 100},
        {"quotient", [=](const Steps& s, int& n) { return s.quotient({"a", 9}, {"b", 4}, say(n)); },
         StepKind::Quotient, 2.25},
        {"larger", [=](const Steps& s, int& n) { return s.larger({"tax", -3}, {"nil", 0}, say(n)); },
         StepKind::Larger, 0},
        {"largest", [=](const Steps& s, int& n) { return s.largest({{"A", 2}, {"B", 145.83}, {"C", 90}}, say(n)); },
         StepKind::Larger, 145.83},
        {"not below nil", [=](const Steps& s, int& n) { return s.notBelowNil({"tax", -0.5}, say(n)); },
         StepKind::Larger, 0},
        {"smaller", [=](const Steps& s, int& n) { return s.smaller({"a", 20000}, {"b", 14872}, say(n)); },
         StepKind::Smaller, 14872},
        {"rounded", [=](const Steps& s, int& n) { return s.rounded({"a", 2.5}, say(n)); }, StepKind::Rounded, 2},
        {"rounded to a decimal", [=](const Steps& s, int& n) { return s.rounded({"a", 193.64}, 1, say(n)); },
         StepKind::Rounded, 193.6},
        {"truncated", [=](const Steps& s, int& n) { return s.truncated({"a", 2.99}, say(n)); }, StepKind::Truncated, 2},
        {"truncated to cents", [=](const Steps& s, int& n) { return s.truncated({"a", 2.999}, 2, say(n)); },
         StepKind::Truncated, 2.99},
        {"in cents", [=](const Steps& s, int& n) { return s.inCents({"a", 10676.3249}, say(n)); }, StepKind::InCents,
         10676.32},
        {"single", [=](const Steps& s, int& n) { return double(s.single({"a", 0.1}, say(n))); }, StepKind::Single,
         static_cast<double>(0.1f)},
        {"worked in another form",
         [=](const Steps& s, int& n) {
             // The exact result is given up front as 10 / 12 / 100, about 0.008333. The uses it
             // shows, 10 and 1200, are another form, and Recompute must still turn them back into
             // the same quotient.
             return s.worked(10.0 / 12 / 100, StepKind::Quotient, {{"rate", 10}, {"12 months of 100", 1200}}, say(n));
         },
         StepKind::Quotient, 10.0 / 12 / 100},
        {"worked, its shown values worked when recording",
         [=](const Steps& s, int& n) {
             // The shown uses come from a function returning a std::array rather than a list. The
             // result is 1 - 1.01^-3, worked through expm1 and log1p. The shown form, one less the
             // worth today, must still recompute to it within 1e-9.
             return s.worked(
                 -std::expm1(-3 * std::log1p(0.01)), StepKind::Difference,
                 [] { return std::array<Use, 2>{{{"one", 1}, {"worth today", std::pow(1.01, -3)}}}; }, say(n));
         },
         StepKind::Difference, 1 - std::pow(1.01, -3)},
        {"rule, its shown values worked when recording",
         [=](const Steps& s, int& n) {
             // A rule takes its shown values in the same lazy way. Rule steps are not recomputed,
             // so only the result 215 and the single sentence are checked.
             return s.rule(215, [] { return std::array<Use, 1>{{{"worth", 99999.5}}}; }, say(n));
         },
         StepKind::Rule, 215},
    };
}

// Each case gets a fresh Working, so exactly one step must appear. A second step would mean the
// call recorded steps of its own besides the one it returns.
TEST(Steps, EachStepGivesItsResultAndRecordsAStepThatWorksOutToIt) {
    for (const StepCase& c : Cases()) {
        Working working;
        int said = 0;
        // Steps is given a pointer to the Working and the figure name. The temporary lives to the
        // end of the full expression, which is long enough for the call to record into it.
        const double result = c.work(Steps(&working, "Figure"), said);
        EXPECT_NEAR(result, c.expected, 1e-9) << c.name;
        ASSERT_EQ(working.steps().size(), 1u) << c.name;
        const WorkingStep& step = working.steps().front();
        EXPECT_EQ(step.figure, "Figure") << c.name;
        EXPECT_EQ(step.kind, c.kind) << c.name;
        // Exact equality: the stored result must be the very double the call returned.
        EXPECT_EQ(step.result, result) << c.name;
        EXPECT_EQ(step.text, "result " + Rand(result)) << c.name;
        EXPECT_EQ(said, 1) << c.name;
        // Given and Rule steps have no arithmetic over their uses to redo, so only the other kinds
        // are worked out again.
        if (c.kind != StepKind::Given && c.kind != StepKind::Rule) {
            EXPECT_NEAR(Recompute(step), result, 1e-9) << c.name;
        }
    }
}

// Records once to learn the result, then tries two ways of not recording: a default Steps with no
// Working, and one switched off with onlyIf(false). Both must return the identical double and
// never call the sentence writer.
TEST(Steps, WithoutAWorkingTheSameResultAndNoSentenceWritten) {
    for (const StepCase& c : Cases()) {
        Working working;
        int recordedSaid = 0;
        const double recorded = c.work(Steps(&working, "Figure"), recordedSaid);
        int said = 0;
        EXPECT_EQ(c.work(Steps(), said), recorded) << c.name;
        EXPECT_EQ(said, 0) << c.name;
        // `said` carries over from the check above, so it still being 0 here shows that neither
        // run wrote a sentence.
        EXPECT_EQ(c.work(Steps(&working, "Figure").onlyIf(false), said), recorded) << c.name;
        EXPECT_EQ(said, 0) << c.name;
    }
}

// of() gives a recorder for another figure in the same Working. The original `s` keeps its own
// name, as the second step shows.
TEST(Steps, ARecorderForAnotherFigureRecordsUnderItsName) {
    Working working;
    const Steps s(&working, "Tax");
    s.of("Rebate").rule(11440, [] { return "The rebate"; });
    s.given({"a", 1}, [] { return "as given"; });
    ASSERT_EQ(working.steps().size(), 2u);
    EXPECT_EQ(working.steps()[0].figure, "Rebate");
    // A rule recorded with only a sentence, and no values, records no uses.
    EXPECT_TRUE(working.steps()[0].uses.empty());
    EXPECT_EQ(working.steps()[1].figure, "Tax");
}

// The name is passed as a function, so a string such as "FutureValue Year 3" is built only when
// needed. The counter shows it is called zero times without a Working and once with one.
TEST(Steps, NamedFiguresAreNamedOnlyWhenRecording) {
    int named = 0;
    const auto name = [&named] {
        ++named;
        return std::string("FutureValue Year 3");
    };
    NamedSteps none(nullptr);
    none.of(name).given({"a", 1}, [] { return "as given"; });
    EXPECT_EQ(named, 0);

    Working working;
    NamedSteps steps(&working);
    steps.of(name).given({"a", 1}, [] { return "as given"; });
    EXPECT_EQ(named, 1);
    ASSERT_EQ(working.steps().size(), 1u);
    EXPECT_EQ(working.steps().front().figure, "FutureValue Year 3");
}

// tally appends a named value to a list the caller owns, and only when recording. counted then
// records one step of the given kind over that list: here 200 + 165 = 365 days as a Sum.
TEST(Steps, CountedValuesAreGatheredOnlyWhenRecording) {
    std::vector<StepValue> none;
    Steps().tally(none, [] { return std::string("car 1"); }, 3);
    EXPECT_TRUE(none.empty());

    Working working;
    const Steps s(&working, "TotCarDays");
    std::vector<StepValue> days;
    s.tally(days, [] { return std::string("car 1"); }, 200);
    s.tally(days, "car 2", 165);
    // `days` is moved into the step, so it is not read after this line.
    s.counted(StepKind::Sum, std::move(days), 365, [](double r) { return Rand(r); });
    ASSERT_EQ(working.steps().size(), 1u);
    EXPECT_EQ(working.steps().front().uses.size(), 2u);
    EXPECT_EQ(working.steps().front().uses[1].name, "car 2");
    EXPECT_DOUBLE_EQ(Recompute(working.steps().front()), 365);
}

// A form shown that the exact form does without: the values it shows are
// worked only when recording, their own steps coming first, and the
// sentence may read them.
TEST(Steps, ValuesShownOnlyAreWorkedOnlyWhenRecording) {
    int worked = 0;
    // Returns a function that records a Power step of its own when called, then returns the two
    // uses for the Difference step. It runs only while recording, so its Power step lands before
    // the Difference step.
    const auto shown = [&worked](const Steps& s) {
        // Captures the recorder by reference. Both the Steps and this closure are locals of the
        // test, so the Steps outlives each call to worked below.
        return [&worked, &s] {
            ++worked;
            // The factor is 1.5^-2 = 1 / 2.25, about 0.4444, worked as exp(-2 × log1p(0.5)). The
            // shown values 1.5 and -2 must recompute to it as a Power.
            const double factor = s.worked(std::exp(-2 * std::log1p(0.5)), StepKind::Power,
                                           {{"1 + i", 1.5}, {"months, negative", -2}}, [] { return "factor"; });
            return std::array<Use, 2>{{{"one", 1}, {"worth today", factor}}};
        };
    };
    // The sentence writer reads the shown values, so the text depends on the factor as it was
    // recorded.
    const auto says = [](double r, const std::array<Use, 2>& v) {
        return "1 less " + PlainNumber(v[1].value) + ": " + PlainNumber(r);
    };
    // exact is 1 - 1.5^-2, about 0.5556, computed with expm1 rather than by subtracting from one.
    const double exact = -std::expm1(-2 * std::log1p(0.5));

    const Steps none;
    // With no Working the shown function is never called. No Power step exists and the counter
    // stays 0, yet the exact result comes back unchanged.
    EXPECT_EQ(none.worked(exact, StepKind::Difference, shown(none), says), exact);
    EXPECT_EQ(worked, 0);

    Working working;
    const Steps s(&working, "Divisor");
    EXPECT_EQ(s.worked(exact, StepKind::Difference, shown(s), says), exact);
    EXPECT_EQ(worked, 1);
    ASSERT_EQ(working.steps().size(), 2u);
    EXPECT_EQ(working.steps()[0].text, "factor");
    EXPECT_EQ(working.steps()[0].kind, StepKind::Power);
    const WorkingStep& step = working.steps()[1];
    EXPECT_EQ(step.kind, StepKind::Difference);
    EXPECT_EQ(step.result, exact);
    ASSERT_EQ(step.uses.size(), 2u);
    EXPECT_EQ(step.uses[1].name, "worth today");
    // The worth today shown in the Difference step is the very result the Power step recorded.
    EXPECT_EQ(step.uses[1].value, working.steps()[0].result);
    EXPECT_EQ(step.text, "1 less " + PlainNumber(step.uses[1].value) + ": " + PlainNumber(exact));
    // Both steps, the Power and the Difference, must recompute to within 1e-12.
    for (const WorkingStep& st : working.steps()) EXPECT_NEAR(Recompute(st), st.result, 1e-12) << st.text;
}

// Like the lazy name above, but here the value itself is lazy: the 2.5 is worked only when a
// Working is attached.
TEST(Steps, ACountedValueIsWorkedOnlyWhenRecording) {
    int worked = 0;
    const auto value = [&worked] {
        ++worked;
        return 2.5;
    };
    std::vector<StepValue> none;
    Steps().tally(none, "month 1", value);
    EXPECT_EQ(worked, 0);
    EXPECT_TRUE(none.empty());

    Working working;
    std::vector<StepValue> months;
    Steps(&working, "Interest").tally(months, "month 1", value);
    EXPECT_EQ(worked, 1);
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months[0].value, 2.5);
}

// A thousand additions of ten cents come to R 100.00 exactly, where a plain
// sum of the doubles falls short of it; the step shows each value added.
TEST(Steps, ACentsTotalKeepsEachAdditionToTheCent) {
    // `plain` sums the doubles directly. `none` adds the same values through a CentsTotal with no
    // recorder.
    double plain = 0;
    CentsTotal none;
    for (int k = 0; k < 1000; ++k) {
        plain += 0.1;
        none.add("employee", 0.1);
    }
    // Adding 0.1 a thousand times as binary doubles drifts off 100.0, while the CentsTotal lands
    // on it exactly.
    EXPECT_NE(plain, 100.0);
    EXPECT_EQ(none.total(), 100.0);
    // With no Working, step() still returns the total and never calls its sentence writer.
    EXPECT_EQ(none.step([] { return "never"; }), 100.0);

    Working working;
    CentsTotal total(Steps(&working, "TotalTax"));
    // add returns the running total to the cent. 2691.574 is taken as 2691.57, and 0.705 then adds
    // 0.70 (the step shows 0.7), giving 2692.27.
    EXPECT_EQ(total.add([] { return std::string("employee E1"); }, 2691.574), 2691.57);
    EXPECT_EQ(total.add("employee E2", 0.705), 2692.27);
    // Adding records nothing. Only step() records, as one Sum over every value added so far.
    EXPECT_TRUE(working.steps().empty());
    EXPECT_EQ(total.step([](double r) { return "The tax: " + Rand(r); }), 2692.27);
    ASSERT_EQ(working.steps().size(), 1u);
    const WorkingStep& step = working.steps().front();
    EXPECT_EQ(step.figure, "TotalTax");
    EXPECT_EQ(step.kind, StepKind::Sum);
    // Rand groups the thousands with a space, as "R 2 692.27" shows.
    EXPECT_EQ(step.text, "The tax: R 2 692.27");
    ASSERT_EQ(step.uses.size(), 2u);
    EXPECT_EQ(step.uses[0].name, "employee E1");
    EXPECT_EQ(step.uses[0].value, 2691.57);
    EXPECT_EQ(step.uses[1].value, 0.7);
    EXPECT_NEAR(Recompute(step), step.result, 1e-9);
}

}  // namespace
}  // namespace gu
