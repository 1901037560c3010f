// The main window: menu bar, start-up, the open pattern, Initialise All,
// Printer Setup, MS-Calculator, Exit.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "core/finance/loanbuster.h"
#include "core/finance/loanrecords.h"
#include "store/reportengine.h"
#include "ui/controls/twips.h"
#include "ui/report/printfromwindow.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/programicon.h"
#include "ui/shell/version.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using gu::test::trigger;

namespace {

// A calculator window that tells the test when it is built and closed.
class FakeWindow : public QWidget {
public:
    // Fixed at 300 x 200 so that arranging tests work with known sizes. The log may be null, and
    // onClose may be empty.
    FakeWindow(gu::AppContext& context, QStringList* log, std::function<void(gu::AppContext&)> onClose = {})
        : context_(context), log_(log), onClose_(std::move(onClose)) {
        setFixedSize(300, 200);
    }

protected:
    // Records the name when the close is handled, so the log follows the order in which windows
    // are closed. onClose runs after that, so anything it writes into the state lands after
    // whatever the shell did before closing.
    void closeEvent(QCloseEvent* event) override {
        if (log_) log_->append(objectName());
        if (onClose_) onClose_(context_);
        event->accept();
    }

private:
    // Held by reference, so the context must outlive the window.
    gu::AppContext& context_;
    // Not owned, and may be null. Several windows can append to the same list.
    QStringList* log_;
    std::function<void(gu::AppContext&)> onClose_;
};

// The real registry with fake windows put in for the given names.
struct FakeRegistry {
    std::vector<gu::WindowEntry> entries = gu::CalculatorWindows();
    // Names of fake windows in the order they were closed, shared by every fake and by any help
    // viewer given this list.
    QStringList closed;
    // Counts create calls per window name. operator[] starts a new name at 0, so reading an
    // unbuilt name gives 0.
    QMap<QString, int> built;

    // Replaces create for the entry with this window name. A name that is in no entry changes
    // nothing, without any sign. The title is the caption with every '&' removed, so "&Monthly"
    // becomes "Monthly". It returns the registry so that calls can be chained.
    FakeRegistry& fake(const QString& windowName, std::function<void(gu::AppContext&)> onClose = {}) {
        for (gu::WindowEntry& entry : entries) {
            if (entry.windowName != windowName) continue;
            const QString title = QString(entry.caption).remove('&');
            // Captures the name, the title and the close action by value, so they remain valid
            // after fake() returns.
            entry.create = [this, windowName, title, onClose](gu::AppContext& context) -> QWidget* {
                ++built[windowName];
                auto* window = new FakeWindow(context, &closed, onClose);
                window->setWindowTitle(title);
                return window;
            };
        }
        return *this;
    }
};

// A menu-bar action that opens a menu carries no useful name of its own, so the menu's objectName
// is used instead. For a plain command such as mnuMSCalculator, menu() is null and the action's
// own name is used.
QString MenuName(const QAction* action) {
    return action->menu() ? action->menu()->objectName() : action->objectName();
}

// Delivers pending deleteLater events now, so widgets closed with delete-on-close are destroyed.
// After this, QPointers become null and destroyed signals have fired before the next assertion.
void DeletePendingWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The Window menu as the user sees it when it opens: its list of windows
// (the entries after the separator) and which one is ticked.
struct WindowList {
    QStringList entries;
    QStringList ticked;
    QList<QAction*> actions;
};

// Pops the Window menu up so that it is in the state a user would see, then reads the actions
// after the separator named Space4. It hides the menu again before returning. If there is no
// mnuWindow menu, or no Space4 action, the list comes back empty.
WindowList OpenWindowMenu(QWidget* main) {
    WindowList list;
    auto* menu = main->findChild<QMenu*>("mnuWindow");
    if (menu == nullptr) return list;
    menu->popup(main->mapToGlobal(QPoint(0, 0)));
    bool afterSeparator = false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == "Space4") {
            afterSeparator = true;
            continue;
        }
        if (!afterSeparator) continue;
        list.entries << action->text();
        if (action->isChecked()) list.ticked << action->text();
        list.actions << action;
    }
    menu->hide();
    return list;
}

// Gives an empty string when no sub-window is active.
QString ActiveWindowName(const gu::MDIForm1& window) {
    const QMdiSubWindow* sub = window.mdiArea()->activeSubWindow();
    return sub ? sub->widget()->objectName() : QString();
}

}  // namespace

class tst_MainWindow : public QObject {
    Q_OBJECT

private slots:
    void menuBar();
    void menus_data();
    void menus();
    void entriesOfMissingWindowsAreDisabled();
    void versionNumber_data();
    void versionNumber();
    void startUp();
    void startUpWithoutPicture();
    void openTwiceGivesOneWindow();
    void closedWindowOpensAfresh();
    void frameButtons();
    void windowMenuListsOpenCalculators();
    void windowMenuArrangesWindows();
    void cascadeAfterOpening();
    void companyCarWidthRule();
    void initialiseAllResetsAndCloses();
    void initialiseAllWithNothingOpen();
    void initialiseAllWithEveryWindowOpen();
    void printerSetupCancelledSilently();
    void printToFileAsksForEachFile();
    void calculatorMissing();
    void calculatorStarted();
    void aboutPlacedByTheRule();
    void programIconInEveryFrame();
    void exitClosesHelpViewer();
};

