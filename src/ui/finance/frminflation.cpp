/*
 * Shows the inflation calculation for the case kept in the global state's inflation section. The
 * constructor shows and binds the three inputs, wires the two spin buttons and calculates once.
 * Each calculation works the section through InflationCalc, keeps the year-by-year rows in years_
 * and feeds them to the chart, and printing later draws those rows again into a chart of its own.
 * Working steps are recorded on a copy, so the section's results stay as the last calculation left
 * them.
 */
#include "ui/finance/frminflation.h"

#include "ui_frminflation.h"

#include "ui/charts/chartpicture.h"
#include "ui/controls/busyguard.h"
#include "ui/controls/controlnames.h"
#include "ui/controls/spinbutton.h"
#include "ui/finance/inflationchart.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

namespace gu {

frmInflation::frmInflation(AppContext& context, QWidget* parent)
    : BusinessWindow(context, parent), ui_(std::make_unique<Ui::frmInflation>()), section_(context.state.Inflation) {
    ui_->setupUi(this);
    ApplyArrayNames(this);
    // The label holds the too-large text from the start; calculate only decides whether it or the
    // future value field is seen.
    ui_->Label2_12->setText(QString::fromUtf8(kInflTooLargeText.data(), kInflTooLargeText.size()));
    setUpBusiness(*ui_);

    chart_ = new InflationChart;
    ui_->chtInflation->setChart(chart_);  // the view owns it
    ui_->chtInflation->setRenderHint(QPainter::Antialiasing);

    // The remembered case.
    ui_->numPresCost->setValue(section_.InflPresentCost);
    ui_->numPeriod->setValue(section_.InflPeriod);
    ui_->numInflaRate->setValue(section_.InflRate);
    Bind(ui_->numPresCost, section_.InflPresentCost);
    Bind(ui_->numPeriod, section_.InflPeriod);
    Bind(ui_->numInflaRate, section_.InflRate);
    declare(ui_->numPresCost, kInflPresentCostInput);
    declare(ui_->numPeriod, kInflPeriodInput);
    declare(ui_->numInflaRate, kInflRateInput);

    // Each spin button is tied to the field it steps; a spin replaces the field's value with what
    // InflRateSpin or InflPeriodSpin works out from the current one.
    ui_->spInflation->setField(ui_->numInflaRate);
    ui_->spPeriod->setField(ui_->numPeriod);
    connect(ui_->spInflation, &SpinButton::spinUp, this,
            [this] { applySpin(ui_->numInflaRate, InflRateSpin(ui_->numInflaRate->value(), SpinDirection::Up)); });
    connect(ui_->spInflation, &SpinButton::spinDown, this,
            [this] { applySpin(ui_->numInflaRate, InflRateSpin(ui_->numInflaRate->value(), SpinDirection::Down)); });
    connect(ui_->spPeriod, &SpinButton::spinUp, this,
            [this] { applySpin(ui_->numPeriod, InflPeriodSpin(ui_->numPeriod->value(), SpinDirection::Up)); });
    connect(ui_->spPeriod, &SpinButton::spinDown, this,
            [this] { applySpin(ui_->numPeriod, InflPeriodSpin(ui_->numPeriod->value(), SpinDirection::Down)); });

    calculate();
}

frmInflation::~frmInflation() = default;

void frmInflation::calculate() {
    BusyGuard busy;
    InflationCalc(section_);
    // Kept for printRequest, which builds its chart from these same rows.
    years_ = InflationByYear(section_.InflPresentCost, section_.InflPeriod, section_.InflRate);
    const bool tooLarge = InflAmountTooLarge(section_.InflFutureValue);
    ui_->Label2_12->setVisible(tooLarge);
    ui_->numAns1->setVisible(!tooLarge);
    // While the value is too large, the hidden field keeps its earlier value.
    if (!tooLarge) ui_->numAns1->setValue(section_.InflFutureValue);
    ui_->numAns2->setValue(section_.InflBuyingPower);
    chart_->show(years_);
}

CalculatorWindow::WorkingRecorded frmInflation::recordWorking(Working& working) {
    InflationSection copy = section_;
    InflationCalc(copy, &working);
    InflAmountTooLarge(copy.InflFutureValue, &working);
    return WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frmInflation::figureFields() const {
    return {{ui_->numAns1, "InflFutureValue"}, {ui_->numAns2, "InflBuyingPower"}};
}

std::optional<PrintRequest> frmInflation::printRequest(int) {
    if (!CanPrintInflation(section_)) return refusePrint();
    // A new chart, since the one on screen belongs to its view; the request takes ownership of
    // this one.
    auto picture = std::make_unique<InflationChart>();
    picture->show(years_);
    return BusinessRequest(kInflationReport, InflationRecord(section_),
                           {{"chart", ChartPicture(std::move(picture))}});
}

}  // namespace gu
