#pragma once
// The payroll run window: the employee register of Payroll.mdb in a table
// edited in place (Add, Delete and Undo of the last delete, Import and
// Export of the staff CSV file), and a month of the 2012/13 tax year run for
// the whole staff with the settings of the settings store: one row an
// employee with its figures, and the totals. Every change of the register
// is saved at once. Print, and the exports of the run to CSV and to an
// Excel workbook, run the month chosen first: the print is every
// employee's monthly report, in the language of the print panel, then the
// summary of the rows and totals, in one document.

#include "core/payroll/payrollrun.h"
#include "ui/calculator/calculatorwindow.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSortFilterProxyModel;

namespace Ui {
class frmPayrollRun;
}

namespace gu {

class RegisterModel;
class RunModel;

class frmPayrollRun : public CalculatorWindow {
    Q_OBJECT

public:
    explicit frmPayrollRun(AppContext& context, QWidget* parent = nullptr);
    ~frmPayrollRun() override;

    // Run: the month chosen for the whole register.
    void calculate() override;

    const EmployeeRegister& employees() const { return register_; }
    const PayrollRun& run() const { return run_; }

    // The file Import reads and the file Export writes; empty: cancelled.
    // The desktop asks through the file dialogs; a test answers itself.
    std::function<QString()> chooseImportFile;
    std::function<QString()> chooseExportFile;

protected:
    // The run prints as several reports: printDocument.
    std::optional<PrintRequest> printRequest(int destination) override;
    bool printAllowed() override;
    bool printDocument(int destination, bool withWorking) override;
    // The run shown, worked again from the staff and settings it was run
    // with: each employee's steps, then the totals'. The totals are a row of
    // the run's table, not fields: the window names no figure fields.
    WorkingRecorded recordWorking(Working& working) override;

private:
    void addEmployee();
    void deleteEmployee();
    void undoDelete();
    void importStaff();
    void exportStaff();
    // The run of the month chosen, to a CSV file or an Excel workbook.
    void exportRun(bool workbook);
    // Writes the register to its store; a failure is told.
    void saveRegister();
    void registerChanged();
    RunMonth chosenMonth() const;
    void refused(const QString& message);

    std::unique_ptr<Ui::frmPayrollRun> ui_;
    EmployeeRegister register_;
    PayrollRun run_;
    // What the run shown was made from, for its working.
    EmployeeRegister ranStaff_;
    std::optional<PayrollSettings> ranSettings_;
    RegisterModel* registerModel_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    RunModel* runModel_ = nullptr;
    // The employee last deleted and where it stood, for Undo.
    std::optional<std::pair<Employee, std::size_t>> deleted_;
};

}  // namespace gu
