/*
 * Reads report templates and parts from disk and refuses any text that holds an unescaped or
 * delimiter-changing Mustache tag. ReadTemplate also requires a leading <!-- tables: ... -->
 * comment and parses the names in it; a trailing '*' marks a record-set table. LoadTemplate builds
 * on ReadTemplate: it collects the table names, scans the tag names of the template and of each
 * part it takes in, and parses the text once with HTML escaping. A part's failure is kept in that
 * part, so the only failure LoadTemplate returns is ReadTemplate's.
 */
#include "store/reporttemplate.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cctype>

namespace gu {

namespace {

using Status = ReportOutcome::Status;

ReportOutcome Fail(Status status, std::string error) { return {status, std::move(error)}; }

// Names in the header comment and table names in general.
bool IsIdentifier(const std::string& name) {
    // A name starts with a letter or underscore, followed by letters, digits and underscores:
    // "2x", "a-b" and an empty name all fail.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Unescaped output would let a typed name turn into markup; a change of
// delimiters could hide such a tag from this check.
ReportOutcome CheckEscaped(const QString& text, const std::string& path) {
    // The whole text is searched, so such a tag is refused even inside an HTML comment.
    for (const char* tag : {"{{{", "{{&", "{{="})
        if (text.contains(QLatin1String(tag)))
            return Fail(Status::Failed, "The report template " + path + " uses \"" + tag +
                                            "\": report fields are always printed escaped.");
    return {};
}

}  // namespace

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

    // The comment must come first, after whitespace only; "table:" and "tables:" both match, and
    // the names end at the first '>'.
    static const QRegularExpression header(QStringLiteral("^\\s*<!--\\s*tables?\\s*:([^>]*)-->"));
    const QRegularExpressionMatch m = header.match(text);
    if (!m.hasMatch())
        return Fail(Status::Failed, "The report template " + path +
                                        " does not begin with the comment naming its tables (<!-- tables: ... -->).");
    std::vector<TemplateTable> tables;
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    for (const QString& word : m.captured(1).split(separators, Qt::SkipEmptyParts)) {
        TemplateTable table{word.toStdString(), false};
        // The size() > 1 test keeps a lone "*" as the name, so IsIdentifier refuses it instead of
        // an empty name; "Staff*" gives Staff as a record set.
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

ReportOutcome LoadTemplate(const std::string& path, const TemplateFinder& find, LoadedTemplate& out) {
    // Reset first, so that no field of an earlier load survives into this one.
    out = LoadedTemplate();
    out.path = path;
    if (ReportOutcome read = ReadTemplate(path, out.file); !read.ok()) return read;
    for (const TemplateTable& t : out.file.tables) out.tables.push_back(t.name);
    out.names.scan(out.file.text);
    // The report parts the template takes in, each read once.
    static const QRegularExpression partTag(QStringLiteral("\\{\\{>\\s*([A-Za-z0-9_]+)\\s*\\}\\}"));
    const QString text = QString::fromStdString(out.file.text);
    for (auto it = partTag.globalMatch(text); it.hasNext();) {
        const std::string name = it.next().captured(1).toStdString();
        // A part taken in more than once, such as {{> head}} in two places, is found and read only
        // once.
        if (std::any_of(out.parts.begin(), out.parts.end(), [&](const LoadedTemplate::Part& p) { return p.name == name; }))
            continue;
        LoadedTemplate::Part part{name, {}, {}};
        std::string partPath;
        // The finder's outcome is kept; the file is read only when the finder gave a path, and the
        // read's outcome then replaces it.
        if (part.read = find(name + ".rpp", partPath); part.read.ok()) part.read = ReadPart(partPath, part.text);
        if (part.read.ok()) out.names.scan(part.text);
        out.parts.push_back(std::move(part));
    }
    out.parsed = std::make_unique<kainjow::mustache::mustache>(out.file.text);
    out.parsed->set_custom_escape(HtmlEscape);
    return {};
}

}  // namespace gu
