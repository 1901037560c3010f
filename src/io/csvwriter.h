#pragma once
// The one writer of the program's CSV text: the exports of the windows
// (the staff, the payroll run, the loan schedule) and gu2013's CSV output.
//
// A text cell is written so that a spreadsheet shows it as the text it is:
// its control characters shown, not sent (io/controltext.h; tabs and line
// ends stay, in quotes); one a spreadsheet would take for a formula (=, +,
// -, @, a tab or a carriage return first) with a leading apostrophe, as
// spreadsheets write such text themselves, while a number such as "-5"
// stays a number; quoted when it holds a comma, a quote or a line end.

#include <string>
#include <string_view>

namespace gu::io {

// A cell as it stands, only quoted when it must be: for texts the program
// makes itself (numbers, dates, column names).
std::string CsvCell(std::string_view text);

// A text cell: guarded, its control characters shown, quoted when it must be.
std::string CsvTextCell(std::string_view text);

// Rows of cells, each row ended by `eol`:
//
//     CsvWriter csv;
//     csv.text("Name").text("Tax").endRow();
//     csv.text(row.Name).cell(Fixed2(row.Tax)).endRow();
//     Write(csv.str());
class CsvWriter {
public:
    explicit CsvWriter(std::string eol = "\r\n") : eol_(std::move(eol)) {}

    CsvWriter& text(std::string_view text) { return put(CsvTextCell(text)); }
    // A cell the program made (a number, a date): as it stands.
    CsvWriter& cell(std::string_view text) { return put(CsvCell(text)); }
    CsvWriter& empty() { return put({}); }
    CsvWriter& endRow();

    const std::string& str() const { return text_; }

private:
    CsvWriter& put(std::string_view cell);

    std::string eol_;
    std::string text_;
    bool rowStarted_ = false;
};

}  // namespace gu::io
