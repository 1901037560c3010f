// Every tag of every delivered report template names a column of the tables
// the template reads, so a misspelt tag can never print a blank.

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <set>
#include <string>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// What a tag may say about a column F: F itself and its formats.
void AddColumn(std::set<std::string>& names, const std::string& column) {
    for (const char* suffix : {"", "_raw", "_whole", "_dec1", "_rand", "_dec3", "_date", "_set"})
        names.insert(column + suffix);
}

std::set<std::string> AllowedNames(const QStringList& tables) {
    std::set<std::string> names;
    SQLite::Database db(GU_BUILD_DIR "/Crysprin.mdb", SQLite::OPEN_READONLY);
    for (const QString& table : tables) {
        names.insert(table.toStdString());
        names.insert(table.toStdString() + "_total");  // a record set's sums
        SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?)");
        info.bind(1, table.toStdString());
        bool any = false;
        while (info.executeStep()) {
            AddColumn(names, info.getColumn(0).getString());
            any = true;
        }
        EXPECT_TRUE(any) << "no table " << table.toStdString() << " in Crysprin.mdb";
    }
    return names;
}

// The tags of a template or report part that name no column; parts are
// followed into their own files.
void CheckTags(const QString& text, const std::set<std::string>& allowed, const QString& where,
               std::set<QString>& seenParts) {
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\s*([#^/>!]?)\\s*([^}]*?)\\s*\\}\\}"));
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString kind = m.captured(1);
        const QString name = m.captured(2);
        if (kind == "!") continue;
        if (kind == ">") {
            const QString part = QStringLiteral(GU_SOURCE_DIR "/reports/") + name + ".rpp";
            EXPECT_TRUE(QFile::exists(part)) << where.toStdString() << " takes in a missing part " << name.toStdString();
            if (seenParts.insert(name).second) CheckTags(ReadText(part), allowed, name + ".rpp", seenParts);
            continue;
        }
        if (name.startsWith("picture_")) continue;
        EXPECT_TRUE(allowed.count(name.toStdString()))
            << where.toStdString() << ": {{" << kind.toStdString() << name.toStdString()
            << "}} names no column of its tables";
    }
}

TEST(TemplateTags, EveryTagNamesAColumnOfItsTables) {
    const QDir reports(QStringLiteral(GU_SOURCE_DIR "/reports"));
    const QStringList templates = reports.entryList({"*.rpt"}, QDir::Files);
    ASSERT_FALSE(templates.isEmpty());
    static const QRegularExpression header(QStringLiteral("^\\s*<!--\\s*tables?\\s*:([^>]*)-->"));
    for (const QString& file : templates) {
        const QString text = ReadText(reports.filePath(file));
        const auto m = header.match(text);
        ASSERT_TRUE(m.hasMatch()) << file.toStdString() << " names no tables";
        QStringList tables;
        for (QString t : m.captured(1).split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts))
            tables << t.remove('*');
        std::set<QString> parts;
        CheckTags(text.mid(m.capturedEnd()), AllowedNames(tables), file, parts);
    }
}

}  // namespace
