/*
 * Runs the company car calculator over a register of cars taken from the shared state, with one
 * car on display at a time. Edits flow from the fields into the current car through editedCar(),
 * which gives null while showing_ is set, so the window's own writes into its fields never echo
 * back into the car. Add, Delete, Back and Forward each call a register function that returns
 * fresh results, then afterRegisterChange redraws the car, the enabled controls and the figures in
 * that order. Printing and the working panel reuse the register's calculation, and closing is
 * allowed only when CloseRegister reports the register acceptable.
 */
#include "ui/vehicle/frm2012compcar.h"

#include "ui_frm2012compcar.h"

#include "core/vehicle/vehicleinputs.h"
#include "core/vehicle/vehiclereports.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"
#include "ui/vehicle/vehicleperiod.h"

#include <QCloseEvent>

#include <utility>

namespace gu {

namespace {


}  // namespace

frm2012CompCar::frm2012CompCar(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent), ui_(std::make_unique<Ui::frm2012CompCar>()),
      register_(context.state.CompCars) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frm2012CompCar"));
    // A fixed frame without minimise and maximise.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    Choices choices;
    choices.printPanelFocus = ui_->Frame1->nameEdit();
    setUpCalculator({.ok = ui_->cmdOk,
                     .calculate = ui_->cmdCalculate,
                     .print = ui_->cmdPrint,
                     .printPanel = ui_->Frame1,
                     .others = {ui_->cmdBack, ui_->cmdAdd, ui_->cmdDelete, ui_->cmdForward}},
                    choices);

    // The dates are read from the current car, or are the tax-year bounds when there is none;
    // writes go through editedCar, so nothing is stored with no car or while the car is being
    // shown.
    period_ = new DateRange(
        this, context.messages, ui_->dtCCStartDate, ui_->dtCCEndDate,
        {.start = [this] { return register_.HasCurrentCar() ? register_.Current().CCStartDate : kTaxYearStart; },
         .end = [this] { return register_.HasCurrentCar() ? register_.Current().CCEndDate : kTaxYearEnd; },
         .setStart = [this](DaySerial d) { if (CompCarVehicle* car = editedCar()) car->CCStartDate = d; },
         .setEnd = [this](DaySerial d) { if (CompCarVehicle* car = editedCar()) car->CCEndDate = d; }},
        VehiclePeriodRules());
    // endDateRejected_ holds the latest verdict on the end date: set on rejection, cleared on
    // acceptance; recordWorking and closeEvent consult it.
    connect(period_, &DateRange::endDateRejected, this, [this] { endDateRejected_ = true; });
    connect(period_, &DateRange::endDateAccepted, this, [this] { endDateRejected_ = false; });

    connectInputs();
    connectCommands();

    // The register is opened before anything is shown so that showCar, applyControls and
    // showResults all see the car it selects.
    const CompCarResults results = OpenRegister(register_);
    showCar();
    applyControls(RegisterEvent::Open);
    showResults(results);
    // An empty register opens on Add, the way on.
    if (!register_.HasCurrentCar()) ui_->cmdAdd->setFocus(Qt::OtherFocusReason);
}

frm2012CompCar::~frm2012CompCar() = default;

// Every input handler writes through this, so a null here drops the edit: during display or with
// an empty register.
CompCarVehicle* frm2012CompCar::editedCar() {
    if (showing_ || !register_.HasCurrentCar()) return nullptr;
    return &register_.Current();
}

InputFields<CompCarVehicle> frm2012CompCar::carFields() const {
    return {{&kCCPrice, ui_->numCCPrice},
            {&kEndMileage, ui_->numEndMileage},
            {&kStartMileage, ui_->numStartMileage},
            {&kTotalDistance, ui_->numTotalDistance},
            {&kBusDistance, ui_->numBusDistance},
            {&kActualExpEmployee, ui_->numActualExpEmployee},
            {&kFuelReimbEmployer, ui_->numFuelReimbEmployer},
            {&kEmpPaidInsurance, ui_->numEmpPaidInsurance},
            {&kEmpPaidLicence, ui_->numEmpPaidLicence},
            {&kEmpPaidMaintenance, ui_->numEmpPaidMaintenance},
            {&kFB3802ThisCar, ui_->numFB3802ThisCar}};
}