// Checks the bar's entries by name and by caption, in the order they appear.
void tst_MainWindow::menuBar() {
    gu::test::UiFixture fx;
    gu::MDIForm1 window(fx.context);
    QStringList names;
    QStringList captions;
    for (const QAction* action : window.menuBar()->actions()) {
        names << MenuName(action);
        captions << action->text();
    }
    QCOMPARE(names, (QStringList{"mnuFile", "mnuGTax", "mnuNTax", "mnuTaxCalc", "mnuCarCalcs", "mnuBusinessCalcs",
                                 "mnuMSCalculator", "mnuWindow", "mnuHelp"}));
    QCOMPARE(captions, (QStringList{"&File", "&Grossup", "N&etplan", "&TaxCalcs", "&Car Calculations",
                                    "Bu&siness Calculations", "&MS-Calculator", "&Window", "&Help"}));
    // MS-Calculator is a command of the bar itself.
    QVERIFY(gu::test::action(&window, "mnuMSCalculator")->menu() == nullptr);
}

// Each row lists a menu's actions in order. Separators are included under their Space names, with
// an empty caption.
void tst_MainWindow::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("File") << "mnuFile" << QStringList{"mnuNew", "Space1", "mnuPrinterSet", "Space2", "mnuExit"}
                          << QStringList{"&Initialise All", "", "&Printer Setup", "", "E&xit"};
    QTest::newRow("Grossup") << "mnuGTax" << QStringList{"mnuGTaxMon", "mnuGTaxAnn"}
                             << QStringList{"&Monthly", "&Annual"};
    QTest::newRow("Netplan") << "mnuNTax" << QStringList{"mnuNTaxMon", "mnuNTaxAnn"}
                             << QStringList{"&Monthly", "&Annual"};
    QTest::newRow("TaxCalcs") << "mnuTaxCalc" << QStringList{"mnuAnnual", "mnuMonthly", "mnuWeekly", "mnuDaily", "mnuPayrollRun"}
                              << QStringList{"&Annual", "&Monthly", "&Weekly", "&Daily", "&Payroll run"};
    QTest::newRow("Car Calculations") << "mnuCarCalcs" << QStringList{"mnuCompCar", "mnuCarAll1"}
                                      << QStringList{"&Company car", "Car Allowance"};
    QTest::newRow("Business Calculations")
        << "mnuBusinessCalcs"
        << QStringList{"mnuInflationProject", "mnuLoans", "mnuLoansBuster", "mnuLoansComparison", "mnuDailyBalance"}
        << QStringList{"Inflation Projections", "Loans", "Loan buster", "Loan comparison", "Daily balance"};
    QTest::newRow("Window") << "mnuWindow"
                            << QStringList{"mnuCascade", "mnuTile", "mnuNext", "mnuPrevious", "mnuCloseAll", "Space4"}
                            << QStringList{"&Cascade", "&Tile", "Ne&xt", "Pre&vious", "Close &All", ""};
    QTest::newRow("Help") << "mnuHelp" << QStringList{"mnuContents", "Space3", "mnuAbout"}
                          << QStringList{"Grossup 2013 Help", "", "&About Grossup2013..."};
}

void tst_MainWindow::menus() {
    QFETCH(QString, menu);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    gu::test::UiFixture fx;
    gu::MDIForm1 window(fx.context);
    GU_CHILD(QMenu, m, &window, menu);
    QStringList seenNames;
    QStringList seenCaptions;
    for (const QAction* action : m->actions()) {
        seenNames << action->objectName();
        // A separator's caption is read as an empty string, so it compares equal to the "" in the
        // data rows.
        seenCaptions << (action->isSeparator() ? QString() : action->text());
    }
    QCOMPARE(seenNames, names);
    QCOMPARE(seenCaptions, captions);
}

// The first block builds the program's own registry and checks that each menu entry is enabled
// exactly when its create function is set. The block scope destroys that window before the second
// one is built.
void tst_MainWindow::entriesOfMissingWindowsAreDisabled() {
    gu::test::UiFixture fx;
    {
        // What this program holds: an entry is enabled exactly when its window exists.
        gu::MDIForm1 window(fx.context);
        for (const gu::WindowEntry& entry : gu::CalculatorWindows())
            QCOMPARE(gu::test::action(&window, entry.menuName)->isEnabled(), static_cast<bool>(entry.create));
    }
    FakeRegistry registry;
    registry.entries = gu::CalculatorWindows();
    // With every create cleared except frmLoans, only Loans stays enabled. Contents and About are
    // disabled as well, because the ShellHooks passed here are empty.
    for (gu::WindowEntry& entry : registry.entries) entry.create = nullptr;
    registry.fake("frmLoans");
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});
    QVERIFY(gu::test::action(&window, "mnuLoans")->isEnabled());
    QVERIFY(!gu::test::action(&window, "mnuAnnual")->isEnabled());
    QVERIFY(!gu::test::action(&window, "mnuContents")->isEnabled());
    QVERIFY(!gu::test::action(&window, "mnuAbout")->isEnabled());
    // A disabled entry opens nothing, not even an empty window.
    window.show();
    trigger(&window, "mnuAnnual");
    // openWindow refuses a window with no create function and returns null. No sub-window is made
    // for it.
    QVERIFY(window.openWindow("frmAnnual") == nullptr);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);
}

