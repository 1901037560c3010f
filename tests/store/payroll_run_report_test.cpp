// The printed payroll run: one PDF of every employee's monthly report, each
// on its own page as the Monthly window prints it, then the summary with
// the rows and the run's totals; written to the store in one go or not at
// all.

#include "storetest.h"

#include "core/common/numformat.h"
#include "io/runexport.h"
#include "core/payroll/payrollrunreport.h"
#include "store/payrollrunparts.h"

#include <gtest/gtest.h>

#include <QPdfDocument>

#include <string>
#include <vector>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

// Setup figures shared by every run in these tests. The expected amounts are always read from the
// run's own rows and totals and never recomputed here, so these values only need to give a run
// with UIF, levy and travel-allowance columns.
SetupRecord Settings() {
    return {.EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
}

// `count` employees, no two alike: salaries, medical aid, ages either side of 65.
std::vector<Employee> Staff(int count) {
    std::vector<Employee> staff;
    for (int i = 0; i < count; ++i) {
        Employee e;
        // Numbers run from E1 upward, so the CSV test can find the first two rows by "E1" and
        // "E2".
        e.Number = "E" + std::to_string(i + 1);
        e.Name = "Employee Number " + std::to_string(i + 1);
        // Every third employee (i = 2, 5, 8, …) is born in 1940, and the others between 1970 and
        // 1989. The month is 1 to 12 and the day 1 to 28, so every date exists in every month.
        e.BirthDate = ToSerial(i % 3 == 2 ? 1940 : 1970 + i % 20, 1 + i % 12, 1 + i % 28);
        // Salaries grow by 1234.56 per employee: i = 0 gives 6000 and i = 4 gives 10938.24.
        e.Pay.Salary = 6000 + 1234.56 * i;
        // Odd i gets medical aid of 800 with 2 beneficiaries, and even i gets neither.
        e.Pay.EmployerMedical = i % 2 ? 800 : 0;
        e.Pay.Beneficiaries = static_cast<std::int16_t>(i % 2 ? 2 : 0);
        // Only i = 3, 7, 11, … gets the travel allowance of 2500.
        e.Pay.TravelAllowance = i % 4 == 3 ? 2500 : 0;
        staff.push_back(e);
    }
    return staff;
}

// This is the number pattern the PDF assertions expect to find after the captions and in the
// summary, so amounts are compared as printed text.
std::string Amount(double value) { return FormatNumber(value, "### ### ##0.00"); }

struct PdfPages {
    int count = 0;
    std::vector<QString> text;  // each page's, one space between words
};

PdfPages ReadPdf(const QString& path) {
    PdfPages pages;
    QPdfDocument pdf;
    // A PDF that fails to load gives a count of 0 and no text, so the caller's page-count
    // assertion fails before any page text is indexed.
    if (pdf.load(path) != QPdfDocument::Error::None) return pages;
    pages.count = pdf.pageCount();
    // simplified() turns line breaks and runs of spaces into single spaces, so a caption and its
    // amount can be matched as one string such as "caption R amount".
    for (int p = 0; p < pages.count; ++p) pages.text.push_back(pdf.getAllText(p).text().simplified());
    return pages;
}

class PayrollRunReport : public ::testing::Test {
protected:
    // The run's document written to a PDF file, as gu2013 run --reports does.
    PdfPages Printed(const PayrollRun& run, Language language) {
        // buildDocument fills the report store and lays out the document together. On failure it
        // returns null and explains why in outcome.error.
        ReportOutcome outcome;
        const std::unique_ptr<QTextDocument> document = engine.buildDocument(PayrollRunParts(run, language), outcome);
        EXPECT_TRUE(document) << outcome.error;
        // Returning empty pages makes the caller's page-count assertion fail instead of indexing
        // text that is not there.
        if (!document) return {};
        // Every case in a test writes to this same path inside the temporary stores.
        const QString pdf = stores.path("run.pdf");
        std::string error;
        EXPECT_TRUE(SaveReportPdf(*document, Std(pdf), "Test", error)) << error;
        return ReadPdf(pdf);
    }

    TempStores stores;
    // The engine is declared after stores, so stores is constructed first and its folder and
    // report store exist when the engine is given them.
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
};

// The cases cover 1, 5 and 4 employees in both languages. Each case must give one page per
// employee plus the summary.
TEST_F(PayrollRunReport, EveryEmployeesReportOnItsOwnPageThenTheSummary) {
    struct Case {
        int employees;
        Language language;
        const char* reportTitle;  // each employee's page
        const char* summaryTitle;
        const char* taxCaption;
    };
    const Case cases[] = {
        {1, Language::English, "Monthly Check", "Payroll run", "Total tax deduction"},
        {5, Language::English, "Monthly Check", "Payroll run", "Total tax deduction"},
        {4, Language::Afrikaans, "Maandelikse Inkomste", "Betaalstaat", "Totaal belasting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.employees);
        const PayrollRun run = RunPayroll({2012, 10}, Staff(c.employees), Settings());
        ASSERT_TRUE(run.ok()) << run.Error;
        const PdfPages pages = Printed(run, c.language);
        // This is a hard assertion, so the indexing into pages.text below stays in range.
        ASSERT_EQ(pages.count, c.employees + 1);
        for (int i = 0; i < c.employees; ++i) {
            const QString& page = pages.text[static_cast<std::size_t>(i)];
            const PayrollRunRow& row = run.Rows[static_cast<std::size_t>(i)];
            EXPECT_TRUE(page.startsWith(c.reportTitle)) << Std(page);
            EXPECT_TRUE(page.contains(QString::fromStdString(row.Name))) << Std(page);
            // Another employee's name is on no other employee's page.
            const QString other = QString::fromStdString(run.Rows[(static_cast<std::size_t>(i) + 1) % run.Rows.size()].Name);
            // The neighbour wraps from the last page to the first. With one employee the neighbour
            // is that same employee, so the check is skipped. The trailing space requires the
            // whole name, not just its beginning.
            if (c.employees > 1) EXPECT_FALSE(page.contains(other + " ")) << Std(page);
            // The caption, " R " and the formatted amount must appear as one run of text on the
            // employee's page.
            EXPECT_TRUE(page.contains(QString::fromStdString(std::string(c.taxCaption) + " R " +
                                                             Amount(row.Shown.TotalTaxDeduction))))
                << Std(page);
            // These are the first and last day of October 2012, the run's month, written
            // day/month/year.
            EXPECT_TRUE(page.contains("01/10/2012") && page.contains("31/10/2012")) << Std(page);
        }
        // The summary is the last page, since the count was checked to be employees + 1.
        const QString& summary = pages.text.back();
        EXPECT_TRUE(summary.startsWith(c.summaryTitle)) << Std(summary);
        EXPECT_TRUE(summary.contains(QString::fromStdString(RunMonthName(run.Month, c.language)))) << Std(summary);
        // A number and name followed by a space means each row appears with its own columns after
        // it.
        for (const PayrollRunRow& row : run.Rows)
            EXPECT_TRUE(summary.contains(QString::fromStdString(row.Number + " " + row.Name + " "))) << Std(summary);
        // The totals row totals every money column, the tax before the credit and the credit too.
        const std::string totalsRow = std::string(c.language == Language::English ? "Totals " : "Totale ") +
                                      Amount(run.Totals.Liability) + " " + Amount(run.Totals.Credit) + " " +
                                      Amount(run.Totals.Tax) + " ";
        // The columns must be in order: liability, credit, then tax, each followed by a space.
        EXPECT_TRUE(summary.contains(QString::fromStdString(totalsRow))) << totalsRow << "\n" << Std(summary);
        // Each of these totals must also appear after "R " somewhere on the summary.
        for (double total : {run.Totals.Tax, run.Totals.EmployeeUIF,
                             run.Totals.EmployerUIF, run.Totals.SDL, run.Totals.ToPay})
            EXPECT_TRUE(summary.contains(QString::fromStdString("R " + Amount(total)))) << Amount(total) << "\n"
                                                                                         << Std(summary);
    }
}

// After a successful build, IRP5Mon holds a single employee, the last one, while PayRunRows holds
// all three rows in run order.
TEST_F(PayrollRunReport, TheStoreKeepsTheLastEmployeeAndTheSummary) {
    const PayrollRun run = RunPayroll({2012, 3}, Staff(3), Settings());
    ReportOutcome outcome;
    ASSERT_TRUE(engine.buildDocument(PayrollRunParts(run, Language::English), outcome)) << outcome.error;
    const QString db = stores.reportDb();
    // The stored value keeps its leading " For : " text in front of the name.
    EXPECT_EQ(test::Text(db, "SELECT Employee FROM IRP5Mon"), " For : Employee Number 3");
    EXPECT_EQ(test::Count(db, "PayRunRows"), 3);
    EXPECT_EQ(test::Text(db, "SELECT group_concat(Name, '|') FROM PayRunRows"),
              "Employee Number 1|Employee Number 2|Employee Number 3");
    // The equality is exact, so the stored total must be the run's own total, not a reformatted
    // one.
    EXPECT_EQ(test::Number(db, "SELECT TotalToPay FROM PayRun"), run.Totals.ToPay);
    EXPECT_EQ(test::Number(db, "SELECT Employees FROM PayRun"), 3.0);
}

// One part that cannot be filled must make the whole build fail and leave every store table as it
// was before.
TEST_F(PayrollRunReport, APartThatCannotBeFilledLeavesTheStoreAsItWas) {
    const QString db = stores.reportDb();
    // This marker shows afterwards whether IRP5Mon was written at all.
    test::Exec(db, "UPDATE IRP5Mon SET Employee = 'As it was'");
    std::vector<ReportPart> parts = PayrollRunParts(RunPayroll({2012, 3}, Staff(3), Settings()), Language::English);
    // The second part is broken, so a failure coming after the first part must still leave no
    // trace.
    parts[1].templateName = "NoSuchReport.rpt";
    ReportOutcome outcome;
    EXPECT_FALSE(engine.buildDocument(parts, outcome));
    EXPECT_EQ(outcome.status, ReportOutcome::Status::MissingTemplate);
    EXPECT_EQ(test::Text(db, "SELECT Employee FROM IRP5Mon"), "As it was");
    // No summary rows are written either, even though the run itself was valid.
    EXPECT_EQ(test::Count(db, "PayRunRows"), 0);

    // An empty list of parts counts as a failure with status Failed, not as an empty document.
    EXPECT_FALSE(engine.buildDocument(std::vector<ReportPart>{}, outcome));
    EXPECT_EQ(outcome.status, ReportOutcome::Status::Failed);
}

// The exported run: names stay text, however a spreadsheet would read them.
TEST(PayrollRunCsv, NamesStayTextAndTheTotalsCloseIt) {
    std::vector<Employee> staff = Staff(2);
    // A comma inside a name must come out quoted, so the name stays one field.
    staff[0].Name = "van Wyk, Piet";
    // A name starting with "=" must come out with a leading apostrophe, its inner quotes doubled,
    // and the whole name quoted.
    staff[1].Name = "=HYPERLINK(\"x\")";
    const PayrollRun run = RunPayroll({2012, 3}, staff, Settings());
    const std::string csv = io::RunCsv(run);
    // Rows are separated by CRLF, and each row starts with the number and then the name.
    EXPECT_NE(csv.find("\r\nE1,\"van Wyk, Piet\","), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nE2,\"'=HYPERLINK(\"\"x\"\")\","), std::string::npos) << csv;
    // The totals row has an empty first column, then "Totals", then liability, credit and tax with
    // Fixed2.
    EXPECT_NE(csv.find("\r\n,Totals," + Fixed2(run.Totals.Liability) + "," + Fixed2(run.Totals.Credit) + "," +
                       Fixed2(run.Totals.Tax) + ","),
              std::string::npos)
        << csv;
}

}  // namespace
}  // namespace gu
