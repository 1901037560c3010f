// The payroll run window: the register typed into, deleted from and
// imported into, kept in its store, and a month run for the whole staff.

#include "testclasses.h"
#include "uifixture.h"
#include "uitest.h"

#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/payrollrun.h"
#include "store/settingsmapping.h"
#include "store/settingsstore.h"
#include "ui/payroll/frmpayrollrun.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <string>

using gu::test::need;
using gu::test::press;
using gu::test::textOf;

namespace {

constexpr const char* kAmount = "# ### ### ##0.00";

QTableView* Register(QWidget* window) { return need<QTableView>(window, "grdRegister"); }
QTableView* Run(QWidget* window) { return need<QTableView>(window, "grdRun"); }

// The register's column of a monthly input, by the input's name.
int InputColumn(const char* name) {
    const auto inputs = gu::EmployeeInputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i]->input.name == name) return 3 + static_cast<int>(i);
    return -1;
}

// Puts the text into a cell as the view's editor hands it to the model.
bool Enter(QWidget* window, int row, int column, const QString& text) {
    QAbstractItemModel* model = Register(window)->model();
    return model->setData(model->index(row, column), text, Qt::EditRole);
}

QString Cell(QTableView* view, int row, int column) { return view->model()->index(row, column).data().toString(); }

// The run's column of that header.
int RunColumn(QTableView* view, const QString& header) {
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString() == header) return c;
    return -1;
}

QString Shown(double value) { return QString::fromStdString(gu::FormatNumber(value, kAmount)); }

double Figure(QString text) { return text.remove(' ').toDouble(); }

}  // namespace

class tst_frmPayrollRun : public QObject {
    Q_OBJECT

private slots:
    void typedEmployeeRunAsTheMonthlyWindow();
    void undoBringsTheDeletedEmployeeBack();
    void registerKeptBetweenOpenings();
    void importTellsEveryRowLeftOut();
    void refusedValueIsToldAndLeftOut();
    void sortedByAHeader();
};

void tst_frmPayrollRun::typedEmployeeRunAsTheMonthlyWindow() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    QCOMPARE(window.windowTitle(), QString("Payroll run"));
    QCOMPARE(need<QComboBox>(&window, "cboMonth")->count(), 12);
    QCOMPARE(need<QComboBox>(&window, "cboMonth")->itemText(0), QString("March 2012"));
    QCOMPARE(need<QComboBox>(&window, "cboMonth")->itemText(11), QString("February 2013"));

    // Add opens the new employee's name; the name is typed into the view's
    // editor.
    press(&window, "cmdAdd");
    QCOMPARE(window.employees().size(), std::size_t{1});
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
    QCOMPARE(Cell(Register(&window), 0, InputColumn("salary")), QString("20 000.00"));

    // A second employee, for the totals.
    press(&window, "cmdAdd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Enter(&window, 1, 1, "Piet Botha"));
    QVERIFY(Enter(&window, 1, 2, "01/01/1950"));
    QVERIFY(Enter(&window, 1, InputColumn("salary"), "8000"));
    QVERIFY(Enter(&window, 1, InputColumn("bonus"), "3000"));

    need<QComboBox>(&window, "cboMonth")->setCurrentIndex(0);
    press(&window, "cmdRun");
    QCOMPARE(fx.messages.count(), 0);
    QTableView* run = Run(&window);
    QCOMPARE(run->model()->rowCount(), 3);

    // The Monthly window's figures for the same inputs, the whole of March.
    gu::SetupRecord record;
    std::string error;
    QVERIFY(gu::LoadSettings(fx.stores.settingsDb().toStdString(), gu::SetupFields::Payroll, record, error));
    const gu::PayrollSettings settings = gu::PayrollSettingsFromSetup(record);
    gu::MonthlyCase first;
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
    QVERIFY(shown[0].TaxCredit > 0);
    QCOMPARE(Cell(run, 0, 1), QString("Thandi Nkosi"));

    // The totals row adds the rows as shown.
    QCOMPARE(Cell(run, 2, 1), QString("Totals"));
    for (const char* header : {"Tax (PAYE)", "Employee's UIF", "Employer's UIF", "Skills levy", "To pay over"}) {
        const int column = RunColumn(run, header);
        QVERIFY(column >= 0);
        QCOMPARE(Cell(run, 2, column), Shown(Figure(Cell(run, 0, column)) + Figure(Cell(run, 1, column))));
    }
    const int toPay = RunColumn(run, "To pay over");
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
    QVERIFY(Enter(&window, 0, 1, "First"));
    press(&window, "cmdAdd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(Enter(&window, 1, 1, "Second"));

    QTableView* view = Register(&window);
    view->setCurrentIndex(view->model()->index(0, 0));
    press(&window, "cmdDelete");
    QCOMPARE(window.employees().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(window.employees()[0].Name), QString("Second"));

    press(&window, "cmdUndo");
    QCOMPARE(window.employees().size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(window.employees()[0].Name), QString("First"));
    QCOMPARE(Cell(view, 0, 1), QString("First"));
    // Only the last delete is undone, once.
    press(&window, "cmdUndo");
    QCOMPARE(window.employees().size(), std::size_t{2});
    QCOMPARE(fx.messages.count(), 0);
}

void tst_frmPayrollRun::registerKeptBetweenOpenings() {
    gu::test::UiFixture fx;
    {
        gu::frmPayrollRun window(fx.context);
        QVERIFY(gu::test::showActive(&window));
        press(&window, "cmdAdd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(Enter(&window, 0, 0, "E7"));
        QVERIFY(Enter(&window, 0, 1, "Kept"));
        QVERIFY(Enter(&window, 0, InputColumn("salary"), "12345.67"));
        press(&window, "cmdOK");
        QVERIFY(!window.isVisible());
    }
    gu::frmPayrollRun again(fx.context);
    QCOMPARE(again.employees().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(again.employees()[0].Number), QString("E7"));
    QCOMPARE(QString::fromStdString(again.employees()[0].Name), QString("Kept"));
    QCOMPARE(again.employees()[0].Pay.Salary, 12345.67);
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
    window.chooseImportFile = [path] { return path; };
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
    fx.messages.expect(3);
    QVERIFY(!Enter(&window, 0, InputColumn("salary"), "-5"));
    QVERIFY(!Enter(&window, 0, 2, "31/02/1980"));
    QVERIFY(!Enter(&window, 1, 0, QString::fromStdString(window.employees()[0].Number)));
    QCOMPARE(fx.messages.count(), 3);
    QCOMPARE(window.employees()[0].Pay.Salary, 0.0);
}

void tst_frmPayrollRun::sortedByAHeader() {
    gu::test::UiFixture fx;
    gu::frmPayrollRun window(fx.context);
    QVERIFY(gu::test::showActive(&window));
    for (const char* name : {"Bongani", "Anna", "Charl"}) {
        press(&window, "cmdAdd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(Enter(&window, Register(&window)->model()->rowCount() - 1, 1, name));
    }
    QTableView* view = Register(&window);
    QCOMPARE(Cell(view, 0, 1), QString("Bongani"));
    view->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(Cell(view, 0, 1), QString("Anna"));
    QCOMPARE(Cell(view, 2, 1), QString("Charl"));
    view->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(Cell(view, 0, 1), QString("Charl"));
}

GU_TEST_CLASS(tst_frmPayrollRun)
#include "tst_frmpayrollrun.moc"
