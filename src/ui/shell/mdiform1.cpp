#include "ui/shell/mdiform1.h"

#include "store/reportengine.h"
#include "ui/report/previewwindow.h"

#include "ui/controls/busyguard.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/twips.h"
#include "ui/report/previewwindow.h"
#include "ui/shell/backgroundarea.h"
#include "ui/context/globalstate.h"
#include "ui/context/globalstatebusy.h"
#include "ui/shell/version.h"
#include "ui/shell/windowmenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>

namespace gu {

namespace {

constexpr int kCompanyCarMainWidth = 13405;  // twips

void RunPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.exec();
}

}  // namespace

QPoint PlacementPosition(QSize mainOuter, QSize childOuter) {
    // Never above or left of the room, where its title bar could not be reached.
    return QPoint(std::max(0, (mainOuter.width() - childOuter.width()) / 2),
                  std::max(0, (mainOuter.height() - childOuter.height()) / 4));
}

QStringList DefaultCalculatorPrograms() {
#ifdef Q_OS_WIN
    return {"calc.exe"};
#else
    return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
#endif
}

MDIForm1::MDIForm1(const AppContext& context, std::vector<WindowEntry> windows, ShellHooks hooks, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      windows_(std::move(windows)),
      hooks_(std::move(hooks)),
      printDialog_(&RunPrintDialog),
      calculatorPrograms_(DefaultCalculatorPrograms()) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Grossup 2013"));
    previews_ = std::make_unique<PreviewPresenter>(context_.messages, [this] { return &printer(); }, this);
    reports_ = std::make_unique<ReportEngine>(context_.files.templatesFolder(), context_.state.ReportDbPath);
    reports_->setPreview(previews_.get());
    reports_->setPrinter([this] { return &printer(); });
    reports_->setCreator(ApplicationTitle().toStdString());
    // A printer set to print to a file asks for the file of each report,
    // in the window that printed it.
    reports_->setPrintFileChooser([this](const std::string& proposed) {
        QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
        const QString path = context_.chooseFile(parent, QStringLiteral("Print to file"),
                                                 QString::fromStdString(proposed), QStringLiteral("PDF files (*.pdf)"));
        return WithSuffix(path, QStringLiteral("pdf")).toStdString();
    });
    context_.reports = reports_.get();
    area_ = new BackgroundArea(this);
    setCentralWidget(area_);
    buildMenus();
}

MDIForm1::~MDIForm1() {
    // The help viewer is no child of ours: it goes with us all the same.
    delete helpViewer_.data();
    // The children go before the printer they may point at.
    delete area_;
}

QMdiArea* MDIForm1::mdiArea() const { return area_; }

QPrinter& MDIForm1::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>();
        printer_->setCreator(ApplicationTitle());
        context_.printer = printer_.get();
    }
    return *printer_;
}

bool MDIForm1::hasBackgroundPicture() const { return !area_->picture().isNull(); }

void MDIForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [bar](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addAction = [](QWidget* holder, const char* name, const QString& caption) {
        auto* action = new QAction(caption, holder);
        action->setObjectName(QString::fromLatin1(name));
        holder->addAction(action);
        return action;
    };
    auto addSeparator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };

    QMenu* file = addMenu("mnuFile", QStringLiteral("&File"));
    connect(addAction(file, "mnuNew", QStringLiteral("&Initialise All")), &QAction::triggered, this,
            &MDIForm1::initialiseAll);
    addSeparator(file, "Space1");
    connect(addAction(file, "mnuPrinterSet", QStringLiteral("&Printer Setup")), &QAction::triggered, this,
            &MDIForm1::printerSetup);
    addSeparator(file, "Space2");
    connect(addAction(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this, &MDIForm1::close);

    const struct {
        const char* name;
        const char* caption;
    } calculatorMenus[] = {{"mnuGTax", "&Grossup"},
                           {"mnuNTax", "N&etplan"},
                           {"mnuTaxCalc", "&TaxCalcs"},
                           {"mnuCarCalcs", "&Car Calculations"},
                           {"mnuBusinessCalcs", "Bu&siness Calculations"}};
    for (const auto& m : calculatorMenus) {
        QMenu* menu = addMenu(m.name, QString::fromLatin1(m.caption));
        for (const WindowEntry& entry : windows_) {
            if (entry.menu != menu->objectName()) continue;
            auto* action = addAction(menu, entry.menuName.toLatin1().constData(), entry.caption);
            action->setEnabled(static_cast<bool>(entry.create));
            const QString windowName = entry.windowName;
            connect(action, &QAction::triggered, this, [this, windowName] { openWindow(windowName); });
        }
    }

    connect(addAction(bar, "mnuMSCalculator", QStringLiteral("&MS-Calculator")), &QAction::triggered, this,
            &MDIForm1::runCalculator);

    new WindowMenu(addMenu("mnuWindow", QStringLiteral("&Window")), area_);

    QMenu* help = addMenu("mnuHelp", QStringLiteral("&Help"));
    QAction* contents = addAction(help, "mnuContents", QStringLiteral("Grossup 2013 Help"));
    contents->setEnabled(static_cast<bool>(hooks_.helpViewer));
    connect(contents, &QAction::triggered, this, &MDIForm1::showHelp);
    addSeparator(help, "Space3");
    QAction* about = addAction(help, "mnuAbout", QStringLiteral("&About Grossup2013..."));
    about->setEnabled(static_cast<bool>(hooks_.about));
    connect(about, &QAction::triggered, this, &MDIForm1::showAbout);
}

void MDIForm1::startUp() {
    setWindowTitle(MainWindowCaption());
    // The size it takes when it is no longer maximised: room for the
    // largest calculator, within the screen.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        const QSize first = QSize(1280, 740).boundedTo(room.size() * 0.95);
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, first, room));
    }
    showMaximized();
    // Shown first: decoding the picture would hold the window back. Both are
    // painted before the About check can put a box over them.
    QCoreApplication::processEvents();
    QPixmap picture;
    if (picture.load(QString::fromStdString(context_.files.picture()))) area_->setPicture(picture);
    QCoreApplication::processEvents();
    ResetGlobalStateBusy(context_.state);
    SetDatabasePaths(context_.state, context_.files);
    reports_->setPaths(context_.files.templatesFolder(), context_.state.ReportDbPath);
    if (hooks_.viewAboutCheck) hooks_.viewAboutCheck(*this);
    RestoreNormalPointer();
}

QMdiSubWindow* MDIForm1::subWindowOf(const QString& windowName) const {
    for (QMdiSubWindow* sub : OpenSubWindows(area_))
        if (sub->widget()->objectName() == windowName) return sub;
    return nullptr;
}

QWidget* MDIForm1::findWindow(const QString& windowName) const {
    QMdiSubWindow* sub = subWindowOf(windowName);
    return sub ? sub->widget() : nullptr;
}