void frm2012CompCar::connectInputs() {
    // Binds a text field to a string member of the car through a pointer to member.
    auto text = [this](QLineEdit* field, std::string CompCarVehicle::*member) {
        connect(field, &QLineEdit::textChanged, this, [this, member](const QString& value) {
            if (CompCarVehicle* car = editedCar()) car->*member = value.toStdString();
        });
    };
    text(ui_->txtCCMake, &CompCarVehicle::CCMake);
    text(ui_->txtCCModel, &CompCarVehicle::CCModel);
    text(ui_->txtYearOfManfact, &CompCarVehicle::YearOfManfact);

    // The numeric fields follow kCompCarInputs, paired with widgets by carFields.
    bindInputsTo<CompCarVehicle>([this] { return editedCar(); }, kCompCarInputs, carFields());
    declare(ui_->numActual3802, kActual3802Input);
    // Actual3802 belongs to the register, not to a car, so it is stored even with no car on
    // display, though not during display.
    connect(ui_->numActual3802, &NumberField::valueChanged, this, [this](double value) {
        if (!showing_) register_.Actual3802 = value;
    });

    auto flag = [this](QCheckBox* box, int CompCarVehicle::*member) {
        // clicked, not toggled: showCar's setChecked emits no clicked signal, so showing a car
        // does not write its flags back.
        connect(box, &QCheckBox::clicked, this, [this, member](bool on) {
            if (CompCarVehicle* car = editedCar()) car->*member = TickValue(on);
        });
    };
    flag(ui_->chkBussMilage, &CompCarVehicle::BussMilage);
    flag(ui_->chkMaintIncluded, &CompCarVehicle::MaintIncluded);
    connect(ui_->chkSARSTable, &QCheckBox::clicked, this, [this](bool on) {
        CompCarVehicle* car = editedCar();
        if (!car) return;
        SetSARSTable(*car, on);
        // The fuel figure that no longer counts shows 0.
        showing_ = true;
        if (on) ui_->numActualExpEmployee->setValue(0);
        else ui_->numFuelComponent->setValue(0);
        showing_ = false;
    });
    connect(ui_->chkAutoCalc3802, &QCheckBox::clicked, this, [this](bool on) {
        // The tick is register-wide; while it is on, the per-car 3802 field is greyed and cannot
        // be typed into.
        register_.AutoCalc3802 = TickValue(on);
        ui_->numFB3802ThisCar->setEnabled(!on);
    });

    connect(ui_->txtCCRegNumber, &QLineEdit::textChanged, this, [this](const QString& value) {
        if (showing_) return;
        // The number goes to the register rather than through editedCar, and the controls are
        // recomputed for the RegNumberTyped event.
        SetRegNumber(register_, value.toStdString());
        applyControls(RegisterEvent::RegNumberTyped);
    });
}

void frm2012CompCar::connectCommands() {
    connect(ui_->cmdAdd, &QPushButton::clicked, this, [this] {
        // Ignored while the car on display has no registration number.
        if (const std::optional<CompCarResults> results = AddCar(register_))
            afterRegisterChange(*results, RegisterEvent::Add);
    });
    connect(ui_->cmdDelete, &QPushButton::clicked, this,
            [this] { afterRegisterChange(DeleteCar(register_), RegisterEvent::Delete); });
    connect(ui_->cmdBack, &QPushButton::clicked, this,
            [this] { afterRegisterChange(MoveBack(register_), RegisterEvent::Move); });
    connect(ui_->cmdForward, &QPushButton::clicked, this,
            [this] { afterRegisterChange(MoveForward(register_), RegisterEvent::Move); });
}

// The car goes first so the fields match it before the controls and figures are set for it.
void frm2012CompCar::afterRegisterChange(const CompCarResults& results, RegisterEvent event) {
    showCar();
    applyControls(event);
    showResults(results);
}

