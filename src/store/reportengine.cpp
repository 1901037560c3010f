/*
 * Renders report templates for the engine declared in the header. fill is the core: it locates and
 * loads a template (through a TemplateCache when one is given), reads the store's records into
 * Mustache data, adds the picture flags and the part partials, fills the template and checks for
 * missing fields. buildDocument turns that HTML into a QTextDocument with pictures and working
 * pages, and print, renderToPdf and toPrinter send it out. The three prepareParts overloads all go
 * through prepare, which keeps one Database transaction and one TemplateCache open across every
 * part of a run.
 */
#include "store/reportengine.h"

#include "store/reporttemplate.h"
#include "store/templatefill.h"

#include <kainjow/mustache.hpp>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace gu {

namespace {

using Status = ReportOutcome::Status;
namespace mustache = kainjow::mustache;

ReportOutcome Fail(Status status, std::string error) { return {status, std::move(error)}; }

// Lowercases byte by byte, casting to unsigned char so bytes above 127 are valid for tolower; the
// length never changes, which buildDocument relies on.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The template's file name: the old names start with a backslash.
std::string BareName(std::string_view name) {
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
    // Every leading slash or backslash is stripped, so "\\Monthly.rpt" and "//Monthly.rpt" both
    // become "Monthly.rpt".
    return std::string(name);
}

// The separator set is built with an explicit length of 3 so the NUL is part of it. Refusing
// separators, NUL, "." and ".." keeps the name a single entry of the program folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

// By default the whole run becomes one document in the report window, and it is always reported as
// shown.
bool ReportPreview::showRun(std::shared_ptr<const ReportRun> run, const QString& title) {
    showReport(RunDocument(*run), title);
    return true;
}

// ---------------------------------------------------------------- engine

ReportEngine::ReportEngine(std::string programFolder, std::string reportDbPath)
    : folder_(std::move(programFolder)), dbPath_(std::move(reportDbPath)) {}

// An exact match returns at once. Otherwise every case-insensitive match is collected and the
// sorted first one wins, so the answer does not depend on directory order. For example,
// "Annual.RPT" and "annual.rpt" both match "ANNUAL.rpt", and "Annual.RPT" sorts first.
ReportOutcome ReportEngine::findTemplate(std::string_view templateName, std::string& path) const {
    const std::string name = BareName(templateName);
    if (!IsPlainFileName(name))
        return Fail(Status::MissingTemplate, "\"" + std::string(templateName) + "\" is not the name of a report template.");
    // An error opening the folder lands in ec, the loop then runs no times, and the check after
    // the loop reports it.
    std::error_code ec;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        // A per-entry error code means an unreadable entry is simply skipped as not a regular
        // file.
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const std::string file = entry.path().filename().string();
        if (file == name) {
            path = entry.path().string();
            return {};
        }
        if (Lower(file) == Lower(name)) matches.push_back(entry.path());
    }
    if (ec) return Fail(Status::MissingTemplate, "Cannot read the program folder " + folder_ + ": " + ec.message() + ".");
    if (matches.empty())
        return Fail(Status::MissingTemplate, "The report template " + name + " is missing from " + folder_ + ".");
    std::sort(matches.begin(), matches.end());
    path = matches.front().string();
    return {};
}

ReportOutcome ReportEngine::renderHtml(std::string_view templateName, std::string& html,
                                       const std::vector<ReportPicture>& pictures) {
    return fill(templateName, html, pictures, nullptr, nullptr);
}

