/*
 * Gives the recorded working its reading side: steps picked out by figure, grouped into runs and
 * written as text, a step's result worked again from the values it shows, and the number forms the
 * sentences use. Steps::Add is where each recorder step with fixed values lands: it copies the
 * viewed names into owned strings before handing them to Working::step, so the working keeps its
 * names after the calculation's own text is gone.
 */
#include "core/common/working.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <algorithm>
#include <cmath>

namespace gu {

// A copy of each matching step, in the order recorded; a figure with no steps gives an empty list.
std::vector<WorkingStep> Working::stepsOf(std::string_view figure) const {
    std::vector<WorkingStep> of;
    for (const WorkingStep& s : steps_)
        if (s.figure == figure) of.push_back(s);
    return of;
}

void Steps::Add(Working& working, std::string_view figure, StepKind kind, const Use* uses, std::size_t count,
                double result, std::string text) {
    std::vector<StepValue> values;
    values.reserve(count);
    // A Use only views its name, so the working takes its own copy of each one here.
    for (const Use* u = uses; u != uses + count; ++u) values.push_back({std::string(u->name), u->value});
    working.step(figure, std::move(text), kind, std::move(values), result);
}

namespace {
// The decimals a rounding or a cut keeps: none unless a second value says.
int Decimals(const std::vector<StepValue>& v) { return v.size() > 1 ? static_cast<int>(v[1].value) : 0; }
}  // namespace

std::vector<FigureSteps> StepsByFigure(const std::vector<WorkingStep>& steps) {
    std::vector<FigureSteps> groups;
    for (const WorkingStep& s : steps) {
        // Only a change of figure opens a new group, so a figure whose steps resume after
        // another's gets a second group. The pointers and views lie in `steps`, which must stay
        // unchanged while the groups are in use.
        if (groups.empty() || groups.back().figure != s.figure) groups.push_back({s.figure, {}});
        groups.back().steps.push_back(&s);
    }
    return groups;
}

std::string WorkingText(const std::vector<WorkingStep>& steps, std::string_view indent) {
    std::string text;
    for (const FigureSteps& group : StepsByFigure(steps)) {
        text.append(indent).append(group.figure).append(":\n");
        for (const WorkingStep* s : group.steps) text.append(indent).append("  ").append(s->text).append("\n");
    }
    return text;
}

std::string WorkingText(const Working& working, std::string_view indent) { return WorkingText(working.steps(), indent); }

std::string WithAmountsKeptTogether(std::string_view text, std::string_view space) {
    const auto digit = [&text](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    const auto digitsFrom = [&](std::size_t i) {
        std::size_t n = 0;
        while (digit(i + n)) ++n;
        return n;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An amount starts at an R that opens the text or follows a space or a bracket, then a
        // space and a digit; an R inside a word is left as it is.
        const bool amount = text[i] == 'R' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(') &&
                            i + 1 < text.size() && text[i + 1] == ' ' && digit(i + 2);
        if (amount) {
            // "R", then groups of digits: one of one to three, then of three.
            out.append("R").append(space);
            std::size_t at = i + 2;
            std::size_t n = digitsFrom(at);
            out.append(text.substr(at, n));
            at += n;
            // A further group joins only as a space and exactly three digits, and only when the
            // first group had three or fewer: "R 20 000.00" takes 20, then 000, and the ".00" is
            // copied by the main loop; in "R 1234 567" the second space stays a plain space.
            while (n <= 3 && at + 1 < text.size() && text[at] == ' ' && digitsFrom(at + 1) == 3) {
                out.append(space).append(text.substr(at + 1, 3));
                at += 4;
            }
            // The loop's increment then lands on the first character after the amount.
            i = at - 1;
            continue;
        }
        // A space between a digit and a percent sign: "25 %" becomes 25, `space`, %.
        if (text[i] == ' ' && i > 0 && digit(i - 1) && i + 1 < text.size() && text[i + 1] == '%')
            out.append(space);
        else
            out.push_back(text[i]);
    }
    return out;
}

double Recompute(const WorkingStep& step) {
    const std::vector<StepValue>& v = step.uses;
    // A step with no values shows nothing to work from, so its recorded result stands.
    if (v.empty()) return step.result;
    double r = v.front().value;
    switch (step.kind) {
        case StepKind::Given:
        case StepKind::Rule:
        case StepKind::Search:
            return step.result;
        case StepKind::Sum:
            for (std::size_t i = 1; i < v.size(); ++i) r += v[i].value;
            return r;
        case StepKind::Difference:
            for (std::size_t i = 1; i < v.size(); ++i) r -= v[i].value;
            return r;
        case StepKind::Product:
            for (std::size_t i = 1; i < v.size(); ++i) r *= v[i].value;
            return r;
        case StepKind::Quotient:
            // With no second value, or a zero one, the recorded result is given back rather than
            // divided.
            return v.size() > 1 && v[1].value != 0 ? r / v[1].value : step.result;
        case StepKind::Larger:
            // The first value is taken twice, which leaves the largest unchanged.
            for (const StepValue& x : v) r = std::max(r, x.value);
            return r;
        case StepKind::Smaller:
            for (const StepValue& x : v) r = std::min(r, x.value);
            return r;
        case StepKind::Rounded:
            // Rounded and Truncated read their decimals from a second value and use none when
            // there is only one: a single value 2.5 rounds, half to even, to 2.
            return RoundHalfEven(r, Decimals(v));
        case StepKind::Truncated:
            return TruncateTo(r, Decimals(v));
        case StepKind::InCents:
            return AsShown(r);
        case StepKind::Power:
            return v.size() > 1 ? std::pow(r, v[1].value) : step.result;
        case StepKind::Single:
            // Through float and back, so the result is the value single precision keeps.
            return static_cast<double>(static_cast<float>(r));
    }
    return step.result;
}

std::string Percent(double value) { return PlainNumber(value) + " %"; }

std::string Rand(double value) {
    std::string shown = FormatNumber(value, "# ### ### ###.00");
    // When the formatted number begins at its point, a 0 goes in front of it, after any minus
    // sign: ".50" becomes "0.50" and "-.50" becomes "-0.50".
    if (shown.rfind('.', 0) == 0) shown.insert(0, "0");
    else if (shown.rfind("-.", 0) == 0) shown.insert(1, "0");
    return "R " + shown;
}

}  // namespace gu
