#include "store/reportengine.h"

#include "store/reportpainter.h"

#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "store/templatefill.h"

#include <kainjow/mustache.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace gu {

namespace {

using Status = ReportOutcome::Status;
namespace mustache = kainjow::mustache;

ReportOutcome Fail(Status status, std::string error) { return {status, std::move(error)}; }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The template's file name: the old names start with a backslash.
std::string BareName(std::string_view name) {
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
    return std::string(name);
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Names in the header comment and table names in general.
bool IsIdentifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string HtmlEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

double NumberOf(const FieldValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int16_t>(&v)) return *i;
    return 0;
}

// The entries a template can use for one field (see the header).
void AddField(mustache::data& object, const Column& column, const FieldValue& value) {
    const std::string& name = column.name;
    if (const auto* text = std::get_if<std::string>(&value)) {
        object.set(name, ReportFieldText(*text));
        // A text of blanks is as good as none: a name typed as a space prints no name line.
        const bool set = text->find_first_not_of(" \t") != std::string::npos;
        object.set(name + "_set", set ? mustache::data::type::bool_true : mustache::data::type::bool_false);
        return;
    }
    const double d = NumberOf(value);
    const bool whole = std::isfinite(d) && d == std::floor(d);
    object.set(name, column.kind == Column::Kind::Integer ? PlainNumber(d) : FormatNumber(d, "### ### ##0.00"));
    object.set(name + "_raw", PlainNumber(d));
    object.set(name + "_whole", FormatNumber(d, "### ### ##0"));
    object.set(name + "_dec1", FormatNumber(d, "### ### ##0.0"));
    // A field the window shows in whole rand, to the cent like every figure around it.
    object.set(name + "_rand", FormatNumber(RoundHalfEven(d), "### ### ##0.00"));
    object.set(name + "_dec3", FormatNumber(d, "### ### ##0.000"));
    // Day serials of real dates: 1 January 1900 up to the year 9999.
    object.set(name + "_date", whole && d >= 2 && d <= 2958465 ? FormatDate(static_cast<DaySerial>(d)) : std::string());
    object.set(name + "_set", d != 0 ? mustache::data::type::bool_true : mustache::data::type::bool_false);
}

// A number field holds a finite figure of at most fifteen digits before the
// point (beyond them a double no longer holds the cents): a text, an
// infinity or a figure like 1e308 in one is a damaged record, not something
// to print as "R abc" or as 309 digits.
constexpr double kLargestFigure = 1e15;

bool CheckFigures(const Table& table, const Record& record, const std::string& dbPath, std::string& error) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (table.columns()[i].kind == Column::Kind::Text) continue;
        const FieldValue& v = record[i].value;
        const std::string where = "Field " + record[i].name + " of table " + table.name() + " in " + dbPath;
        if (const auto* text = std::get_if<std::string>(&v)) {
            error = where + " holds the text \"" + *text + "\", not a number.";
            return false;
        }
        const double d = NumberOf(v);
        if (!std::isfinite(d) || std::fabs(d) >= kLargestFigure) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%g", d);
            error = where + " holds " + shown + ", not a figure a report can print.";
            return false;
        }
    }
    return true;
}

struct TemplateTable {
    std::string name;
    bool recordSet = false;  // may hold any number of records, none included
};

struct TemplateFile {
    std::string text;
    std::vector<TemplateTable> tables;
};

// Unescaped output would let a typed name turn into markup; a change of
// delimiters could hide such a tag from this check.
ReportOutcome CheckEscaped(const QString& text, const std::string& path) {
    for (const char* tag : {"{{{", "{{&", "{{="})
        if (text.contains(QLatin1String(tag)))
            return Fail(Status::Failed, "The report template " + path + " uses \"" + tag +
                                            "\": report fields are always printed escaped.");
    return {};
}

// A report part: the layout several templates share.
ReportOutcome ReadPart(const std::string& path, std::string& out) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return Fail(Status::Failed, "Cannot read the report part " + path + ".");
    const QString text = QString::fromUtf8(file.readAll());
    if (ReportOutcome escaped = CheckEscaped(text, path); !escaped.ok()) return escaped;
    out = text.toStdString();
    return {};
}