// Minor is padded to two digits and revision to three, while major is left as it is. For example,
// 2, 12, 5 gives "2.12.005".
void tst_MainWindow::versionNumber_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.7.0") << 1 << 7 << 0 << "1.07.000";
    QTest::newRow("2.12.5") << 2 << 12 << 5 << "2.12.005";
    QTest::newRow("1.0.123") << 1 << 0 << 123 << "1.00.123";
}

void tst_MainWindow::versionNumber() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(gu::VersionNumber(major, minor, revision), text);
}

// LoanRepayment is set to 12 before start-up so that its reset to 0 can be seen. The test is
// skipped when the build did not provide the background picture.
void tst_MainWindow::startUp() {
    gu::test::UiFixture fx;
    fx.state = gu::GlobalState{};
    fx.state.SharedLoan.LoanRepayment = 12;
    if (!QFile::exists(fx.stores.path("GTax.jpg"))) QSKIP("the build has not drawn GTax.jpg");

    std::string pathsAtCheck;
    gu::ShellHooks hooks;
    // Runs during startUp while the main window is visible. It records StateDbPath at that moment,
    // which shows the paths are already set before the check. It also leaves a wait cursor behind
    // for startUp to clear.
    hooks.viewAboutCheck = [&](gu::MDIForm1& main) {
        pathsAtCheck = main.context().state.StateDbPath;
        QVERIFY(main.isVisible());
        // Whatever the check leaves behind, start-up ends with the normal pointer.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), hooks);
    window.startUp();

    QCOMPARE(window.windowTitle(), QString("Grossup 2013 Ver: ") + gu::VersionNumber(GU_VERSION_MAJOR,
                                                                                      GU_VERSION_MINOR,
                                                                                      GU_VERSION_PATCH));
    QVERIFY(window.windowTitle().startsWith("Grossup 2013 Ver: "));
    QVERIFY(window.isMaximized());
    QVERIFY(window.hasBackgroundPicture());
    QCOMPARE(QString::fromStdString(fx.state.ReportDbPath), fx.stores.path("Crysprin.mdb"));
    QCOMPARE(QString::fromStdString(fx.state.StateDbPath), fx.stores.path("bcdv.mdb"));
    QCOMPARE(QString::fromStdString(fx.state.SettingsDbPath), fx.stores.path("Settings.mdb"));
    QCOMPARE(QString::fromStdString(pathsAtCheck), fx.stores.path("bcdv.mdb"));
    // The value of 12 set above has been cleared by startUp.
    QCOMPARE(fx.state.SharedLoan.LoanRepayment, 0.0);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);  // no calculator opens by itself
}

void tst_MainWindow::startUpWithoutPicture() {
    gu::test::UiFixture fx;
    // The picture is deleted first. The QFile handle is kept to write a non-image file for the
    // second half of the test.
    fx.stores.remove("GTax.jpg");
    QFile broken(fx.stores.path("GTax.jpg"));
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.startUp();
    QVERIFY(!window.hasBackgroundPicture());
    QVERIFY(window.windowTitle().startsWith("Grossup 2013 Ver: "));
    QCOMPARE(QString::fromStdString(fx.state.SettingsDbPath), fx.stores.path("Settings.mdb"));

    // A file that is no picture: the same.
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // A second main window reads the same path, which now holds text instead of an image.
    gu::MDIForm1 again(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    again.startUp();
    QVERIFY(!again.hasBackgroundPicture());
}

// Opening a window that is already open reuses it. The create count stays at 1, the sub-window
// count stays at 2, the window comes to the front, and a minimised window is restored.
void tst_MainWindow::openTwiceGivesOneWindow() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frmLoans").fake("frmDayBal");
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});
    window.show();

    trigger(&window, "mnuLoans");
    QWidget* first = window.findWindow("frmLoans");
    QVERIFY(first != nullptr);
    QCOMPARE(first->objectName(), QString("frmLoans"));
    trigger(&window, "mnuDailyBalance");
    QCOMPARE(window.mdiArea()->activeSubWindow()->widget()->objectName(), QString("frmDayBal"));

    trigger(&window, "mnuLoans");
    QCOMPARE(registry.built["frmLoans"], 1);
    QCOMPARE(window.findWindow("frmLoans"), first);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    // Brought to the front.
    QCOMPARE(window.mdiArea()->activeSubWindow()->widget(), first);
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // A minimised window is still the one window.
    auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    sub->showMinimized();
    QCOMPARE(window.findWindow("frmLoans"), first);
    trigger(&window, "mnuLoans");
    QCOMPARE(registry.built["frmLoans"], 1);
    QVERIFY(!sub->isMinimized());
}

