/*
 * Runs the loan buster for the loan kept in the global state. Principal, rate and extra payment
 * are written to the buster section as they are typed, and the period to the window's own
 * BustWindow. BBCalc fills that BustWindow with both columns' figures, using the repayment shared
 * with the loan calculator. showInputs puts the remembered values back into the fields, and
 * runBBCalc calculates, shows every figure and redraws the balance chart; activation does both, in
 * that order. Recording working and printing use the same state, the former on copies.
 */
#include "ui/finance/frmloanbuster.h"

#include "ui_frmloanbuster.h"

#include "core/finance/loanrecords.h"
#include "ui/charts/chartpicture.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/controlnames.h"
#include "ui/finance/financelook.h"
#include "ui/finance/loancharts.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

#include <QChart>

#include <algorithm>

namespace gu {

frmLoanBuster::frmLoanBuster(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, parent),
      ui_(std::make_unique<Ui::frmLoanBuster>()),
      bust_(context.state.LoanBuster),
      shared_(context.state.SharedLoan) {
    ui_->setupUi(this);
    ApplyArrayNames(this);
    FillBackground(ui_->fraPrint, kPrintFrameColour);
    ui_->fraPrint->useFinanceCancel();

    Choices choices;
    // The panel does not choose a destination, the record is written before the report runs, and
    // each activation recalculates.
    choices.setsPrintDestination = false;
    choices.recordFirst = true;
    choices.recalculateOnActivate = true;
    setUpCalculator({.ok = ui_->cmdOK,
                     .calculate = ui_->cmdCalculate,
                     .print = ui_->cmdPrint,
                     .printPanel = ui_->fraPrint,
                     .settings = nullptr,
                     .setup = nullptr,
                     .others = {}},
                    choices);
    bindFields();
    showInputs();
}

frmLoanBuster::~frmLoanBuster() = default;

void frmLoanBuster::bindFields() {
    // Each field writes its value into the state as it changes, the rate narrowed to float.
    connect(ui_->numPrinAmount, &NumberField::valueChanged, this, [this](double v) { bust_.BustPrincipal = v; });
    // The field takes three digits; the clamp only keeps the conversion defined.
    connect(ui_->numPeriod, &NumberField::valueChanged, this,
            [this](double v) { window_.BustPeriod = static_cast<std::int16_t>(std::clamp(v, 0.0, 32767.0)); });
    connect(ui_->numIntRate, &NumberField::valueChanged, this,
            [this](double v) { bust_.BustRate = static_cast<float>(v); });
    connect(ui_->numXtraPay, &NumberField::valueChanged, this, [this](double v) { bust_.BustExtraPayment = v; });
    declare(ui_->numPrinAmount, kLoanPrincipalInput);
    declare(ui_->numPeriod, kLoanPeriodInput);
    declare(ui_->numIntRate, kLoanRateInput);
    declare(ui_->numXtraPay, kBustExtraInput);
}

void frmLoanBuster::showInputs() {
    ui_->numPrinAmount->setValue(bust_.BustPrincipal);
    ui_->numPeriod->setValue(window_.BustPeriod);
    ui_->numIntRate->setValue(bust_.BustRate);
    ui_->numXtraPay->setValue(bust_.BustExtraPayment);
}

void frmLoanBuster::runBBCalc() {
    BBCalc(bust_, window_, shared_);
    ui_->numMonRePay->setValue(window_.MonRep);
    ui_->numAns1_0->setValue(window_.TotIntPaid);
    ui_->numAns1_1->setValue(window_.TotRep);
    // The extra payment field is set again from the section, so it shows the value BBCalc leaves
    // there; principal and rate are repeated in the right column.
    ui_->numXtraPay->setValue(bust_.BustExtraPayment);
    ui_->numAns1_2->setValue(bust_.BustPrincipal);
    ui_->numAns2->setValue(window_.Xper);
    ui_->numAns1_3->setValue(bust_.BustRate);
    ui_->numAns1_4->setValue(window_.XMonRep);
    ui_->numAns1_5->setValue(window_.XTotIntPaid);
    ui_->numAns1_6->setValue(window_.XTotRep);
    ui_->numAns1_7->setValue(window_.XTotSavings);
    // The chart is rebuilt from the schedules of the figures just worked out.
    ShowChart(ui_->chtBuster, BustBalanceChart(BustBalanceSchedules(bust_, window_), bust_.BustPrincipal));
}

void frmLoanBuster::calculate() {
    BusyGuard busy;
    runBBCalc();
}

void frmLoanBuster::activated() {
    // The fields are refreshed from the stored values before recalculating, so the figures and the
    // fields agree.
    showInputs();
    runBBCalc();
}

CalculatorWindow::WorkingRecorded frmLoanBuster::recordWorking(Working& working) {
    // Copies, so the working can be recorded without changing the window's figures or the shared
    // repayment.
    BustSection bust = bust_;
    BustWindow window = window_;
    LoanShared shared = shared_;
    return BBCalc(bust, window, shared, &working) == BustOutcome::BeyondTenTimes ? WorkingRecorded::Refused
                                                                                 : WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frmLoanBuster::figureFields() const {
    return {{ui_->numMonRePay, "MonRep"},
            {ui_->numAns1_0, "TotIntPaid"},
            {ui_->numAns1_1, "TotRep"},
            {ui_->numXtraPay, "BustExtraPayment"},
            {ui_->numAns2, "Xper"},
            {ui_->numAns1_4, "XMonRep"},
            {ui_->numAns1_5, "XTotIntPaid"},
            {ui_->numAns1_6, "XTotRep"},
            {ui_->numAns1_7, "XTotSavings"}};
}

std::optional<PrintRequest> frmLoanBuster::printRequest(int) {
    // A refused print leaves the focus on OK and returns no request.
    if (!BustPrintStatus(bust_).allowed) {
        ui_->cmdOK->setFocus();
        return std::nullopt;
    }
    // The figures of the last calculation; nothing is recalculated.
    PrintRequest request =
        PrintRequest::OneRecord(kBondBustTable, BondBustRecord(bust_, window_), kLoanBusterTemplate, kLoanBusterTitle);
    request.pictures.push_back(
        {"balance", ChartPicture(BustBalanceChart(BustBalanceSchedules(bust_, window_), bust_.BustPrincipal))});
    return request;
}

}  // namespace gu
