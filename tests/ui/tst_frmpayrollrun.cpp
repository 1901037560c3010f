// The payroll run window: the register typed into, deleted from and
// imported into, kept in its store, and a month run for the whole staff.

#include "payrollwindowtest.h"
#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/common/working.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/payrollrun.h"
#include "store/settingsstore.h"
#include "ui/payroll/frmpayrollrun.h"
#include "ui/report/runpreviewwindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfDocument>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include <string>

using gu::test::need;
using gu::test::WorkbookPart;
using gu::test::press;
using gu::test::textOf;

namespace {

// Drives the payroll run window as a user would and checks what it shows, keeps and writes:
// employees typed into the register, deleted and undone, kept in the store between openings,
// imported from CSV with each refused line reported, refused values, sorting, then a month run
// checked against MonthlyCalc, the printout, CSV and Excel exports, the working panel, and a long
// print and preview. The helpers find the two grids by object name, map input names and headers to
// columns, and turn amounts to and from the window's space-grouped two-decimal text. Each test
// builds its own UiFixture, whose message recorder counts the boxes shown: tests call expect
// before an action that must show one, and otherwise check the count stays zero. The register's
// first three columns are number, name and birth date, with the monthly inputs after them.
constexpr const char* kAmount = "# ### ### ##0.00";

// The register of employees and the run's result table, each looked up by object name in the
// window.
QTableView* Register(QWidget* window) { return need<QTableView>(window, "grdRegister"); }
QTableView* Run(QWidget* window) { return need<QTableView>(window, "grdRun"); }

// The register's column of a monthly input, by the input's name.
int InputColumn(const char* name) {
    // Inputs sit after the three fixed columns in the order EmployeeInputs lists them, so the
    // first listed input is column 3, the second column 4, and so on; -1 comes back when no input
    // has that name.
    const auto inputs = gu::EmployeeInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i]->input.name == name) return 3 + static_cast<int>(i);
    return -1;
}

// Puts the text into a cell as the view's editor hands it to the model.
bool Enter(QWidget* window, int row, int column, const QString& text) {
    // Goes through setData with EditRole rather than an editor, so the return value says whether
    // the model took the text; the refusal test depends on it being false.
    QAbstractItemModel* model = Register(window)->model();
    return model->setData(model->index(row, column), text, Qt::EditRole);
}

// Reads the display text, so amounts come back formatted, e.g. "20 000.00", not as stored numbers.
QString Cell(QTableView* view, int row, int column) { return view->model()->index(row, column).data().toString(); }

// The run's column of that header.
int RunColumn(QTableView* view, const QString& header) {
    // Header text must match exactly; -1 when no header matches, which the totals loop checks
    // before using the column.
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString() == header) return c;
    return -1;
}

// Formats an amount as the window shows it, e.g. 20000 becomes "20 000.00"; the PDF checks trim
// the result before matching page text.
QString Shown(double value) { return QString::fromStdString(gu::FormatNumber(value, kAmount)); }

double Figure(QString text) { return text.remove(' ').toDouble(); }

// Three employees typed into the register; the month chosen is October 2012.
void TypeStaff(QWidget* window) {
    // Only the second employee has a 1947 birth date and only the first gets the employer's
    // medical amount and two beneficiaries, so the rows take different paths through the
    // calculation.
    const char* const names[] = {"Thandi Nkosi", "Piet Botha", "Ayesha Patel"};
    const char* const salaries[] = {"20000", "8000", "95000.50"};
    for (int row = 0; row < 3; ++row) {
        press(window, "cmdAdd");
        // Add leaves the new row's name editor open; Escape closes it without committing, so the
        // cells can be set through the model.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Enter(window, row, 1, names[row]);
        Enter(window, row, 2, row == 1 ? "01/01/1947" : "15/06/1980");
        Enter(window, row, InputColumn("salary"), salaries[row]);
    }
    Enter(window, 0, InputColumn("employer-medical"), "1500");
    Enter(window, 0, InputColumn("beneficiaries"), "2");
    // The month list starts at March 2012, so index 7 is October 2012.
    need<QComboBox>(window, "cboMonth")->setCurrentIndex(7);
}


}  // namespace

