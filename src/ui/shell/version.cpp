/*
 * Formats version numbers as major, zero-padded two-digit minor and three-digit revision, and puts
 * the built version after the program's caption text.
 */
#include "ui/shell/version.h"

namespace gu {

QString VersionNumber(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

QString VersionNumber() { return VersionNumber(GU_VERSION_MAJOR, GU_VERSION_MINOR, GU_VERSION_PATCH); }

QString MainWindowCaption() { return QStringLiteral("Grossup 2013 Ver: ") + VersionNumber(); }

}  // namespace gu
