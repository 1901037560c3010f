#pragma once
// Comma-separated tables for gu2013's batch runs, read one row at a time so
// that a file of any length runs in the same memory: a header row, then one
// row per case. A UTF-8 byte order mark and CR LF line ends are taken in
// stride; blank lines are skipped; a cell in quotes may hold commas, line
// ends and doubled quotes ("" for one quote); a quote that does not open a
// cell is part of its text, as spreadsheets read it; spaces around a cell
// that is not quoted are dropped. A row longer than kMostRowBytes is
// refused, so that a file with no line ends never fills the memory.

#include "io/csvwriter.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gu::io {

inline constexpr std::size_t kMostRowBytes = std::size_t(1) << 20;

struct CsvRow {
    long line = 0;  // line of the file the row starts on, from 1
    std::vector<std::string> cells;
};

class CsvReader {
public:
    CsvReader() = default;
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // False with a sentence when the file cannot be opened.
    bool open(const std::string& path, std::string& error);

    // The next row that is not blank. False at the end of the file, and
    // when the file cannot be read on (error() then says why). A quote left
    // open at the end of the file gives its row with unclosedQuote() true.
    bool next(CsvRow& row);
    bool unclosedQuote() const { return unclosedQuote_; }
    const std::string& error() const { return error_; }

private:
    int get();  // the next byte, or EOF

    std::FILE* file_ = nullptr;
    std::string path_;
    std::vector<char> buffer_;
    std::size_t at_ = 0, size_ = 0;
    long line_ = 1;
    bool started_ = false;
    bool unclosedQuote_ = false;
    std::string error_;
};

// Text that is well-formed UTF-8: no overlong form, no surrogate, nothing
// above U+10FFFF, no stray byte.
bool ValidUtf8(std::string_view text);

// Cells are written by the one CSV writer (io/csvwriter.h).

}  // namespace gu::io
