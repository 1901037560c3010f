/*
 * Writes a loan schedule as CSV text or as an .xlsx sheet with the same four columns: the period,
 * capital, interest and the balance after it. ScheduleTotals sums the capital and interest for the
 * closing row, and the balance cell is left empty there. In the workbook those totals are SUM
 * formulas that carry the computed values.
 */
#include "io/scheduleexport.h"

#include "core/common/numformat.h"
#include "io/csvwriter.h"
#include "io/workbook.h"

#include <xlsxwriter.h>

namespace gu::io {

std::vector<std::string> ScheduleColumns(AmortKind kind) {
    // Any kind other than Annual gets "Month".
    return {kind == AmortKind::Annual ? "Year" : "Month", "Capital", "Interest", "Balance"};
}

std::string ScheduleCsv(const std::vector<ScheduleRow>& rows, AmortKind kind) {
    CsvWriter csv;
    for (const std::string& header : ScheduleColumns(kind)) csv.text(header);
    csv.endRow();
    for (const ScheduleRow& row : rows)
        csv.cell(std::to_string(row.Year)).cell(Fixed2(row.Capital)).cell(Fixed2(row.Interest)).cell(Fixed2(row.Required)).endRow();
    const ScheduleTotal total = ScheduleTotals(rows);
    // The empty cell keeps the totals row four cells wide under the balance column.
    csv.text(kScheduleTotalLabel).cell(Fixed2(total.Capital)).cell(Fixed2(total.Interest)).empty().endRow();
    return csv.str();
}

bool WriteScheduleXlsx(const std::string& path, const std::vector<ScheduleRow>& rows, AmortKind kind,
                       std::string& error) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) {
        error = "Cannot write " + path + ".";
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Schedule");
    const WorkbookLooks looks = AddWorkbookLooks(book);

    const std::vector<std::string> headers = ScheduleColumns(kind);
    for (std::size_t c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headers[c].c_str(), looks.heading);
    // Column 0 holds only the period number, so it is narrow; columns 1 to 3 hold amounts.
    worksheet_set_column(sheet, 0, 0, 8, nullptr);
    worksheet_set_column(sheet, 1, 3, 16, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);

    lxw_row_t r = 1;
    for (const ScheduleRow& row : rows) {
        worksheet_write_number(sheet, r, 0, row.Year, nullptr);
        worksheet_write_number(sheet, r, 1, row.Capital, looks.amount);
        worksheet_write_number(sheet, r, 2, row.Interest, looks.amount);
        worksheet_write_number(sheet, r, 3, row.Required, looks.amount);
        ++r;
    }
    // The totals stay live in the workbook; their values are there for
    // readers that do not calculate.
    const ScheduleTotal total = ScheduleTotals(rows);
    // Twelve monthly rows put the header at row 0, the months at rows 1 to 12 and this total at
    // 0-based row 13.
    worksheet_write_string(sheet, r, 0, kScheduleTotalLabel, looks.totalLabel);
    // The sums of the rows above, the last schedule row being row r (1-based).
    worksheet_write_formula_num(sheet, r, 1, ColumnSum(1, r).c_str(), looks.totalAmount, total.Capital);
    worksheet_write_formula_num(sheet, r, 2, ColumnSum(2, r).c_str(), looks.totalAmount, total.Interest);

    return CloseWorkbook(book, path, error);
}

}  // namespace gu::io
