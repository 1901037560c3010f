#pragma once
// Shared by the store tests: a temporary program folder (copies of the
// delivered stores) with the engine's test templates, and direct looks into
// a store that do not go through the code under test.

#include "store/reportengine.h"
#include "tempstores.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTextDocument>

#include <string>

namespace gu::test {

inline std::string Std(const QString& s) { return s.toStdString(); }

// Stands in for the preview window: keeps what it was shown.
class FakePreview : public ReportPreview {
public:
    void showReport(std::unique_ptr<QTextDocument> document, const QString& title) override {
        ++shown;
        lastTitle = title;
        // Cells and paragraphs come apart on lines of their own; one space
        // between words is what a reader sees.
        lastText = document->toPlainText().simplified();
    }
    int shown = 0;
    QString lastTitle;
    QString lastText;
};

// Copies a test template from tests/store/data into the folder, under
// `asName` when given.
inline void AddTestTemplate(const TempStores& stores, const QString& name, const QString& asName = {}) {
    const QString source = QDir(QStringLiteral(GU_SOURCE_DIR "/tests/store/data")).filePath(name);
    const QString target = stores.path(asName.isEmpty() ? name : asName);
    QFile::remove(target);
    if (!QFile::copy(source, target)) throw std::runtime_error("cannot copy test template " + Std(name));
}

inline void WriteFile(const QString& path, const std::string& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + Std(path));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// Runs SQL on a store directly.
inline void Exec(const QString& db, const std::string& sql) {
    SQLite::Database d(Std(db), SQLite::OPEN_READWRITE);
    d.exec(sql);
}

// The text of every page of a PDF file, with one space between words.
inline QString PdfText(const QString& path) {
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None) return QStringLiteral("<no pdf>");
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + '\n';
    return text.simplified();
}

inline int Count(const QString& db, const std::string& table) {
    SQLite::Database d(Std(db), SQLite::OPEN_READONLY);
    return d.execAndGet("SELECT count(*) FROM \"" + table + "\"").getInt();
}

inline double Number(const QString& db, const std::string& sql) {
    SQLite::Database d(Std(db), SQLite::OPEN_READONLY);
    return d.execAndGet(sql).getDouble();
}

inline std::string Text(const QString& db, const std::string& sql) {
    SQLite::Database d(Std(db), SQLite::OPEN_READONLY);
    return d.execAndGet(sql).getString();
}

}  // namespace gu::test
