#pragma once
// The daily tax calculator window: tax, UIF, skills levy and medical credit
// of one day's pay, printed through IRP5Day.

#include "core/payroll/dailycalc.h"
#include "ui/payroll/payrollwindow.h"

#include <memory>

namespace Ui {
class frmDaily;
}

namespace gu {

class frmDaily : public PayrollWindow {
    Q_OBJECT

public:
    explicit frmDaily(AppContext& context, QWidget* parent = nullptr);
    ~frmDaily() override;

    const DailyCase& dailyCase() const { return case_; }
    void calculate() override;

protected:
    Record reportRecord(Language language, std::string_view name) const override;
    const PayrollReport& report() const override { return kDailyReport; }
    QWidget* focusTarget(FocusTarget target) override;
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    std::unique_ptr<Ui::frmDaily> ui_;
    DailyCase case_;
    PeriodDisplay shown_;  // what the last Calculate showed
};

}  // namespace gu
