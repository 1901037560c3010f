#pragma once
// The loan comparison window: one bond amount at one rate over 5, 10, 15,
// 20, 25 and 30 years, each term's monthly repayment, total interest and
// total paid in the grid and the chart, printed through BondComp.

#include "core/finance/loancompare.h"
#include "ui/finance/businesswindow.h"

#include <memory>

namespace Ui {
class frmLoanComp;
}

namespace gu {

class ComparisonChart;
class LoanCompModel;

class frmLoanComp : public BusinessWindow {
    Q_OBJECT

public:
    explicit frmLoanComp(AppContext& context, QWidget* parent = nullptr);
    ~frmLoanComp() override;

    // CompareTerms on the section; the grid and the chart show the terms.
    void calculate() override;

    const LoanComparison& comparison() const { return comparison_; }
    ComparisonChart* chart() const { return chart_; }

protected:
    // The amounts as they stand with the figures of the last calculation;
    // nothing without an amount and a rate.
    std::optional<PrintRequest> printRequest(int destination) override;
    // CompareTerms on the section into a comparison of its own.
    WorkingRecorded recordWorking(Working& working) override;
    // The grid, clicked in, shows the figure of its current cell.
    std::vector<FigureField> figureFields() const override;

private:
    void layOutGrid();

    std::unique_ptr<Ui::frmLoanComp> ui_;
    LoanCompSection& section_;
    LoanComparison comparison_;
    LoanCompModel* model_ = nullptr;
    ComparisonChart* chart_ = nullptr;
};

}  // namespace gu
