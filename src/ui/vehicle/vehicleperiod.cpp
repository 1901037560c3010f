#include "ui/vehicle/vehicleperiod.h"

#include "core/vehicle/vehiclestatus.h"
#include "ui/controls/datefield.h"
#include "ui/controls/messageservice.h"

#include <QWidget>

namespace gu {

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

VehiclePeriodDates::VehiclePeriodDates(QWidget* window, MessageService& messages, DateField* start, DateField* end,
                                       Store store)
    : QObject(window), window_(window), messages_(messages), start_(start), end_(end), store_(std::move(store)) {
    connect(start_, &DateField::focusEntered, this, [this] { start_->setRange(kTaxYearStart, store_.end()); });
    connect(end_, &DateField::focusEntered, this, [this] { end_->setRange(store_.start(), kTaxYearEnd); });
    connect(start_, &DateField::dateChanged, this, [this](int serial) { keep(start_, serial, store_.setStart); });
    connect(end_, &DateField::dateChanged, this, [this](int serial) { keep(end_, serial, store_.setEnd); });

    connect(start_, &DateField::outOfRange, this, &VehiclePeriodDates::refuseStart);
    connect(start_, &DateField::invalidEntry, this, &VehiclePeriodDates::refuseStart);
    connect(end_, &DateField::outOfRange, this, [this] {
        if (window_->isVisible()) emit endDateRejected();
        refuseEnd();
    });
    connect(end_, &DateField::invalidEntry, this, &VehiclePeriodDates::refuseEnd);

    connect(start_, &DateField::focusLost, this, [this] {
        if (start_->isBlank()) start_->setSerial(store_.start());
    });
    connect(end_, &DateField::focusLost, this, [this] {
        if (end_->isBlank()) end_->setSerial(store_.end());
        emit endDateAccepted();
    });
}

void VehiclePeriodDates::show() {
    showing_ = true;
    start_->setRange(kTaxYearStart, kTaxYearEnd);
    end_->setRange(kTaxYearStart, kTaxYearEnd);
    start_->setSerial(store_.start());
    end_->setSerial(store_.end());
    showing_ = false;
}

void VehiclePeriodDates::keep(DateField* field, int serial, const std::function<void(DaySerial)>& set) {
    // A date outside the field's range is refused when the field is left;
    // it never reaches the case.
    if (showing_ || serial < field->earliest() || serial > field->latest()) return;
    set(serial);
}

void VehiclePeriodDates::refuseStart() {
    if (!window_->isVisible()) {
        start_->setSerial(store_.start());
        return;
    }
    const VehicleStatus refused = RefuseVehicle(VehicleRefusal::StartDateOutOfRange);
    messages_.show(window_, {QString::fromStdString(refused.message), Text(refused.title), QMessageBox::Critical},
                   start_);
}

void VehiclePeriodDates::refuseEnd() {
    if (!window_->isVisible()) {
        end_->setSerial(store_.end());
        return;
    }
    // The message names the start date as its field shows it.
    const VehicleStatus refused =
        RefuseVehicle(VehicleRefusal::EndDateOutOfRange, start_->date().value_or(store_.start()));
    messages_.show(window_, {QString::fromStdString(refused.message), Text(refused.title), QMessageBox::Critical},
                   end_);
}

}  // namespace gu
