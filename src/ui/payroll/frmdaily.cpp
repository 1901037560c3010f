#include "ui/payroll/frmdaily.h"

#include "ui_frmdaily.h"

namespace gu {

frmDaily::frmDaily(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmDaily>()) {
    ui_->setupUi(this);
    setUpShared(*ui_);

    // Amount fields read their whole text again when they lose the focus.
    bindPayrollFields(case_, {.age = ui_->silgEdit23,
                              .salary = ui_->sidbEdit1,
                              .employerMedical = ui_->numEmpERMedAidCont,
                              .employeeMedical = ui_->numEmpEEMedAidCont,
                              .commissions = ui_->numComm,
                              .bonus = ui_->sidbEdit4,
                              .travelAllowance = ui_->sidbEdit6,
                              .beneficiaries = ui_->numMedAidBens,
                              .pensionContrib = ui_->silgEdit25,
                              .raContrib = ui_->silgEdit26});
    beneficiariesFollowAge(ui_->silgEdit23, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});

    calculate();
}

frmDaily::~frmDaily() = default;

void frmDaily::calculate() {
    if (!showPeriodDisplay(DailyCalc(case_, settings()), shown_, PeriodFieldsOf(*ui_))) return;
    ui_->sidbEdit2->setValue(shown_.TaxLiability);
}

Record frmDaily::reportRecord(Language language, std::string_view name) const {
    return DailyRecord(case_, shown_, name, language);
}

QWidget* frmDaily::focusTarget(FocusTarget target) {
    switch (target) {
        case FocusTarget::Calculate:
            return ui_->cmdCalculate;
        default:
            return nullptr;
    }
}

}  // namespace gu