// Each private slot is one test, and QtTest runs them in the order declared.
class tst_frmPayrollRun : public QObject {
    Q_OBJECT

private slots:
    void typedEmployeeRunAsTheMonthlyWindow();
    void undoBringsTheDeletedEmployeeBack();
    void registerKeptBetweenOpenings();
    void importTellsEveryRowLeftOut();
    void refusedValueIsToldAndLeftOut();
    void sortedByAHeader();
    void printsEveryReportAndTheSummary();
    void exportsTheRunToCsvAndExcel();
    void workingListsEachEmployeeAndTheTotals();
    void printsTheWorkingAfterTheSummary();
    void aLongPrintShowsItsProgressAndCanBeCancelled();
    void aLongRunIsPreviewedFromItsPdfPages();
};

void tst_frmPayrollRun::typedEmployeeRunAsTheMonthlyWindow() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.windowTitle(), QString("Payroll run"));
    // Twelve months, March 2012 to February 2013.
    QCOMPARE(need<QComboBox>(&window, "cboMonth")->count(), 12);
    QCOMPARE(need<QComboBox>(&window, "cboMonth")->itemText(0), QString("March 2012"));
    QCOMPARE(need<QComboBox>(&window, "cboMonth")->itemText(11), QString("February 2013"));

    // Add opens the new employee's name; the name is typed into the view's
    // editor.
    press(&window, "cmdAdd");
    // Add appends the employee at once, before any name is typed.
    QCOMPARE(window.employees().size(), std::size_t{1});
    // The focused widget must be the inline editor inside the register grid, which is where the
    // typed keys go.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && Register(&window)->isAncestorOf(editor));
    QTest::keyClicks(editor, "Thandi Nkosi");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits the editor's text after the key
    QCOMPARE(QString::fromStdString(window.employees()[0].Name), QString("Thandi Nkosi"));

    QVERIFY(Enter(&window, 0, 2, "15/06/1980"));
    QVERIFY(Enter(&window, 0, InputColumn("salary"), "20000"));
    QVERIFY(Enter(&window, 0, InputColumn("travel-allowance"), "5000"));
    QVERIFY(Enter(&window, 0, InputColumn("employer-medical"), "1500"));
    QVERIFY(Enter(&window, 0, InputColumn("employee-medical"), "500"));
    QVERIFY(Enter(&window, 0, InputColumn("beneficiaries"), "3"));
    // The salary is stored and shown back with space grouping and two decimals.
    QCOMPARE(Cell(Register(&window), 0, InputColumn("salary")), QString("20 000.00"));

    // A second employee, for the totals.
    press(&window, "cmdAdd");
    // Escape closes the editor Add opened, so this employee's cells go in through the model.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Enter(&window, 1, 1, "Piet Botha"));
    QVERIFY(Enter(&window, 1, 2, "01/01/1950"));
    QVERIFY(Enter(&window, 1, InputColumn("salary"), "8000"));
    QVERIFY(Enter(&window, 1, InputColumn("bonus"), "3000"));

    // Index 0 is March 2012, the month the expected figures below are worked for.
    need<QComboBox>(&window, "cboMonth")->setCurrentIndex(0);
    press(&window, "cmdRun");
    QCOMPARE(fx.messages.count(), 0);
    QTableView* run = Run(&window);
    // Two employees plus the totals row.
    QCOMPARE(run->model()->rowCount(), 3);

    // The Monthly window's figures for the same inputs, the whole of March.
    gu::SetupRecord record;
    std::string error;
    QVERIFY(gu::LoadSettings(fx.stores.settingsDb().toStdString(), gu::SetupFields::Payroll, record, error));
    const gu::SetupRecord& settings = record;
    gu::MonthlyCase first;
    // At March 2012 a birth date of 15/06/1980 gives 31 (the June birthday not yet reached) and
    // 01/01/1950 gives 62; the start and end dates cover the whole of March.
    first.Age = 31;
    first.Salary = 20000;
    first.TravelAllowance = 5000;
    first.EmployerMedical = 1500;
    first.EmployeeMedical = 500;
    first.Beneficiaries = 3;
    first.StartDate = gu::ToSerial(2012, 3, 1);
    first.EndDate = gu::ToSerial(2012, 3, 31);
    gu::MonthlyCase second;
    second.Age = 62;
    second.Salary = 8000;
    second.Bonus = 3000;
    second.StartDate = first.StartDate;
    second.EndDate = first.EndDate;
    // Each figure is compared as displayed text, so the run must round and format just as the
    // Monthly window does.
    const gu::PeriodDisplay shown[2] = {gu::MonthlyCalc(first, settings), gu::MonthlyCalc(second, settings)};
    for (int row = 0; row < 2; ++row) {
        const gu::PeriodDisplay& d = shown[row];
        QCOMPARE(Cell(run, row, RunColumn(run, "Tax before credit")), Shown(d.TaxLiability));
        QCOMPARE(Cell(run, row, RunColumn(run, "Medical credit")), Shown(d.TaxCredit));
        QCOMPARE(Cell(run, row, RunColumn(run, "Tax (PAYE)")), Shown(d.TotalTaxDeduction));
        QCOMPARE(Cell(run, row, RunColumn(run, "Employee's UIF")), Shown(d.EmployeeUIF));
        QCOMPARE(Cell(run, row, RunColumn(run, "Employer's UIF")), Shown(d.EmployerUIF));
        QCOMPARE(Cell(run, row, RunColumn(run, "Skills levy")), Shown(d.SDL));
    }
    // Makes sure the medical credit path was taken, so the credit comparison is not just zero
    // against zero.
    QVERIFY(shown[0].TaxCredit > 0);
    QCOMPARE(Cell(run, 0, 1), QString("Thandi Nkosi"));

    // The totals row adds the rows as shown.
    QCOMPARE(Cell(run, 2, 1), QString("Totals"));
    for (const char* header : {"Tax (PAYE)", "Employee's UIF", "Employer's UIF", "Skills levy", "To pay over"}) {
        const int column = RunColumn(run, header);
        QVERIFY(column >= 0);
        // The expected total adds the rows' shown figures, so each row's rounding is counted
        // before the sum.
        QCOMPARE(Cell(run, 2, column), Shown(Figure(Cell(run, 0, column)) + Figure(Cell(run, 1, column))));
    }
    const int toPay = RunColumn(run, "To pay over");
    // An employee's amount to pay over is the sum of the tax, both UIF figures and the skills
    // levy, as shown.
    QCOMPARE(Cell(run, 0, toPay), Shown(Figure(Cell(run, 0, RunColumn(run, "Tax (PAYE)"))) +
                                        Figure(Cell(run, 0, RunColumn(run, "Employee's UIF"))) +
                                        Figure(Cell(run, 0, RunColumn(run, "Employer's UIF"))) +
                                        Figure(Cell(run, 0, RunColumn(run, "Skills levy")))));

    // The settings the run went by, the UIF limit among them.
    QVERIFY2(textOf(&window, "lblSettings").contains(Shown(record.UIFLimit)),
             qPrintable(textOf(&window, "lblSettings")));
}

