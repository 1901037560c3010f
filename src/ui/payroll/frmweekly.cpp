#include "ui/payroll/frmweekly.h"

#include "ui_frmweekly.h"

#include "core/payroll/payrollinputs.h"

namespace gu {

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmWeekly>()) {
    ui_->setupUi(this);
    KeepOutOfSight({ui_->lblTaxDeduction, ui_->lblRsidbEdit1, ui_->sidbEdit1});
    setUpShared(*ui_);

    bindInputs<PayrollCase>(case_, kPayrollInputs,
                            {{"age", ui_->silgEdit14},
                             {"salary", ui_->sidbEdit2},
                             {"employer-medical", ui_->numEmpERMedAidCont},
                             {"employee-medical", ui_->numEmpEEMedAidCont},
                             {"commissions", ui_->numComm},
                             {"beneficiaries", ui_->numMedAidBens},
                             {"bonus", ui_->sidbEdit4},
                             {"travel-allowance", ui_->sidbEdit6},
                             {"pension-contrib", ui_->silgEdit19},
                             {"ra-contrib", ui_->silgEdit20}});
    const NamedFields week = {{"normal-days", ui_->silgEdit21}, {"this-days", ui_->silgEdit22}};
    bindInputs<WeeklyCase>(case_, kWeeklyInputs, week);
    showInputs<WeeklyCase>(case_, kWeeklyInputs, week);
    beneficiariesFollowAge(ui_->silgEdit14, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});

    calculate();
}

frmWeekly::~frmWeekly() = default;

void frmWeekly::calculate() {
    if (!showPeriodDisplay(WeeklyCalc(case_, settings()), shown_, PeriodFieldsOf(*ui_))) return;
    ui_->sidbEdit1->setValue(shown_.TaxLiability);
}

Record frmWeekly::reportRecord(Language language, std::string_view name) const {
    return WeeklyRecord(case_, shown_, name, language);
}

CalculatorWindow::WorkingRecorded frmWeekly::recordWorking(Working& working) {
    WeeklyCase copy = case_;
    return Recorded(WeeklyCalc(copy, settings(), &working));
}

std::vector<CalculatorWindow::FigureField> frmWeekly::figureFields() const {
    return PeriodFigures(PeriodFieldsOf(*ui_));
}

QWidget* frmWeekly::focusTarget(FocusTarget target) {
    switch (target) {
        case FocusTarget::ThisDays:
            return ui_->silgEdit22;
        case FocusTarget::Calculate:
            return ui_->cmdCalculate;
        default:
            return nullptr;
    }
}

}  // namespace gu
