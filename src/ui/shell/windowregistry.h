#pragma once
// The one list of the calculator windows the main menu opens: menu, menu
// entry, caption, window name, cascade rule and the factory that builds the
// window.
//
// Adding a window: include its header in windowregistry.cpp and add its
// line, with `Create<frmX>()`, where its entry stands in its menu.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace gu {

struct AppContext;
class MDIForm1;

using WindowFactory = std::function<QWidget*(AppContext&)>;

template <class Window>
WindowFactory Create() {
    return [](AppContext& context) -> QWidget* { return new Window(context); };
}

enum class CascadeRule {
    None,             // shown where it opens
    Cascade,          // the child windows cascade after it opens
    CompanyCarWidth,  // main window in its normal state: width 13405 twips, then cascade
};

struct WindowEntry {
    QString menu;        // the menu holding the entry ("mnuGTax")
    QString menuName;    // the entry ("mnuGTaxMon")
    QString caption;     // its caption ("&Monthly")
    QString windowName;  // the window's objectName ("frmGrossupMon")
    CascadeRule cascade = CascadeRule::None;
    WindowFactory create;
};

// Every calculator, in menu order.
std::vector<WindowEntry> CalculatorWindows();
const WindowEntry* FindWindowEntry(const std::vector<WindowEntry>& entries, const QString& windowName);

// The windows Initialise All closes, in its order; "frmBrowser" is the help
// viewer, which is no child of the main window.
QStringList InitialiseAllOrder();

// The About box and the help viewer, which the Help menu opens and start-up
// checks.
struct ShellHooks {
    // Start-up's About check: reads the ViewAbout preference and shows the
    // About box (MDIForm1::showAbout) when it is true.
    std::function<void(MDIForm1&)> viewAboutCheck;
    WindowFactory about;       // frmAbout, a child window
    WindowFactory helpViewer;  // frmBrowser, a top-level window of its own
};

ShellHooks DefaultShellHooks();

}  // namespace gu
