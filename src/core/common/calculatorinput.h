#pragma once
// One input of a calculator, declared once beside its calculation: its
// window gives the field these limits and words (CalculatorWindow::declare)
// and gu2013 takes its option and CSV column from it (cli::Declared), so
// the window and the command take and refuse the same values. Which field
// of a window holds it is the window's own statement: it binds the field to
// the declared object (CalculatorWindow::bindInputs), never to a name.

#include "core/common/valuekind.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace gu {

struct CalculatorInput {
    std::string_view name;  // gu2013's option and CSV column ("rate")
    std::string_view help;  // what it is, as gu2013's help says
    ValueKind kind = ValueKind::Amount;
    double minimum = 0;
    double maximum = kMostAmount;
    // The window's words for a value outside the limits (none: the field
    // takes every value it can hold).
    std::string_view message;
    std::string_view title;
    bool whole = false;  // a whole-number field: whole rand, months or years
    // The window's caption of the field, for an input without words of its
    // own: the window then says "Age: enter a value from 0 to 150.".
    std::string_view label;
    std::string_view unit;   // gu2013's word for the value, where not the kind's ("KM")
    std::string_view group;  // the heading gu2013's help lists it under
};

}  // namespace gu

namespace gu {

// An input together with where it goes in its calculator's case: the
// window binds its field to it, gu2013 fills the case from the option or
// CSV column of its name, through the same two functions. Each is declared
// under a name of its own (kSalary) and its calculator's list is made of
// them (kPayrollInputs), so a window names only inputs that exist.
template <class Case>
struct CaseInput {
    CalculatorInput input;
    double (*read)(const Case&) = nullptr;
    void (*write)(Case&, double) = nullptr;
};

namespace detail {
template <class T>
struct MemberOf;
template <class C, class V>
struct MemberOf<V C::*> {
    using Case = C;
    using Value = V;
};
}  // namespace detail

// CaseInput of a numeric member: Into<&PayrollCase::Salary>(input). A
// whole-number member takes the value as its field holds it (the field's
// limits keep it within the member's type).
template <auto Member>
constexpr CaseInput<typename detail::MemberOf<decltype(Member)>::Case> Into(const CalculatorInput& input) {
    using Case = typename detail::MemberOf<decltype(Member)>::Case;
    using Value = typename detail::MemberOf<decltype(Member)>::Value;
    return {input, [](const Case& c) { return static_cast<double>(c.*Member); },
            [](Case& c, double value) { c.*Member = static_cast<Value>(value); }};
}

// Whether no two inputs of a list share a name: a name stands for one
// option, one column and one field (each list asserts it).
template <class Case, std::size_t N>
constexpr bool NamesDiffer(const std::array<CaseInput<Case>, N>& inputs) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (inputs[i].input.name == inputs[j].input.name) return false;
    return true;
}

}  // namespace gu
