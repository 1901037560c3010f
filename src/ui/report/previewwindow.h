#pragma once
// The report preview window: the pages of one report, with page
// navigation, zoom, printing and export to PDF and to ODT. The report
// engine hands it its documents through PreviewPresenter.

#include "store/reportengine.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QTextDocument;

namespace gu {

class MessageService;
class RunPreviewWindow;

// Asks the user for a file to save to; empty when cancelled. The desktop
// uses the file dialog; tests answer at once.
using SaveFileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)>;
SaveFileChooser DialogSaveFileChooser();
// The chosen file's path with the suffix added when the user typed none.
QString WithSuffix(QString path, const QString& suffix);
// The file a preview's report is exported to, asked through `chooser`:
// `extension` "pdf" or "odt", proposed as `suggested`; empty when cancelled.
QString AskExportFile(const SaveFileChooser& chooser, QWidget* parent, const QString& suggested,
                      const QString& extension);

// Lets the user confirm or change the printer before printing; false when
// cancelled. The desktop shows the print dialog.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
PrintDialogRunner DialogPrintRunner();

class PreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    // `printer` is the one chosen in Printer Setup (may be null: printing
    // then says there is no printer).
    PreviewWindow(std::unique_ptr<QTextDocument> document, const QString& title, MessageService& messages,
                  QPrinter* printer, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

    const QTextDocument& document() const { return *document_; }
    QPrintPreviewWidget* view() const { return view_; }
    int pageCount() const;
    int currentPage() const;

    // The toolbar's commands.
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    bool print();
    bool exportPdf();  // asks for the file
    bool exportOdt();
    bool exportPdfTo(const QString& path);
    bool exportOdtTo(const QString& path);

private:
    void paintPages(QPrinter* printer);
    void showPageNumber();
    QString suggestedName(const QString& extension) const;
    void failed(const QString& text);

    std::unique_ptr<QTextDocument> document_;
    MessageService& messages_;
    QPrinter* printer_;
    std::unique_ptr<QPrinter> previewPrinter_;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    SaveFileChooser chooseFile_;
    PrintDialogRunner printDialog_;
};

// The report engine's way to the screen: each report in a preview window of
// its own, a top-level window that closes with `owner`.
class PreviewPresenter : public ReportPreview {
public:
    // `printer` gives the chosen printer when a preview opens (null: none).
    PreviewPresenter(MessageService& messages, std::function<QPrinter*()> printer, QWidget* owner);
    void showReport(std::unique_ptr<QTextDocument> document, const QString& title) override;
    // A run of kLongRun reports or more is painted into a PDF file first
    // (with progress and Cancel) and shown a page at a time in a
    // RunPreviewWindow; a shorter one as one report.
    bool showRun(std::shared_ptr<const ReportRun> run, const QString& title) override;
    static constexpr std::size_t kLongRun = 25;

    // The window of the last report shown, while it is open.
    PreviewWindow* lastWindow() const { return last_; }
    // The window of the last long run shown, while it is open.
    RunPreviewWindow* lastRunWindow() const;
    // Applied to every new window (tests).
    void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

private:
    MessageService& messages_;
    std::function<QPrinter*()> printer_;
    QPointer<QWidget> owner_;
    QPointer<PreviewWindow> last_;
    QPointer<RunPreviewWindow> lastRun_;
    SaveFileChooser chooseFile_;
    PrintDialogRunner printDialog_;
};

}  // namespace gu
