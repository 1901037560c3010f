/*
 * Reads a whole comma-separated file into rows, each tagged with the line it starts on, and quotes
 * one cell for writing. ReadCsv scans the text a byte at a time, with a flag for being inside
 * quotes. Its endCell and endRow lambdas close the cell and row being built, trimming unquoted
 * cells and dropping blank rows. CsvCell works the other way, for a single cell.
 */
#include "cli/csvtable.h"

#include <fstream>
#include <sstream>

namespace gu::cli {

namespace {
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only a row of one empty cell is blank, as an empty line gives; a line holding just a comma gives
// two empty cells and is kept.
bool Blank(const CsvRow& row) { return row.cells.size() == 1 && row.cells[0].empty(); }
}  // namespace

bool ReadCsv(const std::string& path, std::vector<CsvRow>& rows, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // A UTF-8 byte order mark at the very start is dropped, so it does not join the first header
    // cell.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

    rows.clear();
    int line = 1;
    CsvRow row{line, {}};
    std::string cell;
    bool quoted = false;   // inside a quoted part
    bool wasQuoted = false;  // the cell had a quoted part: keep its spaces
    const auto endCell = [&] {
        row.cells.push_back(wasQuoted ? cell : Trimmed(cell));
        cell.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endCell();
        if (!Blank(row)) rows.push_back(std::move(row));
        row = CsvRow{line, {}};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote; a lone one closes the quoted
            // part.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                cell.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
            wasQuoted = true;
        } else if (c == ',') {
            endCell();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, so the line count rises once.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            endRow();
        } else {
            cell.push_back(c);
        }
    }
    if (quoted) {
        error = path + " line " + std::to_string(row.line) + ": a quote is not closed";
        return false;
    }
    if (!cell.empty() || !row.cells.empty()) endRow();
    return true;
}

std::string CsvCell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace gu::cli
