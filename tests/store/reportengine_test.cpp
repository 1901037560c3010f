// The report engine and the print routines, on copies of the delivered
// stores with the engine's test templates.

#include "printroutines.h"
#include "storetest.h"
#include "store/reportengine.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace gu {
namespace {

using Status = ReportOutcome::Status;
using test::AddTestTemplate;
using test::Count;
using test::FakePreview;
using test::Number;
using test::PdfText;
using test::Std;
using test::TempStores;
using test::Text;


// The title each monthly print passes along; the tests compare it with what the fake preview last
// showed and with the engine's window title.
const char* kMonthlyTitle = "Monthly - To export printout click on the suitcase button or goto Help";

// Builds one IRP5Mon record of labels and figures. BonusNum is 0.0, so the template leaves the
// bonus line out, and Employee carries the " For : " prefix that later tests read back from the
// store exactly.
Record MonthlyRecord(const std::string& name, double salary) {
    return {{"TypeAM", std::string("Monthly Check")},
            {"Employee", " For : " + name},
            {"Age", std::string("Age : ")},
            {"AgeNum", std::int16_t{40}},
            {"Sal", std::string("Remuneration/salary")},
            {"SalNum", salary},
            {"Bonus", std::string("Bonus")},
            {"BonusNum", 0.0},
            {"SDate", std::string("Start date")},
            {"SDateNum", std::string("01/03/2012")},
            {"Total", std::string("Total tax deduction")},
            {"TotalNum", 3113.33},
            {"EOE", std::string("(E.& O.E.)")}};
}

// Gives each test its own copies of the stores with both test templates added, and an engine whose
// previews go to a fake that counts them in shown and keeps lastTitle and lastText.
class ReportEngineTest : public ::testing::Test {
protected:
    // This body runs after all three members are built, so the templates land in the folder the
    // engine already uses, and setPreview gets a preview object that already exists.
    ReportEngineTest() {
        AddTestTemplate(stores, "RecordTest.rpt");
        AddTestTemplate(stores, "ScheduleTest.rpt");
        engine.setPreview(&preview);
    }
    TempStores stores;
    // Members start in declaration order, so stores must be declared before engine: the engine is
    // built from the stores' folder and report store path.
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
    FakePreview preview;
};

// ------------------------------------------------------------ sequence A

TEST_F(ReportEngineTest, PreviewShowsTheRecordUnderItsTitle) {
    // The test expects 1234567.5 to appear three ways, as "R 1 234 567.50", as the raw "1234567.5"
    // and rounded as "1 234 568", so the template prints the one field in more than one format.
    const ReportOutcome out =
        PrintRecord(engine, "IRP5Mon", MonthlyRecord("Thandi Nkosi", 1234567.5), "\\RecordTest.rpt", kMonthlyTitle, kToPreview);
    ASSERT_EQ(out.status, Status::Done) << out.error;
    // shown counts previews opened, so 1 proves a single print to preview opened exactly one
    // window.
    ASSERT_EQ(preview.shown, 1);
    EXPECT_EQ(preview.lastTitle, kMonthlyTitle);
    for (const char* shown : {"Monthly Check", "For : Thandi Nkosi", "Age : 40", "R 1 234 567.50", "1234567.5",
                              "1 234 568", "01/03/2012", "R 3 113.33", "(E.& O.E.)"})
        EXPECT_TRUE(preview.lastText.contains(QString::fromUtf8(shown))) << shown << "\n" << Std(preview.lastText);
    // A bonus of 0 leaves its line out.
    EXPECT_FALSE(preview.lastText.contains("Bonus"));
}

// Both prints write to IRP5Mon. The store keeps one row, and the second print's values replace the
// first's, both in the table and in the preview ("R 200.00").
TEST_F(ReportEngineTest, PrintingTwiceLeavesOneRecordWithTheSecondValues) {
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord("First", 100), "\\RecordTest.rpt", kMonthlyTitle, kToPreview).ok());
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord("Second", 200), "\\RecordTest.rpt", kMonthlyTitle, kToPreview).ok());
    EXPECT_EQ(Count(stores.reportDb(), "IRP5Mon"), 1);
    EXPECT_EQ(Text(stores.reportDb(), "SELECT Employee FROM IRP5Mon"), " For : Second");
    EXPECT_TRUE(preview.lastText.contains("R 200.00"));
}

