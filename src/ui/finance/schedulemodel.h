#pragma once
// The loans window's schedule grid (grdPayments): a table model over the
// core's schedule rows as shown (to the cent, adding up to the totals),
// month by month or year by year. The grid's header row is the view's
// header; each row of the model is one month or year: its number formatted
// "##", then capital, interest and balance formatted "# ### ### ###.00", the
// amounts centred as the headers are.

#include "core/finance/amortisation.h"
#include "core/finance/loanrecords.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace gu {

class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ScheduleModel(QObject* parent = nullptr);

    // The header texts of the monthly and the annual grid.
    static QStringList Headers(AmortKind kind);
    // The factor each column's header width is widened by.
    static double WidthFactor(AmortKind kind, int column);

    void setSchedule(std::vector<ScheduleRow> rows, AmortKind kind);
    // The grid's OK: every cell cleared.
    void clear();

    const std::vector<ScheduleRow>& rows() const { return rows_; }
    AmortKind kind() const { return kind_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ScheduleRow> rows_;
    AmortKind kind_ = AmortKind::Monthly;
};

}  // namespace gu
