#pragma once
// The inflation window: what a present cost will cost after a period at a
// yearly rate, and what the same sum will then buy in today's money; two
// spin buttons step the period and the rate and recalculate at once. The
// chart shows both year by year. Printed through Inflation.

#include "core/finance/inflation.h"
#include "ui/finance/businesswindow.h"

#include <memory>
#include <vector>

namespace Ui {
class frmInflation;
}

namespace gu {

class InflationChart;

class frmInflation : public BusinessWindow {
    Q_OBJECT

public:
    explicit frmInflation(AppContext& context, QWidget* parent = nullptr);
    ~frmInflation() override;

    // InflationCalc on the section; the results, or "Amount too large to
    // display" in place of a future value too long to show, and the chart.
    void calculate() override;

    InflationChart* chart() const { return chart_; }

protected:
    // The section; nothing without a future value that can be shown.
    std::optional<PrintRequest> printRequest(int destination) override;
    // InflationCalc on a copy of the section, and whether the future value
    // is too large to show.
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    std::unique_ptr<Ui::frmInflation> ui_;
    InflationSection& section_;
    std::vector<InflationYear> years_;  // of the last calculation
    InflationChart* chart_ = nullptr;
};

}  // namespace gu
