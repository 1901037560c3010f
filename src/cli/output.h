#pragma once
// The one writer of gu2013's results: a JSON object for a single case, CSV
// or JSON lines for a batch. A figure that is not a finite number is
// refused, so no output ever holds null, NaN or an infinity; a failed write
// (a full disk, a closed pipe) is reported, not lost.
//
// A case that gives a list of rows (Command::listRows) is written as one
// JSON object holding the rows as an array, its totals beside it; in CSV as
// one line a row under the one header row, then a closing row with the
// totals, the list's total label in its first column.

#include "cli/command.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace gu::cli {

enum class Format { Json, Csv };

class ResultWriter {
public:
    // `lines`: one JSON object a line (a batch); otherwise one indented object.
    ResultWriter(std::FILE* out, Format format, bool lines);

    // What a list command's rows look like.
    struct RowList {
        std::string name;                 // the JSON key of the rows
        std::string totalLabel;           // first cell of the CSV closing row
        std::vector<std::string> carried;  // the columns each row carries (CCRegNumber, ...)
    };

    // The columns: the carried ones, then the figures. CSV writes its one
    // header row here.
    void begin(const std::vector<std::string>& carried, const std::vector<FigureSpec>& figures,
               const RowList* list = nullptr);

    // One case. False, writing nothing, when a figure is not finite; `refused`
    // then names it.
    bool write(const std::vector<std::string>& carried, const Results& results, std::string& refused);

    // Everything written out; false with the reason when it could not be.
    bool finish(std::string& error);
    bool failed() const { return failed_; }

private:
    void put(std::string_view text) { buffer_.append(text); }
    void spill();
    void number(FigureKind kind, double value);
    // A figure's value(s): a CSV cell or a JSON value.
    void value(FigureKind kind, const std::vector<double>& values);
    bool printable(std::size_t figure, const std::vector<double>& values, bool mayBeEmpty) const;
    // One CSV line: the case's carried cells, a row's, then each figure
    // that is not a total, written by `cell`.
    void csvLine(const std::vector<std::string>& carried, const std::vector<std::string>& rowCarried,
                 const std::function<void(std::size_t)>& cell);
    void writeCsv(const std::vector<std::string>& carried, const Results& results);
    void writeJson(const std::vector<std::string>& carried, const Results& results);

    std::FILE* out_;
    Format format_;
    bool lines_;
    std::vector<std::string> carriedNames_;  // as written
    std::vector<std::string> figureNames_;   // as written: quoted for JSON, a cell for CSV
    std::vector<std::string> plainNames_;
    std::vector<FigureKind> kinds_;
    std::vector<FigureSpec> figures_;
    bool list_ = false;
    RowList rowList_;
    std::vector<std::string> rowCarriedNames_;  // as written
    std::string buffer_;
    bool failed_ = false;
    int errno_ = 0;
};

// A text as a JSON string, quotes included. Bytes that are not UTF-8 are
// taken as Latin-1 characters, as older spreadsheets write them.
std::string JsonString(std::string_view text);

}  // namespace gu::cli
