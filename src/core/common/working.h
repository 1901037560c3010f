#pragma once
// The working of a calculation: the steps that produced each figure, in
// order, recorded by the calculation itself as it works (when it is given a
// Working to fill; without one it records nothing and costs nothing). Each
// step names the figure it produces, says in the program's words what it
// did, and lists the values it used and its result, so a step can be read,
// printed, and worked again from what it shows.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gu {

// What a step did with the values it shows, in their order.
enum class StepKind {
    Given,       // an input, a setting or a table's value: the result is the value
    Sum,         // the values added
    Difference,  // the first less the others
    Product,     // the values multiplied
    Quotient,    // the first divided by the second
    Larger,      // the largest of the values
    Smaller,     // the smallest of the values
    Rounded,     // the value rounded to whole rand, half to even (to as many decimals as a second value says)
    InCents,     // the value to the cent, half to even, as a result field shows it
    Power,       // the first raised to the power of the second
    Single,      // the value as single precision holds it
    Rule,        // a rule of the tax tables (a scale bracket, a rebate by age): read, not worked
    Truncated,   // the value cut down to whole rand (to as many decimals as a second value says)
    Search,      // the value a search found, as the text says what for: found, not worked
};

struct StepValue {
    std::string name;
    double value = 0;
};

struct WorkingStep {
    std::string figure;  // the figure it produces, as the calculator names it
    std::string text;    // what it did, in words
    StepKind kind = StepKind::Given;
    std::vector<StepValue> uses;
    double result = 0;
};

class Working {
public:
    // Records a step and hands its result back, so the calculation can go
    // on with the very value it recorded.
    double step(std::string_view figure, std::string text, StepKind kind, std::initializer_list<StepValue> uses,
                double result) {
        steps_.push_back({std::string(figure), std::move(text), kind, std::vector<StepValue>(uses), result});
        return result;
    }
    // The same with values counted only as the calculation runs (the cars
    // of a register, the rows of a column it adds up, the months of a period).
    double step(std::string_view figure, std::string text, StepKind kind, std::vector<StepValue> uses,
                double result) {
        steps_.push_back({std::string(figure), std::move(text), kind, std::move(uses), result});
        return result;
    }
    const std::vector<WorkingStep>& steps() const { return steps_; }
    // The steps of one figure, in order.
    std::vector<WorkingStep> stepsOf(std::string_view figure) const;

private:
    std::vector<WorkingStep> steps_;
};

// The result a step's kind gives from the values it shows; the step's own
// result for a Given, a Rule or a Search.
double Recompute(const WorkingStep& step);

// The steps as they are written out: a run of steps of one figure under
// that figure's name, in their order; a figure whose steps resume after
// another's is named again. The views point into `steps`.
struct FigureSteps {
    std::string_view figure;
    std::vector<const WorkingStep*> steps;
};
std::vector<FigureSteps> StepsByFigure(const std::vector<WorkingStep>& steps);

// The working as plain text, the one form the command line, the windows and
// the printed working share: each figure's name and a colon on a line of
// its own, then one line a step, its sentence indented by two spaces;
// `indent` comes before every line.
//
//     Tax:
//       A year is 12 such periods: ...
std::string WorkingText(const std::vector<WorkingStep>& steps, std::string_view indent = {});
std::string WorkingText(const Working& working, std::string_view indent = {});

// `text` with each space inside an amount ("R 20 000.00", "R 26 596") or
// before a percent sign ("25 %") written as `space` (a non-breaking space
// of the page or the screen), so that a line is never broken inside one.
std::string WithAmountsKeptTogether(std::string_view text, std::string_view space);

// "R 20 000.00": a money figure as the working writes it.
std::string Rand(double value);
// "18 %", "1.5 %".
std::string Percent(double value);

}  // namespace gu
