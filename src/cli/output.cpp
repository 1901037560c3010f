#include "cli/output.h"

#include "io/csvreader.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

namespace gu::cli {

using io::CsvCell;

namespace {

constexpr std::size_t kSpillAt = 1 << 16;

// Length of the UTF-8 sequence starting at text[i], or 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

// A value the writer can put out: finite, and a whole number must also fit
// the integer it is written as.
bool Printable(FigureKind kind, double value) {
    const bool whole = kind == FigureKind::Whole || kind == FigureKind::Counts;
    return std::isfinite(value) && !(whole && std::fabs(value) > 9e15);
}

}  // namespace

std::string StepNumber(double value) {
    // Rates and fractions keep every digit: the shortest text that reads
    // back as the very double the step used (a monthly rate or a discount
    // factor cut to ten decimals would work a large loan out a cent off). A
    // value that is no finite number (never expected) is written as 0
    // rather than break the JSON.
    if (!std::isfinite(value)) return "0";
    char text[400];  // room for any double in plain notation
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc()) return PlainNumber(value);
    const std::string_view shown(text, static_cast<std::size_t>(end - text));
    return shown == "-0" ? "0" : std::string(shown);
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A run of printable ASCII that needs no escape goes in whole.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            std::size_t end = i + 1;
            while (end < text.size()) {
                const unsigned char d = static_cast<unsigned char>(text[end]);
                if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
                ++end;
            }
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) {
            // Latin-1: the byte is the code point.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(text.substr(i, n));
        } else if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out.append(escaped);
        } else {
            out.push_back(static_cast<char>(c));
        }
        i += n;
    }
    out.push_back('"');
    return out;
}

ResultWriter::ResultWriter(std::FILE* out, Format format, bool lines) : out_(out), format_(format), lines_(lines) {}

void ResultWriter::begin(const std::vector<std::string>& carried, const std::vector<FigureDeclaration>& figures,
                         const TableDeclaration* table, const std::vector<std::string>& rowCarried) {
    const auto named = [this](const std::string& name) {
        return format_ == Format::Json ? JsonString(name) : TextCell(name);
    };
    for (const std::string& name : carried) carriedNames_.push_back(named(name));
    for (const FigureDeclaration& f : figures) {
        figureNames_.push_back(named(f.name));
        plainNames_.push_back(f.name);
        kinds_.push_back(f.kind);
        // Without its table (not asked for) a total is a figure like any other.
        closing_.push_back(table && f.total);
        under_.push_back(f.under);
    }
    if (table) {
        table_ = *table;
        for (const FigureDeclaration& c : table->columns) columnNames_.push_back(named(c.name));
        for (const std::string& name : rowCarried) rowCarriedNames_.push_back(named(name));
    }
    if (format_ != Format::Csv) return;
    // One header row: the totals have no column of their own.
    bool first = true;
    const auto column = [&](const std::string& name) {
        if (!first) put(",");
        put(name);
        first = false;
    };
    for (const std::string& name : carriedNames_) column(name);
    for (std::size_t f = 0; f < figureNames_.size(); ++f)
        if (!closing_[f]) column(figureNames_[f]);
    for (const std::string& name : rowCarriedNames_) column(name);
    for (const std::string& name : columnNames_) column(name);
    put("\n");
}

