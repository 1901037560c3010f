#pragma once
// The charts of the loan windows, fed from the core's schedule rows:
//
// - beside a schedule, the balance over the term (the principal at 0, then
//   the balance after each month or year shown) and each year's repayments
//   split into capital and interest (stacked bars);
// - in the loan buster, the balance month by month without and with the
//   extra payment, so the months saved show as the earlier end.
//
// The years and months count on whole numbers only (chartaxes.h). Without
// rows a chart shows only its title. Each builder returns a new chart; the
// window's view takes one, a printed report's picture (ChartPicture)
// another built from the same rows.

#include "core/finance/amortisation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loanrecords.h"

#include <QString>

#include <memory>
#include <vector>

class QChart;
class QChartView;

namespace gu {

// Series "Balance": (0, principal), then (Year, Required) of each row.
std::unique_ptr<QChart> BalanceChart(const std::vector<ScheduleRow>& rows, double principal, AmortKind kind);

// Bar sets "Capital" and "Interest", one bar of each per year, stacked.
std::unique_ptr<QChart> YearSplitChart(const std::vector<ScheduleRow>& years);

// Series "Without extra payment" and "With extra payment", each from
// (0, principal) to its last month.
std::unique_ptr<QChart> BustBalanceChart(const BustSchedules& schedules, double principal);

// Puts the chart into the view; the view's previous chart is deleted.
void ShowChart(QChartView* view, std::unique_ptr<QChart> chart);

}  // namespace gu
