// A payroll run's reports painted one at a time onto one PDF file: the
// pages numbered over the whole print, the store free for another print
// while they are painted, a print that can be stopped leaving no file, and
// a field's text of any length cut where a report shows it.

#include "storetest.h"

#include "core/payroll/payrollrunreport.h"
#include "store/payrollrunparts.h"
#include "store/reportpainter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>

#include <string>
#include <vector>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

std::vector<Employee> RunStaff(int count, const std::string& firstName = {}) {
    std::vector<Employee> staff;
    for (int i = 0; i < count; ++i) {
        Employee e;
        e.Number = "E" + std::to_string(i + 1);
        e.Name = i == 0 && !firstName.empty() ? firstName : "Worker " + std::to_string(i + 1);
        e.BirthDate = ToSerial(1970 + i % 20, 1 + i % 12, 1 + i % 28);
        e.Pay.Salary = 7000 + 321.5 * i;
        staff.push_back(e);
    }
    return staff;
}

PayrollRun StaffRun(int count, const std::string& firstName = {}) {
    return RunPayroll(
        {2012, 10}, RunStaff(count, firstName),
        SetupRecord{.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8});
}

std::vector<QString> RunPageTexts(const QString& path) {
    std::vector<QString> pages;
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None) return pages;
    for (int p = 0; p < pdf.pageCount(); ++p) pages.push_back(pdf.getAllText(p).text().simplified());
    return pages;
}

class ReportRunPaint : public ::testing::Test {
protected:
    TempStores stores;
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
};

TEST_F(ReportRunPaint, PagesAreNumberedOverTheWholeRun) {
    // Sixty rows run the summary onto a second page.
    const PayrollRun run = StaffRun(60);
    const QString pdf = stores.path("run.pdf");
    const ReportOutcome outcome = engine.saveParts(PayrollRunParts(run, Language::English), Std(pdf));
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    const std::vector<QString> pages = RunPageTexts(pdf);
    ASSERT_EQ(pages.size(), 62u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages[p].endsWith(QStringLiteral("%1 / 62").arg(p + 1))) << Std(pages[p]);
        if (p < 60) {
            EXPECT_TRUE(pages[p].contains(QString::fromStdString(run.Rows[p].Name + " "))) << Std(pages[p]);
        }
    }
    // The summary's headings repeat on its second page.
    EXPECT_TRUE(pages[60].startsWith("Payroll run")) << Std(pages[60]);
    EXPECT_TRUE(pages[61].contains("Number Name")) << Std(pages[61]);
    EXPECT_TRUE(pages[61].contains("Worker 60 ")) << Std(pages[61]);
}

TEST_F(ReportRunPaint, ALongSummaryIsLaidOutInSheetsAsItWouldBeWhole) {
    // Beyond 400 rows the summary is laid out a few pages at a time.
    const int staff = 410;
    const PayrollRun run = StaffRun(staff);
    const std::vector<ReportPart> parts = PayrollRunParts(run, Language::English);
    const QString sheets = stores.path("sheets.pdf");
    const ReportOutcome outcome = engine.saveParts(parts, Std(sheets));
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    // The same run in one document.
    ReportOutcome built;
    const std::unique_ptr<QTextDocument> whole = engine.buildDocument(parts, built);
    ASSERT_TRUE(whole) << built.error;
    const QString wholePdf = stores.path("whole.pdf");
    std::string error;
    ASSERT_TRUE(SaveReportPdf(*whole, Std(wholePdf), "Test", error)) << error;

    const std::vector<QString> pages = RunPageTexts(sheets);
    ASSERT_EQ(pages.size(), RunPageTexts(wholePdf).size());
    ASSERT_GT(pages.size(), static_cast<std::size_t>(staff + 2));
    const auto total = static_cast<int>(pages.size());
    QString summary;
    for (std::size_t p = staff; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // Each page headed by the table's head, numbered on.
        EXPECT_TRUE(pages[p].contains("Number Name")) << Std(pages[p]);
        EXPECT_TRUE(pages[p].endsWith(QStringLiteral("%1 / %2").arg(p + 1).arg(total))) << Std(pages[p]);
        summary += pages[p] + ' ';
    }
    // Every row once, in the run's order, then the totals.
    qsizetype at = 0;
    for (const PayrollRunRow& row : run.Rows) {
        const QString shown = QString::fromStdString(row.Number + " " + row.Name + " ");
        const qsizetype found = summary.indexOf(shown, at);
        ASSERT_GE(found, at) << row.Number;
        EXPECT_EQ(summary.indexOf(shown, found + 1), -1) << row.Number;
        at = found + 1;
    }
    EXPECT_GT(summary.indexOf("Totals", at), at);
}

TEST_F(ReportRunPaint, AnotherPrintWritesItsRecordWhileTheRunIsPainted) {
    const PayrollRun run = StaffRun(4);
    const std::vector<ReportPart> parts = PayrollRunParts(run, Language::English);
    const PrintRequest other = PrintRequest::OneRecord(kMonthlyReport.table, parts[0].writes[0].records[0],
                                                       kMonthlyReport.templateName, "Monthly");
    int writes = 0;
    bool written = false;
    std::string otherError;
    const auto progress = [&](std::size_t done, std::size_t total) {
        EXPECT_LE(done, total);
        if (done == 2 && writes++ == 0) written = WriteTables(engine.reportDbPath(), other.writes, otherError);
        return true;
    };
    const ReportOutcome outcome = engine.saveParts(parts, Std(stores.path("run.pdf")), progress);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(written) << otherError;
    // The other print wrote last: its record stands.
    EXPECT_EQ(test::Text(stores.reportDb(), "SELECT Employee FROM IRP5Mon"), " For : Worker 1");
    EXPECT_EQ(test::Count(stores.reportDb(), "PayRunRows"), 4);
}

