#include "store/reportoutput.h"

#include "store/reportpainter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace gu {

int ReportPixelsPerInch() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return qRound(screen->logicalDotsPerInchY());
    return 100;
}

bool PrinterReady(const QPrinter* printer, std::string& error) {
    if (!printer) {
        error = "No printer has been set up.";
        return false;
    }
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        if (QPrinterInfo(*printer).isNull()) {
            const QString name = printer->printerName();
            error = name.isEmpty() ? std::string("No printer is installed.")
                                   : "The printer " + name.toStdString() + " is not available.";
            return false;
        }
    } else if (printer->outputFileName().isEmpty()) {
        // Qt falls back to a PDF printer without a file when the system has no printer.
        error = "No printer is installed.";
        return false;
    }
    return true;
}

namespace {

// The mode open(2) gives a new file: 0666 less the process's umask, read
// from /proc without changing it (the windows write from several threads).
std::filesystem::perms NewFileMode() {
    unsigned mask = 022;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    bool found = false;
    if (status) {
        char line[256];
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
    }
    if (!found) {
        const mode_t was = ::umask(022);
        ::umask(was);
        mask = was;
    }
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

// A PDF written to its end: Qt's writer does not tell a short write (a full
// disk), the file's closing trailer does.
bool WholePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8) return false;
    if (file.read(5) != "%PDF-") return false;
    file.seek(std::max<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

}  // namespace

bool SaveReportPdf(const ReportPages& document, const std::string& pdfPath, const std::string& creator,
                   std::string& error) {
    error = "Cannot write the PDF file " + pdfPath + ".";
    const QString target = QString::fromStdString(pdfPath);
    const QFileInfo info(target);
    // Only a file is replaced, never a device or a folder.
    if (info.exists() && !info.isFile()) return false;
    // Written beside the target under a name of its own and put in its place
    // only when whole: a write that fails leaves no broken file, and an
    // earlier file of that name as it was.
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open()) return false;
    part.close();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(part.fileName());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setCreator(QString::fromStdString(creator));
    std::string paintError;
    if (!PaintReport(document, pdf, paintError) || !WholePdf(part.fileName())) return false;
    // A new file gets the mode the user's umask gives any new file; a file
    // replaced keeps its own (a private report stays private).
    std::error_code ec;
    const std::filesystem::perms mode =
        info.exists() ? std::filesystem::status(pdfPath, ec).permissions() : NewFileMode();
    if (!ec) std::filesystem::permissions(part.fileName().toStdString(), mode, ec);
    if (ec) return false;
    std::filesystem::rename(part.fileName().toStdString(), pdfPath, ec);
    if (ec) return false;
    part.setAutoRemove(false);  // it is the target now
    error.clear();
    return true;
}

ReportPages::ReportPages(const QTextDocument& document)
    : paint_([&document](QPrinter& printer, std::string& error) { return PaintReport(document, printer, error); }),
      title_(ReportTitle(document)) {}

ReportPages::ReportPages(std::function<bool(QPrinter&, std::string&)> paint, QString title)
    : paint_(std::move(paint)), title_(std::move(title)) {}

bool PaintReport(const ReportPages& pages, QPrinter& printer, std::string& error) {
    return pages.paint(printer, error);
}

QString ReportTitle(const QTextDocument& document) {
    return document.metaInformation(QTextDocument::DocumentTitle).simplified();
}

}  // namespace gu
