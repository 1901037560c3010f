// Build-time helper: the pictures of the user manual.
//
//   mkshots SCRIPT PROGRAM_FOLDER OUT_FOLDER
//
// Copies the delivered stores and templates of PROGRAM_FOLDER into a
// temporary folder, opens the main window on them and plays SCRIPT: each
// calculator window is opened from the menu's list, its worked example
// typed into its named controls as a user would, Calculate pressed, and the
// window and the report it prints saved as PNG pictures in OUT_FOLDER.
//
// Script lines (a '#' starts a comment):
//   open WINDOW          opens the calculator of that window name
//   type CONTROL TEXT    types TEXT into the field and leaves it
//   press CONTROL        clicks the button, option or check box
//   expect CONTROL TEXT  stops with an error unless the control shows TEXT
//   window PICTURE       the window with its frame
//   report PICTURE       the printed part of the first page of the report the
//                        last preview shows; "report PICTURE last": of its
//                        last page (a payroll run's summary)
//   choose FILE          the next file a window asks to open is FILE, beside
//                        the script
//   menu ACTION          runs a command of the main window's menus
//   move X Y             puts the window's frame at X, Y in the main window's area
//   close                closes the window
//   main PICTURE         the whole main window
//
// Every picture looks the same on every machine: the offscreen platform
// with one 1366 x 768 screen at 96 dpi, the Fusion style and palette, and
// the DejaVu Sans font. A message box during the script means the example
// is no longer what the manual says: the tool stops with the message.

#include "store/programfiles.h"
#include "store/reportengine.h"
#include "ui/controls/messageservice.h"
#include "ui/report/previewwindow.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/shell/mdiform1.h"
#include "ui/shell/programicon.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;
constexpr int kReportDpi = 144;  // sharp on paper at the size the manual shows them
constexpr int kReportMargin = 24;

// Answers every message at once, as the user of the example would, and
// keeps it so that the script can stop on it.
class AnsweringMessages : public gu::MessageService {
public:
    QStringList unexpected;

protected:
    QMessageBox::StandardButton ask(QWidget*, const gu::Message& message) override {
        unexpected << message.text;
        if (message.buttons.testFlag(QMessageBox::Ok)) return QMessageBox::Ok;
        for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
            if (message.buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
                return static_cast<QMessageBox::StandardButton>(bit);
        return QMessageBox::NoButton;
    }
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const QString& what) { throw Failure(what.toStdString()); }

// A copy of the delivered files, so that the examples never write into the
// build's own stores.
void CopyDeliveredFiles(const QString& from, const QString& to) {
    const QDir source(from);
    const QStringList files = source.entryList({"*.mdb", "*.rpt", "*.rpp", "GTax.jpg"}, QDir::Files);
    if (!files.contains("Settings.mdb")) Fail("no delivered stores in " + from);
    for (const QString& name : files) {
        const QString target = QDir(to).filePath(name);
        if (!QFile::copy(source.filePath(name), target)) Fail("cannot copy " + name);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The printed part of a page with a white margin of `margin` pixels round
// it: the manual shows what the report prints, not the paper's blank
// borders.
QImage PrintedPart(const QImage& page, int margin) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(line[x]) >= 250) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return page;
    const QRect printed(QPoint(left, top), QPoint(right, bottom));
    return page.copy(printed.adjusted(-margin, -margin, margin, margin).intersected(page.rect()));
}

class Script {
public:
    Script(gu::MDIForm1& main, AnsweringMessages& messages, QString scratch, QString out, QString& chosen,
           QString scriptFolder)
        : main_(main),
          messages_(messages),
          scratch_(std::move(scratch)),
          out_(std::move(out)),
          chosen_(chosen),
          scriptFolder_(std::move(scriptFolder)) {}