TEST_F(ReportRunPaint, PartsHandedOverAreLetGoAsTheirRecordsAreWritten) {
    std::vector<ReportPart> parts = PayrollRunParts(StaffRun(3), Language::English);
    ReportRun run;
    const ReportOutcome outcome = engine.prepareParts(std::move(parts), run);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(run.size(), 4u);
    // Handed over, not moved from: the vector keeps its places, each emptied.
    ASSERT_EQ(parts.size(), 4u);  // NOLINT(bugprone-use-after-move)
    for (const ReportPart& part : parts) EXPECT_TRUE(part.writes.empty() && part.templateName.empty());
    // The store as a run printed from its parts leaves it, and each report filled from its own records.
    EXPECT_EQ(test::Text(stores.reportDb(), "SELECT Employee FROM IRP5Mon"), " For : Worker 3");
    EXPECT_EQ(test::Count(stores.reportDb(), "PayRunRows"), 3);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(run.html(i).contains(QStringLiteral("Worker %1<").arg(i + 1))) << i;
    EXPECT_EQ(run.title(), QString("Payroll run October 2012"));
}

// A run of thousands held every report's records until the last was
// written: made one at a time, each part is asked for once, in its order,
// as it is written, and the run is that of the parts made all at once.
TEST_F(ReportRunPaint, PartsMadeOneAtATimeAreAskedForInTurn) {
    const PayrollRun staff = StaffRun(3);
    std::vector<std::size_t> asked;
    ReportRun run;
    const ReportOutcome outcome = engine.prepareParts(
        PayrollRunPartCount(staff),
        [&](std::size_t i) {
            asked.push_back(i);
            return PayrollRunPart(staff, Language::English, i);
        },
        run);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3}));
    ReportRun whole;
    ASSERT_TRUE(engine.prepareParts(PayrollRunParts(staff, Language::English), whole).ok());
    ASSERT_EQ(run.size(), whole.size());
    for (std::size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run.html(i), whole.html(i)) << i;
    EXPECT_EQ(test::Count(stores.reportDb(), "PayRunRows"), 3);
}

TEST_F(ReportRunPaint, ACancelledPrintLeavesNoFileAndAnEarlierOneAsItWas) {
    const std::vector<ReportPart> parts = PayrollRunParts(StaffRun(5), Language::English);
    struct Case {
        std::size_t stopAt;  // the progress step that answers false
        bool earlierFile;
    };
    for (const Case c : {Case{1, false}, Case{7, false}, Case{12, false}, Case{3, true}}) {
        SCOPED_TRACE(c.stopAt);
        const QString pdf = stores.path(QStringLiteral("run%1.pdf").arg(c.stopAt));
        if (c.earlierFile) test::WriteFile(pdf, "earlier");
        std::size_t last = 0, steps = 0;
        const ReportOutcome outcome = engine.saveParts(parts, Std(pdf), [&](std::size_t done, std::size_t total) {
            last = done;
            steps = total;
            return done < c.stopAt;
        });
        EXPECT_EQ(outcome.status, ReportOutcome::Status::Cancelled) << outcome.error;
        EXPECT_EQ(steps, 12u);  // six parts, each laid out and painted
        EXPECT_EQ(last, c.stopAt);
        if (c.earlierFile) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "earlier");
        } else {
            EXPECT_FALSE(QFile::exists(pdf));
        }
        // No part-written file beside it either.
        EXPECT_TRUE(QDir(stores.folder()).entryList({QStringLiteral(".run*")}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(ReportRunPaint, AFieldOfAnyLengthIsCutWhereTheReportShowsIt) {
    const std::string name(1000000, 'x');
    const QString pdf = stores.path("run.pdf");
    const ReportOutcome outcome = engine.saveParts(PayrollRunParts(StaffRun(2, name), Language::English), Std(pdf));
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    const std::vector<QString> pages = RunPageTexts(pdf);
    ASSERT_FALSE(pages.empty());
    // " For : " and the name make the field; its last shown character is the ellipsis.
    const QString shown = QString::fromStdString(ReportFieldText(" For : " + name));
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(kReportFieldCharacters));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    QString all;
    for (const QString& page : pages) all += page;
    EXPECT_FALSE(all.contains(QString(300, 'x')));
    EXPECT_TRUE(all.contains(QChar(0x2026)));
}

TEST(ReportFieldText, CutsAtTheLimitInCharactersNotBytes) {
    const std::size_t n = kReportFieldCharacters;
    const std::string e = "\xC3\xA9";  // é, two bytes
    std::string longAccents;
    for (std::size_t i = 0; i < n + 1; ++i) longAccents += e;
    std::string fullAccents;
    for (std::size_t i = 0; i < n; ++i) fullAccents += e;
    std::string cutAccents;
    for (std::size_t i = 0; i < n - 1; ++i) cutAccents += e;
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Jan van Wyk", "Jan van Wyk"},
        {std::string(n, 'a'), std::string(n, 'a')},
        {std::string(n + 1, 'a'), std::string(n - 1, 'a') + "\xE2\x80\xA6"},
        {std::string(5 * n, 'a'), std::string(n - 1, 'a') + "\xE2\x80\xA6"},
        {fullAccents, fullAccents},
        {longAccents, cutAccents + "\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(ReportFieldText(c.text), c.expected);
    }
}

}  // namespace
}  // namespace gu
