#pragma once
// The program as the desktop shows it: its icon (a calculator with a rand
// coin) in every window's frame, the About box's included, and the names
// that tie its windows to its menu entry.

#include <QIcon>

namespace gu {

// The icon at the sizes the desktop asks for, drawn from its SVG.
QIcon ProgramIcon();

// Application and desktop-entry names.
void SetDesktopNames();
// The names, and the icon of every window.
void SetDesktopIdentity();

}  // namespace gu
