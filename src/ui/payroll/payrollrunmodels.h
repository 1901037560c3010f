#pragma once
// The two tables of the payroll run window: the employee register, one row
// an employee, each cell edited in place through the register's own checks;
// and the month's run, one row an employee with its figures and a last row
// of totals. Figures are shown with the windows' pattern, never the locale.

#include "core/payroll/payrollrun.h"
#include "core/payroll/payrollrunreport.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace gu {

// The role a sort goes by: numbers and dates by their value, texts by
// their text.
inline constexpr int kSortRole = Qt::UserRole;

class RegisterModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RegisterModel(const EmployeeRegister& reg, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit is read as gu2013 reads the same input (one parser, one
    // declaration) and handed to `change` as the employee with the field
    // changed; a text it refuses is told through refused(), naming the
    // employee and the field, and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Makes one change of the register (the column is the field): true
    // when the store took it.
    std::function<bool(int row, int field, const Employee& after)> change;
    // Cells take typing only while the register may be changed.
    void setEditable(bool editable) { editable_ = editable; }

    // Around a new reading of the register (RegisterEditing's signals).
    void replacing(bool sameRows);
    void replaced(bool sameRows);

signals:
    void refused(const QString& message);

private:
    const EmployeeRegister& reg_;
    std::vector<const CaseInput<PayrollCase>*> inputs_;
    bool editable_ = true;
};

class RunModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RunModel(const PayrollRun& run, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The run has been worked out again; without a run there are no rows.
    void refresh(bool shown);

private:
    const PayrollRun& run_;
    bool shown_ = false;
};

}  // namespace gu
