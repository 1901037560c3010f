// The delivered reports on their pages, as a user printing them to PDF
// reads them: a long table repeats its headings on every page, a heading
// stays with what it heads, ": R" stays on its label's line, a company car
// is never cut in two, and every PDF names its report and its maker.

#include "printroutines.h"
#include "storetest.h"

#include "core/finance/loanbuster.h"
#include "core/finance/loanrecords.h"
#include "core/vehicle/vehiclereports.h"
#include "store/reportengine.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

constexpr const char* kCreator = "Grossup 2013";

// The text of each page of a PDF file as the reader gives it, line by line.
QStringList PageTexts(const QString& path) {
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None) return {};
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page) pages << pdf.getAllText(page).text();
    return pages;
}

// The lines of a page, each with one space between its words.
QStringList Lines(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

class ReportPages : public ::testing::Test {
protected:
    ReportPages() { engine.setCreator(kCreator); }

    // The loan of the loan calculator with its schedule, written as the
    // window writes it; the template it prints with.
    std::string WriteLoan(double principal, double period, double rate, std::optional<AmortKind> schedule,
                          TotalsState totals = TotalsState::Down) {
        LoanSection loan;
        LoanShared shared;
        loan.LoanPrincipal = principal;
        loan.LoanPeriod = period;
        loan.LoanRate = rate;
        LoanCalc(loan, shared);
        loan.LoanTotalsState = totals;
        const LoanPrintout out = LoanPrint(loan, shared, schedule);
        EXPECT_TRUE(out.status.allowed);
        std::vector<TableWrite> writes = {{std::string(kLoansTable), TableWrite::Kind::EditOne, {out.loans}}};
        if (out.amort) writes.push_back({std::string(kAmortTable), TableWrite::Kind::ReplaceAll, *out.amort});
        PrintRequest request = TestRequest(writes, out.report.templateName, kLoanReportTitle, 2);
        EXPECT_TRUE(engine.print(request).ok());
        return std::string(out.report.templateName);
    }

    // The loan buster's worked example, written as its window writes it.
    void WriteBuster() {
        BustSection bust;
        BustWindow window;
        LoanShared shared;
        bust.BustPrincipal = 100000;
        bust.BustRate = 10;
        bust.BustExtraPayment = 100;
        window.BustPeriod = 240;
        BBCalc(bust, window, shared);
        ASSERT_TRUE(PrintRecord(engine, kBondBustTable, BondBustRecord(bust, window), kLoanBusterTemplate,
                                kLoanBusterTitle, 2)
                        .ok());
    }

    // The report as a PDF file, read back page by page.
    QStringList Pdf(const std::string& templateName, const std::vector<ReportPicture>& pictures = {}) {
        if (!pictures.empty()) {
            PrintRequest request = TestRequest({}, templateName, "T", 2);
            request.pictures = pictures;
            EXPECT_TRUE(engine.print(request).ok());
        }
        const ReportOutcome out = engine.renderToPdf(templateName, Std(pdfPath));
        EXPECT_TRUE(out.ok()) << out.error;
        return PageTexts(pdfPath);
    }

    TempStores stores;
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
    const QString pdfPath = stores.path("report.pdf");
};

// ------------------------------------------------------------ headings on every page

TEST_F(ReportPages, A600MonthScheduleHasItsHeadingsOnEveryPage) {
    const std::string templateName = WriteLoan(1000000, 600, 10, AmortKind::Monthly);
    const QStringList pages = Pdf(templateName);
    ASSERT_GE(pages.size(), 10);
    static const QRegularExpression headedRow(
        QStringLiteral("Amortisation schedule Month Capital Interest Balance \\d+ [\\d ]+\\.\\d\\d"));
    int rows = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QString text = pages[page].simplified();
        // The headings, and under them at least one month: never the
        // headings alone at a page's foot.
        EXPECT_TRUE(headedRow.match(text).hasMatch()) << "page " << page + 1 << ": " << Std(text);
        static const QRegularExpression month(
            QStringLiteral("^\\d+ [\\d ]+\\.\\d\\d [\\d ]+\\.\\d\\d [\\d ]+\\.\\d\\d$"));
        for (const QString& line : Lines(pages[page]))
            if (month.match(line).hasMatch()) ++rows;
    }
    EXPECT_EQ(rows, 600);
    EXPECT_TRUE(pages.last().simplified().contains("Total 1 000 000.00")) << Std(pages.last());
}