void tst_frmPayrollRun::undoBringsTheDeletedEmployeeBack() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    press(&window, "cmdAdd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Naming through the model counts as a change that Undo reverses.
    QVERIFY(Enter(&window, 0, 1, "First"));
    press(&window, "cmdAdd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Enter(&window, 1, 1, "Second"));

    QTableView* view = Register(&window);
    // Selects the first employee so Delete acts on it.
    view->setCurrentIndex(view->model()->index(0, 0));
    // Delete asks first.
    fx.messages.expect(1);
    // The fixture answers the confirmation with Yes, so the delete goes ahead.
    fx.messages.answerWith(QMessageBox::Yes);
    press(&window, "cmdDelete");
    // The question offers exactly Yes and No.
    QCOMPARE(fx.messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(window.employees().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(window.employees()[0].Name), QString("Second"));

    // Undo puts the deleted employee back at its old position, in the register and in the view.
    press(&window, "cmdUndo");
    QCOMPARE(window.employees().size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(window.employees()[0].Name), QString("First"));
    QCOMPARE(Cell(view, 0, 1), QString("First"));
    // Undo goes on to the change before: the second employee's name.
    press(&window, "cmdUndo");
    QCOMPARE(window.employees().size(), std::size_t{2});
    // The second row was added with no name, so undoing the name leaves it empty.
    QCOMPARE(QString::fromStdString(window.employees()[1].Name), QString());
    // Only the delete confirmation was shown.
    QCOMPARE(fx.messages.count(), 1);
}

void tst_frmPayrollRun::registerKeptBetweenOpenings() {
    gu::test::UiFixture fx;
    {
        // The window lives only inside this block; the second window below, built on the same
        // fixture context, has to read the employee back from the store.
        gu::frmPayrollRun window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        press(&window, "cmdAdd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(Enter(&window, 0, 0, "E7"));
        QVERIFY(Enter(&window, 0, 1, "Kept"));
        QVERIFY(Enter(&window, 0, InputColumn("salary"), "12345.67"));
        press(&window, "cmdOK");
        // OK closes the window.
        QVERIFY(!window.isVisible());
    }
    gu::frmPayrollRun again(fx.context);
    QCOMPARE(again.employees().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(again.employees()[0].Number), QString("E7"));
    QCOMPARE(QString::fromStdString(again.employees()[0].Name), QString("Kept"));
    // The salary comes back exactly as the typed text parses.
    QCOMPARE(again.employees()[0].Pay.Salary, 12345.67);
    // The reopened register shows the stored salary formatted again.
    QCOMPARE(Cell(Register(&again), 0, InputColumn("salary")), QString("12 345.67"));
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmPayrollRun::importTellsEveryRowLeftOut() {
    gu::test::UiFixture fx;
    const QString path = fx.stores.path("staff.csv");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "number,name,birth-date,salary\n"
            "E1,Good,15/06/1980,20000\n"
            "E2,Bad,15/06/1980,abc\n"
            "E1,Again,01/01/1970,1000\n");
    }
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    // Replaces the file dialog so the import reads the file just written.
    window.chooseImportFile = [path] { return path; };
    // One message lists every line left out.
    fx.messages.expect(1);
    press(&window, "cmdImport");
    QCOMPARE(fx.messages.count(), 1);
    QCOMPARE(window.employees().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(window.employees()[0].Name), QString("Good"));
    QCOMPARE(window.employees()[0].Pay.Salary, 20000.0);
    const QString text = fx.messages.last().text;
    QVERIFY2(text.contains("line 3: salary"), qPrintable(text));
    QVERIFY2(text.contains("line 4: number"), qPrintable(text));
    QVERIFY2(!text.contains("line 2"), qPrintable(text));

    // Imported into the store, and written out again.
    gu::frmPayrollRun again(fx.context);
    QCOMPARE(again.employees().size(), std::size_t{1});
    const QString out = fx.stores.path("out.csv");
    // Replaces the save dialog so the export writes to a known path.
    again.chooseExportFile = [out] { return out; };
    press(&again, "cmdExport");
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(written.readAll());
    QVERIFY2(exported.contains("E1") && exported.contains("Good"), qPrintable(exported));
}

void tst_frmPayrollRun::refusedValueIsToldAndLeftOut() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    press(&window, "cmdAdd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    press(&window, "cmdAdd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Each of the three refusals below shows its own message.
    fx.messages.expect(3);
    // A negative salary is refused.
    QVERIFY(!Enter(&window, 0, InputColumn("salary"), "-5"));
    // 31 February is not a date, so the birth date is refused.
    QVERIFY(!Enter(&window, 0, 2, "31/02/1980"));
    // The second row may not take the number the first row already has.
    QVERIFY(!Enter(&window, 1, 0, QString::fromStdString(window.employees()[0].Number)));
    QCOMPARE(fx.messages.count(), 3);
    // The refused salary leaves the stored value at its starting 0.
    QCOMPARE(window.employees()[0].Pay.Salary, 0.0);
}

void tst_frmPayrollRun::sortedByAHeader() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    for (const char* name : {"Bongani", "Anna", "Charl"}) {
        press(&window, "cmdAdd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The last row is the one Add just appended.
        QVERIFY(Enter(&window, Register(&window)->model()->rowCount() - 1, 1, name));
    }
    QTableView* view = Register(&window);
    // Before sorting the rows stay in the order they were added.
    QCOMPARE(Cell(view, 0, 1), QString("Bongani"));
    // Cell reads through the view's model, so the sorted order must show there, both ascending and
    // descending.
    view->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(Cell(view, 0, 1), QString("Anna"));
    QCOMPARE(Cell(view, 2, 1), QString("Charl"));
    view->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(Cell(view, 0, 1), QString("Charl"));
}

// Print runs the month chosen, then every employee's report and the
// summary go to the printer as one document.
void tst_frmPayrollRun::printsEveryReportAndTheSummary() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    // Puts the fixture's report output in place for this window, so the printed PDF can be loaded
    // and checked below.
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeStaff(&window);

    press(&window, "cmdPrint");
    QVERIFY(need<QWidget>(&window, "fraPrint")->isVisible());
    // Three employees and the totals row.
    QCOMPARE(Run(&window)->model()->rowCount(), 4);  // run before the panel came up
    // With Option2 the pages carry the Afrikaans headings matched below.
    press(&window, "Option2");
    // Printing closes the panel.
    press(&window, "cmdPD");
    QCOMPARE(fx.messages.count(), 0);
    QVERIFY(need<QWidget>(&window, "fraPrint")->isHidden());
    QVERIFY(reports.printed());

    QPdfDocument pdf;
    QCOMPARE(pdf.load(reports.pdf), QPdfDocument::Error::None);
    // One page for each employee's report, then the summary.
    QCOMPARE(pdf.pageCount(), 4);
    const gu::PayrollRun& run = window.run();
    for (int page = 0; page < 3; ++page) {
        // simplified folds the page text's line breaks and repeated spaces into single spaces
        // before matching.
        const QString text = pdf.getAllText(page).text().simplified();
        QVERIFY2(text.startsWith("Maandelikse Inkomste"), qPrintable(text));
        QVERIFY2(text.contains(QString::fromStdString("Vir : " + run.Rows[page].Name)), qPrintable(text));
        // The report's total tax is the run row's shown figure, trimmed of any padding the format
        // adds.
        QVERIFY2(text.contains("Totaal belasting R " + Shown(run.Rows[page].Shown.TotalTaxDeduction).trimmed()),
                 qPrintable(text));
    }
    const QString summary = pdf.getAllText(3).text().simplified();
    // The summary is headed with the month chosen, October 2012.
    QVERIFY2(summary.startsWith("Betaalstaat Oktober 2012"), qPrintable(summary));
    QVERIFY2(summary.contains("Oor te betaal R " + Shown(run.Totals.ToPay).trimmed()), qPrintable(summary));

    // To the preview, in English.
    press(&window, "cmdPrint");
    press(&window, "Option1");
    // cmdVR sends the run to the preview instead of the printer; Option1 gives the English title.
    press(&window, "cmdVR");
    QCOMPARE(fx.messages.count(), 0);
    QCOMPARE(reports.previewTitle(),
             QString("Payroll run - To export printout click on the suitcase button or goto Help"));
}

void tst_frmPayrollRun::exportsTheRunToCsvAndExcel() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeStaff(&window);
    QString proposed;
    QString answer;
    // Records the file name the window proposes and returns the chosen answer; an empty answer
    // stands for a cancelled chooser.
    fx.context.chooseFile = [&](QWidget*, const QString&, const QString& name, const QString&) {
        proposed = name;
        return answer;
    };

    // The month is run first; the file holds its rows and its totals.
    answer = fx.stores.path("run");  // the suffix is added
    press(&window, "cmdExportRunCsv");
    QCOMPARE(fx.messages.count(), 0);
    // The proposed name is built from the month chosen.
    QCOMPARE(proposed, QString("Payroll run October 2012.csv"));
    const gu::PayrollRun& run = window.run();
    QCOMPARE(run.Rows.size(), std::size_t{3});
    QFile csv(fx.stores.path("run.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // Lines end in CRLF; SkipEmptyParts drops the empty piece after the last line end.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // Header, three employees and the totals line.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QString("Number,Name,Tax before credit,Medical credit,Tax (PAYE),Employee's UIF,"
                               "Employer's UIF,Skills levy,To pay over"));
    // The first employee's number is 1.
    QVERIFY2(lines[1].startsWith("1,Thandi Nkosi,"), qPrintable(lines[1]));
    // The rows add up to the totals row.
    qint64 sums[9] = {};
    for (int line = 1; line <= 3; ++line) {
        const QStringList cells = lines[line].split(',');
        // Nine fields per line; none of the typed names holds a comma, so a plain split is enough.
        QCOMPARE(cells.size(), 9);
        for (int c = 2; c < 9; ++c) sums[c] += qRound64(cells[c].toDouble() * 100);
    }
    const QStringList totals = lines[4].split(',');
    QCOMPARE(totals.size(), 9);
    QCOMPARE(totals[1], QString("Totals"));
    for (int c = 2; c < 9; ++c) QCOMPARE(qRound64(totals[c].toDouble() * 100), sums[c]);
    // The to-pay total is written as gu::Fixed2 gives it for the run's total.
    QCOMPARE(totals[8], QString::fromStdString(gu::Fixed2(run.Totals.ToPay)));

    answer = fx.stores.path("run.xlsx");
    press(&window, "cmdExportRunXlsx");
    QCOMPARE(fx.messages.count(), 0);
    // Text cells are stored in the shared strings part, escaped as XML text.
    const QString strings = WorkbookPart(answer, "xl/sharedStrings.xml");
    for (const char* text : {"Number", "Name", "Tax (PAYE)", "To pay over", "Totals", "Ayesha Patel"})
        QVERIFY2(strings.contains(QStringLiteral("<t>%1</t>").arg(QString(text).toHtmlEscaped())), qPrintable(strings));
    const QString sheet = WorkbookPart(answer, "xl/worksheets/sheet1.xml");
    // Amounts are numbers; the totals in row 5 are sums of rows 2 to 4 that carry the run's totals.
    const QRegularExpressionMatch salaryTax =
        QRegularExpression(R"(<c r="E4" s="\d+"><v>([0-9.]+)</v></c>)").match(sheet);
    QVERIFY2(salaryTax.hasMatch(), qPrintable(sheet));
    QCOMPARE(qRound64(salaryTax.captured(1).toDouble() * 100), qRound64(run.Rows[2].Shown.TotalTaxDeduction * 100));
    // The letters of the Tax (PAYE), both UIF, skills levy and to-pay columns, each with the run's
    // total for it.
    const std::pair<const char*, double> sums2[] = {{"E", run.Totals.Tax},         {"F", run.Totals.EmployeeUIF},
                                                    {"G", run.Totals.EmployerUIF}, {"H", run.Totals.SDL},
                                                    {"I", run.Totals.ToPay}};
    for (const auto& [column, total] : sums2) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(R"(<c r="C5"[^>]*><f>SUM\(C2:C4\)</f><v>([0-9.]+)</v></c>)")
                                   .replace('C', QLatin1String(column)))
                .match(sheet);
        // On failure prints the end of the sheet, where the totals row sits.
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("%1: %2").arg(column, sheet.right(1500))));
        QCOMPARE(qRound64(m.captured(1).toDouble() * 100), qRound64(total * 100));
    }

    // A cancelled chooser writes nothing.
    answer.clear();
    // The earlier file is removed so that its absence afterwards shows nothing new was written.
    QFile::remove(fx.stores.path("run.csv"));
    press(&window, "cmdExportRunCsv");
    QVERIFY(!QFile::exists(fx.stores.path("run.csv")));
}

