/*
 * Turns a report title into a plain file name, and finds a path in a folder that no existing file
 * or link takes yet.
 */
#include "store/reportfilename.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace gu {

QString ReportFileName(const QString& title) {
    QString name = title.section(QStringLiteral(" - "), 0, 0);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9 _-]"));
    name.remove(unsafe);
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

QString UnusedFilePath(const QString& folder, const QString& name, const QString& extension) {
    const QDir dir(folder);
    QString path = dir.filePath(name + '.' + extension);
    // Counts up from 2; isSymLink is checked too because exists() follows links and says false for
    // a link whose target is gone, which would otherwise be taken as free.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).%3").arg(name).arg(n).arg(extension));
    return path;
}

}  // namespace gu