TEST_F(ReportEngineTest, PrinterGetsThePagesAndKeepsThePreviewTitle) {
    // The printer writes a PDF file so that its pages can be read back as text with PdfText.
    const QString pdfPath = stores.path("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    engine.setPrinter(&printer);

    // A preview print first sets the window title to "Earlier title". The printer print that
    // follows must leave it as it is.
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord("A", 1), "\\RecordTest.rpt", "Earlier title", kToPreview).ok());
    const ReportOutcome out =
        PrintRecord(engine, "IRP5Mon", MonthlyRecord("Lindiwe", 20000), "\\RecordTest.rpt", kMonthlyTitle, kToPrinter);
    ASSERT_EQ(out.status, Status::Done) << out.error;
    // Still 1: sending to the printer opens no preview.
    EXPECT_EQ(preview.shown, 1);
    // Printing sets no title: the last preview's title stays.
    EXPECT_EQ(engine.windowTitle(), "Earlier title");
    const QString text = PdfText(pdfPath);
    EXPECT_TRUE(text.contains("Lindiwe")) << Std(text);
    EXPECT_TRUE(text.contains("20 000.00")) << Std(text);
}

// The engine has no printer set yet, so this first print reports NoPrinter with a fixed sentence
// rather than failing.
TEST_F(ReportEngineTest, NoPrinterIsReportedSoThatAPdfCanBeOffered) {
    const Record record = MonthlyRecord("Pieter", 5000);

    ReportOutcome out = PrintRecord(engine, "IRP5Mon", record, "\\RecordTest.rpt", kMonthlyTitle, kToPrinter);
    EXPECT_EQ(out.status, Status::NoPrinter);
    EXPECT_EQ(out.error, "No printer has been set up.");

    // A printer that cannot begin: its output cannot be opened.
    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    // The output folder does not exist, so the printer cannot begin. The error names that exact
    // path.
    broken.setOutputFileName(stores.path("no-such-folder/out.pdf"));
    engine.setPrinter(&broken);
    out = PrintRecord(engine, "IRP5Mon", record, "\\RecordTest.rpt", kMonthlyTitle, kToPrinter);
    EXPECT_EQ(out.status, Status::NoPrinter);
    EXPECT_EQ(out.error, "Printing could not begin on " + Std(stores.path("no-such-folder/out.pdf")) + ".");

    // A printer name the system does not know.
    QPrinter unknown;
    // The test only requires NoPrinter and some error text here, since the wording for an unknown
    // name is left to the system.
    unknown.setPrinterName("gu2013-test-no-such-printer");
    engine.setPrinter(&unknown);
    out = PrintRecord(engine, "IRP5Mon", record, "\\RecordTest.rpt", kMonthlyTitle, kToPrinter);
    EXPECT_EQ(out.status, Status::NoPrinter) << out.error;
    EXPECT_FALSE(out.error.empty());

    // A machine without printers: Qt's default printer is then a PDF
    // printer without a file.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // Runs only where the system lists no printers at all, because only then is a default
        // QPrinter the file-less PDF printer.
        QPrinter none;
        engine.setPrinter(&none);
        out = PrintRecord(engine, "IRP5Mon", record, "\\RecordTest.rpt", kMonthlyTitle, kToPrinter);
        EXPECT_EQ(out.status, Status::NoPrinter);
        EXPECT_EQ(out.error, "No printer is installed.");
    }

    // The record was written all the same, and the PDF offered instead works.
    EXPECT_EQ(Text(stores.reportDb(), "SELECT Employee FROM IRP5Mon"), " For : Pieter");
    const std::string pdf = Std(stores.path("instead.pdf"));
    // reportFile() is the template the last print set. Rendering it to a PDF uses the record that
    // print wrote, even though printing failed.
    ASSERT_TRUE(engine.renderToPdf(engine.reportFile(), pdf).ok());
    EXPECT_TRUE(PdfText(QString::fromStdString(pdf)).contains("Pieter"));
}

// This test passes destination 2, which is neither preview nor printer. The record is written and
// the template recorded, but nothing runs: the status is NotRun yet ok(), and the title stays
// "Before".
TEST_F(ReportEngineTest, OtherDestinationsWriteTheRecordAndSetTheTemplateOnly) {
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord("Earlier", 1), "\\RecordTest.rpt", "Before", kToPreview).ok());
    const ReportOutcome out =
        PrintRecord(engine, "IRP5Mon", MonthlyRecord("Nobody", 42), "\\RecordTest.rpt", kMonthlyTitle, 2);
    EXPECT_EQ(out.status, Status::NotRun);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(preview.shown, 1);
    EXPECT_EQ(engine.reportFile(), "\\RecordTest.rpt");
    EXPECT_EQ(engine.windowTitle(), "Before");
    EXPECT_EQ(Number(stores.reportDb(), "SELECT SalNum FROM IRP5Mon"), 42.0);
}

