#pragma once
// The loan comparison as a chart, so the cost of a longer term is seen at a
// glance: the total interest of each term as a bar (right-hand axis) and the
// monthly repayment as a line over the same terms (left-hand axis), both
// from the comparison's rows. The line's points are (term index 0 to 5,
// repayment); the bar set holds the six interest figures in term order.

#include "core/finance/loancompare.h"

#include <QChart>

class QBarCategoryAxis;
class QBarSet;
class QLineSeries;
class QValueAxis;

namespace gu {

class ComparisonChart : public QChart {
public:
    ComparisonChart();

    void show(const std::array<CompRow, 6>& rows);

    QLineSeries* repayments() const { return repayments_; }
    QBarSet* interest() const { return interest_; }
    QBarCategoryAxis* terms() const { return terms_; }

private:
    QLineSeries* repayments_;
    QBarSet* interest_;
    QBarCategoryAxis* terms_;
    QValueAxis* repaymentAxis_;
    QValueAxis* interestAxis_;
};

}  // namespace gu
