#pragma once
// Control characters shown, not sent: a text the program writes for a
// person to read (a refusal on standard error, a cell of a CSV file) never
// carries an escape sequence, a bell or a NUL to the terminal or the
// spreadsheet that shows it.

#include <string>
#include <string_view>

namespace gu::io {

// Each control character (below a space, and DEL) as it is written in C:
// "\n", "\r", "\t", else "\x1b". With `keepLineEnds` a tab, a carriage
// return and a line feed stay as they are (a quoted CSV cell holds them).
std::string ShownControls(std::string_view text, bool keepLineEnds = false);

}  // namespace gu::io
