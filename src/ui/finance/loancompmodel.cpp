/*
 * Shows the comparison's text grid to a view. Row 0 of CompGridText becomes the horizontal header
 * and the rows after it the table, so model row r reads grid row r + 1. The model keeps only a
 * reference to the comparison, and refresh() tells views that every cell changed once it has been
 * worked out again.
 */
#include "ui/finance/loancompmodel.h"

namespace gu {

LoanCompModel::LoanCompModel(const LoanComparison& comparison, QObject* parent)
    : QAbstractTableModel(parent), comparison_(comparison) {}

// One grid row goes to the header, hence kCompGridRows - 1 rows.
int LoanCompModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCompGridRows - 1; }

int LoanCompModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCompGridColumns; }

QVariant LoanCompModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(CompGridText(comparison_, index.row() + 1, index.column()));
    if (role == Qt::TextAlignmentRole)
        return (index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter)).toInt();
    return {};
}

QVariant LoanCompModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(CompGridText(comparison_, 0, section));
    if (role == Qt::TextAlignmentRole) return Qt::Alignment(Qt::AlignCenter).toInt();
    return {};
}

void LoanCompModel::refresh() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

}  // namespace gu
