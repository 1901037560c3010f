/*
 * Turns cell texts into CSV text. CsvCell quotes a cell only when it holds a comma, a quote or a
 * line end. CsvTextCell first shows control characters and puts an apostrophe before a
 * formula-like start. CsvWriter keeps the whole text in one string: put adds the separating comma
 * from a row's second cell on, and endRow closes the row with the writer's line end and resets
 * that.
 */
#include "io/csvwriter.h"

#include "io/controltext.h"

#include <cstring>

namespace gu::io {

namespace {

// "-5", "+12.50": a number as a spreadsheet reads it, which stays a number.
bool PlainNumberText(std::string_view text) {
    // A lone sign ("-" or "+") has no digit, so the function returns false for it.
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') digits = true;
        else if (text[i] == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

}  // namespace

std::string CsvCell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside a quoted cell is doubled: a"b becomes "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string CsvTextCell(std::string_view text) {
    const std::string shown = ShownControls(text, true);
    // "-5" stays as it is, while "-5a" or "=SUM(A1)" gets a leading apostrophe. The apostrophe is
    // added before quoting, so a guarded text with a comma ends up with the apostrophe inside the
    // quotes.
    const bool formula = !shown.empty() && std::strchr("=+-@\t\r", shown[0]) != nullptr && !PlainNumberText(shown);
    return CsvCell(formula ? "'" + shown : shown);
}

CsvWriter& CsvWriter::put(std::string_view cell) {
    if (rowStarted_) text_.push_back(',');
    rowStarted_ = true;
    text_.append(cell);
    return *this;
}

CsvWriter& CsvWriter::endRow() {
    text_ += eol_;
    rowStarted_ = false;
    return *this;
}

}  // namespace gu::io
