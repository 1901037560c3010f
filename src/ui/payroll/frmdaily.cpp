#include "ui/payroll/frmdaily.h"

#include "ui_frmdaily.h"

#include "core/payroll/payrollinputs.h"

namespace gu {

frmDaily::frmDaily(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmDaily>()) {
    ui_->setupUi(this);
    setUpShared(*ui_);

    // Amount fields read their whole text again when they lose the focus.
    Bind(ui_->silgEdit23, case_.Age);
    declare(ui_->silgEdit23, kAgeInput);
    Bind(ui_->sidbEdit1, case_.Salary);
    Bind(ui_->numEmpERMedAidCont, case_.EmployerMedical);
    Bind(ui_->numEmpEEMedAidCont, case_.EmployeeMedical);
    Bind(ui_->numComm, case_.Commissions);
    Bind(ui_->sidbEdit4, case_.Bonus);
    Bind(ui_->sidbEdit6, case_.TravelAllowance);
    Bind(ui_->numMedAidBens, case_.Beneficiaries);
    declare(ui_->numMedAidBens, kBeneficiariesInput);
    Bind(ui_->silgEdit25, case_.PensionContrib);
    Bind(ui_->silgEdit26, case_.RAContrib);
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
