#include "cli/output.h"

#include "cli/csvreader.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace gu::cli {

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
    return std::isfinite(value) && !(kind != FigureKind::Money && std::fabs(value) > 9e15);
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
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

void ResultWriter::begin(const std::vector<std::string>& carried, const std::vector<FigureSpec>& figures,
                         const TableSpec* table) {
    const auto named = [this](const std::string& name) {
        return format_ == Format::Json ? JsonString(name) : CsvCell(name);
    };
    for (const std::string& name : carried) carriedNames_.push_back(named(name));
    for (const FigureSpec& f : figures) {
        figureNames_.push_back(named(f.name));
        plainNames_.push_back(f.name);
        kinds_.push_back(f.kind);
    }
    if (table) {
        table_ = *table;
        for (const FigureSpec& c : table->columns) columnNames_.push_back(named(c.name));
    }
    if (format_ != Format::Csv) return;
    bool first = true;
    for (const auto* names : {&carriedNames_, &figureNames_, &columnNames_})
        for (const std::string& name : *names) {
            if (!first) put(",");
            put(name);
            first = false;
        }
    put("\n");
}

void ResultWriter::number(FigureKind kind, double value) {
    char text[64];
    if (kind == FigureKind::Flag) {
        const bool yes = value != 0;
        put(format_ == Format::Json ? (yes ? "true" : "false") : (yes ? "yes" : "no"));
        return;
    }
    if (kind == FigureKind::Money) {
        // As the result field shows it: rounded to the cent.
        const double shown = AsShown(value) + 0.0;
        if (format_ == Format::Csv) {
            put(Fixed2(shown));
            return;
        }
        const auto [end, ec] = std::to_chars(text, text + sizeof text, shown);
        put(std::string_view(text, static_cast<std::size_t>(end - text)));
        return;
    }
    const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
    put(std::string_view(text, static_cast<std::size_t>(end - text)));
}

bool ResultWriter::printable(FigureKind kind, const std::vector<double>& values) const {
    bool all = !values.empty() || kind == FigureKind::Counts;
    for (double v : values) all = all && Printable(kind, v);
    return all;
}

bool ResultWriter::write(const std::vector<std::string>& carried, const Results& results, std::string& refused) {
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
    const std::size_t lineStart = buffer_.size();
    if (format_ == Format::Csv) {
        bool first = true;
        const auto sep = [&] {
            if (!first) put(",");
            first = false;
        };
        for (const std::string& cell : carried) {
            sep();
            put(CsvCell(cell));
        }
        for (std::size_t f = 0; f < kinds_.size(); ++f) {
            sep();
            const auto& values = results.value(f);
            if (kinds_[f] == FigureKind::Counts) {
                // One cell, quoted for its commas.
                if (values.size() > 1) put("\"");
                for (std::size_t i = 0; i < values.size(); ++i) {
                    if (i) put(",");
                    number(FigureKind::Whole, values[i]);
                }
                if (values.size() > 1) put("\"");
            } else {
                number(kinds_[f], values.front());
            }
        }
        if (table_) csvRows(lineStart, results);
        else put("\n");
    } else {
        const char* open = lines_ ? "{" : "{\n  ";
        const char* between = lines_ ? "," : ",\n  ";
        const char* colon = lines_ ? ":" : ": ";
        put(open);
        bool first = true;
        const auto key = [&](const std::string& name) {
            if (!first) put(between);
            first = false;
            put(name);
            put(colon);
        };
        for (std::size_t c = 0; c < carried.size() && c < carriedNames_.size(); ++c) {
            key(carriedNames_[c]);
            put(JsonString(carried[c]));
        }
        for (std::size_t f = 0; f < kinds_.size(); ++f) {
            key(figureNames_[f]);
            const auto& values = results.value(f);
            if (kinds_[f] == FigureKind::Counts) {
                put("[");
                for (std::size_t i = 0; i < values.size(); ++i) {
                    if (i) put(lines_ ? "," : ", ");
                    number(FigureKind::Whole, values[i]);
                }
                put("]");
            } else {
                number(kinds_[f], values.front());
            }
        }
        if (table_) {
            key(JsonString(table_->name));
            jsonRows(results);
        }
        put(lines_ ? "}\n" : "\n}\n");
    }
    if (buffer_.size() >= kSpillAt) spill();
    return true;
}

void ResultWriter::csvRows(std::size_t lineStart, const Results& results) {
    // The case's own cells (carried columns and figures) begin every row's
    // line; a case without rows still gets its line, the table's cells empty.
    const std::string caseCells = buffer_.substr(lineStart);
    const auto& columns = table_->columns;
    const auto& rows = results.rows();
    for (std::size_t r = 0; r < std::max<std::size_t>(rows.size(), 1); ++r) {
        if (r > 0) put(caseCells);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0 || !caseCells.empty()) put(",");
            if (r < rows.size()) number(columns[c].kind, rows[r][c]);
        }
        put("\n");
    }
}

void ResultWriter::jsonRows(const Results& results) {
    const auto& columns = table_->columns;
    const auto& rows = results.rows();
    put("[");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) put(",");
        if (!lines_) put("\n    ");
        put("{");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) put(lines_ ? "," : ", ");
            put(columnNames_[c]);
            put(lines_ ? ":" : ": ");
            number(columns[c].kind, rows[r][c]);
        }
        put("}");
    }
    if (!lines_ && !rows.empty()) put("\n  ");
    put("]");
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
    if (failed_) error = std::string("cannot write the results: ") + (errno_ ? std::strerror(errno_) : "write error");
    return !failed_;
}

}  // namespace gu::cli