// The tables with heading rows mark them, so that a table running over
// more pages than its report's samples here would repeat them.
TEST_F(ReportPages, TablesMarkTheirHeadingRows) {
    WriteBuster();
    const std::string loans = WriteLoan(100000, 30, 10, AmortKind::Annual);
    const struct {
        std::string templateName;
        QString heading;  // the text of the table's first row
        int rows;
    } cases[] = {
        {loans, "Amortisation schedule Year Capital Interest Balance", 2},
        {"\\loanbuster.rpt", "Without extra payment With extra payment", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        ReportOutcome outcome;
        const std::unique_ptr<QTextDocument> document = engine.buildDocument(c.templateName, outcome);
        ASSERT_TRUE(document) << outcome.error;
        int found = 0;
        for (QTextFrame* frame : document->rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table || table->rows() <= c.rows) continue;
            QString heading;
            for (int row = 0; row < c.rows; ++row)
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.column() != column) continue;  // spanned
                    QTextCursor text(cell.firstCursorPosition());
                    text.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                    heading += ' ' + text.selectedText();
                }
            if (heading.simplified() != c.heading) continue;
            ++found;
            EXPECT_EQ(table->format().headerRowCount(), c.rows);
        }
        EXPECT_EQ(found, 1);
    }
}

// However far down its page a table with heading rows begins, its headings
// never stand alone at the page's foot: the first row under them is read
// on their page, and on every page after. (Qt's layout moves such a table
// on by itself; the reports count on it.)
TEST(ReportLayout, HeadingRowsNeverStandAloneAtAPagesFoot) {
    TempStores stores;
    const QString pdf = stores.path("table.pdf");
    for (int above = 30; above <= 70; ++above) {
        SCOPED_TRACE(std::to_string(above) + " lines above the table");
        QString html = QStringLiteral("<html><body>");
        for (int line = 1; line <= above; ++line) html += QStringLiteral("<p>Line %1</p>").arg(line);
        html += QStringLiteral("<table width=\"100%\"><thead><tr><td colspan=\"2\">First heading</td></tr>"
                               "<tr><td>Second</td><td>heading</td></tr></thead>");
        for (int row = 1; row <= 80; ++row) html += QStringLiteral("<tr><td>Row</td><td>%1</td></tr>").arg(row);
        html += QStringLiteral("</table></body></html>");
        QTextDocument document;
        document.setHtml(html);
        std::string error;
        ASSERT_TRUE(SaveReportPdf(document, Std(pdf), kCreator, error)) << error;
        const QStringList pages = PageTexts(pdf);
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = Lines(pages[page]);
            const qsizetype at = lines.indexOf("Second heading");
            if (at < 0) continue;
            ASSERT_LT(at + 1, lines.size()) << "page " << page + 1 << ": " << Std(pages[page]);
            EXPECT_TRUE(lines[at + 1].startsWith("Row ")) << "page " << page + 1 << ": " << Std(pages[page]);
        }
    }
}

// ------------------------------------------------------------ kept together

// Pictures of one colour each, to be found on the pages drawn.
ReportPicture Picture(const char* name, Qt::GlobalColor colour) {
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(colour);
    return {name, image};
}

// Near enough: the PDF may keep a picture compressed with loss.
bool Near(QColor a, QColor b) {
    const auto near = [](int x, int y) { return std::abs(x - y) < 48; };
    return near(a.red(), b.red()) && near(a.green(), b.green()) && near(a.blue(), b.blue());
}

// Which pages show a colour: each page drawn small and looked at.
std::vector<bool> PagesShowing(const QString& pdfPath, QColor colour) {
    QPdfDocument pdf;
    std::vector<bool> shows;
    if (pdf.load(pdfPath) != QPdfDocument::Error::None) return shows;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QImage image = pdf.render(page, QSize(210, 297));
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x) found = Near(image.pixelColor(x, y), colour);
        shows.push_back(found);
    }
    return shows;
}

// A chart's heading is never stranded at a page's foot: whatever length the
// schedule above it, the page that shows the heading shows the chart. The
// lengths run over more than a page of rows, so that the heading comes to
// every place on a page.
TEST_F(ReportPages, AChartsHeadingStaysWithTheChart) {
    for (int months = 20; months <= 70; months += 6) {
        SCOPED_TRACE("a schedule of " + std::to_string(months) + " months");
        const std::string templateName = WriteLoan(100000, months, 10, AmortKind::Monthly);
        const QStringList pages = Pdf(templateName, {Picture("balance", Qt::blue), Picture("years", Qt::red)});
        const std::vector<bool> blue = PagesShowing(pdfPath, QColor(Qt::blue));
        const std::vector<bool> red = PagesShowing(pdfPath, QColor(Qt::red));
        ASSERT_EQ(blue.size(), static_cast<std::size_t>(pages.size()));
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = Lines(pages[page]);
            if (lines.contains("Balance")) {
                EXPECT_TRUE(blue[page]) << "page " << page + 1 << ": " << Std(pages[page]);
            }
            if (lines.contains("Repayments by year")) {
                EXPECT_TRUE(red[page]) << "page " << page + 1 << ": " << Std(pages[page]);
            }
        }
    }
}

