/*
 * The daily payroll window binds the shared payroll inputs into a DailyCase and runs DailyCalc on
 * each Calculate. It shows the results through the shared period fields and, on success, the tax
 * liability in sidbEdit2. recordWorking reruns the calculation on a copy.
 */
#include "ui/payroll/frmdaily.h"

#include "ui_frmdaily.h"

#include "core/payroll/payrollinputs.h"

namespace gu {

frmDaily::frmDaily(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmDaily>()) {
    ui_->setupUi(this);
    // Kept out of sight, though calculate still sets sidbEdit2.
    KeepOutOfSight({ui_->lblTaxDeduction, ui_->lblRsidbEdit2, ui_->sidbEdit2});
    setUpShared(*ui_);

    bindInputs<PayrollCase>(case_, kPayrollInputs,
                            {{&kAge, ui_->silgEdit23},
                             {&kSalary, ui_->sidbEdit1},
                             {&kEmployerMedical, ui_->numEmpERMedAidCont},
                             {&kEmployeeMedical, ui_->numEmpEEMedAidCont},
                             {&kCommissions, ui_->numComm},
                             {&kBeneficiaries, ui_->numMedAidBens},
                             {&kBonus, ui_->sidbEdit4},
                             {&kTravelAllowance, ui_->sidbEdit6},
                             {&kPensionContrib, ui_->silgEdit25},
                             {&kRAContrib, ui_->silgEdit26}});
    // A single beneficiaries field and its label follow the age.
    beneficiariesFollowAge(ui_->silgEdit23, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});

    calculate();
}

frmDaily::~frmDaily() = default;

void frmDaily::calculate() {
    // When showPeriodDisplay returns false, the calculation was refused and sidbEdit2 keeps its
    // earlier value.
    if (!showPeriodDisplay(DailyCalc(case_, settings()), shown_, PeriodFieldsOf(*ui_))) return;
    ui_->sidbEdit2->setValue(shown_.TaxLiability);
}

Record frmDaily::reportRecord(Language language, std::string_view name) const {
    return DailyRecord(case_, shown_, name, language);
}

CalculatorWindow::WorkingRecorded frmDaily::recordWorking(Working& working) {
    // A copy, so recording the working leaves the window's case as it is.
    DailyCase copy = case_;
    return Recorded(DailyCalc(copy, settings(), &working));
}

std::vector<CalculatorWindow::FigureField> frmDaily::figureFields() const {
    return PeriodFigures(PeriodFieldsOf(*ui_));
}

QWidget* frmDaily::focusTarget(FocusTarget target) {
    switch (target) {
        // This window has no date fields; Calculate is its only focus target.
        case FocusTarget::Calculate:
            return ui_->cmdCalculate;
        default:
            return nullptr;
    }
}

}  // namespace gu