// After the window's own close, findWindow already returns null, before any deletion has happened.
// Opening again calls create a second time and leaves exactly one sub-window.
void tst_MainWindow::closedWindowOpensAfresh() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frmLoans");
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});
    window.show();

    QPointer<QWidget> first = window.openWindow("frmLoans");
    first->close();  // the window's own OK
    QVERIFY(window.findWindow("frmLoans") == nullptr);
    DeletePendingWindows();
    QVERIFY(first.isNull());
    // A second round of event processing and deferred deletes runs before the sub-windows are
    // counted, so anything scheduled by the first round has also gone.
    QCoreApplication::processEvents();
    DeletePendingWindows();
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);

    QWidget* second = window.openWindow("frmLoans");
    QVERIFY(second != nullptr);
    QCOMPARE(registry.built["frmLoans"], 2);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
}

// By default a frame gets minimise and close buttons but no maximise button. A window that sets
// its own flags with CustomizeWindowHint keeps its choice, so frmGrossupMon has no minimise
// button, but the maximise button is still removed.
void tst_MainWindow::frameButtons() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frmLoans");
    for (gu::WindowEntry& entry : registry.entries) {
        if (entry.windowName != "frmGrossupMon") continue;
        // A window that chooses its buttons: no minimise either.
        entry.create = [](gu::AppContext& context) -> QWidget* {
            auto* w = new FakeWindow(context, nullptr);
            w->setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
            return w;
        };
    }
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});
    window.show();

    const Qt::WindowFlags loans = window.openWindow("frmLoans")->parentWidget()->windowFlags();
    QVERIFY(!loans.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(loans.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(loans.testFlag(Qt::WindowCloseButtonHint));
    const Qt::WindowFlags grossup = window.openWindow("frmGrossupMon")->parentWidget()->windowFlags();
    QVERIFY(!grossup.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!grossup.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(grossup.testFlag(Qt::WindowCloseButtonHint));
}

// Uses the real calculators, so any message shown while opening or switching windows fails the
// test.
void tst_MainWindow::windowMenuListsOpenCalculators() {
    gu::test::UiFixture fx;  // any message fails the test
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.resize(1366, 768);
    window.show();

    // Nothing open: nothing to arrange or go to.
    QCOMPARE(OpenWindowMenu(&window).entries, QStringList{});
    for (const char* name : {"mnuCascade", "mnuTile", "mnuNext", "mnuPrevious", "mnuCloseAll"})
        QVERIFY2(!gu::test::action(&window, name)->isEnabled(), name);

    trigger(&window, "mnuAnnual");
    trigger(&window, "mnuMonthly");
    trigger(&window, "mnuWeekly");
    const QStringList titles{window.findWindow("frmAnnual")->windowTitle(),
                             window.findWindow("frmMonthly")->windowTitle(),
                             window.findWindow("frmWeekly")->windowTitle()};
    QCOMPARE(titles, (QStringList{"Annual", "Monthly", "Weekly"}));
    for (const char* name : {"mnuCascade", "mnuTile", "mnuNext", "mnuPrevious", "mnuCloseAll"})
        QVERIFY2(gu::test::action(&window, name)->isEnabled(), name);

    WindowList list = OpenWindowMenu(&window);
    // Entries are numbered in the order the windows were opened. The last window opened is the
    // active one, and it is the one ticked.
    QCOMPARE(list.entries, (QStringList{"&1 Annual", "&2 Monthly", "&3 Weekly"}));
    QCOMPARE(list.ticked, QStringList{"&3 Weekly"});

    // Previous goes from Weekly back to Monthly. Two presses of Next then go to Weekly and on
    // round to Annual.
    trigger(&window, "mnuPrevious");
    QCOMPARE(ActiveWindowName(window), QString("frmMonthly"));
    QCOMPARE(OpenWindowMenu(&window).ticked, QStringList{"&2 Monthly"});
    trigger(&window, "mnuNext");
    QCOMPARE(ActiveWindowName(window), QString("frmWeekly"));
    trigger(&window, "mnuNext");  // round to the first
    QCOMPARE(ActiveWindowName(window), QString("frmAnnual"));

    // Choosing an entry brings its window to the front, a minimised one restored.
    auto* monthly = qobject_cast<QMdiSubWindow*>(window.findWindow("frmMonthly")->parentWidget());
    monthly->showMinimized();
    list = OpenWindowMenu(&window);
    QCOMPARE(list.entries.size(), 3);
    // Index 1 is Monthly's entry, because entries follow the opening order.
    list.actions[1]->trigger();
    QCOMPARE(ActiveWindowName(window), QString("frmMonthly"));
    QVERIFY(!monthly->isMinimized());
    QCOMPARE(OpenWindowMenu(&window).ticked, QStringList{"&2 Monthly"});

    // A closed window leaves the list.
    window.findWindow("frmMonthly")->close();
    // The list is renumbered after a close, so Weekly moves from &3 to &2.
    QCOMPARE(OpenWindowMenu(&window).entries, (QStringList{"&1 Annual", "&2 Weekly"}));
}

// All four frames are moved to one spot, so that Cascade and Tile each have to move every window.
void tst_MainWindow::windowMenuArrangesWindows() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frmLoans").fake("frmDayBal").fake("frmInflation").fake("frmLoanComp");
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});
    window.resize(1366, 768);
    window.show();
    QList<QMdiSubWindow*> subs;
    for (const char* name : {"frmLoans", "frmDayBal", "frmInflation", "frmLoanComp"}) {
        subs << qobject_cast<QMdiSubWindow*>(window.openWindow(name)->parentWidget());
        subs.last()->move(500, 400);  // all on one spot
    }

    // Cascade: each window down and to the right of the one before, every title bar showing.
    trigger(&window, "mnuCascade");
    QCOMPARE(subs[0]->pos(), QPoint(0, 0));
    for (int i = 1; i < subs.size(); ++i) {
        QVERIFY2(subs[i]->x() > subs[i - 1]->x(), qPrintable(QString::number(i)));
        QVERIFY2(subs[i]->y() > subs[i - 1]->y(), qPrintable(QString::number(i)));
    }

    // Tile: side by side inside the main window, none over another, each
    // at its own size.
    QList<QSize> sizes;
    for (const QMdiSubWindow* sub : subs) sizes << sub->size();
    trigger(&window, "mnuTile");
    for (int i = 0; i < subs.size(); ++i) QCOMPARE(subs[i]->size(), sizes[i]);
    const QRect area = window.mdiArea()->viewport()->rect();
    for (int i = 0; i < subs.size(); ++i) {
        QVERIFY2(area.contains(subs[i]->geometry()), qPrintable(QString::number(i)));
        for (int j = i + 1; j < subs.size(); ++j)
            QVERIFY2(!subs[i]->geometry().intersects(subs[j]->geometry()),
                     qPrintable(QString("%1 and %2").arg(i).arg(j)));
    }

    // Next and Previous by the keys the menu and the manual name, and by
    // the other pair desktops use.
    QCOMPARE(gu::test::action(&window, "mnuNext")->shortcut(), QKeySequence("Ctrl+F6"));
    QCOMPARE(gu::test::action(&window, "mnuPrevious")->shortcut(), QKeySequence("Ctrl+Shift+F6"));
    // Key clicks only reach the MDI area when the main window is shown and active.
    QVERIFY(gu::test::showActive(&window));
    window.mdiArea()->setActiveSubWindow(subs[0]);
    QTest::keyClick(&window, Qt::Key_F6, Qt::ControlModifier);
    QCOMPARE(window.mdiArea()->activeSubWindow(), subs[1]);
    QTest::keyClick(&window, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window.mdiArea()->activeSubWindow(), subs[0]);

    // Close All closes the windows in the order they were opened, as the shared log shows.
    // Afterwards the list is empty and Tile is disabled again.
    trigger(&window, "mnuCloseAll");
    DeletePendingWindows();
    QCOMPARE(registry.closed, (QStringList{"frmLoans", "frmDayBal", "frmInflation", "frmLoanComp"}));
    QCOMPARE(OpenWindowMenu(&window).entries, QStringList{});
    QVERIFY(!gu::test::action(&window, "mnuTile")->isEnabled());
}