TEST_F(ReportEngineTest, RecordSetReportShowsEveryRecord) {
    // Three car records, each carrying its own position and the count of 3, go into the compcar
    // table as one record set.
    std::vector<Record> cars;
    for (std::int16_t car = 1; car <= 3; ++car)
        cars.push_back({{"CarNum", car}, {"CMVMaxNum", std::int16_t{3}}, {"CCRegNumber", "CAR" + std::to_string(car) + " GP"},
                        {"CCPrice", 100000.0 * car}});
    // The template's header names compcar* and loops over its rows. The inverted section prints
    // "No cars" only when the set is empty.
    test::WriteFile(stores.path("compcar.rpt"),
                    "<!-- tables: compcar* -->\n{{#compcar}}<p>{{CarNum}} of {{CMVMaxNum}}: {{CCRegNumber}} R {{CCPrice}}</p>{{/compcar}}"
                    "{{^compcar}}<p>No cars</p>{{/compcar}}");
    ReportOutcome out = PrintRecordSet(engine, "compcar", cars, "\\compcar.rpt", "Cars", kToPreview);
    ASSERT_TRUE(out.ok()) << out.error;
    // The record set replaces the table's rows, so exactly three remain.
    EXPECT_EQ(Count(stores.reportDb(), "compcar"), 3);
    for (const char* line : {"1 of 3: CAR1 GP R 100 000.00", "2 of 3: CAR2 GP R 200 000.00", "3 of 3: CAR3 GP R 300 000.00"})
        EXPECT_TRUE(preview.lastText.contains(line)) << line << "\n" << Std(preview.lastText);

    // An empty set leaves compcar empty. The preview text is then exactly "No cars", so the loop
    // printed nothing.
    out = PrintRecordSet(engine, "compcar", {}, "\\compcar.rpt", "Cars", kToPreview);
    ASSERT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(preview.lastText, "No cars");
}

// The Amort_total section adds up each column: Capital 1000.5 × (1+2+3) = 6003 shows as "6
// 003.00", and Interest 0.25 × 3 = 0.75. The _dec3 suffix prints Num3 to three decimals.
TEST_F(ReportEngineTest, RecordSetsCarryTheirTotalsAndRatesShowThreeDecimals) {
    std::vector<Record> rows;
    for (int year = 1; year <= 3; ++year)
        rows.push_back({{"Year", std::int16_t(year)}, {"Capital", 1000.5 * year}, {"Interest", 0.25}, {"Required", 7.0}});
    test::WriteFile(stores.path("Totals.rpt"),
                    "<!-- tables: Loans Amort* -->\n<p>rate {{Num3_dec3}}</p>"
                    "{{#Amort_total}}<p>Total {{Capital}} and {{Interest}}</p>{{/Amort_total}}");
    PrintRequest request = PrintRequest::RecordSet("Amort", rows, "\\Totals.rpt", "T");
    // A Loans EditOne write goes in ahead of the Amort record set, so one print writes both tables
    // the template header names.
    request.writes.insert(request.writes.begin(),
                          {"Loans", TableWrite::Kind::EditOne, {{{"Num3", 7.30000019073}}}});
    ASSERT_TRUE(engine.print(request).ok());
    EXPECT_TRUE(preview.lastText.contains("rate 7.300")) << Std(preview.lastText);
    EXPECT_TRUE(preview.lastText.contains("Total 6 003.00 and 0.75")) << Std(preview.lastText);

    // With no Amort rows the totals still print, as 0.00.
    ASSERT_TRUE(PrintRecordSet(engine, "Amort", {}, "\\Totals.rpt", "T", kToPreview).ok());
    EXPECT_TRUE(preview.lastText.contains("Total 0.00 and 0.00")) << Std(preview.lastText);
}

TEST_F(ReportEngineTest, TemplatesShareReportPartsAndShowTheRequestsPictures) {
    // Heading.rpp is a report part included with {{> Heading}}. Its picture_chart section shows
    // only when the request carries a picture named "chart".
    test::WriteFile(stores.path("Heading.rpp"), "<h1>{{Employee}}</h1>{{#picture_chart}}<img src=\"chart\">{{/picture_chart}}");
    test::WriteFile(stores.path("WithPart.rpt"), "<!-- tables: IRP5Mon -->\n{{> Heading}}<p>R {{SalNum}}</p>");
    PrintRequest request = PrintRequest::OneRecord("IRP5Mon", MonthlyRecord("Part Taker", 321), "\\WithPart.rpt", "T");
    // A 40×20 red image is enough for the template to place it. Only the img tag is checked.
    QImage chart(40, 20, QImage::Format_RGB32);
    chart.fill(Qt::red);
    request.pictures.push_back({"chart", chart});
    ASSERT_TRUE(engine.print(request).ok());
    EXPECT_TRUE(preview.lastText.contains("For : Part Taker")) << Std(preview.lastText);
    EXPECT_TRUE(preview.lastText.contains("R 321.00")) << Std(preview.lastText);
    std::string html;
    // renderHtml given the request's pictures keeps the img tag. Called without them, the picture
    // section drops out entirely.
    ASSERT_TRUE(engine.renderHtml("\\WithPart.rpt", html, request.pictures).ok());
    EXPECT_NE(html.find("<img src=\"chart\">"), std::string::npos) << html;
    ASSERT_TRUE(engine.renderHtml("\\WithPart.rpt", html).ok());
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;

    // A template that includes a part with no file is reported as MissingTemplate, not Failed.
    test::WriteFile(stores.path("NoPart.rpt"), "<!-- tables: IRP5Mon -->\n{{> Missing}}");
    EXPECT_EQ(RunReport(engine, "\\NoPart.rpt", "T", kToPreview).status, Status::MissingTemplate);
    // A part using triple braces is refused with Failed, just as a template using them is.
    test::WriteFile(stores.path("Raw.rpp"), "{{{Employee}}}");
    test::WriteFile(stores.path("RawPart.rpt"), "<!-- tables: IRP5Mon -->\n{{> Raw}}");
    EXPECT_EQ(RunReport(engine, "\\RawPart.rpt", "T", kToPreview).status, Status::Failed);
}

