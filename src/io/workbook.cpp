/*
 * Builds the cell formats every workbook shares, the SUM formula of a totals cell, the character
 * check of a cell's text, and the closing of a workbook with a readable error. The formats belong
 * to the book they are added to, so they serve only until CloseWorkbook frees it.
 */
#include "io/workbook.h"

namespace gu::io {

WorkbookLooks AddWorkbookLooks(lxw_workbook* book) {
    WorkbookLooks looks;
    looks.heading = workbook_add_format(book);
    format_set_bold(looks.heading);
    looks.headingAmount = workbook_add_format(book);
    format_set_bold(looks.headingAmount);
    format_set_align(looks.headingAmount, LXW_ALIGN_RIGHT);
    looks.amount = workbook_add_format(book);
    format_set_num_format(looks.amount, "#,##0.00");
    looks.totalLabel = workbook_add_format(book);
    format_set_bold(looks.totalLabel);
    format_set_top(looks.totalLabel, LXW_BORDER_THIN);
    looks.totalAmount = workbook_add_format(book);
    format_set_bold(looks.totalAmount);
    format_set_num_format(looks.totalAmount, "#,##0.00");
    format_set_top(looks.totalAmount, LXW_BORDER_THIN);
    return looks;
}

std::string ColumnSum(std::size_t column, std::size_t lastRow) {
    // Row 1 holds the headings, so data starts at row 2; with lastRow 1 a range A2:A1 would reach
    // back into the headings. Example: column 2, lastRow 10 gives =SUM(C2:C10).
    if (lastRow < 2) return "=0";
    // A to Z are enough for the program's workbooks.
    const std::string letter(1, static_cast<char>('A' + column));
    return "=SUM(" + letter + "2:" + letter + std::to_string(lastRow) + ")";
}

bool FitsCell(std::string_view text) {
    // Characters, as the library counts them: the bytes that begin one.
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters <= kMostCellCharacters;
}

bool CloseWorkbook(lxw_workbook* book, const std::string& path, std::string& error) {
    const lxw_error closed = workbook_close(book);
    if (closed == LXW_NO_ERROR) return true;
    error = "Cannot write " + path + ": " + lxw_strerror(closed);
    return false;
}

}  // namespace gu::io
