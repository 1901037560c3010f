#pragma once
// The inflation projection as a chart: the future value/cost and the buying
// power at the end of each year of the period, year 0 being the present
// cost. Each line's points are (year, rand) from the core's year-by-year
// rows; a period under a year or no present cost gives no points, and the
// chart shows only its title.

#include "core/finance/inflation.h"

#include <QChart>

#include <vector>

class QLineSeries;
class QValueAxis;

namespace gu {

class InflationChart : public QChart {
public:
    InflationChart();

    void show(const std::vector<InflationYear>& years);

    QLineSeries* futureValues() const { return future_; }
    QLineSeries* buyingPower() const { return buying_; }

private:
    QLineSeries* future_;
    QLineSeries* buying_;
    QValueAxis* yearAxis_;
    QValueAxis* randAxis_;
};

}  // namespace gu
