#pragma once
// The employee register of one payroll run window as its store holds it,
// and every change of it: an employee added, one field of one employee
// edited, an employee deleted, the rows of an import added. Each change is
// a change of its own rows in one transaction (payrollstore.h), after which
// the register is read back, so that the window shows what the store
// holds, other windows' and programs' changes too. Each change goes onto
// the undo stack; its undo and redo are changes of their own rows again.
//
// A register that could not be read (another program holding the store
// locked, a row with a value no input takes) is empty and not editable:
// nothing is changed until a read succeeds.

#include "store/payrollstore.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QUndoStack;

namespace gu {

class RegisterEditing : public QObject {
    Q_OBJECT

public:
    RegisterEditing(std::string payrollDbPath, QObject* parent = nullptr);
    ~RegisterEditing() override;

    const std::string& path() const { return path_; }
    const EmployeeRegister& employees() const { return register_; }
    // The row of the employee stored under that row id, or -1.
    int rowOf(EmployeeId id) const;
    EmployeeId idAt(int row) const;

    // Reads the register from the store. On failure the register is empty,
    // not editable, and `error` says why, naming the file.
    bool read(std::string& error);
    bool readable() const { return readable_; }
    // Whether another connection or program has changed the store since
    // the last read.
    bool storeChanged() const;

    // The changes. On a refusal false with the reason; the register is
    // read back either way.
    bool add(const Employee& employee, EmployeeId& id, std::string& error);
    bool edit(int row, int field, const Employee& after, std::string& error);
    bool remove(int row, std::string& error);
    bool import(const EmployeeRegister& employees, std::string& error);
    // The last change undone, or the last undone change made again.
    bool undo(std::string& error);
    bool redo(std::string& error);
    QUndoStack* undoStack() const { return stack_; }

signals:
    // Around each read: the register the model shows is replaced. With
    // `sameRows` the same employees stand in the same rows (their values
    // may have changed); otherwise rows came or went.
    void replacing(bool sameRows);
    void replaced(bool sameRows, bool changed);
    // A read back after a change failed: the register is not editable now.
    void becameUnreadable(const QString& error);

private:
    friend class RegisterCommand;
    struct RowRef {
        EmployeeId id = 0;
    };
    using Ref = std::shared_ptr<RowRef>;
    Ref refOf(EmployeeId id);
    // A row id given to an employee put back: the references follow it.
    void moved(const Ref& ref, EmployeeId id);
    // The store's changes each command makes and takes back.
    bool insertRows(const std::vector<Ref>& refs, const EmployeeRegister& employees, std::string& error);
    bool deleteRows(const std::vector<Ref>& refs, const EmployeeRegister& employees, std::string& error);
    bool setField(const Ref& ref, const std::string& knownNumber, int field, const Employee& value,
                  std::string& error);
    // Reads back after a change; a failed read leaves the register
    // unreadable and says so.
    void readBack();
    bool step(bool forward, std::string& error);

    std::string path_;
    EmployeeRegister register_;
    std::vector<EmployeeId> ids_;
    StoreStamp stamp_;
    bool readable_ = false;
    QUndoStack* stack_ = nullptr;
    std::map<EmployeeId, std::weak_ptr<RowRef>> refs_;
    std::string commandError_;  // what the last undo or redo was refused for
};

}  // namespace gu
