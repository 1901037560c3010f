#pragma once
// The loan calculator window: a loan repaid in equal monthly instalments,
// solved for its repayment, principal, period or rate (the calculate mode)
// from the other three, with the totals of its repayments, its monthly or
// annual schedule in a grid beside a chart, and its report.
//
// The window keeps nothing of its own but the print frame's choices: the
// loan lives in the loan section of the global state, so a reopened window
// shows the last loan, and the repayment is shared with the loan buster,
// whose calculation changes what this window solves from when it becomes
// active again. Every field writes into the section at each change; each
// activation recalculates from the section.
//
// Printing: each of the panel's buttons recalculates; a loan with a figure
// of 0 prints nothing and leaves the panel open; otherwise Loans (and, with
// the schedule, the Amort rows) are written in one go and the report runs.

#include "core/finance/amortisation.h"
#include "core/finance/loancalc.h"
#include "core/finance/loanrecords.h"
#include "ui/calculator/calculatorwindow.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class frmLoans;
}

namespace gu {

class NumberField;
class ScheduleModel;

class frmLoans : public CalculatorWindow {
    Q_OBJECT

public:
    explicit frmLoans(AppContext& context, QWidget* parent = nullptr);
    ~frmLoans() override;

    // "&Calculate": LoanCalc under the busy pointer, the fields refreshed.
    void calculate() override;

protected:
    void showEvent(QShowEvent* event) override;
    std::optional<PrintRequest> printRequest(int destination) override;
    // Mode and solved look, the four fields from the section, LoanCalc,
    // the totals when they are shown.
    void activated() override;
    // LoanCalc in the window's mode on copies of the loan and the shared
    // repayment, and the totals while Fin. charges shows them; refused where
    // the window shows "   Error" over the rate it found.
    WorkingRecorded recordWorking(Working& working) override;
    // The four figures of the loan (the one the mode solves and the three
    // given) and the two totals.
    std::vector<FigureField> figureFields() const override;

private:
    void bindFields();
    void chooseMode(LoanMode mode);
    void showMode();
    void showLoan();
    void runLoanCalc();
    void showTotals();
    void setTotalsShown(bool shown);
    void toggleTotals();
    NumberField* fieldOf(LoanMode mode) const;

    void showMonthlySchedule();
    void showAnnualSchedule();
    void showSchedule(std::vector<ScheduleRow> rows, AmortKind kind, const std::vector<ScheduleRow>& years);
    void layOutGrid(AmortKind kind, int rows);
    void closeSchedule();
    void fitWindowTo(QSize size);
    void exportSchedule(bool workbook);

    void includeAmortisation(bool included);
    std::optional<AmortKind> printedSchedule() const;

    std::unique_ptr<Ui::frmLoans> ui_;
    LoanSection& loan_;
    LoanShared& shared_;
    ScheduleModel* schedule_ = nullptr;
    QSize formSize_;  // the window without the schedule frame
    // The print frame's choices: 0 when the window is created.
    std::int16_t IncludeAmort_ = 0;
    std::int16_t AmortKind_ = 0;  // 2 annual, 1 monthly
};

}  // namespace gu
