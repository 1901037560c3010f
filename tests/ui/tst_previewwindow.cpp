// The report preview window and the messages after a report run, with the
// engine's test templates on copies of the delivered stores.

#include "testclasses.h"
#include "uifixture.h"
#include "printroutines.h"
#include "uitest.h"

#include "store/reportengine.h"
#include "ui/report/previewwindow.h"
#include "ui/report/reportmessages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTextDocument>

#include <cstdint>

using gu::ReportOutcome;
using gu::test::trigger;

namespace {

// Each page's text is appended with a newline and the whole is simplified, so runs of spaces and
// line breaks collapse to single spaces and a check for "For : Ayanda" does not depend on where
// the PDF breaks its lines. A file that fails to load gives the marker "<no pdf>", so any contains
// check fails and prints that marker.
QString PdfText(const QString& path) {
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None) return QStringLiteral("<no pdf>");
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + '\n';
    return text.simplified();
}

// The title and the creator a PDF file names.
QStringList PdfNames(const QString& path) {
    QPdfDocument pdf;
    // A one-element list can never equal the two names the tests compare against, so a file that
    // fails to load fails the comparison.
    if (pdf.load(path) != QPdfDocument::Error::None) return {"<no pdf>"};
    return {pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
            pdf.metaData(QPdfDocument::MetaDataField::Creator).toString()};
}

// The employee name is given the prefix " For : ", which is why the tests look for "For : "
// followed by the name. TotalNum is fixed at 100 and only the salary varies: 15000 shows as "R 15
// 000.00" and 4321 as "4 321.00".
gu::Record MonthlyRecord(const std::string& name, double salary) {
    return {{"TypeAM", std::string("Monthly Check")}, {"Employee", " For : " + name}, {"SalNum", salary},
            {"Total", std::string("Total tax deduction")}, {"TotalNum", 100.0}};
}

}  // namespace

// A chooser that answers with one path and remembers what it was asked
// (named, as the test class holds one).
struct PreviewTestChooser {
    // Returned as the chosen path. An empty answer is taken as a cancelled dialog, and nothing is
    // written.
    QString answer;
    // The third argument the chooser was called with: the path the dialog would have proposed.
    QString suggested;
    int asked = 0;
    // The returned function reads and writes this object. Setting answer between exports therefore
    // changes the next reply without handing the presenter a new function.
    gu::SaveFileChooser function() {
        return [this](QWidget*, const QString&, const QString& s, const QString&) {
            ++asked;
            suggested = s;
            return answer;
        };
    }
};

// Tests the preview window the engine opens for kToPreview runs, and ShowReportOutcome, which
// reports a run's failure or offers a PDF when no printer is set up.
class TestPreviewWindow : public QObject {
    Q_OBJECT

private:
    // Each test builds its own Setup so the store copies, messages and windows start fresh.
    // Members are built in declaration order, so fx must come first: engine reads its store paths
    // and presenter its message sink.
    struct Setup {
        gu::test::UiFixture fx;
        gu::ReportEngine engine{fx.stores.folder().toStdString(), fx.stores.reportDb().toStdString()};
        // With no printer source, printing from this presenter reports "No printer has been set
        // up.", as printsThroughThePrinterDialog checks.
        gu::PreviewPresenter presenter{fx.messages, nullptr, nullptr};
        PreviewTestChooser chooser;
        Setup() {
            // Only these two templates are copied into the store folder, so names such as
            // NoSuchReport.rpt or Gone.rpt give a MissingTemplate outcome.
            for (const char* name : {"RecordTest.rpt", "ScheduleTest.rpt"})
                QFile::copy(QStringLiteral(GU_SOURCE_DIR "/tests/store/data/") + name, fx.stores.path(name));
            // Preview runs open their windows through this presenter. Tests that build a second
            // presenter call setPreview again to redirect them.
            engine.setPreview(&presenter);
            presenter.setSaveFileChooser(chooser.function());
        }
    };

private slots:
    void showsTheReportUnderItsTitle() {
        Setup s;
        const char* title = "Monthly - To export printout click on the suitcase button or goto Help";
        const ReportOutcome out =
            gu::PrintRecord(s.engine, "IRP5Mon", MonthlyRecord("Ayanda", 15000), "\\NoSuchReport.rpt", title, gu::kToPreview);
        // No such template among the copies: nothing opens.
        QCOMPARE(out.status, ReportOutcome::Status::MissingTemplate);
        // The failed run leaves nothing for the presenter to track.
        QVERIFY(s.presenter.lastWindow() == nullptr);

        // RunReport writes no record, yet the page shows Ayanda: the record from the failed
        // PrintRecord above stayed in the store.
        QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", title, gu::kToPreview).ok());
        gu::PreviewWindow* window = s.presenter.lastWindow();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QString(title));
        QCOMPARE(window->objectName(), QString("frmPreview"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->pageCount(), 1);
        QVERIFY(window->document().toPlainText().contains("For : Ayanda"));
        QVERIFY(window->document().toPlainText().contains("R 15 000.00"));
        QCOMPARE(gu::test::textOf(window, "lblPage"), QString("Page 1 of 1"));
        window->close();
        // Closing may either drop the window from the presenter or leave it hidden; both are
        // accepted.
        QVERIFY(s.presenter.lastWindow() == nullptr || !s.presenter.lastWindow()->isVisible());
    }

