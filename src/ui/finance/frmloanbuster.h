#pragma once
// The loan buster window: a loan given by principal, period and rate, its
// repayment and totals in the left column, and in the right column the
// same loan with an extra payment added to every repayment, repaid in the
// whole number of months that needs, with the total saving below and a
// chart of both balances beside.
//
// Principal, rate and extra payment live in the loan buster's section of
// the global state (a reopened window shows them again); the period and the
// results are the window's own. The calculation works in the repayment it
// shares with the loan calculator, which picks it up when it becomes active
// again. Each activation recalculates. Print writes the record at once
// (record first) and the panel's buttons run the report.

#include "core/finance/loanbuster.h"
#include "ui/calculator/calculatorwindow.h"

#include <memory>

namespace Ui {
class frmLoanBuster;
}

namespace gu {

class frmLoanBuster : public CalculatorWindow {
    Q_OBJECT

public:
    explicit frmLoanBuster(AppContext& context, QWidget* parent = nullptr);
    ~frmLoanBuster() override;

    // "&Calculate": BBCalc under the busy pointer, its figures shown.
    void calculate() override;

protected:
    std::optional<PrintRequest> printRequest(int destination) override;
    // The four inputs from what the window remembers, then BBCalc.
    void activated() override;
    // BBCalc on copies of the section, the window's figures and the shared
    // repayment; refused for an extra payment above ten times the
    // repayment, which the window does not work out.
    WorkingRecorded recordWorking(Working& working) override;
    // Both columns, the extra payment the months found need and the saving.
    std::vector<FigureField> figureFields() const override;

private:
    void bindFields();
    void showInputs();
    void runBBCalc();

    std::unique_ptr<Ui::frmLoanBuster> ui_;
    BustSection& bust_;
    LoanShared& shared_;
    BustWindow window_;
};

}  // namespace gu
