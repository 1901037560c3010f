#pragma once
// One input of a calculator, declared once beside its calculation: its
// window gives the field these limits and words (CalculatorWindow::declare)
// and gu2013 takes its option and CSV column from it (cli::Declared), so
// the window and the command take and refuse the same values.

#include "core/common/valuekind.h"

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
};

}  // namespace gu
