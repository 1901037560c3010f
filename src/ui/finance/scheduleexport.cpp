#include "ui/finance/scheduleexport.h"

#include "core/common/numformat.h"
#include "io/csvwriter.h"
#include "io/workbook.h"

#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <string>

namespace gu {

namespace {

QStringList ExportHeaders(AmortKind kind) {
    return {kind == AmortKind::Annual ? QStringLiteral("Year") : QStringLiteral("Month"), QStringLiteral("Capital"),
            QStringLiteral("Interest"), QStringLiteral("Balance")};
}

const QString kTotalLabel = QStringLiteral("Total");

}  // namespace

QString ScheduleCsv(const std::vector<ScheduleRow>& rows, AmortKind kind) {
    io::CsvWriter csv;
    for (const QString& header : ExportHeaders(kind)) csv.text(header.toStdString());
    csv.endRow();
    for (const ScheduleRow& row : rows)
        csv.cell(std::to_string(row.Year)).cell(Fixed2(row.Capital)).cell(Fixed2(row.Interest)).cell(Fixed2(row.Required)).endRow();
    const ScheduleTotal total = ScheduleTotals(rows);
    csv.text(kTotalLabel.toStdString()).cell(Fixed2(total.Capital)).cell(Fixed2(total.Interest)).empty().endRow();
    return QString::fromStdString(csv.str());
}

bool SaveScheduleCsv(const QString& path, const std::vector<ScheduleRow>& rows, AmortKind kind, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ScheduleCsv(rows, kind).toUtf8()) < 0 || !file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SaveScheduleXlsx(const QString& path, const std::vector<ScheduleRow>& rows, AmortKind kind, QString& error) {
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(fileName.constData());
    if (!book) {
        error = QStringLiteral("Cannot write %1.").arg(path);
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Schedule");
    const io::WorkbookLooks looks = io::AddWorkbookLooks(book);

    const QStringList headers = ExportHeaders(kind);
    for (int c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headers[c].toUtf8().constData(), looks.heading);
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
    worksheet_write_string(sheet, r, 0, kTotalLabel.toUtf8().constData(), looks.totalLabel);
    // The sums of the rows above, the last schedule row being row r (1-based).
    worksheet_write_formula_num(sheet, r, 1, io::ColumnSum(1, r).c_str(), looks.totalAmount, total.Capital);
    worksheet_write_formula_num(sheet, r, 2, io::ColumnSum(2, r).c_str(), looks.totalAmount, total.Interest);

    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    return true;
}

}  // namespace gu