QWidget* MDIForm1::addChild(QWidget* window, const QString& windowName) {
    if (window->objectName().isEmpty()) window->setObjectName(windowName);
    // Closing a calculator discards it (and its case).
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A window may choose its own frame buttons (Qt::CustomizeWindowHint
    // with the hints it wants); a fixed-size window gets a fixed frame
    // without maximise.
    Qt::WindowFlags flags;
    if (window->windowFlags().testFlag(Qt::CustomizeWindowHint))
        flags = Qt::SubWindow | (window->windowFlags() & ~Qt::WindowType_Mask);
    else if (window->minimumSize() == window->maximumSize())
        flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow* sub = area_->addSubWindow(window, flags);
    // A window that closes itself (its OK button) leaves its frame behind:
    // the frame goes once the window is gone.
    connect(
        window, &QObject::destroyed, sub,
        [sub] {
            sub->hide();
            sub->deleteLater();
        },
        Qt::QueuedConnection);
    sub->show();
    area_->setActiveSubWindow(sub);
    return window;
}

void MDIForm1::bringToFront(QMdiSubWindow* sub) {
    if (sub->isMinimized()) sub->showNormal();
    area_->setActiveSubWindow(sub);
    sub->raise();
}

QWidget* MDIForm1::openWindow(const QString& windowName) {
    const WindowEntry* entry = FindWindowEntry(windows_, windowName);
    if (entry == nullptr || !entry->create) return nullptr;
    BusyGuard busy;
    QWidget* window = nullptr;
    if (QMdiSubWindow* sub = subWindowOf(windowName)) {
        bringToFront(sub);
        window = sub->widget();
    } else {
        window = entry->create(context_);
        if (window == nullptr) return nullptr;
        addChild(window, windowName);
    }
    switch (entry->cascade) {
        case CascadeRule::None:
            break;
        case CascadeRule::Cascade:
            area_->cascadeSubWindows();
            break;
        case CascadeRule::CompanyCarWidth:
            widenForCompanyCar();
            break;
    }
    return window;
}

void MDIForm1::widenForCompanyCar() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    // The width is the outer width, frame included.
    const int frame = frameGeometry().width() - geometry().width();
    resize(TwipsToPixelsX(*this, kCompanyCarMainWidth) - frame, height());
    area_->cascadeSubWindows();
}

void MDIForm1::initialiseAll() {
    // The reset comes first: a window whose closing writes into the global
    // state writes after it.
    ResetGlobalStateBusy(context_.state);
    for (const QString& name : InitialiseAllOrder()) {
        if (name == QLatin1String("frmBrowser")) {
            closeHelpViewer();
        } else if (QMdiSubWindow* sub = subWindowOf(name)) {
            sub->close();
        }
    }
}

void MDIForm1::printerSetup() {
    if (printDialog_) printDialog_(printer(), this);
}

void MDIForm1::runCalculator() {
    for (const QString& program : calculatorPrograms_) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty()) continue;
        if (QProcess::startDetached(path, {})) return;
    }
    Message message;
    message.text =
        QStringLiteral("No desktop calculator was found. Install one, for example: sudo apt install gnome-calculator");
    message.icon = QMessageBox::NoIcon;
    message.buttons = QMessageBox::Ok;
    context_.messages.show(this, message);
}

void MDIForm1::placeChild(QWidget* window) {
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame = sub;
    // Within the room the windows have, as the main window is now.
    frame->move(PlacementPosition(area_->viewport()->size(), frame->frameGeometry().size()));
    placed_ = frame;
    placedAt_ = frame->pos();
}

void MDIForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The main window reaching its shown size (a maximise the window manager
    // finishes after the start) takes the About box along, unless the user
    // has moved it.
    if (placed_ && placed_->isVisible() && placed_->pos() == placedAt_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(placed_.data())) placeChild(sub->widget());
    }
}

void MDIForm1::showAbout() {
    if (!hooks_.about) return;
    QWidget* about = findWindow(QStringLiteral("frmAbout"));
    if (about == nullptr) {
        about = hooks_.about(context_);
        if (about == nullptr) return;
        addChild(about, QStringLiteral("frmAbout"));
    }
    placeChild(about);
    bringToFront(qobject_cast<QMdiSubWindow*>(about->parentWidget()));
}

void MDIForm1::showHelp() {
    if (!hooks_.helpViewer) return;
    if (helpViewer_.isNull()) {
        QWidget* viewer = hooks_.helpViewer(context_);
        if (viewer == nullptr) return;
        if (viewer->objectName().isEmpty()) viewer->setObjectName(QStringLiteral("frmBrowser"));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        helpViewer_ = viewer;
    }
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void MDIForm1::closeHelpViewer() {
    if (helpViewer_) helpViewer_->close();
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    closeHelpViewer();
    area_->closeAllSubWindows();
    // A child that refuses to close (it holds a rejected entry) keeps the
    // program running, as it keeps its own window open.
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (!sub->isHidden()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace gu
