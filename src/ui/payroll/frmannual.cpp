/*
 * The annual payroll window binds its inputs and twelve per-month beneficiary boxes into an
 * AnnualCase and runs AnnualCalc on each Calculate. The results go into the output fields and into
 * shown_, which reportRecord pairs with the inputs for the printed record. recordWorking runs the
 * same calculation on a copy, so the working never changes the case on show. limitMonth caps a
 * month box at kMaxMonthBeneficiaries, and duplicateMarch copies March's count into every month.
 * The start and end dates go through a DateRange that writes straight into the case.
 */
#include "ui/payroll/frmannual.h"

#include "ui_frmannual.h"

#include "core/payroll/payrollinputs.h"

#include "ui/controls/controlnames.h"
#include "ui/controls/messageservice.h"
#include "ui/context/appcontext.h"

namespace gu {

frmAnnual::frmAnnual(AppContext& context, QWidget* parent)
    : PayrollWindow(context, parent), ui_(std::make_unique<Ui::frmAnnual>()) {
    ui_->setupUi(this);
    // These widgets stay out of sight, but calculate still writes SITE and Total into numAns_0 and
    // numAns_2.
    KeepOutOfSight({ui_->lblSITE, ui_->lblRnumAns_0, ui_->numAns_0, ui_->lblTotal, ui_->lblRnumAns_2, ui_->numAns_2});
    ApplyArrayNames(this);
    setUpShared(*ui_);

    // Each pair ties one of the shared payroll input descriptors to this window's own field. The
    // daily and monthly windows bind the same descriptors to fields with other names.
    bindInputs<PayrollCase>(case_, kPayrollInputs,
                            {{&kAge, ui_->silgEdit1},
                             {&kSalary, ui_->silgEdit2},
                             {&kEmployerMedical, ui_->numEmpERMedAidCont},
                             {&kEmployeeMedical, ui_->numEmpEEMedAidCont},
                             {&kBeneficiaries, ui_->numMedAidBens},
                             {&kCommissions, ui_->numDirFees},
                             {&kBonus, ui_->silgEdit4},
                             {&kTravelAllowance, ui_->silgEdit8},
                             {&kPensionContrib, ui_->silgEdit6},
                             {&kRAContrib, ui_->silgEdit7}});

    // The array is in calendar order, January first, so monthBox(month) is months_[month - 1]; for
    // example, monthBox(3) is numAnnCalcBens_3.
    months_ = {ui_->numAnnCalcBens_1, ui_->numAnnCalcBens_2,  ui_->numAnnCalcBens_3,  ui_->numAnnCalcBens_4,
               ui_->numAnnCalcBens_5, ui_->numAnnCalcBens_6,  ui_->numAnnCalcBens_7,  ui_->numAnnCalcBens_8,
               ui_->numAnnCalcBens_9, ui_->numAnnCalcBens_10, ui_->numAnnCalcBens_11, ui_->numAnnCalcBens_12};
    for (int month = 1; month <= 12; ++month) {
        NumberField* box = monthBox(month);
        // MonthBeneficiaries is indexed by the month number itself, 1 to 12, not from 0.
        Bind(box, case_.MonthBeneficiaries[month]);
        // The box's maximum is 24: leaving it with more brings the message.
        connect(box, &NumberField::outOfRange, this, [this, box] { limitMonth(box); });
    }
    connect(ui_->cmdDuplicate, &QPushButton::clicked, this, &frmAnnual::duplicateMarch);

    QList<NumberField*> boxes(months_.begin(), months_.end());
    // Here the month boxes and the Duplicate button are the widgets the age governs, where the
    // daily and monthly windows pass their single beneficiaries field.
    beneficiariesFollowAge(ui_->silgEdit1, boxes, {ui_->cmdDuplicate});
    // The beneficiaries field, closed by a calculation from 65, opens again
    // as soon as the age goes back below 65.
    connect(ui_->silgEdit1, &NumberField::focusLost, this, [this] {
        // The age is narrowed to int16 for the check. Only re-enabling happens here; the field is
        // disabled by calculate when the result asks for ClearBeneficiaries.
        if (BeneficiariesAllowed(static_cast<std::int16_t>(ui_->silgEdit1->value())))
            AllowBeneficiaries(true, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});
    });

