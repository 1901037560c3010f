#pragma once
// The payroll run window: the employee register of Payroll.mdb in a table
// edited in place as a spreadsheet is (F2, a double click or typing starts
// an edit, Escape abandons it), Add, Delete (asked first), Undo and Redo of
// every change (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z), Import and Export of the
// staff CSV file; and a month of the 2012/13 tax year run for the whole
// staff with the settings of the settings store: one row an employee with
// its figures, and the totals. Every change of the register is a change of
// its own rows in the store, made at once (RegisterEditing); the window
// shows what the store holds and reads it again when another window or
// program has changed it. A register that could not be read is told once,
// cannot be changed, and is read again by Try again. A run shown is marked
// out of date once the register changes. Print, and the exports of the run
// to CSV and to an Excel workbook, run the month chosen first: the print is
// every employee's monthly report, in the language of the print panel,
// then the summary of the rows and totals, in one document.

#include "core/payroll/payrollrun.h"
#include "store/payrollstore.h"
#include "ui/calculator/calculatorwindow.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSortFilterProxyModel;
class QTimer;

namespace Ui {
class frmPayrollRun;
}

namespace gu {

class RegisterEditing;
class RegisterModel;
class RunModel;

class frmPayrollRun : public CalculatorWindow {
    Q_OBJECT

public:
    explicit frmPayrollRun(AppContext& context, QWidget* parent = nullptr);
    ~frmPayrollRun() override;

    // Run: the month chosen for the whole register.
    void calculate() override;

    const EmployeeRegister& employees() const;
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
    // Each activation looks whether another window or program has changed
    // the store.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addEmployee();
    void deleteEmployee();
    void undoChange(bool redo);
    void importStaff();
    void exportStaff();
    // The run of the month chosen, to a CSV file or an Excel workbook.
    void exportRun(bool workbook);
    // Reads the register from its store; a failure is told once, naming
    // the file, and leaves it unchangeable until Try again reads it.
    void readRegister();
    void unreadable(const QString& error);
    // Reads the register again when the store changed under the window,
    // unless a cell is being edited.
    void readAgainIfChanged();
    bool editingCell() const;
    void frameStateChanged(Qt::WindowStates before, Qt::WindowStates now);
    // One edit of a cell, as the model hands it on.
    bool changeField(int row, int field, const Employee& after);
    // The commands that change the register follow whether it was read,
    // the undo stack and the print panel.
    void updateEditCommands();
    // The register as read again: the current cell kept on its employee,
    // the run shown marked out of date when anything changed.
    void registerReplacing();
    void registerReplaced(bool changed);
    void selectEmployee(EmployeeId id, int column);
    RunMonth chosenMonth() const;
    void refused(const QString& message);

    std::unique_ptr<Ui::frmPayrollRun> ui_;
    RegisterEditing* editing_ = nullptr;
    QTimer* watch_ = nullptr;
    // The employee and column of the current cell across a new reading.
    EmployeeId currentId_ = 0;
    int currentColumn_ = -1;
    PayrollRun run_;
    // What the run shown was made from, for its working.
    EmployeeRegister ranStaff_;
    std::optional<SetupRecord> ranSettings_;
    RegisterModel* registerModel_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    RunModel* runModel_ = nullptr;
};

}  // namespace gu