void ResultWriter::number(FigureKind kind, double value) {
    char text[400];  // room for any double in plain notation
    if (kind == FigureKind::Flag) {
        const bool yes = value != 0;
        put(format_ == Format::Json ? (yes ? "true" : "false") : (yes ? "yes" : "no"));
        return;
    }
    if (kind == FigureKind::Money || kind == FigureKind::Rate) {
        // As the result field shows it: to the cent, a rate to three decimals.
        const double shown = (kind == FigureKind::Money ? AsShown(value) : RoundHalfEven(value, 3)) + 0.0;
        if (format_ == Format::Csv) {
            put(kind == FigureKind::Money ? Fixed2(shown) : FormatNumber(shown, "0.000"));
            return;
        }
        // The shortest digits that read back as the value, never in
        // exponent form (100000, not 1e+05).
        const auto [end, ec] = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed);
        put(std::string_view(text, static_cast<std::size_t>(end - text)));
        return;
    }
    const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
    put(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void ResultWriter::value(FigureKind kind, const std::vector<double>& values) {
    if (kind != FigureKind::Counts) {
        number(kind, values.front());
        return;
    }
    // CSV: one cell, quoted for its commas; JSON: an array.
    const bool csv = format_ == Format::Csv;
    if (csv && values.size() > 1) put("\"");
    if (!csv) put("[");
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) put(csv || lines_ ? "," : ", ");
        number(FigureKind::Whole, values[i]);
    }
    if (!csv) put("]");
    if (csv && values.size() > 1) put("\"");
}

bool ResultWriter::printable(FigureKind kind, const std::vector<double>& values) const {
    bool all = !values.empty() || kind == FigureKind::Counts;
    for (double v : values) all = all && Printable(kind, v);
    return all;
}

bool ResultWriter::write(const std::vector<std::string>& carried, const Results& results, std::string& refused) {
    // Nothing of a case is written unless every figure of it can be.
    for (std::size_t f = 0; f < kinds_.size(); ++f)
        if (!printable(kinds_[f], results.value(f))) {
            refused = plainNames_[f];
            return false;
        }
    if (table_) {
        const auto& columns = table_->columns;
        const auto& rows = results.rows();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (rows[r].size() != columns.size() || !Printable(columns[c].kind, rows[r][c])) {
                    refused = table_->name + " row " + std::to_string(r + 1) + " " + columns[c].name;
                    return false;
                }
    }
    if (format_ == Format::Csv) {
        writeCsv(carried, results);
        if (results.working()) writeWorkingText(*results.working());
    } else {
        writeJson(carried, results);
    }
    if (buffer_.size() >= kSpillAt) spill();
    return true;
}

void ResultWriter::writeCsv(const std::vector<std::string>& carried, const Results& results) {
    const std::size_t lineStart = buffer_.size();
    bool first = true;
    const auto sep = [&] {
        if (!first) put(",");
        first = false;
    };
    for (const std::string& cell : carried) {
        sep();
        put(TextCell(cell));
    }
    for (std::size_t f = 0; f < kinds_.size(); ++f)
        if (!closing_[f]) {
            sep();
            value(kinds_[f], results.value(f));
        }
    if (!table_) {
        put("\n");
        return;
    }
    // The case's own cells (carried columns and figures) begin every row's
    // line; a case without rows still gets its line, the table's cells empty.
    const std::string caseCells = buffer_.substr(lineStart);
    const auto& columns = table_->columns;
    const auto& rows = results.rows();
    const auto line = [&](std::size_t r, const std::vector<std::string>& rowCarried,
                          const std::function<void(std::size_t)>& cell) {
        if (r > 0) put(caseCells);
        bool firstCell = caseCells.empty();
        const auto next = [&] {
            if (!firstCell) put(",");
            firstCell = false;
        };
        for (std::size_t c = 0; c < rowCarriedNames_.size(); ++c) {
            next();
            if (c < rowCarried.size()) put(TextCell(rowCarried[c]));
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            next();
            cell(c);
        }
        put("\n");
    };
    for (std::size_t r = 0; r < std::max<std::size_t>(rows.size(), 1); ++r)
        line(r, r < rows.size() ? results.rowCarried(r) : std::vector<std::string>{}, [&](std::size_t c) {
            if (r < rows.size()) number(columns[c].kind, rows[r][c]);
        });
    if (std::find(closing_.begin(), closing_.end(), true) == closing_.end()) return;
    // The closing row: each total under its column, the label in the first
    // carried column of a row, else in the first column without a total.
    bool labelPut = !rowCarriedNames_.empty();
    line(1, labelPut ? std::vector<std::string>{kTotalLabel} : std::vector<std::string>{}, [&](std::size_t c) {
        for (std::size_t f = 0; f < kinds_.size(); ++f)
            if (closing_[f] && under_[f] == c) return number(kinds_[f], results.value(f).front());
        if (!labelPut) put(CsvCell(kTotalLabel));
        labelPut = true;
    });
}