    // Parented to the window, so Qt deletes it with the window. True asks for dates that follow
    // each other, where the monthly window passes false.
    auto* dates = new DateRange(this, context.messages, ui_->dtStartDate, ui_->dtEndDate,
                                DateRange::Into(case_.StartDate, case_.EndDate),
                                PayrollPeriodRules(/*followEachOther=*/true));
    dates->show();

    // The fields show the results of the initial case as soon as the window opens.
    calculate();
}

frmAnnual::~frmAnnual() = default;

void frmAnnual::limitMonth(NumberField* box) {
    // OK only, and no title of its own.
    Message message;
    // The string_view is converted with its explicit size, since its data need not end in a null.
    message.text = QString::fromUtf8(kMaxMonthBeneficiariesMessage.data(), kMaxMonthBeneficiariesMessage.size());
    context_.messages.show(this, message);
    // The message is shown first, then the box is set back to the maximum, so the case never keeps
    // the excess.
    box->setValue(kMaxMonthBeneficiaries);
}

// Every month over the maximum is capped first, so March itself is capped before it is copied. For
// example, March at 30 brings the message, becomes 24, and then all twelve boxes get 24.
void frmAnnual::duplicateMarch() {
    for (int month = 1; month <= 12; ++month)
        if (monthBox(month)->value() > kMaxMonthBeneficiaries) limitMonth(monthBox(month));
    const double march = monthBox(3)->value();
    for (NumberField* box : months_) box->setValue(march);
}

void frmAnnual::calculate() {
    // case_ itself is passed, so months outside the period lose their counts in it; the loop below
    // reads them back. recordWorking passes a copy for this reason.
    const AnnualDisplay display = AnnualCalc(case_, settings());
    // The deduction is shown before the period is checked.
    ui_->silgEdit15->setValue(display.MedicalDeduction);
    if (!display.status.ok()) {
        // On a refusal only the deduction in shown_ is updated; the other figures stay those of
        // the last good calculation.
        shown_.MedicalDeduction = display.MedicalDeduction;
        showRefusal(display.status);
        return;
    }
    shown_ = display;
    if (display.ClearBeneficiaries) AllowBeneficiaries(false, {ui_->numMedAidBens}, {ui_->lblNumMedAidBens});
    // Months outside the period have lost their counts.
    for (int month = 1; month <= 12; ++month) monthBox(month)->setValue(case_.MonthBeneficiaries[month]);

    // numMAns shows TaxLiability and is named TotalTax in figureFields; numTaxLiability shows
    // TotalTaxDeduction.
    ui_->numMAns->setValue(display.TaxLiability);
    ui_->numTaxCredit->setValue(display.TaxCredit);
    ui_->numTaxLiability->setValue(display.TotalTaxDeduction);
    ui_->numAns_1->setValue(display.PAYE);
    ui_->numAns_0->setValue(display.SITE);
    ui_->numAns_2->setValue(display.Total);
}

Record frmAnnual::reportRecord(Language language, std::string_view name) const {
    // The record pairs the inputs as they stand now with shown_, the figures of the last
    // calculation.
    return AnnualRecord(case_, shown_, name, language);
}

CalculatorWindow::WorkingRecorded frmAnnual::recordWorking(Working& working) {
    // A copy, so the working can change month counts without touching the window's case.
    AnnualCase copy = case_;
    return Recorded(AnnualCalc(copy, settings(), &working));
}

std::vector<CalculatorWindow::FigureField> frmAnnual::figureFields() const {
    // Each field is paired with the name of the figure it shows.
    std::vector<FigureField> figures = {{ui_->silgEdit15, "MedicalDeduction"},
                                        {ui_->numMAns, "TotalTax"},
                                        {ui_->numTaxCredit, "TaxCredit"},
                                        {ui_->numTaxLiability, "TotalTaxDeduction"},
                                        {ui_->numAns_1, "PAYELessCredit"}};
    // The calculation clears the boxes of months outside the period.
    for (NumberField* box : months_) figures.push_back({box, "MonthBeneficiaries"});
    return figures;
}

QWidget* frmAnnual::focusTarget(FocusTarget target) {
    switch (target) {
        case FocusTarget::StartDate:
            return ui_->dtStartDate;
        case FocusTarget::EndDate:
            return ui_->dtEndDate;
        case FocusTarget::Calculate:
            return ui_->cmdCalculate;
        // Dates and Calculate are the only focus targets this window has.
        default:
            return nullptr;
    }
}

}  // namespace gu
