#pragma once
// The preview of a long run of reports (a payroll run of many employees):
// the run painted once into a temporary PDF file, one report at a time,
// and the file shown a page at a time as the user turns to it, so that a
// run of thousands of reports never sits in memory as one document. The
// same commands as the preview of one report: pages, zoom, printing and
// export to PDF and ODT.

#include "store/reportpainter.h"
#include "ui/report/previewwindow.h"

#include <QMainWindow>
#include <QTemporaryFile>

#include <memory>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QProgressDialog;

namespace gu {

class MessageService;

class RunPreviewWindow : public QMainWindow {
    Q_OBJECT

public:
    RunPreviewWindow(std::shared_ptr<const ReportRun> run, const QString& title, MessageService& messages,
                     QPrinter* printer, QWidget* parent = nullptr);
    ~RunPreviewWindow() override;

    void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

    // Paints the run into the window's PDF file and shows its first page;
    // false when `progress` stopped it or the file could not be written
    // (told).
    bool load(const ReportProgress& progress = {});

    QPdfView* view() const { return view_; }
    std::size_t runSize() const { return run_->size(); }
    int pageCount() const;
    int currentPage() const;  // from 1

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
    void goTo(int page);  // from 1
    void showPageNumber();
    void failed(const QString& text);
    QString suggestedName(const QString& extension) const;

    std::shared_ptr<const ReportRun> run_;
    MessageService& messages_;
    QPrinter* printer_;
    QTemporaryFile file_;
    QPdfDocument* pdf_ = nullptr;
    QPdfView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    SaveFileChooser chooseFile_;
    PrintDialogRunner printDialog_;
};

// The dialog a long print shows while it runs (dlgPrintProgress): how many
// of the reports are done, with Cancel.
class PrintProgress {
public:
    PrintProgress(std::size_t reports, QWidget* parent);
    ~PrintProgress();
    // The engine's progress hook: false once the user pressed Cancel.
    ReportProgress hook();

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

// Paints the run, with the progress dialog over `parent` while it runs;
// false when the user stopped it (`cancelled`) or painting failed (`error`).
bool PaintRunWithProgress(const ReportRun& run, QPrinter& printer, QWidget* parent, std::string& error,
                          bool& cancelled);

}  // namespace gu
