#include "ui/payroll/frmweekly.h"

#include "ui_frmweekly.h"

#include "core/payroll/payrollinputs.h"

namespace gu {

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmWeekly>()) {
    ui_->setupUi(this);
    setUpShared(*ui_);

    // Amount fields read their whole text again when they lose the focus.
    Bind(ui_->silgEdit14, case_.Age);
    declare(ui_->silgEdit14, kAgeInput);
    Bind(ui_->sidbEdit2, case_.Salary);
    Bind(ui_->numEmpERMedAidCont, case_.EmployerMedical);
    Bind(ui_->numEmpEEMedAidCont, case_.EmployeeMedical);
    Bind(ui_->numComm, case_.Commissions);
    Bind(ui_->sidbEdit4, case_.Bonus);
    Bind(ui_->sidbEdit6, case_.TravelAllowance);
    Bind(ui_->numMedAidBens, case_.Beneficiaries);
    declare(ui_->numMedAidBens, kBeneficiariesInput);
    Bind(ui_->silgEdit19, case_.PensionContrib);
    Bind(ui_->silgEdit20, case_.RAContrib);
    Bind(ui_->silgEdit21, case_.NormalDays);
    Bind(ui_->silgEdit22, case_.ThisDays);
    declare(ui_->silgEdit21, kNormalDaysInput);
    declare(ui_->silgEdit22, kThisDaysInput);
    beneficiariesFollowAge(ui_->silgEdit14, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});

    ui_->silgEdit21->setValue(case_.NormalDays);
    ui_->silgEdit22->setValue(case_.ThisDays);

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
