#include "cli/output.h"

#include "cli/csvreader.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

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
                         const RowList* list) {
    const auto written = [this](const std::string& name) {
        return format_ == Format::Json ? JsonString(name) : CsvCell(name);
    };
    for (const std::string& name : carried) carriedNames_.push_back(written(name));
    for (const FigureSpec& f : figures) {
        figureNames_.push_back(written(f.name));
        plainNames_.push_back(f.name);
        kinds_.push_back(f.kind);
    }
    figures_ = figures;
    if (list) {
        list_ = true;
        rowList_ = *list;
        for (const std::string& name : list->carried) rowCarriedNames_.push_back(written(name));
    }
    if (format_ != Format::Csv) return;
    // One header row: a list's totals have no column of their own.
    bool first = true;
    const auto column = [&](const std::string& name) {
        if (!first) put(",");
        put(name);
        first = false;
    };
    for (const std::string& name : carriedNames_) column(name);
    for (const std::string& name : rowCarriedNames_) column(name);
    for (std::size_t f = 0; f < figureNames_.size(); ++f)
        if (!figures_[f].total) column(figureNames_[f]);
    put("\n");
}

void ResultWriter::number(FigureKind kind, double value) {
    char text[400];  // room for any double in plain notation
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

bool ResultWriter::printable(std::size_t f, const std::vector<double>& values, bool mayBeEmpty) const {
    const bool whole = kinds_[f] == FigureKind::Whole || kinds_[f] == FigureKind::Counts;
    bool printable = !values.empty() || kinds_[f] == FigureKind::Counts || mayBeEmpty;
    for (double v : values)
        // A whole number must also fit the integer it is written as.
        printable = printable && std::isfinite(v) && !(whole && std::fabs(v) > 9e15);
    return printable;
}

bool ResultWriter::write(const std::vector<std::string>& carried, const Results& results, std::string& refused) {
    // Nothing of a case is written unless every figure of it can be.
    const auto check = [&](std::size_t f, const std::vector<double>& values) {
        if (printable(f, values, false)) return true;
        refused = plainNames_[f];
        return false;
    };
    for (std::size_t f = 0; f < kinds_.size(); ++f) {
        if (!list_ || figures_[f].total) {
            if (!check(f, results.value(f))) return false;
            continue;
        }
        for (const ResultRow& row : results.rows())
            if (!check(f, row.values[f])) return false;
    }
    if (format_ == Format::Csv) writeCsv(carried, results);
    else writeJson(carried, results);
    if (buffer_.size() >= kSpillAt) spill();
    return true;
}

void ResultWriter::csvLine(const std::vector<std::string>& carried, const std::vector<std::string>& rowCarried,
                           const std::function<void(std::size_t)>& cell) {
    bool first = true;
    const auto next = [&] {
        if (!first) put(",");
        first = false;
    };
    for (const std::string& text : carried) {
        next();
        put(CsvCell(text));
    }
    for (std::size_t c = 0; c < rowCarriedNames_.size(); ++c) {
        next();
        if (c < rowCarried.size()) put(CsvCell(rowCarried[c]));
    }
    for (std::size_t f = 0; f < kinds_.size(); ++f)
        if (!figures_[f].total) {
            next();
            cell(f);
        }
    put("\n");
}

void ResultWriter::writeCsv(const std::vector<std::string>& carried, const Results& results) {
    if (!list_) return csvLine(carried, {}, [&](std::size_t f) { value(kinds_[f], results.value(f)); });
    // A line a row with the case's carried cells, then the closing row.
    for (const ResultRow& row : results.rows())
        csvLine(carried, row.carried, [&](std::size_t f) { value(kinds_[f], row.values[f]); });
    bool anyTotal = false;
    for (const FigureSpec& f : figures_) anyTotal = anyTotal || f.total;
    if (!anyTotal) return;
    // The label takes the first column of a row: a carried one, else the
    // first figure's that has no total under it.
    std::vector<std::string> labelled;
    if (!rowCarriedNames_.empty()) labelled.push_back(rowList_.totalLabel);
    bool labelPut = !rowCarriedNames_.empty();
    csvLine(carried, labelled, [&](std::size_t f) {
        for (std::size_t t = 0; t < figures_.size(); ++t)
            if (figures_[t].total && figures_[t].under == f) return value(kinds_[t], results.value(t));
        if (!labelPut) put(CsvCell(rowList_.totalLabel));
        labelPut = true;
    });
}

void ResultWriter::writeJson(const std::vector<std::string>& carried, const Results& results) {
    // One object: indented for a single case, on one line in a batch; a
    // list's rows each on a line of their own in the indented form.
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
    if (list_) {
        key(JsonString(rowList_.name), first, between);
        put("[");
        const std::vector<ResultRow>& rows = results.rows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            put(r == 0 ? (lines_ ? "" : "\n    ") : (lines_ ? "," : ",\n    "));
            put("{");
            bool firstInRow = true;
            const char* inRow = lines_ ? "," : ", ";
            for (std::size_t c = 0; c < rowCarriedNames_.size() && c < rows[r].carried.size(); ++c) {
                key(rowCarriedNames_[c], firstInRow, inRow);
                put(JsonString(rows[r].carried[c]));
            }
            for (std::size_t f = 0; f < kinds_.size(); ++f)
                if (!figures_[f].total) {
                    key(figureNames_[f], firstInRow, inRow);
                    value(kinds_[f], rows[r].values[f]);
                }
            put("}");
        }
        if (!rows.empty() && !lines_) put("\n  ");
        put("]");
    }
    // The case's own figures: all of them, or a list's totals.
    for (std::size_t f = 0; f < kinds_.size(); ++f)
        if (!list_ || figures_[f].total) {
            key(figureNames_[f], first, between);
            value(kinds_[f], results.value(f));
        }
    put(lines_ ? "}\n" : "\n}\n");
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
