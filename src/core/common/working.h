#pragma once
// The working of a calculation: the steps that produced each figure, in
// order, recorded by the calculation itself as it works (when it is given a
// Working to fill; without one it records nothing and costs nothing). Each
// step names the figure it produces, says in the program's words what it
// did, and lists the values it used and its result, so a step can be read,
// printed, and worked again from what it shows.

#include "core/common/rounding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <forward_list>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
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

// A value a step works with, as the step shows it: the words that name it
// and the value. It points at its name, so it costs nothing to make.
struct Use {
    std::string_view name;
    double value = 0;
};

// The recorder a calculation works through: each of its methods does the
// arithmetic of one step and hands back the result, and, when a Working was
// asked for, records the step under the recorder's figure. Without one it
// records nothing and calls none of its sentences, so the calculation costs
// what its arithmetic costs. A step's sentence is given last, as a callable
// that writes it from the step's result (or from nothing):
//
//     const double over = s.difference({"taxable amount", taxable}, {"bracket's lower limit", b.lower},
//                                      [&](double r) { return Rand(taxable) + " ...: " + Rand(r); });
//
// Each figure's formula then stands once: the result is what the step shows.
// The values of a step are worked in their order, as the kind says
// (Recompute works them the same way).
class Steps {
public:
    Steps() = default;  // records nothing
    explicit Steps(Working* working, std::string_view figure = "") : working_(working), figure_(figure) {}

    bool recording() const { return working_ != nullptr; }
    std::string_view figure() const { return figure_; }
    // The same recorder for another figure.
    Steps of(std::string_view figure) const { return Steps(working_, figure); }
    // This recorder when `record`, one that records nothing otherwise.
    Steps onlyIf(bool record) const { return record ? *this : Steps(); }

