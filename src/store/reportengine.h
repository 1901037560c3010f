#pragma once
// The report engine: renders a report template with the records it reads
// from the report store (Crysprin.mdb) to a preview window, to the printer
// or to a PDF file.
//
// Templates are HTML files with Mustache tags, named "*.rpt", lying in the
// program's folder. The first thing in a template is a comment naming the
// tables it reads, the first one being its main table:
//
//     <!-- tables: Loans Amort* -->
//
// A table marked "*" may hold any number of records, none included; the
// others must hold a record. The fields of the main table's first record
// are available at the top level; every named table is also a list of its
// records under its own name ({{#Amort}}...{{/Amort}}). Per field:
//
//     text fields    {{F}} the text, {{#F_set}} when it holds more than blanks
//     number fields  {{F}}        Real: "### ### ##0.00"; Integer: plain
//                    {{F_raw}}    plain number text, no grouping
//                    {{F_whole}}  "### ### ##0"
//                    {{F_dec1}}   "### ### ##0.0"
//                    {{F_rand}}   "### ### ##0.00" of the figure in whole rand
//                                 (a field the window shows in whole rand)
//                    {{F_dec3}}   "### ### ##0.000" (rates)
//                    {{F_date}}   a day serial as "dd/mm/yyyy" (else empty)
//                    {{#F_set}}   when the number is not 0
//
// Only the entries a template's tags (its parts' included) name are made:
// a summary of thousands of records holds no entries it never prints.
//
// A table marked "*" also has its totals: {{#Amort_total}}{{Capital}}
// {{/Amort_total}} shows the sum of the Capital field over its records,
// with the entries of a number field as above (0 when it holds none).
//
// Everything is HTML-escaped on output; a template that asks for unescaped
// output ({{{F}}}, {{&F}}) or changes the delimiters is refused, so a name
// typed by the user can never become markup.
//
// Shared layout: {{> name}} takes in the report part "name.rpp" from the
// program's folder (the same rules as a template, without the tables
// comment). Pictures: a print request may carry pictures by name (a chart of
// the window); for each, {{#picture_name}} is true and <img src="name">
// shows it. A report rendered without its pictures leaves those blocks out.
//
// Working: a print request may carry the working of its figures; its steps
// then follow the report on pages of their own, in the report's fonts,
// headed "Working" and the calculator's title, one table a figure (its name
// in the heading row, one row a step). The templates know nothing of it.
//
// Title: the template's <title> in its head names the report (a PDF's
// title, a print job's name); a template without one is named after its
// file.
//
// Pages: the rows of a table's <thead> repeat at the top of every page the
// table runs onto, and never stand alone at a page's foot. A table of one
// cell holds what belongs together (a heading with its picture, a car with
// its figures) and is kept on one page, unless it is taller than a page.
// Qt's HTML knows no "page-break-inside: avoid"; these rules stand for it.
//
// A print is one PrintRequest: the records to write, the template, the
// preview title and the destination, handed over together. The engine
// remembers the template and title it last ran (the printer keeps the last
// preview's title), but nothing a window leaves on it decides a later print.

#include "core/common/recordfield.h"
#include "store/reportfilename.h"
#include "store/reportoutcome.h"
#include "store/reportoutput.h"
#include "store/reportpainter.h"
#include "store/reportpart.h"
#include "store/reportworking.h"
#include "store/table.h"

#include <QImage>
#include <QString>

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;
class QTextDocument;

namespace gu {

struct TemplateCache;

// Values of PrintDestination.
inline constexpr int kToPreview = 0;
inline constexpr int kToPrinter = 1;

// The preview window, implemented by the user interface.
class ReportPreview {
public:
    virtual ~ReportPreview() = default;
    // Shows the report in a preview window titled `title`; the window takes
    // the document over.
    virtual void showReport(std::unique_ptr<QTextDocument> document, const QString& title) = 0;
    // Shows a run of reports (ReportEngine::printParts); false when the
    // user stopped it before it was shown. By default, one document of them
    // all in the report's window.
    virtual bool showRun(std::shared_ptr<const ReportRun> run, const QString& title);
};

// A picture a report shows, by the name its template gives it.
struct ReportPicture {
    std::string name;  // letters, digits and '_'
    QImage image;
};

// One print: what goes into the report store, then which template runs where.
struct PrintRequest {
    std::vector<TableWrite> writes;  // all in one transaction, before the run; may be empty
    std::string templateName;        // "\\Monthly.rpt"
    std::string title;               // the preview window's title
    int destination = kToPreview;    // kToPreview, kToPrinter; anything else writes and sets the template only
    std::vector<ReportPicture> pictures;
    std::optional<ReportWorking> working;  // none: the report alone

    // A request writing one record into a one-record table.
    static PrintRequest OneRecord(std::string_view table, Record record, std::string_view templateName,
                                  std::string_view title);
    // A request emptying a table and writing these records into it.
    static PrintRequest RecordSet(std::string_view table, std::vector<Record> records, std::string_view templateName,
                                  std::string_view title);
};

class ReportEngine {
public:
    ReportEngine(std::string programFolder, std::string reportDbPath);

    const std::string& programFolder() const { return folder_; }
    const std::string& reportDbPath() const { return dbPath_; }
    // For an engine made before start-up fixed the paths.
    void setPaths(std::string programFolder, std::string reportDbPath) {
        folder_ = std::move(programFolder);
        dbPath_ = std::move(reportDbPath);
    }

