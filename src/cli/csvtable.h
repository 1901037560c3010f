#pragma once
// Comma-separated tables for gu2013's batch runs: one header row, then one
// row per employee. Cells may be quoted ("2,2,2" holds its commas; "" is a
// quote inside quotes).

#include <string>
#include <string_view>
#include <vector>

namespace gu::cli {

struct CsvRow {
    int line = 0;  // line of the file the row starts on, from 1
    std::vector<std::string> cells;
};

// Reads the whole file; blank lines are skipped, a UTF-8 byte order mark
// and CR LF line ends are taken in stride. False with a sentence in `error`
// when the file cannot be read or a quote is left open.
bool ReadCsv(const std::string& path, std::vector<CsvRow>& rows, std::string& error);

// A cell as written: quoted when it holds a comma, a quote or a line end.
std::string CsvCell(std::string_view text);

}  // namespace gu::cli