void frm2012CompCar::showCar() {
    // A value, not a reference into the register, so showCar also runs on an empty register, as
    // the constructor does.
    const CompCarVehicle car = CarOnDisplay(register_);
    showing_ = true;
    ui_->txtCCRegNumber->setText(QString::fromStdString(car.CCRegNumber));
    ui_->txtCCMake->setText(QString::fromStdString(car.CCMake));
    ui_->txtCCModel->setText(QString::fromStdString(car.CCModel));
    ui_->txtYearOfManfact->setText(QString::fromStdString(car.YearOfManfact));
    ui_->chkBussMilage->setChecked(car.BussMilage == 1);
    ui_->chkMaintIncluded->setChecked(car.MaintIncluded == 1);
    ui_->chkSARSTable->setChecked(car.SARSTable == 1);
    showInputs(car, carFields());
    ui_->numActual3802->setValue(register_.Actual3802);
    ui_->numAdjustTaxableInc->setValue(car.AdjustTaxableInc);
    // Matches the SARS-table handler: without the table, the fuel component shows 0.
    if (car.SARSTable != 1) ui_->numFuelComponent->setValue(0);
    ui_->chkAutoCalc3802->setChecked(register_.AutoCalc3802 == 1);
    // Called inside the showing_ span, so any date written back goes through editedCar and is
    // dropped.
    period_->show();
    showing_ = false;
    // The caption comes from the register, so it changes with each car moved to.
    setWindowTitle(QString::fromStdString(CompCarCaption(register_)));
}

void frm2012CompCar::showResults(const CompCarResults& results) { showFigures(ShownFigures(register_, results)); }

void frm2012CompCar::showFigures(const CompCarShown& shown) {
    // Several of these fields are bound inputs; showing_ keeps the figures from being written into
    // the car.
    showing_ = true;
    ui_->numCCMonths->setValue(shown.CarDays);
    ui_->numPrivateDistance->setValue(shown.PrivateDistance);
    ui_->numTrueInclusion->setValue(shown.TrueInclusion);
    ui_->numTrueInclusion_1->setValue(shown.TrueInclusion);
    ui_->numFB3802ThisCar->setValue(shown.FB3802ThisCar);
    ui_->numFuelComponent->setValue(shown.FuelComponent);
    ui_->numFuelClaim->setValue(shown.Arr_FuelClaim);
    ui_->numTotAddExpense->setValue(shown.TotAddExpense);
    ui_->numFuelExp->setValue(shown.FuelExp);
    ui_->numAdjustTaxableInc->setValue(shown.AdjustTaxableInc);
    ui_->numTotAdjustTaxableInc->setValue(shown.TotAdjustTaxableInc);
    // The calculation may have replaced the distances it was given: the
    // total by the odometer readings, a business distance beyond it by the
    // total.
    if (register_.HasCurrentCar()) {
        ui_->numTotalDistance->setValue(register_.Current().TotalDistance);
        ui_->numBusDistance->setValue(register_.Current().BusDistance);
    }
    showing_ = false;
}

// Every enabled state comes from one RegisterControls answer for the event, so the rule lives in
// the register code.
void frm2012CompCar::applyControls(RegisterEvent event) {
    const CompCarControls c = RegisterControls(register_, event);
    ui_->fraCar->setEnabled(c.inputs);
    ui_->numFB3802ThisCar->setEnabled(c.fb3802ThisCar);
    ui_->lblCCRegNumber->setEnabled(c.regNumber);
    ui_->txtCCRegNumber->setEnabled(c.regNumber);
    ui_->cmdBack->setEnabled(c.back);
    ui_->cmdForward->setEnabled(c.forward);
    ui_->cmdAdd->setEnabled(c.add);
    ui_->cmdDelete->setEnabled(c.del);
    ui_->cmdOk->setEnabled(c.ok);
    ui_->cmdCalculate->setEnabled(c.calculate);
    ui_->cmdPrint->setEnabled(c.print);
    ui_->chkAutoCalc3802->setVisible(c.autoSplitVisible);
    if (c.focusRegNumber) ui_->txtCCRegNumber->setFocus();
}

void frm2012CompCar::calculate() { showResults(CompCarCalculate(register_)); }

