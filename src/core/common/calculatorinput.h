#pragma once
// One input of a calculator, declared once beside its calculation: its
// window gives the field these limits and words (CalculatorWindow::declare)
// and gu2013 takes its option and CSV column from it (cli::Declared), so
// the window and the command take and refuse the same values.

#include "core/common/valuekind.h"

#include <span>
#include <string_view>

namespace gu {

struct CalculatorInput {
    std::string_view name;     // gu2013's option and CSV column ("rate")
    std::string_view control;  // the window's field ("numIntRate")
    std::string_view help;     // what it is, as gu2013's help says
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

// A shared input as one window's field of that control name.
constexpr CalculatorInput AtControl(CalculatorInput input, std::string_view control) {
    input.control = control;
    return input;
}

// An input together with where it goes in its calculator's case: the
// window binds its field by the input's name, gu2013 fills the case from
// the option or CSV column of that name, through the same two functions.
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

// The declared input of this name, or nullptr.
template <class Case>
constexpr const CaseInput<Case>* FindInput(std::span<const CaseInput<Case>> inputs, std::string_view name) {
    for (const CaseInput<Case>& in : inputs)
        if (in.input.name == name) return &in;
    return nullptr;
}

}  // namespace gu
