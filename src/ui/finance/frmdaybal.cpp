#include "ui/finance/frmdaybal.h"

#include "ui_frmdaybal.h"

#include "ui/controls/busyguard.h"
#include "ui/controls/spinbutton.h"
#include "ui/context/appcontext.h"
#include "ui/context/globalstate.h"

#include <limits>

namespace gu {

namespace {

constexpr int kAnyDate = std::numeric_limits<int>::min();
constexpr int kNoLatest = std::numeric_limits<int>::max();

bool HoldsNoDate(const DateField* field) { return !field->isBlank() && !field->date(); }

// The range a field takes: the rule's, or any date.
void SetRange(DateField* field, const std::optional<DayBalDateRange>& range) {
    if (range)
        field->setRange(range->earliest, range->latest);
    else
        field->setRange(kAnyDate, kNoLatest);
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
    bindDate(ui_->dtStartDate, section_.DayBalStart);
    bindDate(ui_->dtEndDate, section_.DayBalEnd);
    declare(ui_->numCapAmount, kDayBalCapitalInput);
    declare(ui_->numIntRate, kDayBalRateInput);
    followOtherDate();

    connect(ui_->spDate, &SpinButton::spinUp, this, [this] { spinDate(SpinDirection::Up); });
    connect(ui_->spDate, &SpinButton::spinDown, this, [this] { spinDate(SpinDirection::Down); });
    connect(ui_->spRate, &SpinButton::spinUp, this, [this] { spinRate(SpinDirection::Up); });
    connect(ui_->spRate, &SpinButton::spinDown, this, [this] { spinRate(SpinDirection::Down); });

    calculate();
}

frmDayBal::~frmDayBal() = default;

void frmDayBal::bindDate(DateField* field, std::int32_t& target) {
    connect(field, &QLineEdit::textChanged, this, [field, &target] {
        if (const std::optional<int> serial = field->date())
            target = *serial;
        else if (field->isBlank())
            target = kDayBalNoDate;
    });
}

void frmDayBal::followOtherDate() {
    DateField* start = ui_->dtStartDate;
    DateField* end = ui_->dtEndDate;
    connect(end, &DateField::focusEntered, this,
            [start, end] { SetRange(end, DayBalEndRange(start->date().value_or(0))); });
    connect(start, &DateField::focusEntered, this,
            [start, end] { SetRange(start, DayBalStartRange(end->date().value_or(0))); });
    connect(start, &DateField::outOfRange, this, &frmDayBal::refuseStart);
    connect(end, &DateField::outOfRange, this, &frmDayBal::refuseEnd);
    connect(start, &DateField::invalidEntry, this, [this, start] { refuseInvalid(start); });
    connect(end, &DateField::invalidEntry, this, [this, end] { refuseInvalid(end); });
}

void frmDayBal::refuseStart(int) {
    // The message names the end date as its field shows it.
    const int end = ui_->dtEndDate->date().value_or(section_.DayBalEnd);
    showRefusal(DayBalStartRangeMessage(end), kDateOutOfRangeTitle, ui_->dtStartDate);
}

void frmDayBal::refuseEnd(int) {
    const int start = ui_->dtStartDate->date().value_or(section_.DayBalStart);
    showRefusal(DayBalEndRangeMessage(start), kDateOutOfRangeTitle, ui_->dtEndDate);
}

void frmDayBal::refuseInvalid(DateField* field) { showRefusal(kInvalidDateMessage, kInvalidDateTitle, field); }

void frmDayBal::calculate() {
    // Text that is no date has no day to count; the field tells the user
    // when it is left.
    if (HoldsNoDate(ui_->dtStartDate) || HoldsNoDate(ui_->dtEndDate)) return;
    BusyGuard busy;
    result_ = DayBalCalc(section_);
    ui_->numAnsDB1->setValue(result_.DayBalInterest);
    ui_->numAnsDB2->setValue(result_.DayBalDays);
}

void frmDayBal::spinDate(SpinDirection direction) {
    // The focus stays where it is.
    const std::optional<std::int32_t> end = DayBalDateSpin(section_, direction);
    if (!end) return;
    ui_->dtEndDate->setSerial(*end);
    calculate();
}

void frmDayBal::spinRate(SpinDirection direction) {
    applySpin(ui_->numIntRate, DayBalRateSpin(ui_->numIntRate->value(), section_.DayBalRateStep, direction));
}

std::optional<PrintRequest> frmDayBal::printRequest(int) {
    if (!CanPrintDayBal(result_)) return refusePrint();
    return BusinessRequest(kDailyBalanceReport, DailyBalRecord(section_, result_));
}

}  // namespace gu
