#pragma once
// The weekly tax calculator window: tax, UIF, skills levy and medical credit
// of one week's pay for the days worked, printed through IRP5Week.

#include "core/payroll/weeklycalc.h"
#include "ui/payroll/payrollwindow.h"

#include <memory>

namespace Ui {
class frmWeekly;
}

namespace gu {

class frmWeekly : public PayrollWindow {
    Q_OBJECT

public:
    explicit frmWeekly(AppContext& context, QWidget* parent = nullptr);
    ~frmWeekly() override;

    const WeeklyCase& weeklyCase() const { return case_; }
    void calculate() override;

protected:
    Record reportRecord(Language language, std::string_view name) const override;
    const PayrollReport& report() const override { return kWeeklyReport; }
    QWidget* focusTarget(FocusTarget target) override;
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    std::unique_ptr<Ui::frmWeekly> ui_;
    WeeklyCase case_;
    PeriodDisplay shown_;  // what the last Calculate showed
};

}  // namespace gu