GU_TEST_CLASS(tst_frmPayrollRun)
// Working runs the month and lists every employee's monthly steps under
// the employee's number, then each total's steps, the last its total.
void tst_frmPayrollRun::workingListsEachEmployeeAndTheTotals() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    TypeStaff(&window);
    // Opening the working panel runs the month first.
    press(&window, "cmdWorking");
    QCOMPARE(fx.messages.count(), 0);
    QCOMPARE(Run(&window)->model()->rowCount(), 4);  // run before the panel came up
    QVERIFY(need<QWidget>(&window, "fraWorking")->isVisible());

    // The working is read as plain text, one step per line.
    const QStringList lines = need<QTextEdit>(&window, "txtWorking")->toPlainText().split('\n');
    // The last step of a figure: the line before the next figure's name.
    const auto lastStep = [&lines](const std::string& figure) {
        const qsizetype at = lines.indexOf(QString::fromStdString(figure) + ":");
        // Walks over the lines indented by two spaces after the figure's name; a missing figure
        // gives -1 and no steps, so the lambda returns an empty string, as it does for a figure
        // with no steps.
        qsizetype last = at;
        while (last >= 0 && last + 1 < lines.size() && lines[last + 1].startsWith("  ")) ++last;
        return last > at ? lines[last] : QString();
    };
    const gu::PayrollRun& run = window.run();
    QCOMPARE(run.Rows.size(), std::size_t{3});
    for (const gu::PayrollRunRow& row : run.Rows) {
        // The per-employee figure name is built from the employee's number.
        const std::string tax = gu::EmployeeFigure(row.Number, "TotalTaxDeduction");
        // The last step of an employee's tax must hold the shown tax amount in rand.
        QVERIFY2(lastStep(tax).contains(QString::fromStdString(gu::Rand(gu::AsShown(row.Shown.TotalTaxDeduction)))),
                 qPrintable(lastStep(tax) + "\n" + lines.join('\n')));
        const QString toPay = lastStep(gu::EmployeeFigure(row.Number, "ToPay"));
        QVERIFY2(toPay.contains(QString::fromStdString(gu::Rand(row.ToPay()))), qPrintable(lines.join('\n')));
    }
    const std::pair<const char*, double> totals[] = {{"TotalPAYE", run.Totals.Tax},
                                                     {"TotalEmployeeUIF", run.Totals.EmployeeUIF},
                                                     {"TotalEmployerUIF", run.Totals.EmployerUIF},
                                                     {"TotalSDL", run.Totals.SDL},
                                                     {"TotalToPay", run.Totals.ToPay}};
    // Each total's last step must end with that total in rand.
    for (const auto& [figure, total] : totals)
        QVERIFY2(lastStep(figure).endsWith(QString::fromStdString(gu::Rand(total))),
                 qPrintable(QString(figure) + "\n" + lines.join('\n')));

    // The totals are a row of the table, not a field: the panel asks for a figure.
    press(&window, "chkWorkingFocus");
    const QString focused = need<QTextEdit>(&window, "txtWorking")->toPlainText();
    QVERIFY2(!focused.contains("TotalPAYE"), qPrintable(focused));
}

