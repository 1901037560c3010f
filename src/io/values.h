#pragma once
// Judging one value of an input: the text of an option or a CSV cell, or a
// number held in Settings.mdb. Both pass the same checks of kind and range.
// A refusal is the part of a sentence that follows the option, column or
// field: "'abc' is not an amount: plain digits with an optional decimal
// point, 0 to 99999999999.99".

#include "io/inputdeclaration.h"
#include "core/common/recordfield.h"

#include <optional>
#include <string>
#include <string_view>

namespace gu::io {

// The one reading of a number typed as plain text, by gu2013's options and
// cells and by the windows' number fields: digits with an optional decimal
// point and at least one digit, a leading minus only when `negatives`;
// nothing else (no plus, exponent, hex, inf or nan, spaces or separators).
// None when the text is not such a number or is not finite.
std::optional<double> PlainDecimal(std::string_view text, bool negatives);

// Reads a text into `value` (added to what it holds: a repeated input
// collects its values). Empty when the text is taken, else the refusal.
std::string ReadValue(const InputDeclaration& declaration, std::string_view text, Value& value);

// Judges a value held by a store, NULL included; on success `number` holds
// it (1 or 0 for a flag).
std::string ReadStored(const InputDeclaration& declaration, const FieldValue& stored, bool null, double& number);

// Judges a number held for an input (a field of a register's row, a
// value about to be stored): empty when the input takes it, else the rest
// of a sentence that starts with the field's name and the number: "is not
// an amount from 0 to 99999999999.99", "is not a date from 30/12/1899 to
// 28/02/2013". The checks are those of ReadValue; a number that is not
// finite is never taken.
std::string HeldProblem(const InputDeclaration& declaration, double number);

// What the input takes, for --help: "0 to 100", "0.8 or 0.2", "dd/mm/yyyy".
std::string Accepted(const InputDeclaration& declaration);

// The word --help shows for the value: RAND, PERCENT, YEARS, ...
std::string TypeName(const InputDeclaration& declaration);

// A text as it is quoted in a refusal: in single quotes (or `quote`), its
// control characters shown (io/controltext.h), cut short when long.
std::string Quoted(std::string_view text, char quote = '\'');

}  // namespace gu::io