TEST_F(ReportPages, EachCompanyCarStaysOnOnePage) {
    CompCarRegister r;
    for (int car = 0; car < 5; ++car)
        r.vehicles.push_back({.CCRegNumber = "CA " + std::to_string(100 + car),
                              .CCMake = "Toyota",
                              .CCModel = "Corolla",
                              .YearOfManfact = "2011",
                              .CCPrice = 200000.0 + 10000 * car,
                              .TotalDistance = 30000,
                              .BusDistance = 10000});
    r.CurrentCar = 1;
    const CompCarPrintout printout = CompCarPrint(r, "Jan Alleman");
    ASSERT_TRUE(PrintRecordSet(engine, "compcar", printout.records, "\\compcar.rpt", "Cars", 2).ok());
    const QStringList pages = Pdf("\\compcar.rpt");
    ASSERT_GE(pages.size(), 2);
    int cars = 0;
    for (int page = 0; page < pages.size(); ++page) {
        // Page by page, each car's heading comes before its last line, the
        // two in turn: a car begun on one page and ended on the next breaks
        // the turn.
        bool inCar = false;
        for (const QString& line : Lines(pages[page])) {
            if (line.startsWith("Vehicle ") && line.contains(" of 5: CA ")) {
                EXPECT_FALSE(inCar) << "page " << page + 1 << ": " << Std(pages[page]);
                inCar = true;
                ++cars;
            } else if (line.startsWith("Adjustment to taxable income")) {
                EXPECT_TRUE(inCar) << "page " << page + 1 << " ends a car begun on another: " << Std(pages[page]);
                inCar = false;
            }
        }
        EXPECT_FALSE(inCar) << "page " << page + 1 << " begins a car it does not end: " << Std(pages[page]);
    }
    EXPECT_EQ(cars, 5);
}

