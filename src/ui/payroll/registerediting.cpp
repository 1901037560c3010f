/*
 * Carries out each change to the employee register in the store, records it as an undo command,
 * and then reads the register back. add, edit, remove and import write to the store first and push
 * a command only when that write succeeded. Each then calls readBack, which runs read; read emits
 * replacing and replaced around the swap of register_ and ids_. Commands reach the store through
 * insertRows, deleteRows and setField. They name their rows by shared RowRef objects from refOf,
 * so a row id the store gives on reinsertion reaches every command that names that row. A refused
 * undo or redo leaves its reason in commandError_, which step reads once the stack returns.
 */
#include "ui/payroll/registerediting.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace gu {

namespace {

// Two employees match when every field from 0 to EmployeeFieldCount() - 1 compares equal under
// SameEmployeeField.
bool SameEmployee(const Employee& a, const Employee& b) {
    for (int field = 0; field < EmployeeFieldCount(); ++field)
        if (!SameEmployeeField(field, a, b)) return false;
    return true;
}

// Rows compare in order, so the same employees in another order count as a changed register.
bool SameRegister(const EmployeeRegister& a, const EmployeeRegister& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameEmployee(a[i], b[i])) return false;
    return true;
}

QString Named(const Employee& e) { return QString::fromStdString(EmployeeNamed(e)); }

}  // namespace

// One change on the undo stack. It is made (and read back) before it goes
// onto the stack, so the stack's first redo does nothing; a later undo or
// redo the store refuses takes the command off the stack.
class RegisterCommand : public QUndoCommand {
public:
    RegisterCommand(RegisterEditing& editing, const QString& text) : QUndoCommand(text), editing_(editing) {}

    void undo() override { run(false); }
    void redo() override {
        // Made already when it was pushed.
        if (!pushed_) {
            pushed_ = true;
            return;
        }
        run(true);
    }

protected:
    using Ref = RegisterEditing::Ref;
    // forward is true for redo and false for undo; on false, error carries the reason that run
    // hands to step.
    virtual bool apply(bool forward, std::string& error) = 0;

    bool insertRows(const std::vector<Ref>& refs, const EmployeeRegister& employees, std::string& error) {
        return editing_.insertRows(refs, employees, error);
    }
    bool deleteRows(const std::vector<Ref>& refs, const EmployeeRegister& employees, std::string& error) {
        return editing_.deleteRows(refs, employees, error);
    }
    bool setField(const Ref& ref, const std::string& number, int field, const Employee& value, std::string& error) {
        return editing_.setField(ref, number, field, value, error);
    }

private:
    void run(bool forward) {
        std::string error;
        if (!apply(forward, error)) {
            editing_.commandError_ = error;
            setObsolete(true);
        }
    }

    RegisterEditing& editing_;
    bool pushed_ = false;
};

namespace {

// Rows added (one employee, or an import's), or deleted: the same two
// changes the other way round.
class RowsCommand : public RegisterCommand {
public:
    RowsCommand(RegisterEditing& editing, const QString& text, bool adds, std::vector<Ref> refs,
                EmployeeRegister employees)
        : RegisterCommand(editing, text), adds_(adds), refs_(std::move(refs)), employees_(std::move(employees)) {}

protected:
    // Redoing an add or undoing a delete inserts; the other two cases delete. For a remove, adds_
    // is false, so undo (forward false) matches it and puts the employee back.
    bool apply(bool forward, std::string& error) override {
        return forward == adds_ ? insertRows(refs_, employees_, error) : deleteRows(refs_, employees_, error);
    }

private:
    bool adds_;
    std::vector<Ref> refs_;
    EmployeeRegister employees_;
};

class EditCommand : public RegisterCommand {
public:
    EditCommand(RegisterEditing& editing, const QString& text, Ref ref, int field, Employee before, Employee after)
        : RegisterCommand(editing, text),
          ref_(std::move(ref)),
          field_(field),
          before_(std::move(before)),
          after_(std::move(after)) {}

protected:
    // Each direction writes field_ from the target employee and passes the number the row holds
    // before this step. That is before_'s number on redo and after_'s on undo, which differ when
    // the field changed is the number itself.
    bool apply(bool forward, std::string& error) override {
        const Employee& from = forward ? before_ : after_;
        const Employee& to = forward ? after_ : before_;
        return setField(ref_, from.Number, field_, to, error);
    }

private:
    Ref ref_;
    int field_;
    Employee before_;
    Employee after_;
};

}  // namespace