// ------------------------------------------------------------ sequences B and C

TEST_F(ReportEngineTest, RecordFirstSequenceWritesAtPrintAndRunsFromThePanel) {
    // PrepareReport writes the Loans record at once and opens nothing. Running is a separate step
    // taken from the panel.
    PrintRequest buster = PrintRequest::OneRecord(
        "Loans", {{"Heading", std::string("Monthly repayment")}, {"Num1", 100000.0}}, "\\ScheduleTest.rpt", "Loan Buster");
    ASSERT_TRUE(PrepareReport(engine, buster).ok());
    EXPECT_EQ(Number(stores.reportDb(), "SELECT Num1 FROM Loans"), 100000.0);
    EXPECT_EQ(preview.shown, 0);  // cancelling the panel here runs nothing

    // Running the prepared request previews under its own title. The test expects "No schedule"
    // because this request wrote no schedule rows.
    ASSERT_TRUE(RunPreparedReport(engine, buster, kToPreview).ok());
    EXPECT_EQ(preview.lastTitle, "Loan Buster");
    EXPECT_TRUE(preview.lastText.contains("Principal R 100 000.00"));
    EXPECT_TRUE(preview.lastText.contains("No schedule"));

    // The inflation window sets its title with the template.
    PrintRequest inflation = PrintRequest::OneRecord("Loans", {{"Num1", 5.0}}, "\\ScheduleTest.rpt", "Inflation");
    ASSERT_TRUE(PrepareReport(engine, inflation).ok());
    ASSERT_TRUE(RunPreparedReport(engine, inflation, kToPreview).ok());
    EXPECT_EQ(preview.lastTitle, "Inflation");
}

