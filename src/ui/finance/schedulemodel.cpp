/*
 * Serves the schedule rows to the loans window's grid. setSchedule and clear reset the whole
 * model, and data formats each cell from the stored row when it is asked for it. The header texts
 * follow the kind set with the rows. Headers and WidthFactor are static and need no rows.
 */
#include "ui/finance/schedulemodel.h"

#include "core/common/numformat.h"

namespace gu {

namespace {
constexpr int kColumns = 4;
constexpr const char* kAmountPattern = "# ### ### ###.00";
}  // namespace

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent) {}

QStringList ScheduleModel::Headers(AmortKind kind) {
    if (kind == AmortKind::Annual)
        return {QStringLiteral(" Year "), QStringLiteral("Capital payments"), QStringLiteral("Interest payment"),
                QStringLiteral("    Balance      ")};
    return {QStringLiteral(" Month   "), QStringLiteral("Capital payment "), QStringLiteral("Interest payment"),
            QStringLiteral("    Balance    ")};
}

double ScheduleModel::WidthFactor(AmortKind kind, int column) {
    // Only the balance column differs by kind: 1.9 for a monthly grid and 1.5 for an annual one. A
    // column outside 0 to 3 gets 1, which means no widening.
    static constexpr double kMonthly[kColumns] = {1.2, 1.3, 1.4, 1.9};
    static constexpr double kAnnual[kColumns] = {1.2, 1.3, 1.4, 1.5};
    if (column < 0 || column >= kColumns) return 1;
    return kind == AmortKind::Annual ? kAnnual[column] : kMonthly[column];
}

void ScheduleModel::setSchedule(std::vector<ScheduleRow> rows, AmortKind kind) {
    beginResetModel();
    rows_ = std::move(rows);
    kind_ = kind;
    endResetModel();
}

void ScheduleModel::clear() {
    beginResetModel();
    // kind_ is kept, so the headers stay those of the last schedule shown.
    rows_.clear();
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    // A row past the end or a column past the fourth gives an empty value, so rows_ is never read
    // out of range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    const ScheduleRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case 0:
            // Column 0 shows row.Year; in a monthly schedule it stands under the " Month " header.
            return QString::fromStdString(FormatNumber(row.Year, "##"));
        case 1:
            return QString::fromStdString(FormatNumber(row.Capital, kAmountPattern));
        case 2:
            return QString::fromStdString(FormatNumber(row.Interest, kAmountPattern));
        default:
            // The last column shows row.Required, the same value BalanceChart plots as the
            // balance.
            return QString::fromStdString(FormatNumber(row.Required, kAmountPattern));
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    return Headers(kind_).at(section);
}

}  // namespace gu
