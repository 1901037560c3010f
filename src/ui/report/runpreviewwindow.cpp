/*
 * PrintProgress wraps a window-modal progress dialog whose hook the report painter calls as
 * reports are painted, and PaintRunWithProgress couples the two for one paint. RunPreviewWindow
 * paints its shared ReportRun into a temporary PDF file through a QPrinter laid out like the
 * chosen printer, then shows that file in a QPdfView, keeping the page label in step with the
 * view's navigator. Printing and PDF export paint the run again with progress, while ODT export
 * builds a text document from the run. Errors are shown through failed as critical messages; a
 * Cancel by the user stays silent.
 */
#include "ui/report/runpreviewwindow.h"

#include "ui/controls/messageservice.h"
#include "ui/report/previewtoolbar.h"

#include <QDir>
#include <QLabel>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QToolBar>

#include <algorithm>

namespace gu {

// ---------------------------------------------------------------- progress

PrintProgress::PrintProgress(std::size_t reports, QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(QStringLiteral("Printing %1 reports...").arg(reports),
                                                QStringLiteral("Cancel"), 0, 1, parent)) {
    dialog_->setObjectName(QStringLiteral("dlgPrintProgress"));
    dialog_->setWindowTitle(parent ? parent->windowTitle() : QString());
    dialog_->setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the dialog at once; with auto-reset off it does not reset
    // itself when the value reaches the maximum.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    // The range starts as 0..1; the hook sets the real maximum on each call.
    dialog_->setValue(0);
}

PrintProgress::~PrintProgress() = default;

ReportProgress PrintProgress::hook() {
    // The lambda holds the raw dialog pointer, so the hook may only be called while this
    // PrintProgress lives.
    return [dialog = dialog_.get()](std::size_t done, std::size_t total) {
        dialog->setMaximum(static_cast<int>(total));
        dialog->setValue(static_cast<int>(done));  // a window-modal dialog takes the user's Cancel here
        return !dialog->wasCanceled();
    };
}

bool PaintRunWithProgress(const ReportRun& run, QPrinter& printer, QWidget* parent, std::string& error,
                          bool& cancelled) {
    // The dialog lives on the stack for this one paint and goes away when it returns.
    PrintProgress progress(run.size(), parent);
    return PaintReports(run, printer, error, progress.hook(), &cancelled);
}

// ---------------------------------------------------------------- window

RunPreviewWindow::RunPreviewWindow(std::shared_ptr<const ReportRun> run, const QString& title,
                                   MessageService& messages, QPrinter* printer, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      run_(std::move(run)),
      messages_(messages),
      printer_(printer),
      file_(QDir::temp().filePath(QStringLiteral("gu2013-preview-XXXXXX.pdf"))),
      chooseFile_(DialogSaveFileChooser()),
      printDialog_(DialogPrintRunner()) {
    setObjectName(QStringLiteral("frmRunPreview"));
    // Closing deletes the window, and with it the temporary file.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.isEmpty() ? ApplicationTitle() : title);

    pdf_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("previewView"));
    view_->setDocument(pdf_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    setCentralWidget(view_);
    // The label follows pages reached by scrolling as well as by the toolbar.
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &RunPreviewWindow::showPageNumber);

    pageLabel_ = AddPreviewToolBar(this);

    QSize wanted(860, 980);
    // 860x980 is bounded by 92% of the screen's available size in each direction, so a
    // 1000-pixel-high area allows 920.
    if (const QScreen* screen = this->screen()) wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.92);
    resize(wanted);
}

RunPreviewWindow::~RunPreviewWindow() {
    // The file goes with the window: let go of it first.
    view_->setDocument(nullptr);
    pdf_->close();
}

bool RunPreviewWindow::load(const ReportProgress& progress) {
    // Opening creates the file from the XXXXXX template; closing it at once leaves the name for
    // the printer to write, and the file stays until the window is destroyed.
    if (!file_.open()) {
        failed(tr("Cannot write the preview's file in %1.").arg(QDir::tempPath()));
        return false;
    }
    file_.close();
    // The pages as the chosen printer would lay them out.
    QPrinter pages(QPrinter::HighResolution);
    pages.setOutputFormat(QPrinter::PdfFormat);
    pages.setOutputFileName(file_.fileName());
    // With no chosen printer the pages are A4.
    if (printer_) pages.setPageLayout(printer_->pageLayout());
    else pages.setPageSize(QPageSize(QPageSize::A4));
    pages.setCreator(ApplicationTitle());
    std::string error;
    bool cancelled = false;
    // A run stopped from progress returns false without a message.
    if (!PaintReports(*run_, pages, error, progress, &cancelled)) {
        if (!cancelled) failed(QString::fromStdString(error));
        return false;
    }
    if (pdf_->load(file_.fileName()) != QPdfDocument::Error::None) {
        failed(tr("Cannot read the preview's file %1.").arg(file_.fileName()));
        return false;
    }
    showPageNumber();
    return true;
}