ReportOutcome ReadTemplate(const std::string& path, TemplateFile& out) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return Fail(Status::Failed, "Cannot read the report template " + path + ".");
    const QString text = QString::fromUtf8(file.readAll());

    static const QRegularExpression header(QStringLiteral("^\\s*<!--\\s*tables?\\s*:([^>]*)-->"));
    const QRegularExpressionMatch m = header.match(text);
    if (!m.hasMatch())
        return Fail(Status::Failed, "The report template " + path +
                                        " does not begin with the comment naming its tables (<!-- tables: ... -->).");
    std::vector<TemplateTable> tables;
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    for (const QString& word : m.captured(1).split(separators, Qt::SkipEmptyParts)) {
        TemplateTable table{word.toStdString(), false};
        if (table.name.size() > 1 && table.name.back() == '*') {
            table.name.pop_back();
            table.recordSet = true;
        }
        if (!IsIdentifier(table.name))
            return Fail(Status::Failed, "The report template " + path + " names \"" + table.name + "\", which is no table name.");
        tables.push_back(std::move(table));
    }
    if (tables.empty()) return Fail(Status::Failed, "The report template " + path + " names no table.");

    if (ReportOutcome escaped = CheckEscaped(text, path); !escaped.ok()) return escaped;
    out.text = text.toStdString();
    out.tables = std::move(tables);
    return {};
}

// The template's data: every named table as a list of records, and the
// main table's first record at the top level.
ReportOutcome ReadData(Database& db, const std::vector<TemplateTable>& tables, mustache::data& data,
                       TableColumns& columns) {
    std::string error;
    const std::string& dbPath = db.path();
    data = mustache::data(mustache::data::type::object);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        Table table;
        if (!table.open(db, tables[t].name, error)) return Fail(Status::Failed, error);
        for (const Column& c : table.columns()) columns[tables[t].name].push_back(c.name);
        if (!tables[t].recordSet && !table.hasRecord())
            return Fail(Status::Failed, "Table " + tables[t].name + " in " + dbPath + " holds no record.");
        mustache::data rows(mustache::data::type::list);
        // The totals of a record set: every number field summed.
        std::vector<double> sums(table.columns().size(), 0.0);
        while (table.hasRecord()) {
            Record record;
            if (!table.readRecord(record, error) || !CheckFigures(table, record, dbPath, error) || !table.moveNext(error))
                return Fail(Status::Failed, error);
            const bool topLevel = t == 0 && rows.is_empty_list();
            mustache::data row(mustache::data::type::object);
            for (std::size_t i = 0; i < record.size(); ++i) {
                AddField(row, table.columns()[i], record[i].value);
                if (topLevel) AddField(data, table.columns()[i], record[i].value);
                if (i < sums.size() && !std::holds_alternative<std::string>(record[i].value))
                    sums[i] += NumberOf(record[i].value);
            }
            rows.push_back(row);
        }
        // Moved in: a copy of thousands of records would double the memory they take.
        data[tables[t].name] = std::move(rows);
        if (tables[t].recordSet) {
            mustache::data totals(mustache::data::type::object);
            for (std::size_t i = 0; i < sums.size(); ++i)
                if (table.columns()[i].kind != Column::Kind::Text)
                    AddField(totals, table.columns()[i], sums[i]);
            data.set(tables[t].name + "_total", totals);
        }
    }
    return {};
}

ReportOutcome ReadData(const std::string& dbPath, const std::vector<TemplateTable>& tables, mustache::data& data,
                       TableColumns& columns) {
    std::string error;
    Database db;
    if (!db.open(dbPath, error)) return Fail(Status::Failed, error);
    // Every table read in one transaction: a print that rewrites the
    // tables meanwhile (a loan and its schedule) is seen whole or not at
    // all, never a header of one over rows of another. Nothing is written;
    // closing the store ends it.
    if (!db.beginRead(error)) return Fail(Status::Failed, error);
    return ReadData(db, tables, data, columns);
}

}  // namespace

int ReportPixelsPerInch() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return qRound(screen->logicalDotsPerInchY());
    return 100;
}

bool ReportPreview::showRun(std::shared_ptr<const ReportRun> run, const QString& title) {
    showReport(RunDocument(*run), title);
    return true;
}

// ---------------------------------------------------------------- engine