// With db, the records come from the open transaction, so writes made earlier in it are visible.
// With cache, each name is loaded once per run.
ReportOutcome ReportEngine::fill(std::string_view templateName, std::string& html,
                                 const std::vector<ReportPicture>& pictures, Database* db, TemplateCache* cache) {
    LoadedTemplate own;
    const LoadedTemplate* loaded = nullptr;
    if (cache) {
        // The cache is keyed by the name exactly as given, so "\\A.rpt" and "A.rpt" are loaded
        // separately.
        if (const auto known = cache->loaded.find(templateName); known != cache->loaded.end()) loaded = &known->second;
    }
    if (!loaded) {
        std::string path;
        if (ReportOutcome found = findTemplate(templateName, path); !found.ok()) return found;
        const auto find = [this](std::string_view name, std::string& partPath) { return findTemplate(name, partPath); };
        if (ReportOutcome read = LoadTemplate(path, find, own); !read.ok()) return read;
        // With a cache, the template is moved into the map and loaded points at the map entry.
        // Without one, it points at own, which lives until fill returns.
        loaded = cache ? &cache->loaded.emplace(std::string(templateName), std::move(own)).first->second : &own;
    }
    const LoadedTemplate& t = *loaded;
    const std::string& path = t.path;
    mustache::data data;
    TableColumns columns;
    if (std::string error; !(db ? ReadTemplateData(*db, t.file.tables, t.names, data, columns, error)
                                : ReadTemplateData(dbPath_, t.file.tables, t.names, data, columns, error)))
        return Fail(Status::Failed, error);
    // Only the pictures passed in set picture_<name>, so a report rendered without them leaves
    // those blocks out.
    for (const ReportPicture& picture : pictures) data.set("picture_" + picture.name, mustache::data::type::bool_true);

    for (const LoadedTemplate::Part& part : t.parts) {
        // A part whose name is also a field is refused, so neither value silently shadows the
        // other.
        if (data.get(part.name))
            return Fail(Status::Failed, "The report template " + path + " takes in the part \"" + part.name +
                                            "\", which is also the name of a field.");
        if (!part.read.ok()) return part.read;
        // The partial captures the part by reference; the part lives in the loaded template, which
        // outlives this fill.
        data.set(part.name, mustache::partial([&part] { return part.text; }));
    }

    // The parsed template is shared through the cache. Validity is checked before and after
    // filling, because filling can set an error on it.
    mustache::mustache& tmpl = *t.parsed;
    if (!tmpl.is_valid())
        return Fail(Status::Failed, "The report template " + path + " is not valid: " + tmpl.error_message() + ".");
    std::vector<MissingField> missing;
    // Fields the template prints but the table lacks are collected in missing; only the first is
    // reported.
    std::string out = FillTemplate(tmpl, data, t.tables, columns, missing);
    if (!tmpl.is_valid())
        return Fail(Status::Failed, "The report template " + path + " could not be filled: " + tmpl.error_message() + ".");
    // A field the table lacks would print as a blank: the table is not the
    // one the template was made for (a damaged store).
    if (!missing.empty())
        return Fail(Status::Failed, "Table " + missing.front().table + " in " + (db ? db->path() : dbPath_) +
                                        " lacks the field " + missing.front().field + " that the report template " +
                                        std::filesystem::path(path).filename().string() + " prints.");
    html = std::move(out);
    return {};
}

std::unique_ptr<QTextDocument> ReportEngine::buildDocument(std::string_view templateName, ReportOutcome& outcome,
                                                           const std::vector<ReportPicture>& pictures,
                                                           const ReportWorking* working) {
    std::string html;
    outcome = renderHtml(templateName, html, pictures);
    if (!outcome.ok()) return nullptr;
    if (working) {
        // Inside the report's body, so its pages take the report's style.
        const std::string pages = WorkingHtml(*working);
        // Searching the lowercased copy gives an index valid in html because the lengths match.
        // The working goes before the last </body>, or at the end when there is none.
        const std::size_t end = Lower(html).rfind("</body>");
        html.insert(end == std::string::npos ? html.size() : end, pages);
    }
    auto document = std::make_unique<QTextDocument>();
    // Pictures are registered before setHtml, so each <img src="name"> resolves to its resource.
    for (const ReportPicture& picture : pictures)
        document->addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(picture.name)), picture.image);
    document->setHtml(QString::fromStdString(html));
    // A template without a <title> is named after its file.
    if (std::string path; ReportTitle(*document).isEmpty() && findTemplate(templateName, path).ok())
        document->setMetaInformation(QTextDocument::DocumentTitle,
                                     QFileInfo(QString::fromStdString(path)).completeBaseName());
    return document;
}

PrintRequest PrintRequest::OneRecord(std::string_view table, Record record, std::string_view templateName,
                                     std::string_view title) {
    PrintRequest request;
    // EditOne with a single record; RecordSet below uses ReplaceAll with all its records.
    request.writes.push_back({std::string(table), TableWrite::Kind::EditOne, {std::move(record)}});
    request.templateName = std::string(templateName);
    request.title = std::string(title);
    return request;
}

PrintRequest PrintRequest::RecordSet(std::string_view table, std::vector<Record> records,
                                     std::string_view templateName, std::string_view title) {
    PrintRequest request;
    request.writes.push_back({std::string(table), TableWrite::Kind::ReplaceAll, std::move(records)});
    request.templateName = std::string(templateName);
    request.title = std::string(title);
    return request;
}

