/*
 * Each BusyGuard pushes a wait pointer onto Qt's override-cursor stack and pops one when
 * destroyed, so nested guards stack. RestoreNormalPointer empties the whole stack.
 */
#include "ui/controls/busyguard.h"

#include <QApplication>
#include <QCursor>

namespace gu {

BusyGuard::BusyGuard() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyGuard::~BusyGuard() { QApplication::restoreOverrideCursor(); }

void RestoreNormalPointer() {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void Beep() { QApplication::beep(); }

}  // namespace gu
