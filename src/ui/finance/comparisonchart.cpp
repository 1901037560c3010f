/*
 * Builds a chart of total interest as bars and monthly repayment as a line, both on one category
 * axis of term years, each with its own value axis (repayment on the left, interest on the right).
 * show() refills the categories, line points and bar values from the six rows, then fits each
 * value axis to its own figures.
 */
#include "ui/finance/comparisonchart.h"

#include "ui/finance/chartaxes.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QValueAxis>

namespace gu {

ComparisonChart::ComparisonChart()
    : repayments_(new QLineSeries),
      interest_(new QBarSet(QStringLiteral("Total interest"))),
      terms_(new QBarCategoryAxis),
      repaymentAxis_(new QValueAxis),
      interestAxis_(new QValueAxis) {
    setTitle(QStringLiteral("Monthly repayment and total interest by term"));
    legend()->setAlignment(Qt::AlignBottom);

    auto* bars = new QBarSeries;
    bars->append(interest_);
    // Each series is added to the chart before attachAxis, which needs both the series and the
    // axis on the chart.
    addSeries(bars);
    repayments_->setName(QStringLiteral("Monthly repayment"));
    addSeries(repayments_);

    terms_->setTitleText(QStringLiteral("Term (years)"));
    addAxis(terms_, Qt::AlignBottom);
    bars->attachAxis(terms_);
    repayments_->attachAxis(terms_);

    repaymentAxis_->setTitleText(QStringLiteral("Repayment (R)"));
    addAxis(repaymentAxis_, Qt::AlignLeft);
    repayments_->attachAxis(repaymentAxis_);
    interestAxis_->setTitleText(QStringLiteral("Interest (R)"));
    addAxis(interestAxis_, Qt::AlignRight);
    bars->attachAxis(interestAxis_);

    // Both value axes label whole rands, with no decimals.
    for (QValueAxis* axis : {repaymentAxis_, interestAxis_}) axis->setLabelFormat(QStringLiteral("%.0f"));
}

void ComparisonChart::show(const std::array<CompRow, 6>& rows) {
    QStringList years;
    QList<QPointF> points;
    QList<qreal> interest;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        years << QString::number(rows[k].Years);
        // A point's x is its row index, so point k sits over category k of the term axis.
        points.append(QPointF(static_cast<qreal>(k), rows[k].MonRep));
        interest.append(rows[k].IntPaid);
    }
    terms_->setCategories(years);
    repayments_->replace(points);
    // All old values are removed before the append, so the set holds exactly the six new figures.
    interest_->remove(0, interest_->count());
    interest_->append(interest);
    FitValueAxis(*repaymentAxis_, points);
    QList<QPointF> bars;
    // The interest figures become points (k, value) only because FitValueAxis takes points; when
    // every interest is 0, the right axis runs from 0 to 1.
    for (qsizetype k = 0; k < interest.size(); ++k) bars.append(QPointF(static_cast<qreal>(k), interest[k]));
    FitValueAxis(*interestAxis_, bars);
}

}  // namespace gu