// "Include the working" puts the run's steps on pages after the summary.
void tst_frmPayrollRun::printsTheWorkingAfterTheSummary() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    TypeStaff(&window);

    press(&window, "cmdPrint");
    press(&window, "Option1");
    // Option1 is English, so the summary is headed "Payroll" and the working pages follow it.
    press(&window, "chkIncludeWorking");
    press(&window, "cmdPD");
    QCOMPARE(fx.messages.count(), 0);
    QVERIFY(reports.printed());
    QPdfDocument pdf;
    QCOMPARE(pdf.load(reports.pdf), QPdfDocument::Error::None);
    // Three reports and the summary take four pages, so more than five means the working filled at
    // least two.
    QVERIFY(pdf.pageCount() > 5);
    QVERIFY2(pdf.getAllText(3).text().simplified().startsWith("Payroll"), qPrintable(pdf.getAllText(3).text()));
    const QString first = pdf.getAllText(4).text().simplified();
    QVERIFY2(first.startsWith("Working Payroll run"), qPrintable(first));
    QString working;
    // Every working page from index 4 on is joined into one string, so a figure is found whichever
    // page it landed on.
    for (int page = 4; page < pdf.pageCount(); ++page) working += pdf.getAllText(page).text().simplified() + ' ';
    const gu::PayrollRun& run = window.run();
    QVERIFY2(working.contains(QString::fromStdString(gu::EmployeeFigure(run.Rows[0].Number, "TotalTaxDeduction"))),
             qPrintable(working));
    QVERIFY2(working.contains("TotalToPay"), qPrintable(working));
    QVERIFY2(working.contains(QString::fromStdString(gu::Rand(run.Totals.ToPay))), qPrintable(working));
}

