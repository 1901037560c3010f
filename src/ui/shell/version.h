#pragma once
// The program's version as the main window's caption and the About box
// show it: major, minor as two digits, revision as three (1.7.0 -> "1.07.000").

#include <QString>

namespace gu {

QString VersionNumber(int major, int minor, int revision);
// The version this program was built as.
QString VersionNumber();
// "Grossup 2013 Ver: 1.07.000"
QString MainWindowCaption();

}  // namespace gu