    // A value as given (an input, a setting, a count): the value itself.
    template <class Says>
    [[gnu::always_inline]] double given(Use use, Says&& says) const {
        return record(StepKind::Given, {use}, use.value, says);
    }
    // A value as given that the values shown stand for (the whole year for
    // its days).
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double given(double result, const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Given, uses, result, says);
    }
    // A value the rule gives (a table's figure, a rebate by age), read, not
    // worked, from the values it shows (or from none).
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double rule(double result, const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Rule, uses, result, says);
    }
    template <class Says>
    [[gnu::always_inline]] double rule(double result, Says&& says) const {
        if (working_) [[unlikely]] Record(working_, figure_, StepKind::Rule, result, says);
        return result;
    }
    // The same, the values it shows given by a callable called only when
    // recording (see worked).
    template <class Shown, class Says>
        requires std::is_invocable_v<Shown&>
    double rule(double result, Shown&& shown, Says&& says) const {
        return worked(result, StepKind::Rule, shown, says);
    }
    // A step worked in another form than the one it shows: the result is
    // `exact`, the caller's own arithmetic (a rate over 12 and then over 100;
    // one less a power worked through expm1, which keeps a tiny rate's
    // digits), while the step shows `kind` over the values `shown`, the form
    // a reader follows, which Recompute works out to within a cent of it.
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double worked(double exact, StepKind kind, const Use (&shown)[N], Says&& says) const {
        if (Working* const working = working_) [[unlikely]] {
            auto say = says;  // see below
            RecordEach(working, figure_, kind, exact, say, shown, std::make_index_sequence<N>());
        }
        return exact;
    }
    // The same with values shown that the calculation does not otherwise
    // work (the worth today that one less a power shows, the trials either
    // side of a search's answer): `shown` works them only when recording,
    // recording any steps of its own first, and returns them as a
    // std::array<Use, N>; the sentence may take them after the result.
    template <class Shown, class Says>
        requires std::is_invocable_v<Shown&>
    [[gnu::always_inline]] double worked(double exact, StepKind kind, Shown&& shown, Says&& says) const {
        if (Working* const working = working_) [[unlikely]] {
            // Copies made here, so that the callables themselves never have
            // their address taken and stay in registers.
            auto show = shown;
            auto say = says;
            RecordShown(working, figure_, kind, exact, show, say);
        }
        return exact;
    }
    // The value a search found.
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double search(double result, const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Search, uses, result, says);
    }
    // The values added in their order.
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double sum(const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Sum, uses, Fold(uses, [](double r, double v) { return r + v; }), says);
    }
    // The values added in their order, the sum to the cent, half to even:
    // amounts in cents added clear of the binary fractions their sum gathers.
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double sumToCents(const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Sum, uses, RoundHalfEven(Fold(uses, [](double r, double v) { return r + v; }), 2),
                      says);
    }
    // The first less the second, or less all the others in their order.
    template <class Says>
    [[gnu::always_inline]] double difference(Use a, Use b, Says&& says) const {
        return record(StepKind::Difference, {a, b}, a.value - b.value, says);
    }
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double difference(const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Difference, uses, Fold(uses, [](double r, double v) { return r - v; }), says);
    }
    // The values multiplied in their order.
    template <class Says>
    [[gnu::always_inline]] double product(Use a, Use b, Says&& says) const {
        return record(StepKind::Product, {a, b}, a.value * b.value, says);
    }
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double product(const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Product, uses, Fold(uses, [](double r, double v) { return r * v; }), says);
    }
    // `a` at a rate of `percent` %: worked as a times the rate over 100, and
    // shown as a product with the rate as a fraction.
    template <class Says>
    [[gnu::always_inline]] double percentOf(Use a, Use percent, Says&& says) const {
        return record(StepKind::Product, {a, {percent.name, percent.value / 100}}, a.value * percent.value / 100,
                      says);
    }
    // `a` times `part` over `whole`: worked in that order, and shown as a
    // product with the part as a fraction of the whole.
    template <class Says>
    [[gnu::always_inline]] double partOf(Use a, Use part, double whole, Says&& says) const {
        return record(StepKind::Product, {a, {part.name, part.value / whole}}, a.value * part.value / whole, says);
    }
    // The first over the second.
    template <class Says>
    [[gnu::always_inline]] double quotient(Use a, Use b, Says&& says) const {
        return record(StepKind::Quotient, {a, b}, a.value / b.value, says);
    }
    // The larger of two values, as std::max takes it.
    template <class Says>
    [[gnu::always_inline]] double larger(Use a, Use b, Says&& says) const {
        return record(StepKind::Larger, {a, b}, std::max(a.value, b.value), says);
    }
    // The largest of several: a later value is taken unless the one so far
    // is above it.
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double largest(const Use (&uses)[N], Says&& says) const {
        return record(StepKind::Larger, uses, Fold(uses, [](double r, double v) { return r > v ? r : v; }), says);
    }
    // A value not below nil: nil unless the value is above it.
    template <class Says>
    [[gnu::always_inline]] double notBelowNil(Use a, Says&& says) const {
        return record(StepKind::Larger, {a, {"nil", 0}}, a.value > 0 ? a.value : 0, says);
    }
    // The smaller of two values, as std::min takes it.
    template <class Says>
    [[gnu::always_inline]] double smaller(Use a, Use b, Says&& says) const {
        return record(StepKind::Smaller, {a, b}, std::min(a.value, b.value), says);
    }
    // A value rounded to whole rand, half to even, or cut down to whole rand.
    template <class Says>
    [[gnu::always_inline]] double rounded(Use a, Says&& says) const {
        return record(StepKind::Rounded, {a}, RoundHalfEven(a.value, 0), says);
    }
    template <class Says>
    [[gnu::always_inline]] double truncated(Use a, Says&& says) const {
        return record(StepKind::Truncated, {a}, CutToWholeRand(a.value), says);
    }
    // A value rounded, half to even, or cut down, to `decimals` decimals, the
    // decimals shown as the step's second value.
    template <class Says>
    [[gnu::always_inline]] double rounded(Use a, int decimals, Says&& says) const {
        return record(StepKind::Rounded, {a, {"decimals", static_cast<double>(decimals)}},
                      RoundHalfEven(a.value, decimals), says);
    }
    template <class Says>
    [[gnu::always_inline]] double truncated(Use a, int decimals, Says&& says) const {
        return record(StepKind::Truncated, {a, {"decimals", static_cast<double>(decimals)}},
                      TruncateTo(a.value, decimals), says);
    }

    // A value to the cent, half to even, as a result field shows it.
    template <class Says>
    [[gnu::always_inline]] double inCents(Use a, Says&& says) const {
        return record(StepKind::InCents, {a}, AsShown(a.value), says);
    }
    // A value as single precision holds it.
    template <class Says>
    [[gnu::always_inline]] float single(Use a, Says&& says) const {
        const float held = static_cast<float>(a.value);
        record(StepKind::Single, {a}, static_cast<double>(held), says);
        return held;
    }

    // The values of a step counted only as the calculation runs (the months
    // of a period, the cars of a register), gathered only when recording;
    // then the step of its `kind` over them, with the result the run worked.
    // The name is a text, or a callable that writes it; the value a value,
    // or a callable that works it (recording its own steps) only then.
    template <class Name, class Value>
    void tally(std::vector<StepValue>& values, Name&& name, Value&& value) const {
        if (!working_) return;
        double v = 0;
        if constexpr (std::is_invocable_v<Value&>) v = value();
        else v = value;
        if constexpr (std::is_invocable_v<Name&>) values.push_back({std::string(name()), v});
        else values.push_back({std::string(name), v});
    }
    template <class Says>
    double counted(StepKind kind, std::vector<StepValue> values, double result, Says&& says) const {
        if (working_) [[unlikely]] {
            std::string text = Say(says, result);
            working_->step(figure_, std::move(text), kind, std::move(values), result);
        }
        return result;
    }