// Opening a second calculator cascades the windows already open, which moves Loans back from (400,
// 300) to the origin.
void tst_MainWindow::cascadeAfterOpening() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frmLoans").fake("frmGrossupMon");
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});
    window.resize(900, 700);
    window.show();

    QWidget* loans = window.openWindow("frmLoans");
    auto* loansSub = qobject_cast<QMdiSubWindow*>(loans->parentWidget());
    loansSub->move(400, 300);
    window.openWindow("frmGrossupMon");  // cascades
    QCOMPARE(loansSub->pos(), QPoint(0, 0));
}

// Opening the company car window while the main window is maximised leaves the main window's width
// and the other frames alone. In the normal state it sets the frame width to 13405 twips,
// converted to pixels for this window, and cascades the frames.
void tst_MainWindow::companyCarWidthRule() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frm2012CompCar").fake("frmLoans");
    gu::MDIForm1 window(fx.context, registry.entries, gu::ShellHooks{});

    // Maximised: neither the width nor the children change.
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* loans = window.openWindow("frmLoans");
    auto* loansSub = qobject_cast<QMdiSubWindow*>(loans->parentWidget());
    loansSub->move(200, 100);
    const int maximisedWidth = window.frameGeometry().width();
    window.openWindow("frm2012CompCar");
    QCOMPARE(window.frameGeometry().width(), maximisedWidth);
    QCOMPARE(loansSub->pos(), QPoint(200, 100));
    // Closed so that the second open below builds the window again and applies the rule a second
    // time.
    window.findWindow("frm2012CompCar")->close();

    // Normal: 13405 twips wide, children cascaded.
    window.showNormal();
    window.resize(500, 400);
    window.openWindow("frm2012CompCar");
    QCOMPARE(window.frameGeometry().width(), gu::TwipsToPixelsX(window, 13405));
    QCOMPARE(loansSub->pos(), QPoint(0, 0));
}

