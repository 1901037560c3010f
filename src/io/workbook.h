#pragma once
// What every workbook the program writes has alike: bold headings (amount
// columns' headings to the right), amounts as numbers with two decimals and
// thousands, and a totals row under a thin line whose amounts are live sums
// of the rows above.

#include <xlsxwriter.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace gu::io {

struct WorkbookLooks {
    lxw_format* heading = nullptr;
    lxw_format* headingAmount = nullptr;
    lxw_format* amount = nullptr;
    lxw_format* totalLabel = nullptr;
    lxw_format* totalAmount = nullptr;
};

WorkbookLooks AddWorkbookLooks(lxw_workbook* book);

// The formula of a totals cell: the sum of the column (0 is A) from the
// first row under the headings to `lastRow` (1-based, as the sheet numbers
// rows); "=0" when there are no rows.
std::string ColumnSum(std::size_t column, std::size_t lastRow);

// The most characters a workbook cell holds (libxlsxwriter's LXW_STR_MAX,
// Excel's own limit): a longer text would be left out of its cell, so the
// workbook is refused instead.
inline constexpr std::size_t kMostCellCharacters = 32767;
bool FitsCell(std::string_view text);

// Writes the workbook out and frees it; false with one sentence naming
// `path` when the file could not be written.
bool CloseWorkbook(lxw_workbook* book, const std::string& path, std::string& error);

}  // namespace gu::io