ReportOutcome ReportEngine::print(const PrintRequest& request) {
    if (!request.writes.empty()) {
        std::string error;
        // The writes happen first and stay in the store even if anything after them fails.
        if (!WriteTables(dbPath_, request.writes, error)) return Fail(Status::Failed, error);
    }
    // The template, pictures and working are remembered even for a destination that is not run.
    // The window title is updated only for the preview, so printing keeps the last preview's
    // title.
    reportFile_ = request.templateName;
    pictures_ = request.pictures;
    working_ = request.working;
    if (request.destination == kToPreview) windowTitle_ = request.title;
    // Any other destination stops here with NotRun, after the records are written and the request
    // is remembered.
    if (request.destination != kToPreview && request.destination != kToPrinter) return {Status::NotRun, {}};
    ReportOutcome outcome;
    std::unique_ptr<QTextDocument> document =
        buildDocument(reportFile_, outcome, pictures_, working_ ? &*working_ : nullptr);
    if (!document) return outcome;
    if (request.destination == kToPrinter) return toPrinter(*document, request.title);
    if (!preview_) return Fail(Status::Failed, "No preview window is available to show the report.");
    preview_->showReport(std::move(document), QString::fromStdString(windowTitle_));
    return {};
}

ReportOutcome ReportEngine::toPrinter(const ReportPages& document, const std::string& title) {
    std::string error;
    // With no printer set, printer is null and PrinterReady reports the failure.
    QPrinter* printer = printer_ ? printer_() : nullptr;
    if (!PrinterReady(printer, error)) return Fail(Status::NoPrinter, error);
    // Printing to a file: a file of the user's choosing for each report,
    // proposed beside the last one under the report's title.
    if (chooseFile_ && printer->outputFormat() == QPrinter::PdfFormat) {
        // The proposal goes beside the last output file, or into the home folder when that file's
        // folder no longer exists.
        QString folder = QFileInfo(printer->outputFileName()).absolutePath();
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
        // With no title given, the document's own title names the file.
        const QString named = title.empty() ? document.title() : QString::fromStdString(title);
        const std::string path =
            chooseFile_(UnusedFilePath(folder, ReportFileName(named), QStringLiteral("pdf")).toStdString());
        // An empty answer cancels and leaves the printer's file unchanged.
        if (path.empty()) return {Status::Cancelled, {}};
        printer->setOutputFileName(QString::fromStdString(path));
    }
    if (!creator_.empty()) printer->setCreator(QString::fromStdString(creator_));
    if (!PaintReport(document, *printer, error)) return Fail(Status::NoPrinter, error);
    return {};
}

ReportOutcome ReportEngine::renderToPdf(std::string_view templateName, const std::string& pdfPath) {
    ReportOutcome outcome;
    // The pictures and working of the last print are reused only when the name matches it exactly:
    // "\\A.rpt" after "A.rpt" renders without them.
    const bool lastRun = templateName == reportFile_;
    std::unique_ptr<QTextDocument> document =
        buildDocument(templateName, outcome, lastRun ? pictures_ : std::vector<ReportPicture>{},
                      lastRun && working_ ? &*working_ : nullptr);
    if (!document) return outcome;
    std::string error;
    if (!SaveReportPdf(*document, pdfPath, creator_, error)) return Fail(Status::Failed, error);
    return {};
}

// ---------------------------------------------------------------- several reports

ReportOutcome ReportEngine::prepareParts(const std::vector<ReportPart>& parts, ReportRun& run,
                                         const ReportWorking* working) {
    // Parts held by const reference are never released.
    return prepare(parts.size(), [&parts](std::size_t i) -> const ReportPart& { return parts[i]; }, {}, run, working);
}

ReportOutcome ReportEngine::prepareParts(std::vector<ReportPart>&& parts, ReportRun& run,
                                         const ReportWorking* working) {
    // Each part is reset to an empty ReportPart once it is filled, freeing its records while the
    // run continues.
    return prepare(
        parts.size(), [&parts](std::size_t i) -> const ReportPart& { return parts[i]; },
        [&parts](std::size_t i) { parts[i] = ReportPart{}; }, run, working);
}

ReportOutcome ReportEngine::prepareParts(std::size_t count, const PartSource& part, ReportRun& run,
                                         const ReportWorking* working) {
    // made holds only the current part. The reference the lambda returns stays valid until the
    // next call replaces it.
    ReportPart made;
    return prepare(
        count,
        [&](std::size_t i) -> const ReportPart& {
            made = part(i);
            return made;
        },
        [&made](std::size_t) { made = ReportPart{}; }, run, working);
}

