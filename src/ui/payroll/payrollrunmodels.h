#pragma once
// The two tables of the payroll run window: the employee register, one row
// an employee, each cell edited in place through the register's own checks;
// and the month's run, one row an employee with its figures and a last row
// of totals. Figures are shown with the windows' pattern, never the locale.

#include "core/payroll/payrollrun.h"
#include "core/payroll/payrollrunreport.h"

#include <QAbstractTableModel>

#include <vector>

namespace gu {

// The role a sort goes by: numbers and dates by their value, texts by
// their text.
inline constexpr int kSortRole = Qt::UserRole;

class RegisterModel : public QAbstractTableModel {
    Q_OBJECT

public:
    RegisterModel(EmployeeRegister& reg, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit goes into the register through EditEmployee; a value it or
    // the input's limits refuse is told through refused() and left out.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The register has changed as a whole (an employee added or deleted).
    void reload();

signals:
    void edited();  // an edit went into the register
    void refused(const QString& message);

private:
    EmployeeRegister& reg_;
    std::vector<const CaseInput<PayrollCase>*> inputs_;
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
