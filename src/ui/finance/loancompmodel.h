#pragma once
// The loan comparison's grid as a table model over the window's
// comparison: the header row (" Period ", "Monthly repayment", ...) as the
// view's header, then one row a term, 5 to 30 years, each with its label,
// monthly repayment, total interest and total paid as the core writes them
// ("# ### ### ##0.00 "). Together with its header the view shows the 7 x 4
// grid. The amount columns and the header are centred.

#include "core/finance/loancompare.h"

#include <QAbstractTableModel>

namespace gu {

class LoanCompModel : public QAbstractTableModel {
    Q_OBJECT

public:
    LoanCompModel(const LoanComparison& comparison, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The comparison has been worked out again.
    void refresh();

private:
    const LoanComparison& comparison_;
};

}  // namespace gu