    // Neither is owned. Without a preview a run to the screen fails; without
    // a printer a run to the printer reports NoPrinter.
    void setPreview(ReportPreview* preview) { preview_ = preview; }
    void setPrinter(QPrinter* printer) {
        printer_ = [printer] { return printer; };
    }
    // A printer made when a report first goes to it: a printer's making
    // asks the print system for its printers, which may take a while.
    void setPrinter(std::function<QPrinter*()> printer) { printer_ = std::move(printer); }

    // A printer set to print to a file would write every report over the
    // one file: with a chooser, each print to it asks for its file instead,
    // proposing a path that is no file yet (see UnusedFilePath); the answer
    // is the path to write, empty when the user cancelled. The printer
    // keeps the last file chosen. Without a chooser the printer's own file
    // is written.
    using PrintFileChooser = std::function<std::string(const std::string& proposed)>;
    void setPrintFileChooser(PrintFileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The program named as the creator of every PDF file the engine writes
    // and of every print job.
    void setCreator(std::string creator) { creator_ = std::move(creator); }
    const std::string& creator() const { return creator_; }

    // Writes the request's records, then renders its template to its
    // destination. Template names are file names in the program's folder,
    // matched without regard to case; a leading backslash (the old path
    // separator) is ignored, so "\Annual.rpt" finds annual.rpt. The records
    // stay in the store whatever the run does.
    ReportOutcome print(const PrintRequest& request);

    // The template and the preview title of the last request.
    const std::string& reportFile() const { return reportFile_; }
    const std::string& windowTitle() const { return windowTitle_; }

    // Without a window: the report as a PDF file. The pictures and the
    // working of the last request go with it when it ran the same template.
    ReportOutcome renderToPdf(std::string_view templateName, const std::string& pdfPath);
    // The filled template as HTML, and as a document ready to show or
    // print, followed by the working when there is one.
    ReportOutcome renderHtml(std::string_view templateName, std::string& html,
                             const std::vector<ReportPicture>& pictures = {});
    std::unique_ptr<QTextDocument> buildDocument(std::string_view templateName, ReportOutcome& outcome,
                                                 const std::vector<ReportPicture>& pictures = {},
                                                 const ReportWorking* working = nullptr);

    // The template file a name stands for; MissingTemplate when none.
    ReportOutcome findTemplate(std::string_view templateName, std::string& path) const;

    // Several reports (a payroll run: every employee's report, then the
    // summary), each beginning on a new page: each part's records written
    // and its template filled in turn, all in one short transaction of the
    // store, which keeps them (the last part's records standing) only when
    // every part was filled. The store is closed again before anything is
    // laid out. The run takes the title of its last part, which names the
    // whole (a run's summary). No parts: Failed. With `working`, its pages
    // come last.
    ReportOutcome prepareParts(const std::vector<ReportPart>& parts, ReportRun& run,
                               const ReportWorking* working = nullptr);
    // The same, letting each part go once its records are written.
    ReportOutcome prepareParts(std::vector<ReportPart>&& parts, ReportRun& run,
                               const ReportWorking* working = nullptr);
    // The same for `count` parts made one at a time as they are written: a
    // run of thousands never holds the records of them all.
    using PartSource = std::function<ReportPart(std::size_t index)>;
    ReportOutcome prepareParts(std::size_t count, const PartSource& part, ReportRun& run,
                               const ReportWorking* working = nullptr);
    // The parts in one document, each from a new page.
    std::unique_ptr<QTextDocument> buildDocument(const std::vector<ReportPart>& parts, ReportOutcome& outcome,
                                                 const ReportWorking* working = nullptr);
    // The parts as a PDF file, painted one at a time; Cancelled, with no
    // file written, when `progress` stops it.
    ReportOutcome saveParts(const std::vector<ReportPart>& parts, const std::string& pdfPath,
                            const ReportProgress& progress = {}, const ReportWorking* working = nullptr);
    // The parts to the preview (its window titled `previewTitle`) or,
    // painted one at a time, to the printer, as print() sends one report.
    ReportOutcome printParts(const std::vector<ReportPart>& parts, const std::string& previewTitle, int destination,
                             const ReportWorking* working = nullptr, const ReportProgress& progress = {});

private:
    // The template filled with the store's records; `db`, when given, is
    // the store already open (in the transaction of buildDocument(parts));
    // `cache`, when given, keeps the templates a run has loaded.
    ReportOutcome fill(std::string_view templateName, std::string& html, const std::vector<ReportPicture>& pictures,
                       Database* db, TemplateCache* cache);
    ReportOutcome toPrinter(const ReportPages& document, const std::string& title);
    // prepareParts: part `i` of `count` as `part(i)` gives it, written and
    // filled in turn; `release`, when given, is let go of part `i` once
    // it is filled.
    ReportOutcome prepare(std::size_t count, const std::function<const ReportPart&(std::size_t)>& part,
                          const std::function<void(std::size_t)>& release, ReportRun& run,
                          const ReportWorking* working);

    std::string folder_;
    std::string dbPath_;
    ReportPreview* preview_ = nullptr;
    std::function<QPrinter*()> printer_;
    PrintFileChooser chooseFile_;
    std::string creator_;
    std::string reportFile_;
    std::string windowTitle_;
    std::vector<ReportPicture> pictures_;  // the last request's
    std::optional<ReportWorking> working_;  // the last request's
};

// ---------------------------------------------------------------- record first
// The loan buster, comparison, inflation and daily balance windows write
// their record when Print is pressed: the request's writes go into the
// store and are cleared, so the panel's buttons only run the template.
ReportOutcome PrepareReport(ReportEngine& engine, PrintRequest& request);

}  // namespace gu