// The stack is a child of this object. Until read succeeds, readable_ stays false and every change
// is refused.
RegisterEditing::RegisterEditing(std::string payrollDbPath, QObject* parent)
    : QObject(parent), path_(std::move(payrollDbPath)), stack_(new QUndoStack(this)) {}

RegisterEditing::~RegisterEditing() = default;

int RegisterEditing::rowOf(EmployeeId id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return static_cast<int>(i);
    return -1;
}

// Rows outside ids_ give 0, the same id add hands the store for a row not yet stored.
EmployeeId RegisterEditing::idAt(int row) const {
    return row >= 0 && row < static_cast<int>(ids_.size()) ? ids_[static_cast<std::size_t>(row)] : 0;
}

// Compares the store's stamp now with the one read took before its last load.
bool RegisterEditing::storeChanged() const { return ReadStoreStamp(path_) != stamp_; }

bool RegisterEditing::read(std::string& error) {
    // The stamp before the read: a change landing in between reads again
    // once more, never goes unseen.
    const StoreStamp stamp = ReadStoreStamp(path_);
    EmployeeRegister reg;
    std::vector<EmployeeId> ids;
    const bool ok = LoadRegister(path_, reg, ids, error);
    if (!ok) {
        reg.clear();
        ids.clear();
        // What was done to a register no longer read cannot be taken back.
        stack_->clear();
    }
    // sameRows needs a successful load with the same ids in the same order, so a failed read
    // always counts as rows gone. changed compares contents, so reloading identical data gives
    // sameRows true and changed false.
    const bool sameRows = ok && ids == ids_;
    const bool changed = !SameRegister(reg, register_);
    // replacing goes out while the old register still stands, and replaced once the new one does.
    // stamp_ and readable_ are updated in between even when the load failed.
    emit replacing(sameRows);
    register_ = std::move(reg);
    ids_ = std::move(ids);
    stamp_ = stamp;
    readable_ = ok;
    emit replaced(sameRows, changed);
    return ok;
}

void RegisterEditing::readBack() {
    std::string error;
    if (!read(error)) emit becameUnreadable(QString::fromStdString(error));
}

// Every command that names the same row shares one RowRef while any of them lives. An entry whose
// commands have all gone has expired and is replaced by a new RowRef.
RegisterEditing::Ref RegisterEditing::refOf(EmployeeId id) {
    if (auto it = refs_.find(id); it != refs_.end())
        if (Ref ref = it->second.lock()) return ref;
    auto ref = std::make_shared<RowRef>();
    ref->id = id;
    refs_[id] = ref;
    return ref;
}

// The old id's entry is dropped only while it still points to this ref, so a different row mapped
// there keeps its own reference.
void RegisterEditing::moved(const Ref& ref, EmployeeId id) {
    if (ref->id == id) return;
    if (auto it = refs_.find(ref->id); it != refs_.end() && it->second.lock() == ref) refs_.erase(it);
    ref->id = id;
    refs_[id] = ref;
}

// refs must be at least as long as employees. The store may give a reinserted employee a new id in
// rows, and moved carries that id to the shared ref so later undo and redo steps find the row.
bool RegisterEditing::insertRows(const std::vector<Ref>& refs, const EmployeeRegister& employees,
                                 std::string& error) {
    std::vector<StoredEmployee> rows;
    for (std::size_t i = 0; i < employees.size(); ++i) rows.push_back({refs[i]->id, employees[i]});
    const bool ok = InsertEmployees(path_, rows, error);
    if (ok)
        for (std::size_t i = 0; i < rows.size(); ++i) moved(refs[i], rows[i].Id);
    return ok;
}

bool RegisterEditing::deleteRows(const std::vector<Ref>& refs, const EmployeeRegister& employees,
                                 std::string& error) {
    std::vector<StoredEmployee> rows;
    for (std::size_t i = 0; i < employees.size(); ++i) rows.push_back({refs[i]->id, employees[i]});
    return DeleteEmployees(path_, rows, error);
}

