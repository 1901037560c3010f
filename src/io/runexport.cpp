/*
 * Writes a payroll run as CSV text or as an .xlsx workbook. Both walk kRunColumns for the header,
 * each employee's row and a closing totals row, so both formats keep the same column order. A
 * column's figure flag chooses between a number with two decimals and guarded text. RunTotal
 * yields a value only for columns that have a total. The workbook path first checks every text
 * against the cell limit, then writes through libxlsxwriter and leaves the close and its errors to
 * CloseWorkbook.
 */
#include "io/runexport.h"

#include "core/common/numformat.h"
#include "core/payroll/payrollrunreport.h"
#include "io/csvwriter.h"
#include "io/workbook.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

namespace gu::io {

std::string RunCsv(const PayrollRun& run) {
    CsvWriter csv;
    // Column names go through text(), so they are guarded like any other text cell.
    for (const RunColumn& column : kRunColumns) csv.text(column.english);
    csv.endRow();
    for (const PayrollRunRow& row : run.Rows) {
        for (const RunColumn& column : kRunColumns)
            if (column.figure) csv.cell(Fixed2(RunFigure(row, column.id)));
            else csv.text(RunText(row, column.id));
        csv.endRow();
    }
    for (const RunColumn& column : kRunColumns) {
        const std::optional<double> total = RunTotal(run.Totals, column.id);
        // The Name column carries the totals label; columns without a total get an empty cell so
        // the row keeps its width.
        if (column.id == RunColumnId::Name) csv.text(kRunTotalsEnglish);
        else if (total) csv.cell(Fixed2(*total));
        else csv.empty();
    }
    return csv.endRow().str();
}

bool WriteRunCsv(const std::string& path, const PayrollRun& run, std::string& error) {
    // Binary mode writes the \r\n line ends exactly as built. The unique_ptr closes the file on
    // any early return.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "Cannot write " + path + ".";
        return false;
    }
    const std::string text = RunCsv(run);
    // The file is closed through release() so the deleter does not close it a second time. A
    // failed flush or close counts as a failed write, since buffered data may only reach the disk
    // then.
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0 ||
        std::fclose(file.release()) != 0) {
        error = "Cannot write " + path + ": the disk may be full.";
        return false;
    }
    return true;
}

bool WriteRunXlsx(const std::string& path, const PayrollRun& run, std::string& error) {
    // A text a cell cannot hold would be left out of the workbook unseen.
    for (const PayrollRunRow& row : run.Rows)
        for (const RunColumn& column : kRunColumns)
            if (!column.figure && !FitsCell(RunText(row, column.id))) {
                // A name too long is reported with the employee's number when that number fits a
                // cell. When the number itself is too long, neither is quoted.
                const std::string whose = column.id == RunColumnId::Name && FitsCell(row.Number)
                                              ? "the name of employee " + row.Number
                                              : std::string("an employee's ") + (column.id == RunColumnId::Name ? "name" : "number");
                error = "Cannot write " + path + ": " + whose + " is longer than a workbook cell holds (" +
                        std::to_string(kMostCellCharacters) + " characters).";
                return false;
            }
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
        // The widths are 28 for the name, 16 for amounts and 10 for any other text.
        worksheet_set_column(sheet, col, col, column.id == RunColumnId::Name ? 28 : column.figure ? 16 : 10, nullptr);
    }
    // Freezes the header row so it stays in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    // Row 0 is the header, so employees start at row 1 and r ends one past the last of them, which
    // is the 0-based totals row.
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
            // A blank still takes the totals style, so the row's formatting runs across every
            // column.
            worksheet_write_blank(sheet, r, col, looks.totalLabel);
        }
    }

    // CloseWorkbook writes the file and reports a failure in error.
    return CloseWorkbook(book, path, error);
}

}  // namespace gu::io