    void run(const QString& command, const QString& name, const QString& text) {
        if (command == "open") return open(name);
        if (command == "main") return save(main_.grab().toImage(), name);
        if (command == "menu") return runMenu(name);
        if (command == "choose") {
            chosen_ = QDir(scriptFolder_).filePath(name);
            if (!QFileInfo(chosen_).isFile()) Fail("no file " + chosen_);
            return;
        }
        if (!window_) Fail(command + " before any window is open");
        if (command == "type") return type(control<QWidget>(name), text);
        if (command == "press") return press(control<QAbstractButton>(name));
        if (command == "expect") return expect(control<QWidget>(name), text);
        if (command == "window") return save(frame()->grab().toImage(), name);
        if (command == "report") return report(name, text == "last");
        if (command == "close") return close();
        if (command == "move") return frame()->move(name.toInt(), text.toInt());
        Fail("unknown command " + command);
    }

    // A message the last line brought up.
    void checkMessages() {
        if (messages_.unexpected.isEmpty()) return;
        const QString text = messages_.unexpected.join(" / ");
        messages_.unexpected.clear();
        Fail("the window said \"" + text + "\"");
    }

private:
    void open(const QString& windowName) {
        window_ = main_.openWindow(windowName);
        if (!window_) Fail("no calculator window " + windowName);
        QCoreApplication::processEvents();
    }

    QMdiSubWindow* frame() const {
        auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
        if (!sub) Fail(window_->objectName() + " is not a window of the main window");
        return sub;
    }

    template <class T>
    T* control(const QString& name) const {
        T* found = window_->findChild<T*>(name);
        if (!found)
            Fail(QString("no %1 named %2 in %3").arg(T::staticMetaObject.className(), name, window_->objectName()));
        return found;
    }

    void focus(QWidget* field) {
        // A preview window took the activation while it was open.
        if (!main_.isActiveWindow()) {
            main_.activateWindow();
            if (!QTest::qWaitForWindowActive(&main_)) Fail("the main window does not become active");
        }
        main_.mdiArea()->setActiveSubWindow(frame());
        field->setFocus(Qt::OtherFocusReason);
        if (!field->hasFocus()) Fail(field->objectName() + " cannot take the focus");
    }

    void type(QWidget* field, const QString& text) {
        focus(field);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
        QTest::keyClicks(field, text);
        if (field->hasFocus()) field->clearFocus();
    }

