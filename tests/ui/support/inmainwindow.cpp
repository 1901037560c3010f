/*
 * Builds the fixture's main window with the calculator registry, sizes it to 1366 x 768 and shows
 * it active. When asked, it then opens one calculator by its name. The names and Qt Test data rows
 * come from that same registry.
 */
#include "inmainwindow.h"

#include "uitest.h"

#include "ui/shell/windowregistry.h"

#include <QApplication>
#include <QTest>

namespace gu::test {

CalculatorInMain::CalculatorInMain(const QString& name) : main(fx.context, CalculatorWindows(), ShellHooks{}) {
    main.resize(1366, 768);
    shown = showActive(&main);
    if (!shown || name.isEmpty()) return;
    window = main.openWindow(name);
    // Lets the opened window finish showing before the test reads it.
    QApplication::processEvents();
}

QStringList CalculatorWindowNames() {
    QStringList names;
    for (const WindowEntry& entry : CalculatorWindows()) names << entry.windowName;
    return names;
}

void AddCalculatorRows() {
    QTest::addColumn<QString>("window");
    for (const QString& name : CalculatorWindowNames()) QTest::newRow(qPrintable(name)) << name;
}

}  // namespace gu::test
