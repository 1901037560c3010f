#pragma once
// The main window: the menu bar, the frame of every calculator window, the
// start-up sequence, the commands Initialise All, Printer Setup,
// MS-Calculator and Exit, and the Window menu. It owns the printer chosen in
// Printer Setup.

#include "ui/context/appcontext.h"
#include "ui/shell/windowregistry.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace gu {

class BackgroundArea;
class PreviewPresenter;
class ReportEngine;

class MDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Shows the printer set-up dialog for `printer`; whatever it answers or
    // however it fails is ignored.
    using PrintDialogRunner = std::function<void(QPrinter& printer, QWidget* parent)>;

    explicit MDIForm1(const AppContext& context, std::vector<WindowEntry> windows = CalculatorWindows(),
                      ShellHooks hooks = DefaultShellHooks(), QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Caption, maximised show, background picture, reset of the global
    // state, the store paths, the About check, normal pointer.
    void startUp();

    AppContext& context() { return context_; }
    QMdiArea* mdiArea() const;
    // The printer chosen in Printer Setup, made when first asked for: the
    // making asks the print system for its printers, which the start-up
    // does not wait for.
    QPrinter& printer();
    ReportEngine& reports() { return *reports_; }
    PreviewPresenter& previews() { return *previews_; }
    bool hasBackgroundPicture() const;

    // The open pattern of the menu: busy pointer, the window created or
    // brought to the front (never a second copy), its cascade rule. Null
    // when the window does not exist in this program yet.
    QWidget* openWindow(const QString& windowName);
    // The open child window of that objectName, or null.
    QWidget* findWindow(const QString& windowName) const;

    void initialiseAll();
    void printerSetup();
    void runCalculator();
    // frmAbout placed by the placement rule and shown, whatever ViewAbout holds.
    void showAbout();
    // The help viewer, created or brought to the front.
    void showHelp();
    QWidget* helpViewer() const { return helpViewer_; }
    void closeHelpViewer();
    // Places a child window by the placement rule.
    void placeChild(QWidget* window);

    void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }
    // The calculator programs tried in turn by MS-Calculator.
    void setCalculatorPrograms(const QStringList& programs) { calculatorPrograms_ = programs; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    QMdiSubWindow* subWindowOf(const QString& windowName) const;
    QWidget* addChild(QWidget* window, const QString& windowName);
    void bringToFront(QMdiSubWindow* sub);
    void widenForCompanyCar();

    AppContext context_;
    std::vector<WindowEntry> windows_;
    ShellHooks hooks_;
    BackgroundArea* area_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    // Every calculator prints through this one engine; its previews open
    // as top-level windows that close with the main window.
    std::unique_ptr<PreviewPresenter> previews_;
    std::unique_ptr<ReportEngine> reports_;
    PrintDialogRunner printDialog_;
    QStringList calculatorPrograms_;
    QPointer<QWidget> helpViewer_;
    // The frame last placed by the rule, and where: it follows the main
    // window's size until the user moves it.
    QPointer<QWidget> placed_;
    QPoint placedAt_;
};

// The placement rule: the child's top-left corner for the size of the room
// the main window gives its windows and the child's outer size: centred
// across, a quarter of the spare height down, never above or left of it.
QPoint PlacementPosition(QSize mainOuter, QSize childOuter);

// The calculator programs MS-Calculator looks for on this system.
QStringList DefaultCalculatorPrograms();

}  // namespace gu
