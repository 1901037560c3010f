#pragma once
// The one writer of gu2013's results: a JSON object for a single case, CSV
// or JSON lines for a batch. A case's rows (its table) are an array of
// objects under the table's name in JSON, and one CSV line a row with the
// case's own cells repeated. A figure that is not a finite number is
// refused, so no output ever holds null, NaN or an infinity; a failed write
// (a full disk, a closed pipe) is reported, not lost.
//
// The totals of a table follow its rows: in JSON after the array, in CSV
// as a closing row labelled "Total", each total under its column.

#include "cli/command.h"
#include "io/csvwriter.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace gu::cli {

enum class Format { Json, Csv };

// The first cell of a table's closing row of totals.
inline constexpr const char* kTotalLabel = "Total";

class ResultWriter {
public:
    // `lines`: one JSON object a line (a batch); otherwise one indented object.
    ResultWriter(std::FILE* out, Format format, bool lines);

    // The columns: the carried ones, then the figures, then the table's
    // when it is written: the columns its rows carry (`rowCarried`, from
    // the records they stand for) and its own. CSV writes its one header
    // row here.
    void begin(const std::vector<std::string>& carried, const std::vector<FigureDeclaration>& figures,
               const TableDeclaration* table = nullptr, const std::vector<std::string>& rowCarried = {});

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
    bool printable(FigureKind kind, const std::vector<double>& values) const;
    void writeCsv(const std::vector<std::string>& carried, const Results& results);
    void writeJson(const std::vector<std::string>& carried, const Results& results);
    // After a case's CSV: each figure's steps, one indented line a step.
    void writeWorkingText(const Working& working);

    std::FILE* out_;
    Format format_;
    bool lines_;
    std::vector<std::string> carriedNames_;  // as written
    std::vector<std::string> figureNames_;   // as written: quoted for JSON, a cell for CSV
    std::vector<std::string> plainNames_;
    std::vector<FigureKind> kinds_;
    std::vector<bool> closing_;       // by figure: a total of the table, written after it
    std::vector<std::size_t> under_;  // and the column it totals
    std::optional<TableDeclaration> table_;
    std::vector<std::string> columnNames_;      // the table's, as written
    std::vector<std::string> rowCarriedNames_;  // as written
    std::string buffer_;
    bool failed_ = false;
    int errno_ = 0;
};

// A text as a JSON string, quotes included. Bytes that are not UTF-8 are
// taken as Latin-1 characters, as older spreadsheets write them.
std::string JsonString(std::string_view text);
// A value of a working step in JSON: as many digits as it has, never NaN.
std::string StepNumber(double value);
// A text as a CSV cell a spreadsheet shows as text (io/csvwriter.h): no
// formula, no control character sent.
inline std::string TextCell(std::string_view text) { return io::CsvTextCell(text); }

}  // namespace gu::cli