void tst_MainWindow::initialiseAllResetsAndCloses() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    // The car allowance window writes into the state as it closes: after the reset.
    registry.fake("frmGrossupMon").fake("frmLoans").fake("frmAnnual").fake("frmCarAll1", [](gu::AppContext& c) {
        c.state.SharedLoan.LoanSearchPrincipal = 99;
    });
    gu::ShellHooks hooks;
    hooks.about = [](gu::AppContext& context) -> QWidget* { return new FakeWindow(context, nullptr); };
    // The help viewer's closing goes into the same log as the children's.
    hooks.helpViewer = [&registry](gu::AppContext& context) -> QWidget* {
        return new FakeWindow(context, &registry.closed);
    };
    gu::MDIForm1 window(fx.context, registry.entries, hooks);
    window.show();

    fx.state.PrintDestination = 1;
    fx.state.ViewAbout = true;
    fx.state.SharedLoan.LoanRepayment = 1000;
    fx.state.SharedLoan.LoanSearchPrincipal = 5000;
    const gu::GlobalState before = fx.state;

    for (const char* name : {"frmGrossupMon", "frmLoans", "frmCarAll1", "frmAnnual"}) window.openWindow(name);
    window.showHelp();
    window.showAbout();
    QVERIFY(window.helpViewer() != nullptr);

    trigger(&window, "mnuNew");
    DeletePendingWindows();

    // The close order is the shell's own, not the opening order, and the help viewer's close falls
    // between the calculators' closes. The viewer is logged as frmBrowser, the object name it
    // carries when it closes.
    QCOMPARE(registry.closed,
             (QStringList{"frmAnnual", "frmCarAll1", "frmBrowser", "frmLoans", "frmGrossupMon"}));
    QVERIFY(window.helpViewer() == nullptr);
    for (const char* name : {"frmGrossupMon", "frmLoans", "frmCarAll1", "frmAnnual"})
        QVERIFY2(window.findWindow(name) == nullptr, name);
    // Initialise All closes the calculators and the help viewer but leaves the About box open.
    QVERIFY(window.findWindow("frmAbout") != nullptr);  // the About box stays

    // Paths, PrintDestination and ViewAbout are kept through the reset, while LoanRepayment goes
    // back to 0.
    QCOMPARE(fx.state.ReportDbPath, before.ReportDbPath);
    QCOMPARE(fx.state.StateDbPath, before.StateDbPath);
    QCOMPARE(fx.state.SettingsDbPath, before.SettingsDbPath);
    QCOMPARE(fx.state.PrintDestination, std::int16_t(1));
    QCOMPARE(fx.state.ViewAbout, std::optional<bool>(true));
    QCOMPARE(fx.state.SharedLoan.LoanRepayment, 0.0);
    QCOMPARE(fx.state.SharedLoan.LoanSearchPrincipal, 99.0);  // written by the closing window after the reset
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The reset runs with no windows open, clearing both loan values. A ViewAbout that was never set
// stays unset.
void tst_MainWindow::initialiseAllWithNothingOpen() {
    gu::test::UiFixture fx;
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.show();
    fx.state.SharedLoan.LoanRepayment = 1;
    fx.state.SharedLoan.LoanSearchPrincipal = 2;
    fx.state.ViewAbout.reset();
    trigger(&window, "mnuNew");
    QCOMPARE(fx.state.SharedLoan.LoanRepayment, 0.0);
    QCOMPARE(fx.state.SharedLoan.LoanSearchPrincipal, 0.0);
    QVERIFY(!fx.state.ViewAbout.has_value());
}

// Every calculator of the menu and the help viewer open at once: Initialise
// All closes them all in its order and resets every section.
void tst_MainWindow::initialiseAllWithEveryWindowOpen() {
    gu::test::UiFixture fx;
    // Lets every message through, since the real calculators may show one while they open or
    // close.
    fx.messages.allowAll();
    gu::MDIForm1 window(fx.context);
    window.show();
    fx.state.Loan.LoanPrincipal = 100000;
    fx.state.Loan.LoanPeriod = 240;
    fx.state.Loan.LoanRate = 10;
    fx.state.LoanBuster.BustPrincipal = 50000;
    fx.state.LoanComparison.CompAmount = 500000;
    fx.state.Inflation.InflPresentCost = 1000;
    fx.state.DailyBalance.DayBalCapital = 10000;
    fx.state.CarAllowance.VehicleValue = 100000;

    QStringList closed;
    for (const gu::WindowEntry& entry : gu::CalculatorWindows()) {
        QVERIFY2(gu::test::action(&window, entry.menuName)->isEnabled(), qPrintable(entry.menuName));
        trigger(&window, entry.menuName);
        QWidget* opened = window.findWindow(entry.windowName);
        QVERIFY2(opened != nullptr, qPrintable(entry.windowName));
        // The destroyed signal records the order in which the widgets are actually deleted,
        // independent of any log kept by the calculators themselves.
        QObject::connect(opened, &QObject::destroyed, &window,
                         [&closed, name = entry.windowName] { closed << name; });
    }
    trigger(&window, "mnuContents");
    QVERIFY(window.helpViewer() != nullptr);
    QObject::connect(window.helpViewer(), &QObject::destroyed, &window, [&closed] { closed << "frmBrowser"; });
    // The help viewer is not a sub-window, so the count equals the number of registry entries.
    QCOMPARE(window.mdiArea()->subWindowList().size(), static_cast<qsizetype>(gu::CalculatorWindows().size()));

    trigger(&window, "mnuNew");
    DeletePendingWindows();
    QCOMPARE(closed, gu::InitialiseAllOrder());
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);

    // The loan section keeps its principal but zeroes its period and rate. Every other section
    // that was set is cleared, and the company car list is emptied. DayBalCapital is a float,
    // hence 0.0f.
    QCOMPARE(fx.state.Loan.LoanPrincipal, 100000.0);  // the reset keeps the principal
    QCOMPARE(fx.state.Loan.LoanPeriod, 0.0);
    QCOMPARE(fx.state.Loan.LoanRate, 0.0);
    QCOMPARE(fx.state.LoanBuster.BustPrincipal, 0.0);
    QCOMPARE(fx.state.LoanComparison.CompAmount, 0.0);
    QCOMPARE(fx.state.Inflation.InflPresentCost, 0.0);
    QCOMPARE(fx.state.DailyBalance.DayBalCapital, 0.0f);
    QCOMPARE(fx.state.CarAllowance.VehicleValue, 0.0);
    QVERIFY(fx.state.CompCars.vehicles.empty());
}

