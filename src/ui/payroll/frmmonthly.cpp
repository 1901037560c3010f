/*
 * The monthly payroll window binds the shared payroll inputs into a MonthlyCase and runs
 * MonthlyCalc on each Calculate. The results appear in the shared period fields and, on success,
 * the taxable part in numMTAAns. A DateRange writes the start and end dates into the case.
 * recordWorking reruns the calculation on a copy, and figureFields adds the taxable part to the
 * shared period figures so the working can name it.
 */
#include "ui/payroll/frmmonthly.h"

#include "ui_frmmonthly.h"

#include "core/payroll/payrollinputs.h"

#include "ui/context/appcontext.h"

namespace gu {

frmMonthly::frmMonthly(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmMonthly>()) {
    ui_->setupUi(this);
    setUpShared(*ui_);

    bindInputs<PayrollCase>(case_, kPayrollInputs,
                            {{&kAge, ui_->silgEdit9},
                             {&kSalary, ui_->silgEdit10},
                             {&kEmployerMedical, ui_->numEmpERMedAidCont},
                             {&kEmployeeMedical, ui_->numEmpEEMedAidCont},
                             {&kCommissions, ui_->numComm},
                             {&kBeneficiaries, ui_->numMedAidBens},
                             {&kBonus, ui_->silgEdit12},
                             {&kTravelAllowance, ui_->silgEdit13},
                             {&kPensionContrib, ui_->silgEdit16},
                             {&kRAContrib, ui_->silgEdit17}});
    // The single beneficiaries field and its label follow the age, as in the daily window.
    beneficiariesFollowAge(ui_->silgEdit9, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});

    // The same-month and start-before-end checks are Calculate's; the fields
    // only keep both dates in the tax year.
    auto* dates = new DateRange(this, context.messages, ui_->dtMStartDate, ui_->dtMEndDate,
                                DateRange::Into(case_.StartDate, case_.EndDate),
                                PayrollPeriodRules(/*followEachOther=*/false));
    dates->show();

    // The first calculation fills the result fields when the window opens.
    calculate();
}

frmMonthly::~frmMonthly() = default;

void frmMonthly::calculate() {
    // A refused calculation returns false here and leaves numMTAAns unchanged.
    if (!showPeriodDisplay(MonthlyCalc(case_, settings()), shown_, PeriodFieldsOf(*ui_))) return;
    ui_->numMTAAns->setValue(shown_.TaxablePart);
}

Record frmMonthly::reportRecord(Language language, std::string_view name) const {
    return MonthlyRecord(case_, shown_, name, language);
}

CalculatorWindow::WorkingRecorded frmMonthly::recordWorking(Working& working) {
    // A copy, so the working leaves the window's own case untouched.
    MonthlyCase copy = case_;
    return Recorded(MonthlyCalc(copy, settings(), &working));
}

std::vector<CalculatorWindow::FigureField> frmMonthly::figureFields() const {
    std::vector<FigureField> figures = PeriodFigures(PeriodFieldsOf(*ui_));
    // This is the one field beyond the shared period fields, so its figure is added by hand.
    figures.push_back({ui_->numMTAAns, "TaxablePart"});
    return figures;
}

QWidget* frmMonthly::focusTarget(FocusTarget target) {
    switch (target) {
        // The monthly date fields are dtMStartDate and dtMEndDate, not the annual window's names.
        case FocusTarget::StartDate:
            return ui_->dtMStartDate;
        case FocusTarget::EndDate:
            return ui_->dtMEndDate;
        case FocusTarget::Calculate:
            return ui_->cmdCalculate;
        default:
            return nullptr;
    }
}

}  // namespace gu
