#include "ui/vehicle/frmcarall1.h"

#include "ui_frmcarall1.h"

#include "core/vehicle/vehicleinputs.h"
#include "core/vehicle/vehiclereports.h"
#include "ui/controls/controlnames.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/vehicle/vehicleperiod.h"

#include <QCloseEvent>

namespace gu {

namespace {


}  // namespace

frmCarAll1::frmCarAll1(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent), ui_(std::make_unique<Ui::frmCarAll1>()), case_(context.state.CarAllowance) {
    ui_->setupUi(this);
    ApplyArrayNames(this);
    setObjectName(QStringLiteral("frmCarAll1"));

    Choices choices;
    // Print works the case out before the panel comes up, Enter hands the
    // focus to OK, and the period field is left alone by Escape.
    choices.printRecalculates = true;
    choices.printPanelFocus = ui_->Frame1->printButton();
    choices.focusAfterEnter = ui_->cmdOk;
    choices.escapeIgnores = {ui_->silgEdit12, ui_->silgEdit14};
    setUpCalculator({.ok = ui_->cmdOk,
                     .calculate = ui_->cmdCalculate,
                     .print = ui_->cmdPrint,
                     .printPanel = ui_->Frame1,
                     .others = {}},
                    choices);

    period_ = new DateRange(this, context.messages, ui_->dtCarAlStartDate, ui_->dtCarAlEndDate,
                            DateRange::Into(start_, end_), VehiclePeriodRules());

    showCase();
    connectInputs();
    SetMethodInputs();
    SetMethodResults();
    calculate();
}

frmCarAll1::~frmCarAll1() = default;

void frmCarAll1::showCase() {
    ui_->Text1->setText(QString::fromStdString(case_.CarName));
    ui_->Option3->setChecked(case_.RecordsKept != 1);
    ui_->Option4->setChecked(case_.RecordsKept == 1);
    ui_->Check1->setChecked(case_.IncludeFuel == 1);
    ui_->Check2->setChecked(case_.IncludeMaintenance == 1);
    showInputs(case_, amountFields());
    showInputs(case_, paymentFields());
    ui_->silgEdit12->setValue(case_.PeriodDays);
    ui_->silgEdit14->clear();  // covers the period, always empty
    period_->show();
}

void frmCarAll1::connectInputs() {
    connect(ui_->Text1, &QLineEdit::textChanged, this,
            [this](const QString& text) { case_.CarName = text.toStdString(); });
    connect(ui_->Option3, &QRadioButton::clicked, this, [this] {
        case_.RecordsKept = 0;
        SetMethodResults();
        SetMethodInputs();
    });
    connect(ui_->Option4, &QRadioButton::clicked, this, [this] {
        case_.RecordsKept = 1;
        SetMethodResults();
        SetMethodInputs();
    });
    connect(ui_->Check1, &QCheckBox::clicked, this, [this](bool on) {
        case_.IncludeFuel = TickValue(on);
        calculate();
    });
    connect(ui_->Check2, &QCheckBox::clicked, this, [this](bool on) {
        case_.IncludeMaintenance = TickValue(on);
        calculate();
    });

    bindInputs<CarAllowanceCase>(case_, kCarAllowanceInputs, amountFields());
    auto bind = [this](NumberField* field, double CarAllowanceCase::*member) {
        connect(field, &NumberField::valueChanged, this, [this, member](double value) { case_.*member = value; });
    };
    // A period typed here holds until the next calculation counts the dates.
    bind(ui_->silgEdit12, &CarAllowanceCase::PeriodDays);
    bindInputsByHand(kCarPaymentInputs, paymentFields());
    storeSinglePayment(ui_->silgEdit10, &StoreWearAndTear);
    storeSinglePayment(ui_->silgEdit11, &StoreLeasePayments);
}

InputFields<CarAllowanceCase> frmCarAll1::amountFields() const {
    return {{&kVehicleValue, ui_->silgEdit1}, {&kAllowanceReceived, ui_->silgEdit2}, {&kCloseKm, ui_->silgEdit3},
            {&kOpenKm, ui_->silgEdit4},       {&kBusinessKm, ui_->silgEdit5},        {&kFuelOil, ui_->silgEdit6},
            {&kRepairs, ui_->silgEdit7},      {&kInsurance, ui_->silgEdit8},         {&kOtherExpenses, ui_->silgEdit9}};
}

InputFields<CarAllowanceCase> frmCarAll1::paymentFields() const {
    return {{&kWearAndTear, ui_->silgEdit10}, {&kLeasePayments, ui_->silgEdit11}};
}

void frmCarAll1::storeSinglePayment(NumberField* field, VehicleStatus (*store)(CarAllowanceCase&, double)) {
    // Not declared: the field takes a minus sign and ignores the amount
    // (gu2013 refuses it, as it refuses every negative amount).
    connect(field, &NumberField::valueChanged, this, [this, field, store](double value) {
        // A minus sign, alone or before digits, is a negative amount: not stored.
        if (field->text().trimmed().startsWith(QLatin1Char('-'))) return;
        const VehicleStatus status = store(case_, value);
        if (status.ok()) return;
        field->setValue(0);
        showRefusal(status.message, status.title, field);
    });
}

void frmCarAll1::SetMethodInputs() {
    const bool actual = case_.RecordsKept == 1;
    const QList<QWidget*> costs = {ui_->silgEdit6,      ui_->silgEdit7,      ui_->silgEdit8,     ui_->silgEdit9,
                                   ui_->silgEdit10,     ui_->silgEdit11,     ui_->lblFuelOil,    ui_->lblRepairs,
                                   ui_->lblInsurance,   ui_->lblOther,       ui_->lblWearAndTear, ui_->lblLease,
                                   ui_->lblRsilgEdit6,  ui_->lblRsilgEdit7,  ui_->lblRsilgEdit8, ui_->lblRsilgEdit9,
                                   ui_->lblRsilgEdit10, ui_->lblRsilgEdit11};
    for (QWidget* w : costs) w->setEnabled(actual);
    // Both methods take the distances and the allowance; the value of the
    // vehicle stays open, as the actual method values private use on it
    // when no distances are given.
    for (QWidget* w : {static_cast<QWidget*>(ui_->lblValue), static_cast<QWidget*>(ui_->silgEdit1),
                       static_cast<QWidget*>(ui_->silgEdit2), static_cast<QWidget*>(ui_->silgEdit3),
                       static_cast<QWidget*>(ui_->silgEdit4), static_cast<QWidget*>(ui_->silgEdit5)})
        w->setEnabled(true);
    // The period counts for the deemed method; the actual method takes the
    // whole tax year, or the period last set for the deemed one.
    for (QWidget* w : {static_cast<QWidget*>(ui_->lblPeriod), static_cast<QWidget*>(ui_->lblStartDate),
                       static_cast<QWidget*>(ui_->lblEndDate), static_cast<QWidget*>(ui_->dtCarAlStartDate),
                       static_cast<QWidget*>(ui_->dtCarAlEndDate)})
        w->setEnabled(!actual);
    // In the actual method an empty field lies over the period.
    ui_->silgEdit14->setVisible(actual);
    if (actual) ui_->silgEdit14->raise();
}

void frmCarAll1::SetMethodResults() {
    const bool actual = case_.RecordsKept == 1;
    ui_->pnlDeemed->setVisible(!actual);
    ui_->Label2_16->setVisible(!actual);  // " (if kept)"
    ui_->pnlActual->setVisible(actual);
}

void frmCarAll1::calculate() {
    const CarAllCalcPanels panels = CarAllCalc(case_, start_, end_);
    ui_->silgEdit12->setValue(case_.PeriodDays);
    showDeemedResults(panels.deemed);
    showActualResults(panels.actual);
}

void frmCarAll1::showDeemedResults(PanelFill fill) {
    if (fill == PanelFill::Keep) return;
    const bool zeros = fill == PanelFill::Zeros;
    auto show = [zeros](NumberField* field, double value) { field->setValue(zeros ? 0 : value); };
    show(ui_->sidbEdit3_0, case_.BusinessKm);
    show(ui_->sidbEdit3_1, case_.PrivateKm);
    show(ui_->sidbEdit3_2, case_.TotalKm);
    // The fixed cost per km as the fraction FixedCost x days over km x a year.
    show(ui_->sidbEdit3_3, case_.FixedCost);
    show(ui_->silgEdit13_4, case_.PeriodDays);
    show(ui_->sidbEdit3_4, case_.TotalKm);
    ui_->silgEdit13_6->setValue(kCarAllowanceYearDays);
    show(ui_->sidbEdit1_0, case_.FixedCentsPerKm);
    show(ui_->sidbEdit1_1, case_.FuelCentsPerKm);
    show(ui_->sidbEdit1_2, case_.MaintCentsPerKm);
    show(ui_->sidbEdit1_3, case_.TotalCentsPerKm);
    show(ui_->sidbEdit1_4, case_.DeductionClaim);
}

void frmCarAll1::showActualResults(PanelFill fill) {
    if (fill != PanelFill::Results) return;
    ui_->sidbEdit2_0->setValue(case_.BusinessKm);
    ui_->sidbEdit2_1->setValue(case_.PrivateKm);
    ui_->sidbEdit2_2->setValue(case_.TotalKm);
    ui_->sidbEdit2_3->setValue(case_.TotalCosts);
    ui_->sidbEdit2_4->setValue(case_.PrivateUse);
    ui_->sidbEdit2_5->setValue(case_.DeductionClaim);
    ui_->sidbEdit2_6->setValue(case_.DeductionClaim);
}

CalculatorWindow::WorkingRecorded frmCarAll1::recordWorking(Working& working) {
    // A refused value (a date outside the period's limits, an amount out of
    // range) may stand in the case: Calculate would not run on it.
    if (!inputsAccepted(nullptr, false)) return WorkingRecorded::Refused;
    CarAllowanceCase copy = case_;
    CarAllCalc(copy, start_, end_, &working);
    return WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frmCarAll1::figureFields() const {
    // The deemed cost method's panel (the year's 365 days are no figure).
    return {{ui_->sidbEdit3_0, "BusinessKm"},
            {ui_->sidbEdit3_1, "PrivateKm"},
            {ui_->sidbEdit3_2, "TotalKm"},
            {ui_->sidbEdit3_3, "FixedCost"},
            {ui_->silgEdit13_4, "PeriodDays"},
            {ui_->sidbEdit3_4, "TotalKm"},
            {ui_->sidbEdit1_0, "FixedCentsPerKm"},
            {ui_->sidbEdit1_1, "FuelCentsPerKm"},
            {ui_->sidbEdit1_2, "MaintCentsPerKm"},
            {ui_->sidbEdit1_3, "TotalCentsPerKm"},
            {ui_->sidbEdit1_4, "DeductionClaim"},
            // The actual cost method's.
            {ui_->sidbEdit2_0, "BusinessKm"},
            {ui_->sidbEdit2_1, "PrivateKm"},
            {ui_->sidbEdit2_2, "TotalKm"},
            {ui_->sidbEdit2_3, "TotalCosts"},
            {ui_->sidbEdit2_4, "PrivateUse"},
            {ui_->sidbEdit2_5, "DeductionClaim"},
            {ui_->sidbEdit2_6, "DeductionClaim"}};
}

std::optional<PrintRequest> frmCarAll1::printRequest(int) {
    const VehicleReport& report = CarAllowanceReport(case_);
    return PrintRequest::OneRecord(
        report.table, TravelDeductionRecord(case_, printPanel()->employeeName().toStdString(), start_, end_),
        report.templateName, report.previewTitle);
}

void frmCarAll1::closeEvent(QCloseEvent* event) {
    restoreRefusedFields();
    calculate();
    event->accept();
}

}  // namespace gu
