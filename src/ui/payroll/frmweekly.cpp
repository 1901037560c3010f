#include "ui/payroll/frmweekly.h"

#include "ui_frmweekly.h"

#include "core/payroll/payrollinputs.h"

namespace gu {

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmWeekly>()) {
    ui_->setupUi(this);
    setUpShared(*ui_);

    // Amount fields read their whole text again when they lose the focus.
    bindPayrollFields(case_, {.age = ui_->silgEdit14,
                              .salary = ui_->sidbEdit2,
                              .employerMedical = ui_->numEmpERMedAidCont,
                              .employeeMedical = ui_->numEmpEEMedAidCont,
                              .commissions = ui_->numComm,
                              .bonus = ui_->sidbEdit4,
                              .travelAllowance = ui_->sidbEdit6,
                              .beneficiaries = ui_->numMedAidBens,
                              .pensionContrib = ui_->silgEdit19,
                              .raContrib = ui_->silgEdit20});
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
