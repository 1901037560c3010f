#pragma once
// Where a report's pages go: a printer that is ready for them, or a PDF
// file written whole; and the measures every report is laid out in.

#include <QString>

#include <functional>
#include <string>

class QPrinter;
class QTextDocument;

namespace gu {

// The report's small print (page numbers; a chart's labels never print
// smaller), in points.
inline constexpr qreal kReportSmallPrint = 8;

// A report's pixels to the inch of paper: a template's sizes in pixels (an
// <img>'s width and height) are laid out at the screen's logical resolution
// and keep their size in inches on any printer.
int ReportPixelsPerInch();

// Whether a run to `printer` can go ahead: there is one, and it is a
// printer the system knows or a PDF printer with a file. False with the
// reason otherwise.
bool PrinterReady(const QPrinter* printer, std::string& error);

// What a print paints: one report document, or pages painted some other
// way (a run's reports, one at a time), under the print's title.
class ReportPages {
public:
    ReportPages(const QTextDocument& document);  // NOLINT: a document is its pages
    ReportPages(std::function<bool(QPrinter&, std::string&)> paint, QString title);
    bool paint(QPrinter& printer, std::string& error) const { return paint_(printer, error); }
    const QString& title() const { return title_; }

private:
    std::function<bool(QPrinter&, std::string&)> paint_;
    QString title_;
};
bool PaintReport(const ReportPages& pages, QPrinter& printer, std::string& error);

// Writes a PDF file of the document, A4, titled with the document's title
// and made by `creator`.
bool SaveReportPdf(const ReportPages& document, const std::string& pdfPath, const std::string& creator,
                   std::string& error);

// The title a report document carries (its template's <title>).
QString ReportTitle(const QTextDocument& document);

}  // namespace gu
