#pragma once
// A calculator as a user opens it: in the main window, on a 1366 x 768
// screen, from its menu entry; and a data row for each calculator.

#include "uifixture.h"

#include "ui/shell/mdiform1.h"

#include <QString>
#include <QStringList>

namespace gu::test {

struct CalculatorInMain {
    // The main window alone when `name` is empty.
    explicit CalculatorInMain(const QString& name = {});
    UiFixture fx;
    MDIForm1 main;
    bool shown = false;
    QWidget* window = nullptr;  // null when it could not be opened
};

// The objectNames of every calculator of the menus, in menu order.
QStringList CalculatorWindowNames();

// A column "window" and a row for each calculator.
void AddCalculatorRows();

}  // namespace gu::test
