/*
 * Shows a report as printer pages, prints it, exports it to PDF or ODT, and opens such windows for
 * single reports and for runs. The window owns its document and lays it out on a PDF-format
 * QPrinter that copies the chosen printer's page layout, or uses A4 when there is no printer. The
 * preview widget asks paintPages for the pages whenever it lays them out. The toolbar calls the
 * page, zoom, print and export methods by name. Save-file and print dialogs come through
 * replaceable function objects, which PreviewPresenter passes on to each window it opens when it
 * holds its own.
 */
#include "ui/report/previewwindow.h"

#include "ui/controls/messageservice.h"
#include "ui/report/previewtoolbar.h"
#include "ui/report/runpreviewwindow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace gu {

// The default chooser is the platform save dialog; an empty string means it was cancelled.
SaveFileChooser DialogSaveFileChooser() {
    return [](QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    };
}

// True only when the dialog is accepted; the dialog works on the printer passed in, so its choices
// apply to the print that follows.
PrintDialogRunner DialogPrintRunner() {
    return [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

// An empty path from a cancelled dialog stays empty. A missing suffix is added, so Monthly becomes
// Monthly.pdf, while a path with any suffix, such as Monthly.txt, is kept as chosen.
QString WithSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += '.' + suffix;
    return path;
}

QString AskExportFile(const SaveFileChooser& chooser, QWidget* parent, const QString& suggested,
                      const QString& extension) {
    // Any extension other than pdf gets the ODT caption and filter.
    const bool pdf = extension == QLatin1String("pdf");
    const QString caption = pdf ? PreviewWindow::tr("Export report to PDF") : PreviewWindow::tr("Export report to ODT");
    const QString filter = pdf ? PreviewWindow::tr("PDF files (*.pdf)") : PreviewWindow::tr("OpenDocument text (*.odt)");
    return WithSuffix(chooser(parent, caption, suggested, filter), extension);
}

PreviewWindow::PreviewWindow(std::unique_ptr<QTextDocument> document, const QString& title, MessageService& messages,
                             QPrinter* printer, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      document_(std::move(document)),
      messages_(messages),
      printer_(printer),
      previewPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      chooseFile_(DialogSaveFileChooser()),
      printDialog_(DialogPrintRunner()) {
    setObjectName(QStringLiteral("frmPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.isEmpty() ? ApplicationTitle() : title);
    // From here only document_ owns the document, so no former QObject parent deletes it as well.
    document_->setParent(nullptr);

    // The pages as the chosen printer would lay them out.
    previewPrinter_->setOutputFormat(QPrinter::PdfFormat);
    if (printer_) previewPrinter_->setPageLayout(printer_->pageLayout());
    else previewPrinter_->setPageSize(QPageSize(QPageSize::A4));

    view_ = new QPrintPreviewWidget(previewPrinter_.get(), this);
    view_->setObjectName(QStringLiteral("previewView"));
    setCentralWidget(view_);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintPages);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showPageNumber);

    pageLabel_ = AddPreviewToolBar(this);

    // A page's width on the screen, never taller than the screen leaves room for.
    QSize wanted(860, 980);
    // For example, an available area of 1920 by 1040 bounds the size to 1766 by 957, so the window
    // opens at 860 by 957.
    if (const QScreen* screen = this->screen()) wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.92);
    resize(wanted);
    view_->fitToWidth();
    // This first update emits paintRequested, so paintPages lays out the pages for the first time.
    view_->updatePreview();
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::pageCount() const { return view_->pageCount(); }
int PreviewWindow::currentPage() const { return view_->currentPage(); }

void PreviewWindow::paintPages(QPrinter* printer) {
    std::string error;
    // The preview's own printer always begins; nothing to report here.
    PaintReport(*document_, *printer, error);
}

void PreviewWindow::showPageNumber() {
    pageLabel_->setText(tr("Page %1 of %2").arg(view_->currentPage()).arg(view_->pageCount()));
}

void PreviewWindow::firstPage() {
    view_->setCurrentPage(1);
    showPageNumber();
}

// Clamped to page 1 here and to the last page in nextPage, so the buttons do nothing at either
// end. The label is set directly as well as on previewChanged.
void PreviewWindow::previousPage() {
    view_->setCurrentPage(std::max(1, view_->currentPage() - 1));
    showPageNumber();
}

void PreviewWindow::nextPage() {
    view_->setCurrentPage(std::min(view_->pageCount(), view_->currentPage() + 1));
    showPageNumber();
}

void PreviewWindow::lastPage() {
    view_->setCurrentPage(view_->pageCount());
    showPageNumber();
}

// Each zoom step scales by a factor of 1.25.
void PreviewWindow::zoomIn() { view_->zoomIn(1.25); }
void PreviewWindow::zoomOut() { view_->zoomOut(1.25); }
void PreviewWindow::fitWidth() { view_->fitToWidth(); }
void PreviewWindow::fitPage() { view_->fitInView(); }

void PreviewWindow::failed(const QString& text) {
    // An error box with an empty title and only an OK button.
    messages_.show(this, Message{text, QString(), QMessageBox::Critical, QMessageBox::Ok});
}

// Without a printer, PrinterReady(nullptr, ...) supplies the message shown. A cancelled dialog
// returns false with no message, and with no dialog runner set, printing goes ahead without
// asking. A failure while readying or painting shows its error.
bool PreviewWindow::print() {
    std::string error;
    if (!printer_) {
        PrinterReady(nullptr, error);
        failed(QString::fromStdString(error));
        return false;
    }
    if (printDialog_ && !printDialog_(*printer_, this)) return false;
    printer_->setCreator(ApplicationTitle());
    if (!PrinterReady(printer_, error) || !PaintReport(*document_, *printer_, error)) {
        failed(QString::fromStdString(error));
        return false;
    }
    return true;
}

QString PreviewWindow::suggestedName(const QString& extension) const {
    // "Monthly - To export printout ..." suggests Monthly.pdf.
    return QDir::home().filePath(ReportFileName(windowTitle()) + '.' + extension);
}

bool PreviewWindow::exportPdf() {
    // A cancelled dialog returns false with no message.
    const QString path = AskExportFile(chooseFile_, this, suggestedName("pdf"), QStringLiteral("pdf"));
    return !path.isEmpty() && exportPdfTo(path);
}

bool PreviewWindow::exportOdt() {
    const QString path = AskExportFile(chooseFile_, this, suggestedName("odt"), QStringLiteral("odt"));
    return !path.isEmpty() && exportOdtTo(path);
}

bool PreviewWindow::exportPdfTo(const QString& path) {
    std::string error;
    if (!SaveReportPdf(*document_, path.toStdString(), ApplicationTitle().toStdString(), error)) {
        failed(QString::fromStdString(error));
        return false;
    }
    return true;
}

bool PreviewWindow::exportOdtTo(const QString& path) {
    // The odf format of QTextDocumentWriter writes OpenDocument text.
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(document_.get())) {
        failed(tr("Cannot write the ODT file %1.").arg(path));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- presenter

PreviewPresenter::PreviewPresenter(MessageService& messages, std::function<QPrinter*()> printer, QWidget* owner)
    : messages_(messages), printer_(std::move(printer)), owner_(owner) {}

// The printer is fetched when the window opens. The window deletes itself on close, and last_ is
// only the most recently opened one.
void PreviewPresenter::showReport(std::unique_ptr<QTextDocument> document, const QString& title) {
    auto* window = new PreviewWindow(std::move(document), title, messages_, printer_ ? printer_() : nullptr, owner_);
    if (chooseFile_) window->setSaveFileChooser(chooseFile_);
    if (printDialog_) window->setPrintDialogRunner(printDialog_);
    window->show();
    window->raise();
    window->activateWindow();
    last_ = window;
}

RunPreviewWindow* PreviewPresenter::lastRunWindow() const { return lastRun_; }

bool PreviewPresenter::showRun(std::shared_ptr<const ReportRun> run, const QString& title) {
    // A run below kLongRun is laid out as one document in an ordinary preview; longer runs go to
    // RunPreviewWindow, which loads them with a progress display.
    if (run->size() < kLongRun) {
        showReport(RunDocument(*run), title);
        return true;
    }
    auto* window = new RunPreviewWindow(std::move(run), title, messages_, printer_ ? printer_() : nullptr, owner_);
    if (chooseFile_) window->setSaveFileChooser(chooseFile_);
    if (printDialog_) window->setPrintDialogRunner(printDialog_);
    bool loaded = false;
    {
        PrintProgress progress(window->runSize(), owner_);
        loaded = window->load(progress.hook());
    }
    // A failed load deletes the window unshown and leaves lastRun_ pointing at the previous run
    // window.
    if (!loaded) {
        delete window;
        return false;
    }
    window->show();
    window->raise();
    window->activateWindow();
    lastRun_ = window;
    return true;
}

}  // namespace gu
