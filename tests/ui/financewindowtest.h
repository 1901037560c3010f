#pragma once
// What the tests of the loan comparison, inflation and daily balance
// windows share: pressing a half of a spin button, reading a grid cell and
// a report record's numbers, and the state of the record-first print panel.

#include "payrollwindowtest.h"

#include "ui/controls/spinbutton.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>

namespace gu::test {

enum class Half { Up, Down };

// A click on the up or the down half of the spin button.
inline void spin(const QObject* window, const QString& name, Half half) {
    if (auto* button = need<SpinButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton, {},
                          half == Half::Up ? button->upRect().center() : button->downRect().center());
}

// The name of the widget that has the focus, for a comparison that shows it.
inline QString focusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<none>");
}

// A cell of a grid's model; the header row is row -1.
inline QString cell(const QObject* window, const QString& grid, int row, int column) {
    const auto* view = need<QTableView>(window, grid);
    if (!view || !view->model()) return {};
    if (row < 0) return view->model()->headerData(column, Qt::Horizontal).toString();
    return view->model()->index(row, column).data().toString();
}

}  // namespace gu::test