    void closesWithEscapeCtrlWAndItsButton() {
        Setup s;
        const QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
        // A fresh run for each key, because the previous window is closed by it.
        for (const QKeySequence& key : keys) {
            QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", "T", gu::kToPreview).ok());
            gu::PreviewWindow* window = s.presenter.lastWindow();
            QVERIFY(gu::test::showActive(window));
            QTest::keySequence(window, key);
            // The key's text goes into the failure message, showing which shortcut failed.
            QVERIFY2(s.presenter.lastWindow() == nullptr || !s.presenter.lastWindow()->isVisible(),
                     qPrintable(key.toString()));
        }
        QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", "T", gu::kToPreview).ok());
        gu::PreviewWindow* window = s.presenter.lastWindow();
        // The ampersand is the mnemonic marker, so the button reads Close with C as its Alt
        // letter.
        QCOMPARE(gu::test::action(window, "actClose")->text(), QString("&Close"));
        trigger(window, "actClose");
        QVERIFY(s.presenter.lastWindow() == nullptr || !s.presenter.lastWindow()->isVisible());
    }

    void movesBetweenPagesAndZooms() {
        Setup s;
        std::vector<gu::Record> rows;
        // 300 rows, months 1 to 300 with capital 10 × month, must fill more than two pages.
        // Otherwise last, previous and first could land on the same page and the navigation checks
        // would prove nothing.
        for (std::int16_t month = 1; month <= 300; ++month)
            rows.push_back({{"Year", month}, {"Capital", 10.0 * month}});
        QVERIFY(gu::PrintWrites(s.engine, {{"Amort", gu::TableWrite::Kind::ReplaceAll, rows}}, "\\ScheduleTest.rpt",
                                "Schedule", gu::kToPreview)
                    .ok());
        gu::PreviewWindow* window = s.presenter.lastWindow();
        QVERIFY(window != nullptr);
        const int pages = window->pageCount();
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));

        trigger(window, "actLastPage");
        QCOMPARE(window->currentPage(), pages);
        QCOMPARE(gu::test::textOf(window, "lblPage"), QString("Page %1 of %1").arg(pages));
        // Next on the last page stays on the last page.
        trigger(window, "actNextPage");
        QCOMPARE(window->currentPage(), pages);
        trigger(window, "actPreviousPage");
        QCOMPARE(window->currentPage(), pages - 1);
        trigger(window, "actFirstPage");
        QCOMPARE(window->currentPage(), 1);
        // Previous on page 1 stays on page 1.
        trigger(window, "actPreviousPage");
        QCOMPARE(window->currentPage(), 1);

        trigger(window, "actFitPage");
        QCOMPARE(window->view()->zoomMode(), QPrintPreviewWidget::FitInView);
        // The fit-to-page factor is the reference. One zoom in must raise it, and two zoom outs
        // after that must end below it.
        const qreal whole = window->view()->zoomFactor();
        trigger(window, "actZoomIn");
        QVERIFY(window->view()->zoomFactor() > whole);
        trigger(window, "actZoomOut");
        trigger(window, "actZoomOut");
        QVERIFY(window->view()->zoomFactor() < whole);
        trigger(window, "actFitWidth");
        QCOMPARE(window->view()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        window->close();
    }

    void exportsToPdfAndOdt() {
        Setup s;
        QVERIFY(gu::PrintRecord(s.engine, "IRP5Mon", MonthlyRecord("Export & Co", 4321), "\\RecordTest.rpt",
                                "Monthly - To export printout click on the suitcase button or goto Help", gu::kToPreview)
                    .ok());
        gu::PreviewWindow* window = s.presenter.lastWindow();
        QVERIFY(window != nullptr);

        // The path is given without a suffix; export adds ".pdf", which the next checks rely on.
        s.chooser.answer = s.fx.stores.path("exported");  // no suffix typed
        trigger(window, "actExportPdf");
        // For the title "Monthly - To export printout ...", the suggested file is Monthly.pdf in
        // the home folder.
        QCOMPARE(s.chooser.suggested, QDir::home().filePath("Monthly.pdf"));
        QVERIFY(QFile::exists(s.chooser.answer + ".pdf"));
        const QString text = PdfText(s.chooser.answer + ".pdf");
        // The ampersand in the employee name must reach the PDF unchanged.
        QVERIFY2(text.contains("For : Export & Co") && text.contains("4 321.00"), qPrintable(text));

        s.chooser.answer = s.fx.stores.path("exported.odt");
        trigger(window, "actExportOdt");
        QFile odt(s.chooser.answer);
        QVERIFY(odt.open(QIODevice::ReadOnly));
        QCOMPARE(odt.read(2), QByteArray("PK"));  // an OpenDocument file is a zip archive

        // Cancelling the file dialog writes nothing; a folder that is not there fails with a message.
        s.chooser.answer.clear();
        // With an empty answer the export returns false. No message is expected here, because
        // expect(2) is only set afterwards.
        QVERIFY(!window->exportPdf());
        s.fx.messages.expect(2);
        QVERIFY(!window->exportPdfTo(s.fx.stores.path("no/such.pdf")));
        QVERIFY(!window->exportOdtTo(s.fx.stores.path("no/such.odt")));
        QCOMPARE(s.fx.messages.texts(),
                 QStringList({"Cannot write the PDF file " + s.fx.stores.path("no/such.pdf") + ".",
                              "Cannot write the ODT file " + s.fx.stores.path("no/such.odt") + "."}));
        // Both write failures are shown as critical messages.
        QCOMPARE(s.fx.messages.last().icon, QMessageBox::Critical);
        window->close();
    }

    void printsThroughThePrinterDialog() {
        Setup s;
        QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", "T", gu::kToPreview).ok());
        gu::PreviewWindow* window = s.presenter.lastWindow();
        // Without a printer set up.
        s.fx.messages.expect();
        trigger(window, "actPrint");
        QCOMPARE(s.fx.messages.last().text, QString("No printer has been set up."));
        window->close();

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(s.fx.stores.path("printed.pdf"));
        // The printer writes a PDF file, so a print that goes through can be seen as a file on
        // disk.
        gu::PreviewPresenter presenter(s.fx.messages, [&printer] { return &printer; }, nullptr);
        bool accept = false;
        int dialogs = 0;
        // The runner counts every dialog and accepts only when it is handed this presenter's
        // printer and accept is set.
        presenter.setPrintDialogRunner([&](QPrinter& p, QWidget*) {
            ++dialogs;
            return &p == &printer && accept;
        });
        s.engine.setPreview(&presenter);
        QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", "T", gu::kToPreview).ok());
        window = presenter.lastWindow();
        // A dialog refused writes no file, and print returns false.
        QVERIFY(!window->print());  // cancelled in the dialog
        QVERIFY(!QFile::exists(s.fx.stores.path("printed.pdf")));
        accept = true;
        QVERIFY(window->print());
        // One dialog per print call, whether refused or accepted.
        QCOMPARE(dialogs, 2);
        QVERIFY(QFile::exists(s.fx.stores.path("printed.pdf")));
        window->close();
    }

    // Exported or printed, a PDF names its report (here the template, which
    // has no title of its own) and the program that made it.
    void pdfsNameTheReportAndTheProgram() {
        Setup s;
        QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", "Monthly", gu::kToPreview).ok());
        gu::PreviewWindow* window = s.presenter.lastWindow();
        QVERIFY(window != nullptr);
        QVERIFY(window->exportPdfTo(s.fx.stores.path("exported.pdf")));
        QCOMPARE(PdfNames(s.fx.stores.path("exported.pdf")), QStringList({"RecordTest", "Grossup 2013"}));
        window->close();

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(s.fx.stores.path("printed.pdf"));
        gu::PreviewPresenter presenter(s.fx.messages, [&printer] { return &printer; }, nullptr);
        // Every print dialog is accepted here.
        presenter.setPrintDialogRunner([](QPrinter&, QWidget*) { return true; });
        s.engine.setPreview(&presenter);
        QVERIFY(gu::RunReport(s.engine, "\\RecordTest.rpt", "Monthly", gu::kToPreview).ok());
        window = presenter.lastWindow();
        QVERIFY(window->print());
        QCOMPARE(PdfNames(s.fx.stores.path("printed.pdf")), QStringList({"RecordTest", "Grossup 2013"}));
        window->close();
    }

    // No file chosen to print to: nothing printed and nothing said.
    void cancelledPrintToFileSaysNothing() {
        Setup s;
        // The Cancelled status comes with an empty second member.
        const ReportOutcome cancelled{ReportOutcome::Status::Cancelled, {}};
        // A cancelled outcome returns false with no message and no file chooser.
        QVERIFY(!gu::ShowReportOutcome(cancelled, s.engine, s.fx.messages, nullptr, s.chooser.function()));
        QCOMPARE(s.fx.messages.count(), 0);
        QCOMPARE(s.chooser.asked, 0);
    }

    void failedRunsAreToldAndAPdfIsOfferedForThePrinter() {
        Setup s;
        // The record is written, the printer cannot print: the offer, refused.
        ReportOutcome out = gu::PrintRecord(s.engine, "IRP5Mon", MonthlyRecord("Offer", 99), "\\RecordTest.rpt",
                                            "T", gu::kToPrinter);
        // A kToPrinter run with no printer source gives NoPrinter, yet the record is still
        // written, as the PDF checked below shows.
        QCOMPARE(out.status, ReportOutcome::Status::NoPrinter);
        s.fx.messages.expect();
        // The offer is declined, so the chooser is never asked.
        s.fx.messages.answerWith(QMessageBox::No);
        QVERIFY(!gu::ShowReportOutcome(out, s.engine, s.fx.messages, nullptr, s.chooser.function()));
        QCOMPARE(s.fx.messages.last().text,
                 QString("No printer has been set up.\n\nSave the report as a PDF file instead?"));
        QCOMPARE(s.fx.messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(s.chooser.asked, 0);

        // Accepted: the PDF of the record.
        s.fx.messages.expect();
        s.fx.messages.answerWith(QMessageBox::Yes);
        s.chooser.answer = s.fx.stores.path("instead.pdf");
        // Accepting opens the chooser and writes the PDF there. The suggestion comes from the
        // template, RecordTest.pdf, while the run's title is "T".
        QVERIFY(gu::ShowReportOutcome(out, s.engine, s.fx.messages, nullptr, s.chooser.function()));
        QCOMPARE(s.chooser.suggested, QDir::home().filePath("RecordTest.pdf"));
        QVERIFY(PdfText(s.chooser.answer).contains("For : Offer"));

        // Any other failure: its reason, and nothing offered.
        out = gu::RunReport(s.engine, "\\Gone.rpt", "T", gu::kToPreview);
        s.fx.messages.expect();
        QVERIFY(!gu::ShowReportOutcome(out, s.engine, s.fx.messages, nullptr, s.chooser.function()));
        QCOMPARE(s.fx.messages.last().text,
                 "The report template Gone.rpt is missing from " + s.fx.stores.folder() + ".");
        QCOMPARE(s.fx.messages.last().icon, QMessageBox::Critical);

        // A run that went well says nothing.
        QVERIFY(gu::ShowReportOutcome({}, s.engine, s.fx.messages, nullptr, s.chooser.function()));
        // Three messages in all: the declined offer, the accepted offer and the missing template.
        QCOMPARE(s.fx.messages.count(), 3);
        // Compares the messages announced with expect against those shown, and requires that none
        // are left over.
        QCOMPARE(s.fx.messages.missing(), 0);
    }
};

GU_TEST_CLASS(TestPreviewWindow)
#include "tst_previewwindow.moc"
