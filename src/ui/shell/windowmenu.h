#pragma once
// The Window menu of the main window, as multiple-document programs have
// it: Cascade, Tile, Next, Previous, Close All, then the open windows with
// the active one ticked. The list is drawn afresh each time the menu opens.

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace gu {

// The child windows that are open: a closed one lingers, hidden, until its
// deletion comes round; a minimised one is hidden inside a visible frame.
QList<QMdiSubWindow*> OpenSubWindows(const QMdiArea* area);

// Tile: the windows side by side in rows at their own sizes (a calculator
// is never squeezed below the size it is laid out for); those that find no
// room below start again at the top.
void TileAtOwnSize(QMdiArea* area);

class WindowMenu : public QObject {
    Q_OBJECT

public:
    // Fills `menu` (empty, named and captioned by the caller) with the
    // commands on `area`.
    WindowMenu(QMenu* menu, QMdiArea* area);

    // The commands enabled when a window is open, and the list of windows.
    void refresh();

private:
    QMenu* menu_;
    QMdiArea* area_;
    QList<QAction*> commands_;
    QAction* separator_ = nullptr;
    QList<QAction*> windows_;
};

}  // namespace gu