// A long run's print shows how far it has come; Cancel stops it and leaves
// no file; let run, the same print writes every report.
void tst_frmPayrollRun::aLongPrintShowsItsProgressAndCanBeCancelled() {
    gu::test::UiFixture fx;
    const QString path = fx.stores.path("staff.csv");
    // Thirty employees, salaries rising by 100 from 5100 for E1 to 8000 for E30.
    const int staff = 30;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("number,name,birth-date,salary\n");
        for (int i = 1; i <= staff; ++i)
            file.write(QStringLiteral("E%1,Worker %1,15/06/1980,%2\n").arg(i).arg(5000 + 100 * i).toUtf8());
    }
    gu::frmPayrollRun window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    window.chooseImportFile = [path] { return path; };
    press(&window, "cmdImport");
    QCOMPARE(window.employees().size(), std::size_t(staff));

    // Cancel pressed as soon as the dialog is up.
    bool shown = false;
    // With a zero interval the timer fires whenever the event loop is idle, including the loop
    // that runs while printing is in progress.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("dlgPrintProgress"));
        // Waits until the progress dialog is on screen.
        if (!dialog || !dialog->isVisible()) return;
        shown = true;
        // Stopped before the click so Cancel is pressed only once.
        watch.stop();
        // The dialog's push button is taken as its Cancel button.
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    watch.start();
    press(&window, "cmdPrint");
    press(&window, "Option1");
    press(&window, "cmdPD");
    // Stops the watch in case the dialog never came up.
    watch.stop();
    QVERIFY(shown);
    QCOMPARE(fx.messages.count(), 0);
    // Cancelling leaves no PDF file behind and removes the progress dialog.
    QVERIFY(!QFileInfo::exists(reports.pdf));
    QVERIFY(!window.findChild<QProgressDialog*>(QStringLiteral("dlgPrintProgress")));

    press(&window, "cmdPrint");
    press(&window, "Option1");
    press(&window, "cmdPD");
    QCOMPARE(fx.messages.count(), 0);
    QVERIFY(reports.printed());
    QPdfDocument pdf;
    QCOMPARE(pdf.load(reports.pdf), QPdfDocument::Error::None);
    // One page per employee plus the summary.
    QCOMPARE(pdf.pageCount(), staff + 1);
}