int RunPreviewWindow::pageCount() const { return pdf_->pageCount(); }
// The navigator counts pages from 0, the window from 1.
int RunPreviewWindow::currentPage() const { return view_->pageNavigator()->currentPage() + 1; }

void RunPreviewWindow::goTo(int page) {
    // The page is clamped to 1..pageCount, at least 1 for an empty file: with 12 pages goTo(15)
    // shows page 12 and goTo(0) page 1; the jump keeps the current zoom.
    view_->pageNavigator()->jump(std::clamp(page, 1, std::max(1, pageCount())) - 1, {}, view_->zoomFactor());
    showPageNumber();
}

void RunPreviewWindow::showPageNumber() {
    pageLabel_->setText(tr("Page %1 of %2").arg(currentPage()).arg(pageCount()));
}

void RunPreviewWindow::firstPage() { goTo(1); }
void RunPreviewWindow::previousPage() { goTo(currentPage() - 1); }
void RunPreviewWindow::nextPage() { goTo(currentPage() + 1); }
void RunPreviewWindow::lastPage() { goTo(pageCount()); }

// Switching to Custom stops the fit modes from overriding the factor; each step multiplies or
// divides by 1.25, so two zoom-ins from 1.0 give 1.5625.
void RunPreviewWindow::zoomIn() {
    const qreal factor = view_->zoomFactor();
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(factor * 1.25);
}

void RunPreviewWindow::zoomOut() {
    const qreal factor = view_->zoomFactor();
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(factor / 1.25);
}

void RunPreviewWindow::fitWidth() { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); }
void RunPreviewWindow::fitPage() { view_->setZoomMode(QPdfView::ZoomMode::FitInView); }

void RunPreviewWindow::failed(const QString& text) {
    messages_.show(this, Message{text, QString(), QMessageBox::Critical, QMessageBox::Ok});
}

QString RunPreviewWindow::suggestedName(const QString& extension) const {
    return QDir::home().filePath(ReportFileName(windowTitle()) + '.' + extension);
}

bool RunPreviewWindow::print() {
    std::string error;
    // PrinterReady with a null printer supplies the error text shown here.
    if (!printer_) {
        PrinterReady(nullptr, error);
        failed(QString::fromStdString(error));
        return false;
    }
    // A runner returning false ends quietly; with no runner set, printing goes ahead without a
    // dialog.
    if (printDialog_ && !printDialog_(*printer_, this)) return false;
    printer_->setCreator(ApplicationTitle());
    bool cancelled = false;
    // PrinterReady is checked after the dialog, so the printer as set there is tested; a failed
    // check skips painting.
    if (!PrinterReady(printer_, error) || !PaintRunWithProgress(*run_, *printer_, this, error, cancelled)) {
        if (!cancelled) failed(QString::fromStdString(error));
        return false;
    }
    return true;
}

bool RunPreviewWindow::exportPdf() {
    const QString path = AskExportFile(chooseFile_, this, suggestedName("pdf"), QStringLiteral("pdf"));
    return !path.isEmpty() && exportPdfTo(path);
}

bool RunPreviewWindow::exportOdt() {
    const QString path = AskExportFile(chooseFile_, this, suggestedName("odt"), QStringLiteral("odt"));
    return !path.isEmpty() && exportOdtTo(path);
}

bool RunPreviewWindow::exportPdfTo(const QString& path) {
    // Painted afresh for the file, as every PDF file of the program is written.
    bool cancelled = false;
    // The paint is handed to SaveReportPdf as a callback with the run's title; cancelled records a
    // Cancel pressed while that callback paints.
    const ReportPages pages(
        [&](QPrinter& printer, std::string& error) {
            return PaintRunWithProgress(*run_, printer, this, error, cancelled);
        },
        run_->title());
    std::string error;
    if (!SaveReportPdf(pages, path.toStdString(), ApplicationTitle().toStdString(), error)) {
        if (!cancelled) failed(QString::fromStdString(error));
        return false;
    }
    return true;
}

bool RunPreviewWindow::exportOdtTo(const QString& path) {
    // The whole run is built as one QTextDocument and written in the "odf" format, without
    // progress.
    const std::unique_ptr<QTextDocument> document = RunDocument(*run_);
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(document.get())) {
        failed(tr("Cannot write the ODT file %1.").arg(path));
        return false;
    }
    return true;
}

}  // namespace gu
