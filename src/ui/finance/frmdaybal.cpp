/*
 * Shows the daily balance case held in the DailyBalance section of the global state. The
 * constructor loads capital, dates and rate into the fields and binds the two number fields back
 * to the section. A DateRange ties the two dates to each other and to the section. calculate()
 * runs DayBalCalc on the section, shows interest and days, and keeps the result for printing. The
 * date spin steps the end date, and the rate spin goes through applySpin.
 */
#include "ui/finance/frmdaybal.h"

#include "ui_frmdaybal.h"

#include "ui/controls/busyguard.h"
#include "ui/controls/daterange.h"
#include "ui/controls/spinbutton.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"


namespace gu {

namespace {

// True only for typed text that gives no date; a blank field is an open period, not this case.
bool HoldsNoDate(const DateField* field) { return !field->isBlank() && !field->date(); }

DateRange::Refusal OutOfRange(std::string message) {
    return {std::move(message), std::string(kDateOutOfRangeTitle)};
}

// No range from the rule means no limit on the other date.
std::optional<DateLimits> Limits(const std::optional<DayBalDateRange>& range) {
    if (!range) return std::nullopt;
    return DateLimits{range->earliest, range->latest};
}

}  // namespace

frmDayBal::frmDayBal(AppContext& context, QWidget* parent)
    : BusinessWindow(context, parent), ui_(std::make_unique<Ui::frmDayBal>()), section_(context.state.DailyBalance) {
    ui_->setupUi(this);
    setUpBusiness(*ui_);

    // The remembered case; a date before 1800 stays blank.
    ui_->numCapAmount->setValue(section_.DayBalCapital);
    if (DayBalHasDate(section_.DayBalStart)) ui_->dtStartDate->setSerial(section_.DayBalStart);
    if (DayBalHasDate(section_.DayBalEnd)) ui_->dtEndDate->setSerial(section_.DayBalEnd);
    ui_->numIntRate->setValue(section_.DayBalRate);
    Bind(ui_->numCapAmount, section_.DayBalCapital);
    Bind(ui_->numIntRate, section_.DayBalRate);
    declare(ui_->numCapAmount, kDayBalCapitalInput);
    declare(ui_->numIntRate, kDayBalRateInput);
    // A blank date leaves the period open; each field's range follows the
    // other's date as it shows it.
    new DateRange(
        this, context.messages, ui_->dtStartDate, ui_->dtEndDate,
        DateRange::Into(section_.DayBalStart, section_.DayBalEnd),
        {.startFollows = [](std::optional<DaySerial> end,
                            DaySerial) { return Limits(DayBalStartRange(end.value_or(0))); },
         .endFollows = [](std::optional<DaySerial> start,
                          DaySerial) { return Limits(DayBalEndRange(start.value_or(0))); },
         // The refused date is the one its field shows.
         .startRefused = [this](DaySerial end) {
             return OutOfRange(DayBalStartRangeMessage(end, ui_->dtStartDate->serial()));
         },
         .endRefused = [this](DaySerial start) {
             return OutOfRange(DayBalEndRangeMessage(start, ui_->dtEndDate->serial()));
         },
         .invalid = DateRange::Refusal{std::string(kInvalidDateMessage), std::string(kInvalidDateTitle)},
         .noDate = kDayBalNoDate});

    // Only the end date has a spin button, so Up and Down step it from the end field but not from
    // the start field.
    ui_->spDate->setField(ui_->dtEndDate);
    ui_->spRate->setField(ui_->numIntRate);
    connect(ui_->spDate, &SpinButton::spinUp, this, [this] { spinDate(SpinDirection::Up); });
    connect(ui_->spDate, &SpinButton::spinDown, this, [this] { spinDate(SpinDirection::Down); });
    connect(ui_->spRate, &SpinButton::spinUp, this, [this] { spinRate(SpinDirection::Up); });
    connect(ui_->spRate, &SpinButton::spinDown, this, [this] { spinRate(SpinDirection::Down); });

    // Runs last, so the answer fields show the remembered case as soon as the window opens.
    calculate();
}

frmDayBal::~frmDayBal() = default;

void frmDayBal::calculate() {
    // Text that is no date has no day to count; the field tells the user
    // when it is left.
    if (HoldsNoDate(ui_->dtStartDate) || HoldsNoDate(ui_->dtEndDate)) return;
    BusyGuard busy;
    // Kept for printRequest; a calculation skipped for an unreadable date leaves the previous
    // result in place.
    result_ = DayBalCalc(section_);
    ui_->numAnsDB1->setValue(result_.DayBalInterest);
    ui_->numAnsDB2->setValue(result_.DayBalDays);
}

void frmDayBal::spinDate(SpinDirection direction) {
    // The focus stays where it is.
    const std::optional<std::int32_t> end = DayBalDateSpin(section_, direction);
    // No step from the rule means no change and no calculation.
    if (!end) return;
    // Unlike the rate spin, this step neither beeps nor moves the focus to OK.
    ui_->dtEndDate->setSerial(*end);
    calculate();
}

void frmDayBal::spinRate(SpinDirection direction) {
    // The step starts from the rate the field shows and uses the section's rate step.
    applySpin(ui_->numIntRate, DayBalRateSpin(ui_->numIntRate->value(), section_.DayBalRateStep, direction));
}

CalculatorWindow::WorkingRecorded frmDayBal::recordWorking(Working& working) {
    // Same check as calculate: text that is no date refuses the working.
    if (HoldsNoDate(ui_->dtStartDate) || HoldsNoDate(ui_->dtEndDate)) return WorkingRecorded::Refused;
    DayBalCalc(section_, &working);  // reads the section only
    return WorkingRecorded::Steps;
}

std::vector<CalculatorWindow::FigureField> frmDayBal::figureFields() const {
    // Pairs each answer field with its figure name.
    return {{ui_->numAnsDB1, "DayBalInterest"}, {ui_->numAnsDB2, "DayBalDays"}};
}

std::optional<PrintRequest> frmDayBal::printRequest(int) {
    // Checks the last kept result, not a new calculation.
    if (!CanPrintDayBal(result_)) return refusePrint();
    return BusinessRequest(kDailyBalanceReport, DailyBalRecord(section_, result_));
}

}  // namespace gu
