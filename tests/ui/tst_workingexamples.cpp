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

#include <QAbstractItemView>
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
    {"frmAnnual",
     {"type", "silgEdit1", "40", "type", "silgEdit2", "200000", "press", "cmdCalculate"},
     "numMAns",
     "TotalTax",
     "R 27 360.00",
     {"The period of 365 days is the whole year", "The SITE ceiling of 2012/13 is nil at every age: no SITE"}},
    {"frmGrossupMon",
     {"type", "numAge", "40", "type", "numNetMonSalReq", "20000", "press", "cmdCalculate"},
     "numGrossSal",
     "GrossSalary",
     "R 26 595.48",
     {"The smallest whole-rand salary whose net exceeds R 20 000.00 is R 26 596: its net is R 20 000.52; "
      "at R 26 595 it is R 19 999.88"}},
    {"frmGrossupAnn",
     {"type", "numAge", "40", "type", "numNetMonSalReq", "240000", "press", "cmdCalculate"},
     "numTotCostComp",
     "TotalCostToCompany",
     "R 323 879.26",
     {"The smallest whole-rand salary whose net exceeds R 240 000.00 is R 319 143: its net is R 240 000.45; "
      "at R 319 142 it is R 239 999.80"}},
    {"frmNTaxMon",
     {"type", "numAge", "40", "type", "numNetMonSalReq", "25000", "press", "cmdCalculate"},
     "numGrossSal",
     "NetSalary",
     "R 18 967.11",
     {"The employee's pension contribution at 7.5 % of the salary R 25 000.00: R 1 875.00"}},
    {"frmNTaxAnn",
     {"type", "numAge", "40", "type", "numNetMonSalReq", "300000", "press", "cmdCalculate"},
     "numTaxDeduct",
     "TaxDeduction",
     "R 48 110.00",
     {"The employee's pension contribution at 7.5 % of the salary R 300 000.00: R 22 500.00"}},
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
    {"frmInflation",
     {"type", "numPresCost", "1000", "type", "numPeriod", "10", "type", "numInflaRate", "6", "press", "cmdCalculate"},
     "numAns1",
     "InflFutureValue",
     "R 1 790.85",
     {"6 % of R 1 689.48: R 101.37", "the buying power after 10 years: R 558.39"}},
    {"frmLoans",
     {"type", "numPrinAmount", "100000", "type", "numPeriod", "240", "type", "numIntRate", "10", "press",
      "cmdCalculate", "press", "cmdFinCharge"},
     "numAns1",
     "TotalInterest",
     "R 131 605.19",
     {"R 965.02"}},
    {"frmLoanBuster",
     {"type", "numPrinAmount", "100000", "type", "numPeriod", "240", "type", "numIntRate", "10", "type", "numXtraPay",
      "100", "press", "cmdCalculate"},
     "numAns1(7)",
     "XTotSavings",
     "R 36 342.06",
     {"183 months", "R 1 067.01"}},
    {"frmLoanComp",
     {"type", "numBAmt", "500000", "type", "numIntRate", "11.5", "press", "cmdCalculate"},
     "grdPayments",
     "IntPaid (Months 240)",
     "The total paid less the amount: R 779 715.56",
     {"R 10 996.30", "R 1 782 524.58"}},
    {"frmDayBal",
     {"type", "numCapAmount", "10000", "type", "dtStartDate", "01032012", "type", "dtEndDate", "31032012", "type",
      "numIntRate", "12", "press", "cmdCalculate"},
     "numAnsDB1",
     "DayBalInterest",
     "Held in single precision: 98.63",
     {"30 days"}},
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
    // A grid takes the click in a cell: the middle one of its model, which
    // the view's fonts and sizes do not move.
    if (auto* grid = qobject_cast<QAbstractItemView*>(field)) {
        const QModelIndex middle = grid->model()->index(grid->model()->rowCount() / 2, grid->model()->columnCount() / 2);
        grid->scrollTo(middle);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(middle).center());
    } else {
        QTest::mouseClick(field, Qt::LeftButton);
    }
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