bool RegisterEditing::setField(const Ref& ref, const std::string& knownNumber, int field, const Employee& value,
                               std::string& error) {
    return UpdateEmployeeField(path_, ref->id, knownNumber, field, value, error);
}

// With the register unreadable, nothing is written or read back, and false returns with error
// untouched. Otherwise the employee goes in with id 0, and the id InsertEmployees fills in becomes
// both id and the command's ref.
bool RegisterEditing::add(const Employee& employee, EmployeeId& id, std::string& error) {
    if (!readable_) return false;
    std::vector<StoredEmployee> rows = {{0, employee}};
    const bool ok = InsertEmployees(path_, rows, error);
    if (ok) {
        id = rows[0].Id;
        stack_->push(new RowsCommand(*this, QStringLiteral("Add %1").arg(Named(employee)), true, {refOf(id)},
                                     {employee}));
    }
    readBack();
    return ok;
}

// An out-of-range row or an unreadable register gives false with no message. A field that already
// holds the new value returns true with no write, no undo step and no read back.
bool RegisterEditing::edit(int row, int field, const Employee& after, std::string& error) {
    if (!readable_ || row < 0 || row >= static_cast<int>(register_.size())) return false;
    const Employee before = register_[static_cast<std::size_t>(row)];
    if (SameEmployeeField(field, before, after)) return true;
    const Ref ref = refOf(ids_[static_cast<std::size_t>(row)]);
    const bool ok = setField(ref, before.Number, field, after, error);
    if (ok) {
        // The rest of the employee as it stood: only this field changes, now and when undone.
        Employee changed = before;
        CopyEmployeeField(field, after, changed);
        stack_->push(new EditCommand(*this,
                                     QStringLiteral("Change the %1 of %2")
                                         .arg(QString::fromStdString(EmployeeFieldName(field)), Named(before)),
                                     ref, field, before, changed));
    }
    readBack();
    return ok;
}

// The row is deleted under its current id. Undo puts it back through insertRows, which moves the
// same ref to whatever id the store then gives.
bool RegisterEditing::remove(int row, std::string& error) {
    if (!readable_ || row < 0 || row >= static_cast<int>(register_.size())) return false;
    const Employee employee = register_[static_cast<std::size_t>(row)];
    const Ref ref = refOf(ids_[static_cast<std::size_t>(row)]);
    const bool ok = deleteRows({ref}, {employee}, error);
    if (ok)
        stack_->push(new RowsCommand(*this, QStringLiteral("Delete %1").arg(Named(employee)), false, {ref},
                                     {employee}));
    readBack();
    return ok;
}

// An empty import succeeds with nothing written and no undo step. Otherwise all rows go in with
// one InsertEmployees call and one command, so a single undo removes the whole import.
bool RegisterEditing::import(const EmployeeRegister& employees, std::string& error) {
    if (!readable_) return false;
    if (employees.empty()) return true;
    std::vector<StoredEmployee> rows;
    for (const Employee& e : employees) rows.push_back({0, e});
    const bool ok = InsertEmployees(path_, rows, error);
    if (ok) {
        std::vector<Ref> refs;
        for (const StoredEmployee& r : rows) refs.push_back(refOf(r.Id));
        stack_->push(new RowsCommand(*this, QStringLiteral("Import %1 employees").arg(employees.size()), true,
                                     std::move(refs), employees));
    }
    readBack();
    return ok;
}

// Having nothing to undo or redo, or an unreadable register, gives false with no message.
// commandError_ is cleared first so only this step's refusal is reported, and the register is read
// back either way.
bool RegisterEditing::step(bool forward, std::string& error) {
    if (!readable_ || !(forward ? stack_->canRedo() : stack_->canUndo())) return false;
    commandError_.clear();
    if (forward)
        stack_->redo();
    else
        stack_->undo();
    error = commandError_;
    readBack();
    return error.empty();
}

bool RegisterEditing::undo(std::string& error) { return step(false, error); }
bool RegisterEditing::redo(std::string& error) { return step(true, error); }

}  // namespace gu
