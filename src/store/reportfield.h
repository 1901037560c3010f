#pragma once
// The text a report field prints. Plain C++: the template's data is built
// without Qt.

#include <cstddef>
#include <string>

namespace gu {

// The longest text a report field prints: a longer one is cut there and
// ends in "…". A field shows a name, a caption or a line of words; a
// text of any length must not make one report take long to lay out.
inline constexpr std::size_t kReportFieldCharacters = 255;

// `text` (UTF-8) cut to kReportFieldCharacters characters, "…" at the cut.
std::string ReportFieldText(const std::string& text);

}  // namespace gu