void ResultWriter::writeJson(const std::vector<std::string>& carried, const Results& results) {
    // One object: indented for a single case, on one line in a batch; a
    // table's rows each on a line of their own in the indented form.
    const char* between = lines_ ? "," : ",\n  ";
    const char* colon = lines_ ? ":" : ": ";
    put(lines_ ? "{" : "{\n  ");
    bool first = true;
    const auto key = [&](const std::string& name, bool& isFirst, const char* separator) {
        if (!isFirst) put(separator);
        isFirst = false;
        put(name);
        put(colon);
    };
    for (std::size_t c = 0; c < carried.size() && c < carriedNames_.size(); ++c) {
        key(carriedNames_[c], first, between);
        put(JsonString(carried[c]));
    }
    // The case's figures, its table, then the table's totals.
    for (std::size_t f = 0; f < kinds_.size(); ++f)
        if (!closing_[f]) {
            key(figureNames_[f], first, between);
            value(kinds_[f], results.value(f));
        }
    if (table_) {
        key(JsonString(table_->name), first, between);
        const auto& columns = table_->columns;
        const auto& rows = results.rows();
        put("[");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r > 0) put(",");
            if (!lines_) put("\n    ");
            put("{");
            bool firstInRow = true;
            const char* inRow = lines_ ? "," : ", ";
            const auto& rowCarried = results.rowCarried(r);
            for (std::size_t c = 0; c < rowCarriedNames_.size() && c < rowCarried.size(); ++c) {
                key(rowCarriedNames_[c], firstInRow, inRow);
                put(JsonString(rowCarried[c]));
            }
            for (std::size_t c = 0; c < columns.size(); ++c) {
                key(columnNames_[c], firstInRow, inRow);
                number(columns[c].kind, rows[r][c]);
            }
            put("}");
        }
        if (!lines_ && !rows.empty()) put("\n  ");
        put("]");
    }
    for (std::size_t f = 0; f < kinds_.size(); ++f)
        if (closing_[f]) {
            key(figureNames_[f], first, between);
            value(kinds_[f], results.value(f));
        }
    if (const Working* working = results.working()) {
        key("\"Working\"", first, between);
        put("[");
        bool firstStep = true;
        for (const WorkingStep& step : working->steps()) {
            if (!firstStep) put(",");
            firstStep = false;
            if (!lines_) put("\n    ");
            put("{\"Figure\":");
            put(JsonString(step.figure));
            put(",\"Text\":");
            put(JsonString(step.text));
            put(",\"Uses\":{");
            for (std::size_t u = 0; u < step.uses.size(); ++u) {
                if (u > 0) put(",");
                put(JsonString(step.uses[u].name));
                put(":");
                put(StepNumber(step.uses[u].value));
            }
            put("},\"Result\":");
            put(StepNumber(step.result));
            put("}");
        }
        if (!lines_ && !working->steps().empty()) put("\n  ");
        put("]");
    }
    put(lines_ ? "}\n" : "\n}\n");
}

void ResultWriter::writeWorkingText(const Working& working) {
    put("\nWorking:\n");
    put(WorkingText(working, "  "));
}

void ResultWriter::spill() {
    if (failed_ || buffer_.empty()) {
        buffer_.clear();
        return;
    }
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
        failed_ = true;
        errno_ = errno;
    }
    buffer_.clear();
}

bool ResultWriter::finish(std::string& error) {
    spill();
    if (!failed_ && std::fflush(out_) != 0) {
        failed_ = true;
        errno_ = errno;
    }
    if (!failed_ && std::ferror(out_)) failed_ = true;
    if (failed_)
        error = std::string("cannot write the results: ") +
                (errno_ == EPIPE ? "the output was closed before the end" : errno_ ? std::strerror(errno_) : "write error");
    return !failed_;
}

}  // namespace gu::cli
