/*
 * Wraps the io layer's schedule writers for Qt. The CSV text comes from io::ScheduleCsv and is
 * saved through QSaveFile, the workbook through io::WriteScheduleXlsx; both report a failure as
 * false with its message.
 */
#include "ui/finance/scheduleexport.h"

#include "io/scheduleexport.h"

#include <QFile>
#include <QSaveFile>

#include <string>

namespace gu {

QString ScheduleCsv(const std::vector<ScheduleRow>& rows, AmortKind kind) {
    return QString::fromStdString(io::ScheduleCsv(rows, kind));
}

bool SaveScheduleCsv(const QString& path, const std::vector<ScheduleRow>& rows, AmortKind kind, QString& error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(ScheduleCsv(rows, kind).toUtf8()) < 0 || !file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SaveScheduleXlsx(const QString& path, const std::vector<ScheduleRow>& rows, AmortKind kind, QString& error) {
    std::string why;
    if (io::WriteScheduleXlsx(QFile::encodeName(path).toStdString(), rows, kind, why)) return true;
    error = QString::fromStdString(why);
    return false;
}

}  // namespace gu
