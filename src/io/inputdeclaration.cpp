/*
 * Builds an input's declaration from its CalculatorInput, setting a limit only where it narrows
 * the kind's own range.
 */
#include "io/inputdeclaration.h"

namespace gu::io {

InputDeclaration Declared(const CalculatorInput& input, bool required) {
    InputDeclaration declared{.name = std::string(input.name),
                              .kind = input.kind,
                              .help = std::string(input.help),
                              .required = required,
                              .whole = input.whole && input.kind == ValueKind::Amount,
                              .group = std::string(input.group),
                              .aboveRange = std::string(input.message),
                              .typeName = std::string(input.unit)};
    const ValueRange own = KindRange(input.kind);
    // A limit equal to the kind's own stays unset, so for a date DateRange then names no range.
    if (input.minimum != own.minimum) declared.minimum = input.minimum;
    if (input.maximum != own.maximum) declared.maximum = input.maximum;
    // Where the range reaches below zero, the window's message also serves for values below it.
    // Otherwise CheckRange falls back to the expected wording.
    if (input.minimum < 0) declared.belowRange = std::string(input.message);
    return declared;
}

}  // namespace gu::io