private:
    // The values worked in their order by `op`, unrolled.
    template <std::size_t N, class Op>
    [[gnu::always_inline]] static double Fold(const Use (&uses)[N], Op op) {
        return FoldEach(uses, op, std::make_index_sequence<N - 1>());
    }
    template <std::size_t N, class Op, std::size_t... I>
    [[gnu::always_inline]] static double FoldEach(const Use (&uses)[N], Op op, std::index_sequence<I...>) {
        double r = uses[0].value;
        ((r = op(r, uses[I + 1].value)), ...);
        return r;
    }
    template <class Says>
    static std::string Say(Says& says, double result) {
        if constexpr (std::is_invocable_v<Says&, double>) return std::string(says(result));
        else return std::string(says());
    }
    // The arithmetic stays inline in the calculation; the recording, its
    // sentence and its strings, is kept out of its way. It takes the
    // recorder's parts and the values one by one rather than the recorder
    // and an array of them, so that a calculation that records nothing keeps
    // them all in registers and stores none of them.
    template <std::size_t N, class Says>
    [[gnu::always_inline]] double record(StepKind kind, const Use (&uses)[N], double result, Says& says) const {
        if (Working* const working = working_) [[unlikely]]
            RecordEach(working, figure_, kind, result, says, uses, std::make_index_sequence<N>());
        return result;
    }
    template <std::size_t N, class Says, std::size_t... I>
    [[gnu::always_inline]] static void RecordEach(Working* working, std::string_view figure, StepKind kind,
                                                  double result, Says& says, const Use (&uses)[N],
                                                  std::index_sequence<I...>) {
        Record(working, figure, kind, result, says, uses[I]...);
    }
    template <class Says, class... Uses>
    [[gnu::noinline, gnu::cold]] static void Record(Working* working, std::string_view figure, StepKind kind,
                                                    double result, Says& says, Uses... uses) {
        Add(*working, figure, kind, {uses...}, result, Say(says, result));
    }
    template <class Shown, class Says>
    [[gnu::noinline, gnu::cold]] static void RecordShown(Working* working, std::string_view figure, StepKind kind,
                                                         double result, Shown& shown, Says& says) {
        const auto uses = shown();
        std::string text;
        if constexpr (std::is_invocable_v<Says&, double, decltype(uses)>) text = says(result, uses);
        else text = Say(says, result);
        Add(*working, figure, kind, uses.data(), uses.size(), result, std::move(text));
    }
    static void Add(Working& working, std::string_view figure, StepKind kind, std::initializer_list<Use> uses,
                    double result, std::string text) {
        Add(working, figure, kind, uses.begin(), uses.size(), result, std::move(text));
    }
    static void Add(Working& working, std::string_view figure, StepKind kind, const Use* uses, std::size_t count,
                    double result, std::string text);

    Working* working_ = nullptr;
    std::string_view figure_;
};

// A sum to the cent of values counted as the calculation runs (the
// employees of a payroll run): each value is taken to the cent, as a result
// field shows it, and added to the sum so far, which is taken to the cent
// again, so that a thousand additions leave no stray fraction of a cent.
// The values are gathered only when recording; `step` records the sum.
class CentsTotal {
public:
    CentsTotal() = default;
    explicit CentsTotal(Steps s) : s_(s) {}
    // Adds `value`, named as Steps::tally names it, and hands back the sum.
    template <class Name>
    double add(Name&& name, double value) {
        const double cents = AsShown(value);
        total_ = RoundHalfEven(total_ + cents, 2);
        s_.tally(values_, name, cents);
        return total_;
    }
    double total() const { return total_; }
    template <class Says>
    double step(Says&& says) {
        return s_.counted(StepKind::Sum, std::move(values_), total_, says);
    }

private:
    Steps s_;
    double total_ = 0;
    std::vector<StepValue> values_;
};

// The recorders of figures named as the calculation runs ("FutureValue
// Year 3"): a name is made, by the callable given, only when recording,
// and lives as long as this.
class NamedSteps {
public:
    explicit NamedSteps(Working* working) : working_(working) {}
    template <class Name>
    Steps of(Name&& name) {
        if (!working_) return Steps();
        return Steps(working_, names_.emplace_front(name()));
    }

private:
    Working* working_;
    std::forward_list<std::string> names_;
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
