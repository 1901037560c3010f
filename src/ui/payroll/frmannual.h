#pragma once
// The annual tax calculator window: the employees' tax and medical credit of
// the 2012/13 tax year or of a part of it, printed through IRP5Ann.

#include "core/payroll/annualcalc.h"
#include "ui/payroll/payrollwindow.h"

#include <array>
#include <memory>

namespace Ui {
class frmAnnual;
}

namespace gu {

class frmAnnual : public PayrollWindow {
    Q_OBJECT

public:
    explicit frmAnnual(AppContext& context, QWidget* parent = nullptr);
    ~frmAnnual() override;

    const AnnualCase& annualCase() const { return case_; }
    void calculate() override;

protected:
    Record reportRecord(Language language, std::string_view name) const override;
    const PayrollReport& report() const override { return kAnnualReport; }
    QWidget* focusTarget(FocusTarget target) override;
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    // numAnnCalcBens(month), month 1 (January) to 12.
    NumberField* monthBox(int month) const { return months_.at(month - 1); }
    void limitMonth(NumberField* box);
    void duplicateMarch();

    std::unique_ptr<Ui::frmAnnual> ui_;
    std::array<NumberField*, 12> months_{};
    AnnualCase case_;
    AnnualDisplay shown_;  // what the last Calculate showed
};

}  // namespace gu