// ": R" stands in a narrow column of its own: it never wraps, so it is
// read on the line of its label.
TEST_F(ReportPages, ColonRandStaysOnItsLabelsLine) {
    WriteBuster();
    const std::string loan = WriteLoan(100000, 240, 10, std::nullopt);
    const struct {
        std::string templateName;
        std::vector<QString> labels;
    } cases[] = {
        {loan, {"Principal amount", "Monthly repayment", "Total Interest", "Total Repayments"}},
        {"\\loanbuster.rpt",
         {"Principal amount", "Monthly repayment", "Total interest", "Total repayments", "Extra voluntary payments",
          "Total saving"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        const QStringList pages = Pdf(c.templateName);
        ASSERT_FALSE(pages.isEmpty());
        const QStringList lines = Lines(pages.first());
        for (const QString& label : c.labels) {
            bool found = false;
            for (const QString& line : lines)
                if (line.contains(label + ' ')) {
                    found = true;
                    EXPECT_TRUE(line.contains(label + " : R ")) << Std(line);
                }
            EXPECT_TRUE(found) << Std(label) << " in\n" << Std(pages.first());
        }
        EXPECT_FALSE(lines.contains("R")) << Std(pages.first());
    }
}

// ------------------------------------------------------------ title and creator

struct Metadata {
    QString title;
    QString creator;
};

Metadata MetadataOf(const QString& path) {
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None) return {};
    return {pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
            pdf.metaData(QPdfDocument::MetaDataField::Creator).toString()};
}

TEST_F(ReportPages, EveryPdfNamesItsReportAndTheProgram) {
    WriteBuster();
    const std::string loan = WriteLoan(100000, 30, 10, AmortKind::Monthly);
    test::AddTestTemplate(stores, "ScheduleTest.rpt");
    const struct {
        std::string templateName;
        QString title;
    } cases[] = {
        {loan, "Loan repayment calculation"},
        {"\\loanbuster.rpt", "Loan Buster"},
        // A template without a title of its own is named after its file.
        {"\\scheduletest.rpt", "ScheduleTest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        ASSERT_TRUE(engine.renderToPdf(c.templateName, Std(pdfPath)).ok());
        const Metadata written = MetadataOf(pdfPath);
        EXPECT_EQ(Std(written.title), Std(c.title));
        EXPECT_EQ(Std(written.creator), kCreator);
    }

    // Straight to a printer printing to a file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(stores.path("printed.pdf"));
    engine.setPrinter(&printer);
    ASSERT_TRUE(RunReport(engine, "\\loanbuster.rpt", "Loan Buster", kToPrinter).ok());
    const Metadata printed = MetadataOf(stores.path("printed.pdf"));
    EXPECT_EQ(Std(printed.title), "Loan Buster");
    EXPECT_EQ(Std(printed.creator), kCreator);
}

// ------------------------------------------------------------ print to file

TEST(ReportFileNames, ComeFromTheTitleAndOverwriteNothing) {
    const struct {
        const char* title;
        const char* name;
    } names[] = {
        {"Loans", "Loans"},
        {"Monthly - To export printout click on the suitcase button or goto Help", "Monthly"},
        {"Grossup Salary Package Calculation : Monthly", "Grossup Salary Package Calculation Monthly"},
        {" / \\ ", "Report"},
        {"", "Report"},
    };
    for (const auto& n : names) EXPECT_EQ(Std(ReportFileName(n.title)), n.name) << n.title;

    TempStores stores;
    const QString folder = stores.folder();
    EXPECT_EQ(UnusedFilePath(folder, "Loans", "pdf"), stores.path("Loans.pdf"));
    test::WriteFile(stores.path("Loans.pdf"), "x");
    EXPECT_EQ(UnusedFilePath(folder, "Loans", "pdf"), stores.path("Loans (2).pdf"));
    test::WriteFile(stores.path("Loans (2).pdf"), "x");
    EXPECT_EQ(UnusedFilePath(folder, "Loans", "pdf"), stores.path("Loans (3).pdf"));
}

class PrintToFile : public ReportPages {
protected:
    PrintToFile() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(stores.path("chosen-in-setup.pdf"));
        engine.setPrinter(&printer);
        engine.setPrintFileChooser([this](const std::string& proposed) {
            proposals.push_back(proposed);
            return answer;
        });
        WriteBuster();
    }

    ReportOutcome Print() { return RunReport(engine, "\\loanbuster.rpt", "Loan Buster", kToPrinter); }

    QPrinter printer{QPrinter::HighResolution};
    std::vector<std::string> proposals;
    std::string answer;
};

TEST_F(PrintToFile, EachPrintAsksForItsFileProposingANewName) {
    test::WriteFile(stores.path("Loan Buster.pdf"), "an earlier report");
    answer = Std(stores.path("first.pdf"));
    ASSERT_TRUE(Print().ok());
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0], Std(stores.path("Loan Buster (2).pdf")));
    EXPECT_TRUE(test::PdfText(stores.path("first.pdf")).contains("Total saving : R 36 342.06"));
    // Nothing else written or written over.
    EXPECT_FALSE(QFileInfo::exists(stores.path("chosen-in-setup.pdf")));
    EXPECT_FALSE(QFileInfo::exists(stores.path("Loan Buster (2).pdf")));
    QFile earlier(stores.path("Loan Buster.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "an earlier report");

    // The next print asks again, beside the file last chosen.
    answer = Std(stores.path("second.pdf"));
    ASSERT_TRUE(Print().ok());
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[1], Std(stores.path("Loan Buster (2).pdf")));
    EXPECT_TRUE(QFileInfo::exists(stores.path("second.pdf")));
    EXPECT_TRUE(QFileInfo::exists(stores.path("first.pdf")));
    EXPECT_EQ(Std(MetadataOf(stores.path("second.pdf")).title), "Loan Buster");
}

TEST_F(PrintToFile, CancellingPrintsNothing) {
    const QStringList before = QDir(stores.folder()).entryList(QDir::Files | QDir::Hidden);
    const ReportOutcome out = Print();
    EXPECT_EQ(out.status, ReportOutcome::Status::Cancelled);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(proposals.size(), 1u);
    EXPECT_EQ(QDir(stores.folder()).entryList(QDir::Files | QDir::Hidden), before);
}

// A printer that prints on paper is never asked about.
TEST_F(PrintToFile, APrinterOfTheSystemIsNotAskedAbout) {
    QPrinter none;
    none.setPrinterName("gu2013-test-no-such-printer");
    engine.setPrinter(&none);
    EXPECT_EQ(Print().status, ReportOutcome::Status::NoPrinter);
    EXPECT_TRUE(proposals.empty());
}

}  // namespace
}  // namespace gu
