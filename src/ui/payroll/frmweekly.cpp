/*
 * Builds the weekly calculator window. The shared payroll inputs and the two day counts are bound
 * to the weekly case. Calculate runs WeeklyCalc on that case with the current settings and shows
 * the result through the shared period display. The last display shown feeds the printed record,
 * and the working is recorded by running the calculation again on a copy of the case.
 */
#include "ui/payroll/frmweekly.h"

#include "ui_frmweekly.h"

#include "core/payroll/payrollinputs.h"

namespace gu {

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmWeekly>()) {
    ui_->setupUi(this);
    // The tax-deduction caption and the first edit box are kept out of sight, yet calculate still
    // writes the tax liability into that hidden box.
    KeepOutOfSight({ui_->lblTaxDeduction, ui_->lblRsidbEdit1, ui_->sidbEdit1});
    setUpShared(*ui_);

    bindInputs<PayrollCase>(case_, kPayrollInputs,
                            {{&kAge, ui_->silgEdit14},
                             {&kSalary, ui_->sidbEdit2},
                             {&kEmployerMedical, ui_->numEmpERMedAidCont},
                             {&kEmployeeMedical, ui_->numEmpEEMedAidCont},
                             {&kCommissions, ui_->numComm},
                             {&kBeneficiaries, ui_->numMedAidBens},
                             {&kBonus, ui_->sidbEdit4},
                             {&kTravelAllowance, ui_->sidbEdit6},
                             {&kPensionContrib, ui_->silgEdit19},
                             {&kRAContrib, ui_->silgEdit20}});
    const InputFields<WeeklyCase> week = {{&kNormalDays, ui_->silgEdit21}, {&kThisDays, ui_->silgEdit22}};
    bindInputs<WeeklyCase>(case_, kWeeklyInputs, week);
    showInputs(case_, week);
    beneficiariesFollowAge(ui_->silgEdit14, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});

    // The constructor ends with a first Calculate, so the figures follow the bound inputs from the
    // start.
    calculate();
}

frmWeekly::~frmWeekly() = default;

void frmWeekly::calculate() {
    // A refused case returns here, leaving shown_ (apart from its medical deduction) and the
    // hidden tax box as the last accepted calculation left them.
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