ReportOutcome ReportEngine::prepare(std::size_t count, const std::function<const ReportPart&(std::size_t)>& part,
                                    const std::function<void(std::size_t)>& release, ReportRun& run,
                                    const ReportWorking* working) {
    // The run is emptied first, so it never carries pages from an earlier run; on failure it may
    // hold the parts already filled.
    run = ReportRun();
    if (count == 0) return Fail(Status::Failed, "There is no report to print.");
    std::string error;
    Database db;
    // The Database is local, so every early return closes it without committing.
    if (!db.open(dbPath_, error) || !db.begin(error)) return Fail(Status::Failed, error);
    // Each template found, read and parsed once for the whole run.
    TemplateCache templates;
    for (std::size_t i = 0; i < count; ++i) {
        const ReportPart& filling = part(i);
        std::string html;
        // Closing the store on a failure rolls every part back.
        if (!WriteTables(db, filling.writes, error)) return Fail(Status::Failed, error);
        // Parts are filled without pictures and share the one template cache.
        if (ReportOutcome filled = fill(filling.templateName, html, {}, &db, &templates); !filled.ok()) return filled;
        run.add(html);
        if (release) release(i);
    }
    // The commit happens only after every part has been written and filled.
    if (!db.commit(error)) return Fail(Status::Failed, error);
    // After the last part, on pages of their own.
    if (working) run.addPages(WorkingHtml(*working));
    return {};
}

std::unique_ptr<QTextDocument> ReportEngine::buildDocument(const std::vector<ReportPart>& parts,
                                                           ReportOutcome& outcome, const ReportWorking* working) {
    ReportRun run;
    if (outcome = prepareParts(parts, run, working); !outcome.ok()) return nullptr;
    return RunDocument(run);
}

ReportOutcome ReportEngine::saveParts(const std::vector<ReportPart>& parts, const std::string& pdfPath,
                                      const ReportProgress& progress, const ReportWorking* working) {
    ReportRun run;
    if (ReportOutcome prepared = prepareParts(parts, run, working); !prepared.ok()) return prepared;
    bool cancelled = false;
    std::string error;
    // PaintReports sets cancelled when progress stops it; it is consulted only if the save fails,
    // to tell a cancel from an error.
    const ReportPages pages([&](QPrinter& printer, std::string& paintError) {
        return PaintReports(run, printer, paintError, progress, &cancelled);
    }, run.title());
    if (SaveReportPdf(pages, pdfPath, creator_, error)) return {};
    if (cancelled) return {Status::Cancelled, {}};
    return Fail(Status::Failed, error);
}

ReportOutcome ReportEngine::printParts(const std::vector<ReportPart>& parts, const std::string& previewTitle,
                                       int destination, const ReportWorking* working, const ReportProgress& progress) {
    // The destination is checked before anything is written. Unlike print, an unknown destination
    // writes nothing.
    if (destination != kToPreview && destination != kToPrinter) return {Status::NotRun, {}};
    ReportRun run;
    if (ReportOutcome prepared = prepareParts(parts, run, working); !prepared.ok()) return prepared;
    if (destination == kToPrinter) {
        // A file printed to is proposed under the run's own title.
        bool cancelled = false;
        const ReportPages pages([&](QPrinter& printer, std::string& error) {
            return PaintReports(run, printer, error, progress, &cancelled);
        }, run.title());
        ReportOutcome printed = toPrinter(pages, run.title().toStdString());
        // A cancel reported by the painter takes precedence over the printer's own outcome.
        if (cancelled) return {Status::Cancelled, {}};
        return printed;
    }
    if (!preview_) return Fail(Status::Failed, "No preview window is available to show the report.");
    windowTitle_ = previewTitle;
    // showRun returning false means the user stopped the run before it was shown.
    if (!preview_->showRun(std::make_shared<const ReportRun>(std::move(run)), QString::fromStdString(previewTitle)))
        return {Status::Cancelled, {}};
    return {};
}


// ---------------------------------------------------------------- record first

ReportOutcome PrepareReport(ReportEngine& engine, PrintRequest& request) {
    std::string error;
    // Writes through the store's path. The clear below keeps a later print of this request from
    // writing the records again.
    if (!WriteTables(engine.reportDbPath(), request.writes, error)) return Fail(Status::Failed, error);
    // Written once: the panel's buttons only run the template.
    request.writes.clear();
    return {};
}

}  // namespace gu
