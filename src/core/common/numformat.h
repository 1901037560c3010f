#pragma once
// Number patterns of the windows and reports, independent of the locale:
// '#' an optional digit, '0' a required digit, ' ' or ',' a group separator
// between digits, '.' the decimal point. "# ### ### ###.00" shows 1234567.5
// as "1 234 567.50"; "### ### ##0.00" shows 0 as "0.00".

#include <string>
#include <string_view>

namespace gu {

// Digit positions that receive no digit are left out, not padded.
std::string FormatNumber(double value, std::string_view pattern);

// Plain number text: no grouping, as many decimals as the value needs
// (at most ten), none for a whole number. 250000 -> "250000", 0.5 -> "0.5".
std::string PlainNumber(double value);

// Two decimals, no grouping: the text of a result field.
std::string Fixed2(double value);

}  // namespace gu