CalculatorWindow::WorkingRecorded frm2012CompCar::recordWorking(Working& working) {
    // A refused value (an end date before the start, an amount out of
    // range) may stand in the car: Calculate would not run on it.
    std::optional<Working> printed = std::exchange(printedWorking_, std::nullopt);
    if (endDateRejected_ || !inputsAccepted(nullptr, false)) return WorkingRecorded::Refused;
    if (printed) {
        working = std::move(*printed);
        return WorkingRecorded::Steps;
    }
    // Works on a copy so that recording the working leaves the register and the shown figures
    // untouched.
    CompCarRegister copy = register_;
    CompCarCalculate(copy, &working);
    return WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frm2012CompCar::figureFields() const {
    // The same fields whatever the register holds (the panel follows them
    // from its first opening); with no car on display they are greyed out.
    std::vector<FigureField> figures = {{ui_->numTotAdjustTaxableInc, "TotAdjustTaxableInc"}};
    // The figure names are tied to the index of the car on display.
    const auto car = static_cast<std::size_t>(register_.CurrentCar);
    const std::pair<QWidget*, std::string_view> shown[] = {{ui_->numCCMonths, "CarDays"},
                                                           {ui_->numPrivateDistance, "PrivateDistance"},
                                                           {ui_->numTrueInclusion, "TrueInclusion"},
                                                           {ui_->numTrueInclusion_1, "TrueInclusion"},
                                                           {ui_->numFB3802ThisCar, "FB3802ThisCar"},
                                                           {ui_->numFuelComponent, "FuelComponent"},
                                                           {ui_->numFuelClaim, "Arr_FuelClaim"},
                                                           {ui_->numTotAddExpense, "TotAddExpense"},
                                                           {ui_->numFuelExp, "FuelExp"},
                                                           {ui_->numAdjustTaxableInc, "AdjustTaxableInc"}};
    // numTrueInclusion and numTrueInclusion_1 both map to TrueInclusion.
    for (const auto& [field, figure] : shown) figures.push_back({field, CarFigure(car, figure)});
    return figures;
}

std::optional<PrintRequest> frm2012CompCar::printRequest(int) {
    // The working printed after the report is that of the figures printed.
    printedWorking_.reset();
    // When the panel includes the working, CompCarPrint fills printedWorking_, and the next
    // recordWorking hands it on.
    if (printPanel()->includesWorking()) printedWorking_.emplace();
    CompCarPrintout printout = CompCarPrint(register_, printPanel()->employeeName().toStdString(),
                                            printedWorking_ ? &*printedWorking_ : nullptr);
    // The window keeps its figures, unless an empty car met on the way
    // clears them beside the total.
    if (printout.results.emptyCarMet) {
        // Every figure but the 3802 amount of the car on display and the total shows its default.
        CompCarShown cleared;
        cleared.FB3802ThisCar = CarOnDisplay(register_).FB3802ThisCar;
        cleared.TotAdjustTaxableInc = printout.results.TotAdjustTaxableInc;
        showFigures(cleared);
    }
    return PrintRequest::RecordSet(kCompCarReport.table, std::move(printout.records), kCompCarReport.templateName,
                                   kCompCarReport.previewTitle);
}

void frm2012CompCar::closeEvent(QCloseEvent* event) {
    restoreRefusedFields();
    // An end date still refused counts against closing.
    const VehicleStatus status = CloseRegister(register_, endDateRejected_);
    if (status.ok()) return event->accept();
    event->ignore();
    // The register as it now stands (Initialise All may have emptied it),
    // the end date field back on the date the car holds.
    showCar();
    // An empty register gets the Open event, as the constructor uses, and any other register gets
    // Move.
    applyControls(register_.CMVMaxNum() < 1 ? RegisterEvent::Open : RegisterEvent::Move);
    if (!register_.HasCurrentCar()) showFigures({});
    // The refusal is shown with the start date field as its focus.
    showRefusal(status.message, status.title, ui_->dtCCStartDate);
}

bool frm2012CompCar::event(QEvent* event) {
    // OK is usable whenever the window becomes the active one.
    if (event->type() == QEvent::WindowActivate) ui_->cmdOk->setEnabled(true);
    return CalculatorWindow::event(event);
}

}  // namespace gu
