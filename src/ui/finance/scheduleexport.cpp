#include "ui/finance/scheduleexport.h"

#include "core/common/numformat.h"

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

QString Cents(double value) { return QString::fromStdString(Fixed2(value)); }

}  // namespace

QString ScheduleCsv(const std::vector<ScheduleRow>& rows, AmortKind kind) {
    const QString eol = QStringLiteral("\r\n");
    QString csv = ExportHeaders(kind).join(',') + eol;
    for (const ScheduleRow& row : rows)
        csv += QString::number(row.Year) + ',' + Cents(row.Capital) + ',' + Cents(row.Interest) + ',' +
               Cents(row.Required) + eol;
    const ScheduleTotal total = ScheduleTotals(rows);
    csv += kTotalLabel + ',' + Cents(total.Capital) + ',' + Cents(total.Interest) + ',' + eol;
    return csv;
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
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    lxw_format* totalLabel = workbook_add_format(book);
    format_set_bold(totalLabel);
    format_set_top(totalLabel, LXW_BORDER_THIN);
    lxw_format* totalAmount = workbook_add_format(book);
    format_set_bold(totalAmount);
    format_set_num_format(totalAmount, "#,##0.00");
    format_set_top(totalAmount, LXW_BORDER_THIN);

    const QStringList headers = ExportHeaders(kind);
    for (int c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headers[c].toUtf8().constData(), heading);
    worksheet_set_column(sheet, 0, 0, 8, nullptr);
    worksheet_set_column(sheet, 1, 3, 16, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);

    lxw_row_t r = 1;
    for (const ScheduleRow& row : rows) {
        worksheet_write_number(sheet, r, 0, row.Year, nullptr);
        worksheet_write_number(sheet, r, 1, row.Capital, amount);
        worksheet_write_number(sheet, r, 2, row.Interest, amount);
        worksheet_write_number(sheet, r, 3, row.Required, amount);
        ++r;
    }
    // The totals stay live in the workbook; their values are there for
    // readers that do not calculate.
    const ScheduleTotal total = ScheduleTotals(rows);
    worksheet_write_string(sheet, r, 0, kTotalLabel.toUtf8().constData(), totalLabel);
    const std::string last = std::to_string(r);  // the last schedule row, 1-based
    const std::string capital = rows.empty() ? "=0" : "=SUM(B2:B" + last + ")";
    const std::string interest = rows.empty() ? "=0" : "=SUM(C2:C" + last + ")";
    worksheet_write_formula_num(sheet, r, 1, capital.c_str(), totalAmount, total.Capital);
    worksheet_write_formula_num(sheet, r, 2, interest.c_str(), totalAmount, total.Interest);

    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    return true;
}

}  // namespace gu