// The dialog runner is replaced, so no dialog appears. It is handed the main window's own printer,
// and the context points at that same printer.
void tst_MainWindow::printerSetupCancelledSilently() {
    gu::test::UiFixture fx;  // any message fails the test
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.show();
    QPrinter* shown = nullptr;
    window.setPrintDialogRunner([&shown](QPrinter& printer, QWidget*) { shown = &printer; });
    trigger(&window, "mnuPrinterSet");
    QCOMPARE(shown, &window.printer());
    QCOMPARE(window.context().printer, &window.printer());
    QCOMPARE(fx.messages.count(), 0);
}

// With the printer set to print to a file, each report printed straight to
// it asks for its file, proposing one that overwrites nothing; cancelled,
// it prints nothing and says nothing.
void tst_MainWindow::printToFileAsksForEachFile() {
    gu::test::UiFixture fx;  // any message fails the test
    QStringList proposed;
    QString answer;
    // Records the suggested path each time a file is asked for and returns whatever answer holds
    // at that moment. An empty answer stands for a cancelled dialog.
    fx.context.chooseFile = [&](QWidget*, const QString&, const QString& suggested, const QString&) {
        proposed << suggested;
        return answer;
    };
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.show();
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(fx.stores.path("setup.pdf"));
    // An existing "Loan Buster.pdf" forces the proposal to move on to "Loan Buster (2).pdf", which
    // overwrites nothing.
    QFile earlier(fx.stores.path("Loan Buster.pdf"));
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("an earlier report") > 0);
    earlier.close();

    gu::BustSection bust{100000, 10, 100};
    gu::BustWindow shown;
    shown.BustPeriod = 240;
    gu::LoanShared shared;
    // Fills the shown values and the shared loan values from the section, so the record built
    // below holds calculated figures.
    gu::BBCalc(bust, shown, shared);
    gu::PrintRequest request = gu::PrintRequest::OneRecord(gu::kBondBustTable, gu::BondBustRecord(bust, shown),
                                                           gu::kLoanBusterTemplate, gu::kLoanBusterTitle);
    // Sends the report to the printer, which is set to write a PDF file. This is the path that
    // asks for a file name.
    request.destination = gu::kToPrinter;

    // The answer has no suffix, so the output is written to "buster.pdf". The printer's own
    // setup.pdf is never written, and the earlier report keeps its contents.
    answer = fx.stores.path("buster");  // no suffix typed
    QVERIFY(gu::PrintFromWindow(window.context(), &window, request));
    QCOMPARE(proposed, QStringList{fx.stores.path("Loan Buster (2).pdf")});
    QVERIFY(QFileInfo(fx.stores.path("buster.pdf")).size() > 0);
    QVERIFY(!QFile::exists(fx.stores.path("setup.pdf")));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier report"));

    // Cancelling makes PrintFromWindow return false, after it has asked once more. The folder
    // listing, hidden files included, is unchanged, and no message is shown.
    answer.clear();
    const QStringList before = QDir(fx.stores.folder()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(!gu::PrintFromWindow(window.context(), &window, request));
    QCOMPARE(proposed.size(), 2);
    QCOMPARE(QDir(fx.stores.folder()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(fx.messages.count(), 0);
}

// Neither program exists, so exactly one message is shown: plain, titled "Grossup 2013", with only
// an OK button.
void tst_MainWindow::calculatorMissing() {
    gu::test::UiFixture fx;
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.show();
    window.setCalculatorPrograms({"gu-no-such-calculator", "gu-nor-this-one"});
    fx.messages.expect();
    trigger(&window, "mnuMSCalculator");
    QCOMPARE(fx.messages.count(), 1);
    const gu::Message shown = fx.messages.last();
    QCOMPARE(shown.text,
             QString("No desktop calculator was found. Install one, for example: sudo apt install gnome-calculator"));
    QCOMPARE(shown.title, QString("Grossup 2013"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void tst_MainWindow::calculatorStarted() {
    gu::test::UiFixture fx;  // any message fails the test
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), gu::ShellHooks{});
    window.show();
    // The first program that is there is started; `true` stands in for a calculator.
    window.setCalculatorPrograms({"gu-no-such-calculator", "true"});
    trigger(&window, "mnuMSCalculator");
    QCOMPARE(fx.messages.count(), 0);
}

// In a 1000 x 800 room, a 400 x 400 box is placed at (300, 100).
void tst_MainWindow::aboutPlacedByTheRule() {
    QCOMPARE(gu::PlacementPosition(QSize(1000, 800), QSize(400, 400)), QPoint(300, 100));
    // A box larger than the room starts at its corner, its title bar in reach.
    QCOMPARE(gu::PlacementPosition(QSize(300, 200), QSize(400, 400)), QPoint(0, 0));

    gu::test::UiFixture fx;
    int built = 0;
    gu::ShellHooks hooks;
    hooks.about = [&built](gu::AppContext& context) -> QWidget* {
        ++built;
        return new FakeWindow(context, nullptr);
    };
    gu::MDIForm1 window(fx.context, gu::CalculatorWindows(), hooks);
    window.resize(1000, 800);
    window.show();
    QVERIFY(gu::test::action(&window, "mnuAbout")->isEnabled());
    trigger(&window, "mnuAbout");
    trigger(&window, "mnuAbout");
    // A second About trigger reuses the open box rather than building another.
    QCOMPARE(built, 1);
    QWidget* about = window.findWindow("frmAbout");
    QVERIFY(about != nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(about->parentWidget());
    // The rule is applied to the viewport size and the frame size, not to the main window or the
    // inner widget.
    const auto rule = [&] {
        return gu::PlacementPosition(window.mdiArea()->viewport()->size(), sub->frameGeometry().size());
    };
    QCOMPARE(sub->pos(), rule());
    // The main window reaching its size later (a maximise finishing) takes
    // the box along, until the user moves it.
    window.resize(1300, 740);
    QCOMPARE(sub->pos(), rule());
    QVERIFY(sub->x() > 300);
    sub->move(20, 30);
    window.resize(1100, 700);
    QCOMPARE(sub->pos(), QPoint(20, 30));
}

void tst_MainWindow::programIconInEveryFrame() {
    // Sets the application name, organisation name and desktop file name that the checks below
    // read.
    gu::SetDesktopIdentity();
    // The per-user folder is ~/.local/share/grossup2013, and Wayland ties
    // the windows to the menu entry.
    QCOMPARE(QCoreApplication::applicationName(), QString("grossup2013"));
    QCOMPARE(QCoreApplication::organizationName(), QString());
    QCOMPARE(QGuiApplication::desktopFileName(), QString(GU_APP_ID));

    const QIcon icon = QApplication::windowIcon();
    // The icon provides these eight square sizes. At 64 px, the two sampled pixels are fully
    // opaque.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64},
                                                  {128, 128}, {256, 256}}));
    // Drawn, not blank: the coin covers the lower right, the calculator the upper left.
    const QImage image = icon.pixmap(64).toImage();
    QCOMPARE(qAlpha(image.pixel(44, 44)), 255);
    QCOMPARE(qAlpha(image.pixel(14, 14)), 255);

    gu::test::UiFixture fx;
    fx.state.ViewAbout = true;
    gu::MDIForm1 window(fx.context);
    window.show();
    window.showAbout();
    QWidget* about = window.findWindow("frmAbout");
    QVERIFY(about != nullptr);
    // Both the About frame and the main window show the application icon, compared pixel by pixel
    // at 32 px.
    const QImage expected = icon.pixmap(32).toImage();
    QCOMPARE(about->parentWidget()->windowIcon().pixmap(32).toImage(), expected);
    QCOMPARE(window.windowIcon().pixmap(32).toImage(), expected);
}

// Contents is triggered twice, and the same help viewer stays shown as a separate top-level
// window. On Exit the main window is hidden, Loans is closed through its close event, and the
// viewer is gone once deferred deletes are delivered.
void tst_MainWindow::exitClosesHelpViewer() {
    gu::test::UiFixture fx;
    FakeRegistry registry;
    registry.fake("frmLoans");
    gu::ShellHooks hooks;
    hooks.helpViewer = [](gu::AppContext& context) -> QWidget* { return new FakeWindow(context, nullptr); };
    gu::MDIForm1 window(fx.context, registry.entries, hooks);
    window.show();
    trigger(&window, "mnuContents");
    trigger(&window, "mnuContents");
    QPointer<QWidget> viewer = window.helpViewer();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->isWindow());
    window.openWindow("frmLoans");

    trigger(&window, "mnuExit");
    QVERIFY(!window.isVisible());
    QCOMPARE(registry.closed, QStringList{"frmLoans"});
    DeletePendingWindows();
    QVERIFY(viewer.isNull());
}

GU_TEST_CLASS(tst_MainWindow)
#include "tst_mainwindow.moc"
