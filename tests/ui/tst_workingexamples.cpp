// The working of every calculator's worked example, as its window lists it
// and prints it: the Working command lists the steps of the figures shown
// (the example's own texts among them), a result field with "Only the
// figure in focus" shows that figure's steps alone, ending in its value, and
// "Include the working" puts the same steps on pages after the report.
//
// A calculator takes part with a row of kExamples: its window, what a user
// types and presses for the example, one result field with the figure it
// shows and a text of that figure's last step, and texts the panel lists.

#include "testclasses.h"
#include "payrollwindowtest.h"

#include "ui/shell/windowregistry.h"

#include <QCheckBox>
#include <QPdfDocument>
#include <QTextEdit>

#include <memory>

using gu::test::press;
using gu::test::typeInto;

namespace {

struct WorkedExample {
    const char* window;
    // "type", field, text or "press", control, in the order a user does it.
    QStringList actions;
    const char* field;   // a result field of the window
    const char* figure;  // the figure it shows, as the working names it
    const char* last;    // a text of that figure's last step
    QStringList texts;   // further texts the panel lists
};

const WorkedExample kExamples[] = {
    {"frmMonthly",
     {"type", "silgEdit9", "40", "type", "silgEdit10", "20000", "press", "cmdCalculate"},
     "numTaxLiability",
     "TotalTaxDeduction",
     "R 3 113.33",
     {"R 240 000.00 lies in the scale's bracket from R 160 000.00"}},
    // The annual, package and payroll run windows.
    {"frmCarAll1",
     {"type", "silgEdit1", "100000", "type", "silgEdit3", "20000", "type", "silgEdit5", "15000", "press",
      "cmdCalculate"},
     "sidbEdit1(4)",
     "DeductionClaim",
     "the claim is R 45 034.50",
     {"Rounded to one decimal: 300.2 c a km"}},
    {"frm2012CompCar",
     {"press", "cmdAdd", "type", "txtCCRegNumber", "CA 123-456", "type", "numCCPrice", "300000", "type",
      "numActual3802", "120000", "press", "cmdCalculate"},
     "numAdjustTaxableInc",
     "Car 1 AdjustTaxableInc",
     "R 6 000.00",
     {"Without a log book, for the price R 300 000.00 and the 365 days of use: R 126 000.00"}},
    // The finance windows.
};

const WorkedExample* WorkedExampleOf(const QString& window) {
    for (const WorkedExample& example : kExamples)
        if (window == example.window) return &example;
    return nullptr;
}

void AddWorkedExampleRows() {
    QTest::addColumn<QString>("window");
    for (const WorkedExample& example : kExamples) QTest::newRow(example.window) << QString(example.window);
}

std::unique_ptr<QWidget> MakeCalculator(gu::test::UiFixture& fx, const QString& window) {
    const std::vector<gu::WindowEntry> entries = gu::CalculatorWindows();
    const gu::WindowEntry* entry = gu::FindWindowEntry(entries, window);
    return entry ? std::unique_ptr<QWidget>(entry->create(fx.context)) : nullptr;
}

void PlayActions(QWidget* window, const QStringList& actions) {
    for (int i = 0; i + 1 < actions.size();) {
        if (actions[i] == "type") {
            typeInto(window, actions[i + 1], actions[i + 2]);
            i += 3;
        } else {
            press(window, actions[i + 1]);
            i += 2;
        }
    }
}

QString WorkingShown(const QWidget* window) {
    const auto* text = gu::test::need<QTextEdit>(window, "txtWorking");
    return text ? text->toPlainText() : QString();
}

QString PdfTextFrom(QPdfDocument& pdf, int from) {
    QString text;
    for (int page = from; page < pdf.pageCount(); ++page) text += pdf.getAllText(page).text() + '\n';
    return text.simplified();
}

}  // namespace

class tst_WorkingExamples : public QObject {
    Q_OBJECT

private slots:
    void listsTheStepsOfItsFigures_data() { AddWorkedExampleRows(); }
    void listsTheStepsOfItsFigures();
    void printsThemAfterTheReport_data() { AddWorkedExampleRows(); }
    void printsThemAfterTheReport();
};

void tst_WorkingExamples::listsTheStepsOfItsFigures() {
    QFETCH(QString, window);
    const WorkedExample& example = *WorkedExampleOf(window);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = MakeCalculator(fx, window);
    QVERIFY(w);
    QVERIFY(gu::test::showActive(w.get()));
    PlayActions(w.get(), example.actions);
    press(w.get(), "cmdWorking");
    QVERIFY(gu::test::need<QWidget>(w.get(), "fraWorking")->isVisible());

    const QString all = WorkingShown(w.get());
    QVERIFY2(all.contains(QString(example.figure) + ":\n"), qPrintable(all));
    for (const QString& text : example.texts) QVERIFY2(all.contains(text), qPrintable(text + "\n" + all));

    press(w.get(), "chkWorkingFocus");
    GU_CHILD(QWidget, field, w.get(), example.field);
    QTest::mouseClick(field, Qt::LeftButton);
    const QStringList lines = WorkingShown(w.get()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.first() == QString(example.figure) + ":", qPrintable(lines.join('\n')));
    QVERIFY2(lines.last().contains(example.last), qPrintable(lines.join('\n')));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_WorkingExamples::printsThemAfterTheReport() {
    QFETCH(QString, window);
    const WorkedExample& example = *WorkedExampleOf(window);
    gu::test::UiFixture fx;
    const std::unique_ptr<QWidget> w = MakeCalculator(fx, window);
    QVERIFY(w);
    gu::test::ReportSetup reports(fx, w.get());
    QVERIFY(gu::test::showActive(w.get()));
    PlayActions(w.get(), example.actions);
    press(w.get(), "cmdPrint");
    press(w.get(), "chkIncludeWorking");
    press(w.get(), "cmdPD");
    QVERIFY(reports.printed());
    QPdfDocument pdf;
    QCOMPARE(pdf.load(reports.pdf), QPdfDocument::Error::None);
    // The working starts a page of its own after the report's pages.
    int first = 0;
    while (first < pdf.pageCount() && !pdf.getAllText(first).text().startsWith("Working")) ++first;
    QVERIFY2(first > 0 && first < pdf.pageCount(), qPrintable(PdfTextFrom(pdf, 0)));
    const QString working = PdfTextFrom(pdf, first);
    QVERIFY2(working.contains(example.figure) && working.contains(example.last), qPrintable(working));
    for (const QString& text : example.texts) QVERIFY2(working.contains(text), qPrintable(text + "\n" + working));
    QCOMPARE(fx.messages.count(), 0);
}

GU_TEST_CLASS(tst_WorkingExamples)

#include "tst_workingexamples.moc"
