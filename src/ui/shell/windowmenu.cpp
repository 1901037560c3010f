/*
 * Builds the Window menu over an MDI area and keeps its enabled state and window list in step with
 * the area. OpenSubWindows narrows the area's sub-windows to those still open, and both
 * TileAtOwnSize and WindowMenu::refresh work from that narrowed list. The constructor adds the
 * fixed commands once and keeps them in commands_. Refresh is connected to the menu opening and to
 * every sub-window activation, so the tick and the enabled commands follow the active window even
 * while the menu stays shut.
 */
#include "ui/shell/windowmenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace gu {

QList<QMdiSubWindow*> OpenSubWindows(const QMdiArea* area) {
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        const QWidget* window = sub->widget();
        // A frame with no widget has nothing to list or to name.
        if (sub->isHidden() || window == nullptr) continue;
        // A hidden widget is skipped only inside a normal frame: minimising or shading hides the
        // widget while the window stays open.
        if (window->isHidden() && !sub->isMinimized() && !sub->isShaded()) continue;
        open.append(sub);
    }
    return open;
}

void TileAtOwnSize(QMdiArea* area) {
    const QRect room = area->viewport()->rect();
    int x = 0, y = 0, rowHeight = 0;
    for (QMdiSubWindow* sub : OpenSubWindows(area)) {
        if (sub->isMinimized()) continue;
        // Restored first so that size() below reads its normal size rather than the size of the
        // whole area.
        if (sub->isMaximized()) sub->showNormal();
        // Each window keeps its size: a calculator is laid out for it.
        const QSize size = sub->size();
        // A row wraps only once it already holds a window, so a window wider than the room still
        // sits at x 0. In an 800-wide room, windows 500 and 400 wide: the second meets 500 + 400 >
        // 800 and starts a new row at y 0 + 500's row height.
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // Out of room below: the rest start again from the top, over the
        // first ones, rather than off the screen.
        if (y > 0 && y + size.height() > room.height()) y = 0;
        sub->move(x, y);
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

WindowMenu::WindowMenu(QMenu* menu, QMdiArea* area) : QObject(menu), menu_(menu), area_(area) {
    // The command may be a QMdiArea member function or a lambda; either one is connected with the
    // area as its receiver.
    auto add = [this](const char* name, const QString& caption, QList<QKeySequence> keys, auto command) {
        auto* action = new QAction(caption, menu_);
        action->setObjectName(QString::fromLatin1(name));
        // The first key is the one the menu shows.
        action->setShortcuts(keys);
        // WindowShortcut lets the keys act anywhere in the main window, not only while the menu is
        // open.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, area_, command);
        menu_->addAction(action);
        commands_.append(action);
    };
    add("mnuCascade", QStringLiteral("&Cascade"), {}, &QMdiArea::cascadeSubWindows);
    // Own layout rather than QMdiArea::tileSubWindows, which resizes the windows.
    add("mnuTile", QStringLiteral("&Tile"), {}, [this] { TileAtOwnSize(area_); });
    add("mnuNext", QStringLiteral("Ne&xt"), {QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        &QMdiArea::activateNextSubWindow);
    add("mnuPrevious", QStringLiteral("Pre&vious"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
        &QMdiArea::activatePreviousSubWindow);
    add("mnuCloseAll", QStringLiteral("Close &All"), {}, &QMdiArea::closeAllSubWindows);
    // Divides the commands from the window list; refresh hides it when no window is open.
    separator_ = menu_->addSeparator();
    separator_->setObjectName(QStringLiteral("Space4"));

    connect(menu_, &QMenu::aboutToShow, this, &WindowMenu::refresh);
    // The keys of Next and Previous work while the menu is closed.
    connect(area_, &QMdiArea::subWindowActivated, this, &WindowMenu::refresh);
    refresh();
}

void WindowMenu::refresh() {
    // The entry being triggered may be what activates a window and brings us here.
    for (QAction* entry : windows_) {
        menu_->removeAction(entry);
        // deleteLater rather than delete, so the triggered entry outlives the handler still
        // running on it.
        entry->deleteLater();
    }
    windows_.clear();
    const QList<QMdiSubWindow*> open = OpenSubWindows(area_);
    // With no open window every command, Cascade and Close All included, is greyed.
    for (QAction* command : commands_) command->setEnabled(!open.isEmpty());
    separator_->setVisible(!open.isEmpty());

    const QMdiSubWindow* active = area_->activeSubWindow();
    for (int i = 0; i < open.size(); ++i) {
        QMdiSubWindow* sub = open[i];
        QString title = sub->windowTitle();
        // An untitled window is listed by its objectName.
        if (title.isEmpty()) title = sub->widget()->objectName();
        // Doubled so that an ampersand in a title shows as itself and does not become a mnemonic.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Only the first nine entries get a key, &1 to &9; the tenth shows "10 " with none.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        auto* action = new QAction(number + title, menu_);
        action->setCheckable(true);
        action->setChecked(sub == active);
        // Held in a QPointer because the window may close between the menu being drawn and the
        // entry being chosen.
        connect(action, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub.isNull()) return;
            // A minimised window is restored before it is activated.
            if (sub->isMinimized()) sub->showNormal();
            area_->setActiveSubWindow(sub);
        });
        menu_->addAction(action);
        windows_.append(action);
    }
}

}  // namespace gu