// The preview of a long run shows the pages of the PDF file it painted,
// turned one at a time; its export writes the same pages.
void tst_frmPayrollRun::aLongRunIsPreviewedFromItsPdfPages() {
    gu::test::UiFixture fx;
    const QString path = fx.stores.path("staff.csv");
    const int staff = 30;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("number,name,birth-date,salary\n");
        for (int i = 1; i <= staff; ++i)
            file.write(QStringLiteral("E%1,Worker %1,15/06/1980,%2\n").arg(i).arg(5000 + 100 * i).toUtf8());
    }
    gu::frmPayrollRun window(fx.context);
    gu::test::ReportSetup reports(fx, &window);
    QVERIFY(gu::test::showActive(&window));
    window.chooseImportFile = [path] { return path; };
    press(&window, "cmdImport");
    QCOMPARE(window.employees().size(), std::size_t(staff));

    press(&window, "cmdPrint");
    press(&window, "Option1");
    press(&window, "cmdVR");
    QCOMPARE(fx.messages.count(), 0);
    // A long run opens the page-turning preview; no window of the other preview kind was made.
    gu::RunPreviewWindow* preview = reports.presenter.lastRunWindow();
    QVERIFY(preview);
    QVERIFY(!reports.presenter.lastWindow());
    QCOMPARE(preview->windowTitle(),
             QString("Payroll run - To export printout click on the suitcase button or goto Help"));
    QCOMPARE(preview->pageCount(), staff + 1);
    // Pages are counted from 1.
    QCOMPARE(preview->currentPage(), 1);
    need<QAction>(preview, "actNextPage")->trigger();
    QCOMPARE(preview->currentPage(), 2);
    // The page label shows the current page and the count, here "Page 2 of 31".
    QCOMPARE(need<QLabel>(preview, "lblPage")->text(), QStringLiteral("Page 2 of %1").arg(staff + 1));
    need<QAction>(preview, "actLastPage")->trigger();
    QCOMPARE(preview->currentPage(), staff + 1);

    const QString exported = fx.stores.path("exported.pdf");
    QVERIFY(preview->exportPdfTo(exported));
    QPdfDocument pdf;
    QCOMPARE(pdf.load(exported), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), staff + 1);
    // The first page is E1's report; the trailing space keeps "Worker 10" and higher from
    // matching.
    QVERIFY(pdf.getAllText(0).text().simplified().contains("Worker 1 "));
    // The last page, at index staff, is the summary.
    QVERIFY(pdf.getAllText(staff).text().simplified().startsWith("Payroll run"));
    preview->close();
}

#include "tst_frmpayrollrun.moc"
