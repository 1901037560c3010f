#pragma once
// Lays reports out on a printer's pages and paints them: one document, or
// a run of many (a payroll run's employees' reports and its summary) one
// at a time, each from a small document of its own, so that a print holds
// one report in memory, never the whole run.
//
// A run's reports are filled first (ReportEngine::prepareParts, with the
// report store open for that moment only) and kept as their HTML; the
// painter then lays each out twice, once to count its pages (the footers
// read "n / N" over the whole print) and once to paint them.

#include "store/reportfield.h"  // kReportFieldCharacters: what a report's text field holds

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QTextDocument;

namespace gu {

// How far a long print has come: `done` of `total` steps (each report is
// laid out, then painted: two steps). False stops the print.
using ReportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// The filled reports of a run, in their order, each starting a page.
class ReportRun {
public:
    // A filled template; kept compressed, as a run of thousands holds them
    // all until the last is painted.
    void add(const std::string& html);
    // Pages after the last report, in its fonts (the working): the page
    // break before the first of them is the report's own.
    void addPages(const std::string& bodyHtml);

    std::size_t size() const { return parts_.size(); }
    bool empty() const { return parts_.empty(); }
    QString html(std::size_t i) const;
    // The document of part `i`, as the painter lays it out.
    std::unique_ptr<QTextDocument> document(std::size_t i) const;

    // The print's title: its last report's (a run's summary names the whole).
    const QString& title() const { return title_; }

private:
    std::vector<QByteArray> parts_;
    QString title_;
};

// Every report of the run in one document (each from a new page), as an
// ODT export or a preview of a short run needs it.
std::unique_ptr<QTextDocument> RunDocument(const ReportRun& run);

// Paints the run onto the printer, one report at a time. False with the
// reason when printing cannot begin or did not finish; false with
// `cancelled` set when `progress` stopped it.
bool PaintReports(const ReportRun& run, QPrinter& printer, std::string& error, const ReportProgress& progress = {},
                  bool* cancelled = nullptr);

// Lays the document out on the printer's pages and paints them: the one
// path of the preview, the printer and PDF files. The document's title
// names the print (the title of a PDF file). False (with the reason) when
// printing cannot begin.
bool PaintReport(const QTextDocument& document, QPrinter& printer, std::string& error);

}  // namespace gu