    void press(QAbstractButton* button) {
        if (!button->isEnabled() || !button->isVisible()) Fail(button->objectName() + " cannot be pressed");
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QString textOf(const QWidget* control) {
        if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->displayText();
        if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
        if (auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
        return control->windowTitle();
    }

    void expect(const QWidget* control, const QString& text) const {
        const QString shown = textOf(control);
        if (shown != text) Fail(QString("%1 shows %2, not %3").arg(control->objectName(), shown, text));
    }

    void runMenu(const QString& name) {
        auto* action = main_.findChild<QAction*>(name);
        if (!action || !action->isEnabled()) Fail("no menu command " + name);
        action->trigger();
        QCoreApplication::processEvents();
    }

    // The report as printed: the preview's document on A4 through the
    // printer's own path, read back as a picture of its first (or last) page.
    void report(const QString& picture, bool lastPage) {
        QPointer<gu::PreviewWindow> preview = main_.previews().lastWindow();
        if (!preview) Fail("no report was shown");
        const QString pdf = QDir(scratch_).filePath("report.pdf");
        std::string error;
        if (!gu::SaveReportPdf(preview->document(), pdf.toStdString(), gu::kProgramTitle, error))
            Fail(QString::fromStdString(error));
        delete preview.data();

        QPdfDocument document;
        if (document.load(pdf) != QPdfDocument::Error::None || document.pageCount() < 1) Fail("cannot read " + pdf);
        const int shown = lastPage ? document.pageCount() - 1 : 0;
        const QSizeF points = document.pagePointSize(shown);
        const QSize pixels = (points * kReportDpi / 72.0).toSize();
        QImage page(pixels, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.drawImage(0, 0, document.render(shown, pixels));
        painter.end();
        save(PrintedPart(page, kReportMargin), picture);
    }

    void close() {
        frame()->close();
        window_ = nullptr;
        QCoreApplication::processEvents();
    }

    void save(const QImage& image, const QString& picture) const {
        const QString path = QDir(out_).filePath(picture + ".png");
        if (image.isNull() || !image.save(path, "PNG")) Fail("cannot write " + path);
    }

    gu::MDIForm1& main_;
    AnsweringMessages& messages_;
    QString scratch_;
    QString out_;
    QString& chosen_;  // what the next open-file chooser answers
    QString scriptFolder_;
    QPointer<QWidget> window_;
};

// The offscreen platform tells, for every window, what it cannot do
// (raise it, pass on its size hints); nothing the pictures need.
QtMessageHandler platformMessages = nullptr;
void WithoutPlatformLimits(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support")) return;
    if (platformMessages) platformMessages(type, context, message);
}

// One screen of the size a bookkeeper's laptop has, at 96 dpi.
QString OffscreenScreen(const QTemporaryDir& scratch) {
    const QString path = scratch.filePath("screen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QString(R"({"screens": [{"name": "manual", "x": 0, "y": 0, "width": %1, "height": %2,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}], "windowFrameMargins": false})")
                   .arg(kScreenWidth)
                   .arg(kScreenHeight)
                   .toUtf8());
    return path;
}

int Run(const QString& scriptPath, const QString& programFolder, const QString& outFolder,
        const QTemporaryDir& scratch) {
    QFile scriptFile(scriptPath);
    if (!scriptFile.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + scriptPath);
    const QString stores = QDir(scratch.path()).filePath("stores");
    QDir().mkpath(stores);
    CopyDeliveredFiles(programFolder, stores);
    if (!QDir().mkpath(outFolder)) Fail("cannot make " + outFolder);

    gu::GlobalState state;
    AnsweringMessages messages;
    gu::AppContext context{state, messages, gu::FilesBesideProgram(stores.toStdString())};
    context.chooseFile = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    // A file the script chose, answered once.
    QString chosen;
    context.chooseOpenFile = [&chosen](QWidget*, const QString&, const QString&) { return std::exchange(chosen, {}); };
    context.beep = [] {};
    gu::ShellHooks hooks = gu::DefaultShellHooks();
    hooks.viewAboutCheck = nullptr;  // the About box stays closed
    gu::MDIForm1 main(context, gu::CalculatorWindows(), hooks);
    main.startUp();
    main.activateWindow();
    if (!QTest::qWaitForWindowActive(&main)) Fail("the main window does not become active");

    Script script(main, messages, scratch.path(), outFolder, chosen, QFileInfo(scriptPath).absolutePath());
    QTextStream lines(&scriptFile);
    for (int number = 1; !lines.atEnd(); ++number) {
        const QString line = lines.readLine().section('#', 0, 0).trimmed();
        if (line.isEmpty()) continue;
        const QString command = line.section(' ', 0, 0, QString::SectionSkipEmpty);
        const QString name = line.section(' ', 1, 1, QString::SectionSkipEmpty);
        const QString text = line.section(' ', 2, -1, QString::SectionSkipEmpty);
        try {
            script.run(command, name, text);
            script.checkMessages();
        } catch (const Failure& failure) {
            std::fprintf(stderr, "%s:%d: %s\n", qPrintable(scriptPath), number, failure.what());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkshots SCRIPT PROGRAM_FOLDER OUT_FOLDER\n");
        return 2;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "mkshots: cannot make a temporary folder\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + OffscreenScreen(scratch)).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", scratch.path().toLocal8Bit());
    platformMessages = qInstallMessageHandler(&WithoutPlatformLimits);
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication app(argc, argv);
    gu::SetDesktopIdentity();
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont("DejaVu Sans", 9));
    QApplication::setCursorFlashTime(0);  // a steady cursor, not one caught mid-blink
    try {
        return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                   scratch);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "mkshots: %s\n", failure.what());
        return 1;
    }
}
