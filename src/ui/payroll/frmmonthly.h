#pragma once
// The monthly tax calculator window: tax, UIF, skills levy and medical credit
// of a month, or of some days of one month, printed through IRP5Mon.

#include "core/payroll/monthlycalc.h"
#include "ui/payroll/payrollwindow.h"

#include <memory>

namespace Ui {
class frmMonthly;
}

namespace gu {

class frmMonthly : public PayrollWindow {
    Q_OBJECT

public:
    explicit frmMonthly(AppContext& context, QWidget* parent = nullptr);
    ~frmMonthly() override;

    const MonthlyCase& monthlyCase() const { return case_; }
    void calculate() override;

protected:
    Record reportRecord(Language language, std::string_view name) const override;
    const PayrollReport& report() const override { return kMonthlyReport; }
    QWidget* focusTarget(FocusTarget target) override;
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    std::unique_ptr<Ui::frmMonthly> ui_;
    MonthlyCase case_;
    PeriodDisplay shown_;  // what the last Calculate showed
};

}  // namespace gu