// A report reads its tables as one print left them: while another program
// rewrites the loan and its schedule again and again, each in one
// transaction, no report shows one loan's principal over another's rows.
TEST_F(ReportEngineTest, AReportNeverMixesTwoPrints) {
    // The writer thread reads this flag after each print, so setting it stops the thread early.
    std::atomic<bool> done = false;
    std::thread printer([&] {
        // A separate connection with a 5000 ms busy timeout waits out the engine's reads instead
        // of failing on a locked store.
        SQLite::Database db(Std(stores.reportDb()), SQLite::OPEN_READWRITE);
        db.setBusyTimeout(5000);
        for (int print = 0; !done && print < 2000; ++print) {
            // Prints alternate between principal 111 with three Amort rows and principal 222 with
            // six. Each print goes into one transaction, so a reader should only ever see one
            // pair.
            const int principal = print % 2 ? 222 : 111;
            SQLite::Transaction transaction(db);
            db.exec("UPDATE Loans SET Num1 = " + std::to_string(principal));
            db.exec("DELETE FROM Amort");
            for (int year = 1; year <= (principal == 111 ? 3 : 6); ++year)
                db.exec("INSERT INTO Amort (Year, Capital) VALUES (" + std::to_string(year) + ", " +
                        std::to_string(principal) + ")");
            transaction.commit();
            // As a window prints: one print after another, not a store held
            // without a pause.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    int mixed = 0;
    std::string failed;
    // Up to 60 reports are built while the writer runs. If the principal shows 111, any "222.00"
    // means the rows came from the other print, and the reverse.
    for (int run = 0; run < 60 && failed.empty(); ++run) {
        ReportOutcome outcome;
        const std::unique_ptr<QTextDocument> document = engine.buildDocument("ScheduleTest.rpt", outcome);
        // A build that fails records its error and ends the loop, and the test then asserts that
        // error is empty.
        if (!document) {
            failed = outcome.error;
            break;
        }
        const QString text = document->toPlainText();
        const bool first = text.contains("Principal R 111.00");
        if (text.contains(first ? "222.00" : "111.00")) ++mixed;
    }
    // Setting done before the join lets the writer stop without working through all 2000 prints.
    done = true;
    printer.join();
    EXPECT_EQ(failed, "");
    EXPECT_EQ(mixed, 0);
}

TEST_F(ReportEngineTest, LoanSequenceWritesTheLoanAndItsScheduleTogether) {
    std::vector<Record> rows;
    for (std::int16_t year = 1; year <= 3; ++year)
        rows.push_back({{"Year", year}, {"Capital", 1000.0 * year}, {"Interest", 10.5 * year}, {"Required", 3000.0 - 1000 * year}});
    // The loan and its schedule are written together: Loans edited in place and Amort replaced by
    // the three rows. The template name's capitals do not matter.
    const std::vector<TableWrite> writes = {
        {"Loans", TableWrite::Kind::EditOne,
         {{{"Heading", std::string("Monthly repayment")}, {"Num1", 100000.0}, {"Num2", 30.0}, {"Num3", 10.0},
           {"YearMon", std::string("Year")}}}},
        {"Amort", TableWrite::Kind::ReplaceAll, rows}};
    const ReportOutcome out = PrintWrites(engine, writes, "\\SCHEDULETEST.rpt", "Annual schedule", kToPreview);
    ASSERT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(preview.lastTitle, "Annual schedule");
    // Year 1 is capital 1000, interest 10.5 and required 3000 − 1000 = 2000, giving "1 1 000.00
    // 10.50 2 000.00". Year 3 gives 3000, 31.5 and 0.
    for (const char* shown : {"period 30, rate 10.0 %", "Year", "1 1 000.00 10.50 2 000.00", "3 3 000.00 31.50 0.00"})
        EXPECT_TRUE(preview.lastText.contains(shown)) << shown << "\n" << Std(preview.lastText);
}

// ------------------------------------------------------------ templates

TEST_F(ReportEngineTest, TemplateNamesMatchWithoutRegardToCase) {
    // RecordTest is copied in under the name Nplanrt.rpt. Both spellings then resolve to one path,
    // which keeps the file's own capitals.
    AddTestTemplate(stores, "RecordTest.rpt", "Nplanrt.rpt");
    std::string annual, monthly;
    ASSERT_TRUE(engine.findTemplate("\\Nplanrt.rpt", annual).ok());
    ASSERT_TRUE(engine.findTemplate("\\NplanRt.rpt", monthly).ok());
    EXPECT_EQ(annual, monthly);
    EXPECT_EQ(QFileInfo(QString::fromStdString(annual)).fileName(), "Nplanrt.rpt");

    // A name all in capitals also finds and runs RecordTest.rpt.
    ASSERT_TRUE(RunReport(engine, "\\RECORDTEST.RPT", "T", kToPreview).ok());
    EXPECT_EQ(preview.shown, 1);
}

TEST_F(ReportEngineTest, UserTextIsEscaped) {
    // The name holds every character HTML treats specially: <, >, &, ' and ".
    const std::string name = "<b>Bob</b> & 'Sons' \"Ltd\" <img src=x>";
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord(name, 1), "\\RecordTest.rpt", "T", kToPreview).ok());
    // Shown as typed, not taken as markup.
    EXPECT_TRUE(preview.lastText.contains(QString::fromStdString("For : " + name))) << Std(preview.lastText);

    std::string html;
    ASSERT_TRUE(engine.renderHtml("\\RecordTest.rpt", html).ok());
    // In the HTML each special character becomes its entity: &lt; &gt; &amp; &#39; &quot;. The raw
    // "<b>Bob" must not appear anywhere.
    EXPECT_NE(html.find("&lt;b&gt;Bob&lt;/b&gt; &amp; &#39;Sons&#39; &quot;Ltd&quot; &lt;img src=x&gt;"), std::string::npos)
        << html;
    EXPECT_EQ(html.find("<b>Bob"), std::string::npos);
}

// One refused template: what is the case's label, text is the file's content, and message is the
// sentence expected after the template's path.
struct BadTemplate {
    const char* what;
    std::string text;
    std::string message;  // after "The report template <path> "
};

// Lets gtest name a failing case by its what instead of dumping the struct's bytes.
void PrintTo(const BadTemplate& t, std::ostream* os) { *os << t.what; }

// The parameter rides on ReportEngineTest, so each case gets fresh stores, the test templates and
// the fake preview.
class BadTemplateTest : public ReportEngineTest, public ::testing::WithParamInterface<BadTemplate> {};

// Each bad template is written as Bad.rpt and run. It must fail with its full path in the error
// and must never reach the preview.
TEST_P(BadTemplateTest, IsRefusedWithItsReason) {
    test::WriteFile(stores.path("Bad.rpt"), GetParam().text);
    const ReportOutcome out = RunReport(engine, "\\Bad.rpt", "T", kToPreview);
    EXPECT_EQ(out.status, Status::Failed);
    EXPECT_EQ(out.error, "The report template " + Std(stores.path("Bad.rpt")) + " " + GetParam().message) << GetParam().what;
    EXPECT_EQ(preview.shown, 0);
}

// Cases are named by their index. In the last case, the header "<!-- tables: IRP5Mon -->" is 24
// characters long, so the unclosed section opens at offset 24.
INSTANTIATE_TEST_SUITE_P(
    Engine, BadTemplateTest,
    ::testing::Values(
        BadTemplate{"no header", "<p>{{SalNum}}</p>",
                    "does not begin with the comment naming its tables (<!-- tables: ... -->)."},
        BadTemplate{"empty header", "<!-- tables: -->", "names no table."},
        BadTemplate{"bad table name", "<!-- tables: IRP5Mon; -->", "names \"IRP5Mon;\", which is no table name."},
        BadTemplate{"triple braces", "<!-- tables: IRP5Mon -->{{{Employee}}}",
                    "uses \"{{{\": report fields are always printed escaped."},
        BadTemplate{"ampersand tag", "<!-- tables: IRP5Mon -->{{& Employee}}",
                    "uses \"{{&\": report fields are always printed escaped."},
        BadTemplate{"new delimiters", "<!-- tables: IRP5Mon -->{{=<% %>=}}<%&Employee%>",
                    "uses \"{{=\": report fields are always printed escaped."},
        BadTemplate{"unclosed section", "<!-- tables: IRP5Mon -->{{#SalNum_set}}",
                    "is not valid: Unclosed section \"SalNum_set\" at 24."}),
    [](const auto& info) { return std::to_string(info.index); });

// ------------------------------------------------------------ missing things

TEST_F(ReportEngineTest, MissingTemplateStoreOrTableIsReportedAndTheRecordStays) {
    // A missing template is named without its leading backslash, together with the folder
    // searched. The record was written before the template was looked for, so SalNum holds 77.
    ReportOutcome out = PrintRecord(engine, "IRP5Mon", MonthlyRecord("Kept", 77), "\\NoSuchReport.rpt", "T", kToPreview);
    EXPECT_EQ(out.status, Status::MissingTemplate);
    EXPECT_EQ(out.error, "The report template NoSuchReport.rpt is missing from " + Std(stores.folder()) + ".");
    EXPECT_EQ(Number(stores.reportDb(), "SELECT SalNum FROM IRP5Mon"), 77.0);

    // A name is a file in the program's folder, never a path out of it.
    out = RunReport(engine, "\\..\\Crysprin.mdb", "T", kToPreview);
    EXPECT_EQ(out.status, Status::MissingTemplate);
    EXPECT_EQ(out.error, "\"\\..\\Crysprin.mdb\" is not the name of a report template.");

    // A header naming a table the store lacks fails with a sentence naming both the table and the
    // store.
    test::WriteFile(stores.path("NoTable.rpt"), "<!-- tables: NoSuchTable -->{{x}}");
    out = RunReport(engine, "\\NoTable.rpt", "T", kToPreview);
    EXPECT_EQ(out.status, Status::Failed);
    EXPECT_EQ(out.error, "Table NoSuchTable is missing from " + Std(stores.reportDb()) + ".");

    // With IRP5Mon emptied, the run fails because the table holds no record.
    test::Exec(stores.reportDb(), "DELETE FROM IRP5Mon");
    out = RunReport(engine, "\\RecordTest.rpt", "T", kToPreview);
    EXPECT_EQ(out.error, "Table IRP5Mon in " + Std(stores.reportDb()) + " holds no record.");

    // Crysprin.mdb is the report store here: once it is removed, both print and run fail with "the
    // file is missing", and neither call creates a new file in its place.
    stores.remove("Crysprin.mdb");
    out = PrintRecord(engine, "IRP5Mon", MonthlyRecord("Gone", 1), "\\RecordTest.rpt", "T", kToPreview);
    EXPECT_EQ(out.status, Status::Failed);
    EXPECT_EQ(out.error, "Cannot open " + Std(stores.reportDb()) + ": the file is missing.");
    out = RunReport(engine, "\\RecordTest.rpt", "T", kToPreview);
    EXPECT_EQ(out.error, "Cannot open " + Std(stores.reportDb()) + ": the file is missing.");
    EXPECT_FALSE(QFileInfo::exists(stores.reportDb()));
    EXPECT_EQ(preview.shown, 0);
}

// A report table made again with other columns (a damaged store) is
// refused with one sentence naming it, never printed as a blank report.
TEST_F(ReportEngineTest, RegressionDamagedReportTableIsRefusedNotPrintedBlank) {
    // Each case damages one table in an otherwise sound store. The error names the first field the
    // template prints that the table lacks.
    const std::string store = Std(stores.reportDb());
    const struct {
        const char* damage;
        const char* templateName;
        std::string error;
    } cases[] = {
        {"DROP TABLE IRP5Mon; CREATE TABLE IRP5Mon (Heading TEXT, Amount REAL); INSERT INTO IRP5Mon VALUES ('x', 1);",
         "\\RecordTest.rpt", "Table IRP5Mon in " + store + " lacks the field TypeAM that the report template RecordTest.rpt prints."},
        {"ALTER TABLE IRP5Mon DROP COLUMN BonusNum;", "\\RecordTest.rpt",
         "Table IRP5Mon in " + store + " lacks the field BonusNum that the report template RecordTest.rpt prints."},
        {"DROP TABLE Amort; CREATE TABLE Amort (Year INTEGER, Owed REAL); INSERT INTO Amort VALUES (1, 5);",
         "\\ScheduleTest.rpt", "Table Amort in " + store + " lacks the field Capital that the report template ScheduleTest.rpt prints."},
    };
    for (const auto& c : cases) {
        // A fresh TempStores supplies an undamaged report store with the test templates.
        TempStores fresh;
        AddTestTemplate(fresh, "RecordTest.rpt");
        AddTestTemplate(fresh, "ScheduleTest.rpt");
        // QFile::copy will not overwrite an existing file, so the old store is removed first.
        // Copying onto the same path keeps the engine, which is bound to that path, reading it.
        QFile::remove(stores.reportDb());
        ASSERT_TRUE(QFile::copy(fresh.reportDb(), stores.reportDb()));
        test::Exec(stores.reportDb(), c.damage);

        // The record-first windows' panel and the print of a window alike.
        ReportOutcome out = RunReport(engine, c.templateName, "T", kToPreview);
        EXPECT_EQ(out.status, Status::Failed) << c.damage;
        EXPECT_EQ(out.error, c.error);
        // Rendering to a PDF is refused with the same sentence and writes no file.
        out = engine.renderToPdf(c.templateName, Std(stores.path("out.pdf")));
        EXPECT_EQ(out.error, c.error);
        EXPECT_FALSE(QFileInfo::exists(stores.path("out.pdf")));
    }
    EXPECT_EQ(preview.shown, 0);
}

TEST_F(ReportEngineTest, RegressionNumberFieldHoldingTextOrAHugeFigureIsRefused) {
    const std::string where = "Field SalNum of table IRP5Mon in " + Std(stores.reportDb());
    const struct {
        const char* value;
        std::string error;
    } cases[] = {
        {"'abc'", where + " holds the text \"abc\", not a number."},
        {"1e308", where + " holds 1e+308, not a figure a report can print."},
        {"-1e15", where + " holds -1e+15, not a figure a report can print."},
        {"9e999", where + " holds inf, not a figure a report can print."},
    };
    for (const auto& k : cases) {
        test::Exec(stores.reportDb(), std::string("UPDATE IRP5Mon SET SalNum = ") + k.value);
        const ReportOutcome out = RunReport(engine, "\\RecordTest.rpt", "T", kToPreview);
        EXPECT_EQ(out.status, Status::Failed) << k.value;
        EXPECT_EQ(out.error, k.error);
    }
    EXPECT_EQ(preview.shown, 0);
    // The largest figure a field holds still prints.
    test::Exec(stores.reportDb(), "UPDATE IRP5Mon SET SalNum = 999999999999.99");
    EXPECT_TRUE(RunReport(engine, "\\RecordTest.rpt", "T", kToPreview).ok());
}

TEST_F(ReportEngineTest, PreviewWithoutAWindowFails) {
    // Without a preview window, a print to preview fails instead of being dropped silently.
    engine.setPreview(nullptr);
    const ReportOutcome out = RunReport(engine, "\\RecordTest.rpt", "T", kToPreview);
    EXPECT_EQ(out.status, Status::Failed);
    EXPECT_EQ(out.error, "No preview window is available to show the report.");
}

// ------------------------------------------------------------ PDF without a window

TEST_F(ReportEngineTest, RendersARecordIntoAPdfWithItsValues) {
    // Destination 2 writes the record without running it. The PDF below is rendered from that
    // record through a lower-case template name.
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord("Johan & Sipho", 987654.32), "\\RecordTest.rpt", "T", 2).ok());
    const std::string pdf = Std(stores.path("report.pdf"));
    const ReportOutcome out = engine.renderToPdf("\\recordtest.rpt", pdf);
    ASSERT_TRUE(out.ok()) << out.error;
    const QString text = PdfText(QString::fromStdString(pdf));
    // In the PDF text the "&" appears as typed, not as an entity.
    for (const char* shown : {"Monthly Check", "For : Johan & Sipho", "987 654.32", "01/03/2012", "3 113.33"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << Std(text);

    // A PDF path inside a folder that does not exist fails with a sentence naming the file.
    const ReportOutcome bad = engine.renderToPdf("\\RecordTest.rpt", Std(stores.path("missing/report.pdf")));
    EXPECT_EQ(bad.status, Status::Failed);
    EXPECT_EQ(bad.error, "Cannot write the PDF file " + Std(stores.path("missing/report.pdf")) + ".");
}

TEST_F(ReportEngineTest, LongSchedulesRunOverSeveralPages) {
    std::vector<Record> rows;
    // 240 rows, one per month, are more than one page holds.
    for (std::int16_t month = 1; month <= 240; ++month)
        rows.push_back({{"Year", month}, {"Capital", 100.0}, {"Interest", 1.0}, {"Required", 24000.0 - 100 * month}});
    // This write uses an empty title and destination 2, so the schedule is only written here and
    // the rendering comes next.
    ASSERT_TRUE(PrintWrites(engine, {{"Amort", TableWrite::Kind::ReplaceAll, rows}}, "\\ScheduleTest.rpt", "", 2).ok());
    const QString pdf = stores.path("schedule.pdf");
    ASSERT_TRUE(engine.renderToPdf("\\ScheduleTest.rpt", Std(pdf)).ok());
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    EXPECT_GT(doc.pageCount(), 1);
    const QString last = doc.getAllText(doc.pageCount() - 1).text();
    EXPECT_TRUE(last.contains("240")) << Std(last);
    // The last page holds the 240th row and is numbered as the last of all the pages ("n / n").
    EXPECT_TRUE(last.contains(QStringLiteral("%1 / %1").arg(doc.pageCount()))) << Std(last);
}

// ------------------------------------------------------------ the working

// The working follows the report on pages of its own, each figure's name
// over its steps; the PDF written later without a window (no printer)
// carries it too. Nothing typed becomes markup.
TEST_F(ReportEngineTest, TheWorkingFollowsOnPagesOfItsOwn) {
    // A PDF of the report without a working is made first, and its page count marks where a
    // working would begin.
    const std::string plain = Std(stores.path("plain.pdf"));
    ASSERT_TRUE(PrintRecord(engine, "IRP5Mon", MonthlyRecord("Thandi", 20000), "\\RecordTest.rpt", "T", 2).ok());
    ASSERT_TRUE(engine.renderToPdf("\\RecordTest.rpt", plain).ok());

    // The working's heading carries markup characters. Its steps run 100 under "Tax" and then 20
    // under "SDLAmount", each holding "&" and tags to show that typed text stays text.
    ReportWorking working{"Monthly <b>", {}, {}};
    for (int i = 1; i <= 120; ++i)
        working.steps.push_back({i <= 100 ? "Tax" : "SDLAmount", "Step " + std::to_string(i) + " & <i>so</i> on",
                                 StepKind::Given, {}, double(i)});
    // The request writes nothing, so it runs the record printed just above.
    PrintRequest request = TestRequest({}, "\\RecordTest.rpt", "T", kToPreview);
    request.working = working;
    ASSERT_TRUE(engine.print(request).ok());
    EXPECT_TRUE(preview.lastText.contains("Step 120 & <i>so</i> on")) << Std(preview.lastText);
    EXPECT_TRUE(preview.lastText.contains("Monthly <b>"));

    request.destination = 2;  // written, not run: the PDF below is the run
    ASSERT_TRUE(engine.print(request).ok());
    const QString withWorking = stores.path("working.pdf");
    ASSERT_TRUE(engine.renderToPdf("\\RecordTest.rpt", Std(withWorking)).ok());
    QPdfDocument before, after;
    ASSERT_EQ(before.load(QString::fromStdString(plain)), QPdfDocument::Error::None);
    ASSERT_EQ(after.load(withWorking), QPdfDocument::Error::None);
    ASSERT_GE(after.pageCount(), before.pageCount() + 2);  // 120 steps take more than a page
    // The report's last page holds no working. The working begins on the very next page.
    EXPECT_FALSE(after.getAllText(before.pageCount() - 1).text().contains("Working"));
    const QString first = after.getAllText(before.pageCount()).text();
    EXPECT_TRUE(first.contains("Working")) << Std(first);
    EXPECT_TRUE(first.contains("Monthly <b>")) << Std(first);
    EXPECT_TRUE(first.contains("Step 1 & <i>so</i> on")) << Std(first);
    const QString last = after.getAllText(after.pageCount() - 1).text();
    EXPECT_TRUE(last.contains("SDLAmount")) << Std(last);
    EXPECT_TRUE(last.contains("Step 120 & <i>so</i> on")) << Std(last);
    // The figure's name heads each page its steps run onto.
    for (int page = before.pageCount(); page < after.pageCount(); ++page)
        EXPECT_TRUE(after.getAllText(page).text().contains("Tax") || after.getAllText(page).text().contains("SDLAmount"));

    // A working without steps says why.
    request.working = ReportWorking{"Loans", {}, "No working is recorded for this calculator."};
    // A working given no steps but a message shows that message in the preview.
    request.destination = kToPreview;
    ASSERT_TRUE(engine.print(request).ok());
    EXPECT_TRUE(preview.lastText.contains("No working is recorded for this calculator."));
}

}  // namespace
}  // namespace gu
