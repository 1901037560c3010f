/*
 * Writes a payroll run out either as CSV text or as an xlsx workbook, both laid out from the
 * column table kRunColumns. Each output has a header row of the columns' English names, one row
 * per PayrollRunRow, then a totals row labelled in the name column. Figure columns take their
 * values from RunFigure, text columns from RunText, and totals from RunTotal, which may give none
 * for a column. The CSV is built whole in memory and written at once; the workbook is built
 * through libxlsxwriter and reaches disk only at workbook_close, where write failures surface.
 */
#include "cli/runexport.h"

#include "cli/csvreader.h"
#include "cli/output.h"
#include "cli/workbook.h"
#include "core/common/numformat.h"
#include "core/payroll/payrollrunreport.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

namespace gu::cli {

std::string RunCsv(const PayrollRun& run) {
    // Every row, the totals row included, ends in CR LF.
    const std::string eol = "\r\n";
    std::string csv;
    for (std::size_t c = 0; c < kRunColumns.size(); ++c)
        csv += (c ? "," : "") + CsvCell(kRunColumns[c].english);
    csv += eol;
    for (const PayrollRunRow& row : run.Rows) {
        for (std::size_t c = 0; c < kRunColumns.size(); ++c) {
            const RunColumn& column = kRunColumns[c];
            // Figures go out with two decimals, rounded half-even by Fixed2, so 1234.5 is written
            // "1234.50"; text cells pass through TextCell.
            csv += (c ? "," : "") + (column.figure ? Fixed2(RunFigure(row, column.id)) : TextCell(RunText(row, column.id)));
        }
        csv += eol;
    }
    for (std::size_t c = 0; c < kRunColumns.size(); ++c) {
        const RunColumn& column = kRunColumns[c];
        const std::optional<double> total = RunTotal(run.Totals, column.id);
        csv += c ? "," : "";
        // A column without a total stays an empty cell, but its comma is still written, so the
        // totals row has as many cells as the header.
        if (column.id == RunColumnId::Name) csv += std::string(kRunTotalsEnglish);
        else if (total) csv += Fixed2(*total);
    }
    return csv + eol;
}

bool WriteRunCsv(const std::string& path, const PayrollRun& run, std::string& error) {
    // The unique_ptr closes the file on the early returns below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "Cannot write " + path + ".";
        return false;
    }
    const std::string text = RunCsv(run);
    // The file is closed explicitly so that a failed close counts as a failed write. release()
    // comes first so the unique_ptr does not close it a second time. When fwrite or fflush fails,
    // the short-circuit skips release and the unique_ptr closes the file.
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0 ||
        std::fclose(file.release()) != 0) {
        error = "Cannot write " + path + ": the disk may be full.";
        return false;
    }
    return true;
}

bool WriteRunXlsx(const std::string& path, const PayrollRun& run, std::string& error) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) {
        error = "Cannot write " + path + ".";
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Payroll run");
    const WorkbookLooks looks = AddWorkbookLooks(book);

    for (std::size_t c = 0; c < kRunColumns.size(); ++c) {
        const RunColumn& column = kRunColumns[c];
        const auto col = static_cast<lxw_col_t>(c);
        worksheet_write_string(sheet, 0, col, std::string(column.english).c_str(),
                               column.figure ? looks.headingAmount : looks.heading);
        // Column widths: 28 for the name, 16 for figure columns, 10 for other text.
        worksheet_set_column(sheet, col, col, column.id == RunColumnId::Name ? 28 : column.figure ? 16 : 10, nullptr);
    }
    // Freezes row 0 so the headings stay in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    // Row 0 holds the headings. With 3 employees, r ends at 4, which is both the totals row's
    // 0-based index and the last employee's 1-based sheet row.
    lxw_row_t r = 1;
    for (const PayrollRunRow& row : run.Rows) {
        for (std::size_t c = 0; c < kRunColumns.size(); ++c) {
            const RunColumn& column = kRunColumns[c];
            const auto col = static_cast<lxw_col_t>(c);
            if (column.figure) worksheet_write_number(sheet, r, col, RunFigure(row, column.id), looks.amount);
            else worksheet_write_string(sheet, r, col, RunText(row, column.id).c_str(), nullptr);
        }
        ++r;
    }
    // The totals stay live in the workbook; their values are there for
    // readers that do not calculate.
    for (std::size_t c = 0; c < kRunColumns.size(); ++c) {
        const RunColumn& column = kRunColumns[c];
        const auto col = static_cast<lxw_col_t>(c);
        if (column.id == RunColumnId::Name) {
            worksheet_write_string(sheet, r, col, std::string(kRunTotalsEnglish).c_str(), looks.totalLabel);
        } else if (const std::optional<double> total = RunTotal(run.Totals, column.id)) {
            // The sum of the rows above, the last employee's being row r (1-based).
            worksheet_write_formula_num(sheet, r, col, ColumnSum(c, r).c_str(), looks.totalAmount, *total);
        } else {
            // A blank cell still takes the totals format, so the style runs the full width of the
            // row.
            worksheet_write_blank(sheet, r, col, looks.totalLabel);
        }
    }

    // The workbook is written only here, so an unwritable path or a full disk is reported by this
    // call.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        error = "Cannot write " + path + ": " + lxw_strerror(closed);
        return false;
    }
    return true;
}

}  // namespace gu::cli