ReportEngine::ReportEngine(std::string programFolder, std::string reportDbPath)
    : folder_(std::move(programFolder)), dbPath_(std::move(reportDbPath)) {}

ReportOutcome ReportEngine::findTemplate(std::string_view templateName, std::string& path) const {
    const std::string name = BareName(templateName);
    if (!IsPlainFileName(name))
        return Fail(Status::MissingTemplate, "\"" + std::string(templateName) + "\" is not the name of a report template.");
    std::error_code ec;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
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
    return fill(templateName, html, pictures, nullptr);
}

ReportOutcome ReportEngine::fill(std::string_view templateName, std::string& html,
                                 const std::vector<ReportPicture>& pictures, Database* db) {
    std::string path;
    if (ReportOutcome found = findTemplate(templateName, path); !found.ok()) return found;
    TemplateFile file;
    if (ReportOutcome read = ReadTemplate(path, file); !read.ok()) return read;
    mustache::data data;
    TableColumns columns;
    if (ReportOutcome read = db ? ReadData(*db, file.tables, data, columns) : ReadData(dbPath_, file.tables, data, columns);
        !read.ok())
        return read;
    for (const ReportPicture& picture : pictures) data.set("picture_" + picture.name, mustache::data::type::bool_true);

    // The report parts the template takes in, each read once.
    static const QRegularExpression partTag(QStringLiteral("\\{\\{>\\s*([A-Za-z0-9_]+)\\s*\\}\\}"));
    auto parts = QString::fromStdString(file.text);
    for (auto it = partTag.globalMatch(parts); it.hasNext();) {
        const std::string name = it.next().captured(1).toStdString();
        if (const mustache::data* known = data.get(name)) {
            if (known->is_partial()) continue;
            return Fail(Status::Failed, "The report template " + path + " takes in the part \"" + name +
                                            "\", which is also the name of a field.");
        }
        std::string partPath;
        if (ReportOutcome found = findTemplate(name + ".rpp", partPath); !found.ok()) return found;
        std::string text;
        if (ReportOutcome read = ReadPart(partPath, text); !read.ok()) return read;
        data.set(name, mustache::partial([text] { return text; }));
    }

    mustache::mustache tmpl(file.text);
    tmpl.set_custom_escape(HtmlEscape);
    if (!tmpl.is_valid())
        return Fail(Status::Failed, "The report template " + path + " is not valid: " + tmpl.error_message() + ".");
    std::vector<std::string> tables;
    for (const TemplateTable& t : file.tables) tables.push_back(t.name);
    std::vector<MissingField> missing;
    std::string out = FillTemplate(tmpl, data, tables, columns, missing);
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

std::string WorkingHtml(const ReportWorking& working) {
    // The heading as the reports head their first page: the title large and
    // bold on the left, what it belongs to on the right, a rule below.
    std::string html =
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"page-break-before: always;\">\n"
        "  <tr>\n"
        "    <td><span style=\"font-size: 16pt; font-weight: bold;\">Working</span></td>\n"
        "    <td align=\"right\"><span style=\"font-size: 12pt;\">" +
        HtmlEscape(working.title) +
        "</span></td>\n"
        "  </tr>\n"
        "</table>\n<hr/>\n";
    if (working.steps.empty()) return html + "<p>" + HtmlEscape(working.note) + "</p>\n";
    // A figure's name heads its table, so it repeats over a page break and
    // never stands alone at a page's foot.
    for (const FigureSteps& figure : StepsByFigure(working.steps)) {
        html += "<table width=\"100%\" cellspacing=\"0\" style=\"border-collapse: collapse;\">\n"
                "<thead><tr><td style=\"padding: 3px 6px; font-size: 11pt; font-weight: bold;\">" +
                HtmlEscape(std::string(figure.figure)) + "</td></tr></thead>\n";
        for (const WorkingStep* step : figure.steps)
            html += "<tr><td style=\"padding: 3px 6px 3px 18px;\">" +
                    WithAmountsKeptTogether(HtmlEscape(step->text), "&nbsp;") + "</td></tr>\n";
        html += "</table>\n<p style=\"font-size: 5pt;\">&nbsp;</p>\n";
    }
    return html;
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
        const std::size_t end = Lower(html).rfind("</body>");
        html.insert(end == std::string::npos ? html.size() : end, pages);
    }
    auto document = std::make_unique<QTextDocument>();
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
        if (!WriteTables(dbPath_, request.writes, error)) return Fail(Status::Failed, error);
    }
    reportFile_ = request.templateName;
    pictures_ = request.pictures;
    working_ = request.working;
    if (request.destination == kToPreview) windowTitle_ = request.title;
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
    QPrinter* printer = printer_ ? printer_() : nullptr;
    if (!PrinterReady(printer, error)) return Fail(Status::NoPrinter, error);
    // Printing to a file: a file of the user's choosing for each report,
    // proposed beside the last one under the report's title.
    if (chooseFile_ && printer->outputFormat() == QPrinter::PdfFormat) {
        QString folder = QFileInfo(printer->outputFileName()).absolutePath();
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
        const QString named = title.empty() ? document.title() : QString::fromStdString(title);
        const std::string path =
            chooseFile_(UnusedFilePath(folder, ReportFileName(named), QStringLiteral("pdf")).toStdString());
        if (path.empty()) return {Status::Cancelled, {}};
        printer->setOutputFileName(QString::fromStdString(path));
    }
    if (!creator_.empty()) printer->setCreator(QString::fromStdString(creator_));
    if (!PaintReport(document, *printer, error)) return Fail(Status::NoPrinter, error);
    return {};
}

ReportOutcome ReportEngine::renderToPdf(std::string_view templateName, const std::string& pdfPath) {
    ReportOutcome outcome;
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
    return prepare(parts, nullptr, run, working);
}

ReportOutcome ReportEngine::prepareParts(std::vector<ReportPart>&& parts, ReportRun& run,
                                         const ReportWorking* working) {
    return prepare(parts, &parts, run, working);
}

ReportOutcome ReportEngine::prepare(const std::vector<ReportPart>& parts, std::vector<ReportPart>* release,
                                    ReportRun& run, const ReportWorking* working) {
    run = ReportRun();
    if (parts.empty()) return Fail(Status::Failed, "There is no report to print.");
    std::string error;
    Database db;
    if (!db.open(dbPath_, error) || !db.begin(error)) return Fail(Status::Failed, error);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string html;
        // Closing the store on a failure rolls every part back.
        if (!WriteTables(db, parts[i].writes, error)) return Fail(Status::Failed, error);
        if (ReportOutcome filled = fill(parts[i].templateName, html, {}, &db); !filled.ok()) return filled;
        run.add(html);
        if (release) (*release)[i] = ReportPart{};
    }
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
    const ReportPages pages([&](QPrinter& printer, std::string& paintError) {
        return PaintReports(run, printer, paintError, progress, &cancelled);
    }, run.title());
    if (SaveReportPdf(pages, pdfPath, creator_, error)) return {};
    if (cancelled) return {Status::Cancelled, {}};
    return Fail(Status::Failed, error);
}

ReportOutcome ReportEngine::printParts(const std::vector<ReportPart>& parts, const std::string& previewTitle,
                                       int destination, const ReportWorking* working, const ReportProgress& progress) {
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
        if (cancelled) return {Status::Cancelled, {}};
        return printed;
    }
    if (!preview_) return Fail(Status::Failed, "No preview window is available to show the report.");
    windowTitle_ = previewTitle;
    if (!preview_->showRun(std::make_shared<const ReportRun>(std::move(run)), QString::fromStdString(previewTitle)))
        return {Status::Cancelled, {}};
    return {};
}

// ---------------------------------------------------------------- painting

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

QString ReportFileName(const QString& title) {
    QString name = title.section(QStringLiteral(" - "), 0, 0);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9 _-]"));
    name.remove(unsafe);
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

QString UnusedFilePath(const QString& folder, const QString& name, const QString& extension) {
    const QDir dir(folder);
    QString path = dir.filePath(name + '.' + extension);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).%3").arg(name).arg(n).arg(extension));
    return path;
}

// ---------------------------------------------------------------- record first

ReportOutcome PrepareReport(ReportEngine& engine, PrintRequest& request) {
    std::string error;
    if (!WriteTables(engine.reportDbPath(), request.writes, error)) return Fail(Status::Failed, error);
    // Written once: the panel's buttons only run the template.
    request.writes.clear();
    return {};
}

}  // namespace gu
