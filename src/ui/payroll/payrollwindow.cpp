#include "ui/payroll/payrollwindow.h"

#include "ui/controls/datefield.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"
#include "ui/report/printfromwindow.h"
#include "ui/shell/appcontext.h"
#include "ui/shell/globalstate.h"

#include "store/reportengine.h"
#include "store/settingsmapping.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace gu {

namespace {

template <class T>
T* Need(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(found != nullptr, "PayrollWindow", name);
    return found;
}

// Keeps a frame inside the window, at least as large as its contents ask.
void FitInWindow(QWidget* frame, const QWidget* window) {
    const QSize wanted = frame->size().expandedTo(frame->sizeHint()).boundedTo(window->size());
    frame->resize(wanted);
    const int x = std::clamp(frame->x(), 0, window->width() - wanted.width());
    const int y = std::clamp(frame->y(), 0, window->height() - wanted.height());
    frame->move(x, y);
}

}  // namespace

PayrollWindow::PayrollWindow(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

void PayrollWindow::setUpShared() {
    setup_ = Need<SetupFrame>(this, "Frame3");
    printPanel_ = Need<PrintPanel>(this, "fraPrint");
    ok_ = Need<QPushButton>(this, "cmdOk");
    calculate_ = Need<QPushButton>(this, "cmdCalculate");
    settingsButton_ = Need<QPushButton>(this, "cmdSettings");
    printButton_ = Need<QPushButton>(this, "cmdPrint");

    // The main window deletes a closed calculator with its case.
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
    connect(calculate_, &QPushButton::clicked, this, &PayrollWindow::calculate);
    connect(settingsButton_, &QPushButton::clicked, this, &PayrollWindow::openSettings);
    connect(printButton_, &QPushButton::clicked, this, [this] {
        FitInWindow(printPanel_, this);
        printPanel_->showInFront();
    });

    connect(setup_, &SetupFrame::changed, this,
            [this](const SetupRecord& record) { settings_ = PayrollSettingsFromSetup(record); });
    connect(setup_, &SetupFrame::okClicked, this, &PayrollWindow::saveSettings);

    connect(printPanel_, &PrintPanel::viewRequested, this, [this] { print(kToPreview); });
    connect(printPanel_, &PrintPanel::printRequested, this, [this] { print(kToPrinter); });
    connect(printPanel_, &PrintPanel::cancelled, printPanel_, &QWidget::hide);

    loadSettings();
}

void PayrollWindow::loadSettings() {
    SetupRecord record;
    std::string error;
    if (!LoadSettings(context_.state.SettingsDbPath, SetupFields::Payroll, record, error)) {
        // The window stays usable: it calculates with zero rates until the
        // user enters them in the Setup frame.
        const QString text = QStringLiteral("The settings could not be read: %1 The calculator starts with zero "
                                            "UIF, skills levy and travel allowance rates.")
                                 .arg(QString::fromStdString(error));
        context_.messages.show(this, {text, QString(), QMessageBox::Warning});
        record = SetupRecord{};
    }
    setup_->load(record);
    settings_ = PayrollSettingsFromSetup(record);
}

void PayrollWindow::openSettings() {
    FitInWindow(setup_, this);
    setup_->showInFront();
    setCommandsEnabled(false);
}

void PayrollWindow::saveSettings() {
    std::string error;
    if (!SaveSettings(context_.state.SettingsDbPath, SetupFields::Payroll, setup_->recordToSave(), error)) {
        // The window keeps calculating with what the frame shows.
        context_.messages.show(
            this, {QStringLiteral("The settings could not be saved: %1").arg(QString::fromStdString(error)), QString(),
                   QMessageBox::Critical});
    }
    setup_->hide();
    setCommandsEnabled(true);
    QCoreApplication::processEvents();
    calculate();
}

void PayrollWindow::setCommandsEnabled(bool enabled) {
    for (QPushButton* button : {ok_, calculate_, settingsButton_, printButton_}) button->setEnabled(enabled);
}

void PayrollWindow::print(int destination) {
    context_.state.PrintDestination = static_cast<std::int16_t>(destination);
    Language language;
    switch (printPanel_->language()) {
        case PrintPanel::English:
            language = Language::English;
            break;
        case PrintPanel::Afrikaans:
            language = Language::Afrikaans;
            break;
        default:
            return;  // no language chosen: nothing is printed
    }
    const Record record = reportRecord(language, printPanel_->employeeName().toStdString());
    const PayrollReport& r = report();
    // The busy pointer is PrintFromWindow's, taken down before any message.
    PrintFromWindow(context_, this, r.table, record, r.templateName, r.previewTitle);
    printPanel_->hide();
}

void PayrollWindow::showRefusal(const CalcStatus& status) {
    context_.messages.show(
        this,
        {QString::fromStdString(status.message), QString::fromUtf8(status.title.data(), status.title.size()),
         QMessageBox::Critical},
        focusTarget(status.focus));
}

void PayrollWindow::beneficiariesFollowAge(NumberField* age, const QList<NumberField*>& counts,
                                           const QList<QWidget*>& others) {
    connect(age, &NumberField::focusLost, this, [age, counts, others] {
        AllowBeneficiaries(BeneficiariesAllowed(static_cast<std::int16_t>(age->value())), counts, others);
    });
}

bool PayrollWindow::showPeriodDisplay(const PeriodDisplay& display, PeriodDisplay& shown) {
    // The deduction is shown before the inputs are checked.
    Need<NumberField>(this, "silgEdit15")->setValue(display.MedicalDeduction);
    if (!display.status.ok()) {
        shown.MedicalDeduction = display.MedicalDeduction;
        showRefusal(display.status);
        return false;
    }
    shown = display;
    if (display.ClearBeneficiaries)
        AllowBeneficiaries(false, {Need<NumberField>(this, "numMedAidBens")}, {Need<QWidget>(this, "lblNumMedAidBens")});
    const struct {
        const char* name;
        double value;
    } results[] = {
        {"numMAns1", display.EmployeeUIF}, {"numMAns2", display.EmployerUIF},   {"numMAns3", display.SDL},
        {"numMAns", display.TaxLiability}, {"numTaxCredit", display.TaxCredit}, {"numTaxLiability", display.TotalTaxDeduction},
    };
    for (const auto& r : results) Need<NumberField>(this, r.name)->setValue(r.value);
    return true;
}

void PayrollWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QWidget::keyPressEvent(event);
    // Fields let Enter through to the window; a button takes it for itself.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button != calculate_) {
        if (button->isEnabled()) button->click();
    } else if (calculate_->isEnabled()) {
        calculate_->click();
    }
    event->accept();
}

void PayrollWindow::Bind(NumberField* field, double& target) {
    QObject::connect(field, &NumberField::valueChanged, field, [&target](double value) { target = value; });
}

void PayrollWindow::Bind(NumberField* field, std::int16_t& target) {
    // The field's length keeps the count within 16 bits.
    QObject::connect(field, &NumberField::valueChanged, field,
                     [&target](double value) { target = static_cast<std::int16_t>(value); });
}

void PayrollWindow::Bind(NumberField* field, int& target) {
    QObject::connect(field, &NumberField::valueChanged, field,
                     [&target](double value) { target = static_cast<int>(value); });
}

void AllowBeneficiaries(bool allowed, const QList<NumberField*>& counts, const QList<QWidget*>& others) {
    for (NumberField* count : counts) {
        if (!allowed) count->setValue(0);
        count->setEnabled(allowed);
    }
    for (QWidget* widget : others) widget->setEnabled(allowed);
}

// ---------------------------------------------------------------- dates

PeriodDates::PeriodDates(QWidget* window, MessageService& messages, DateField* start, DateField* end,
                         DaySerial& startDate, DaySerial& endDate, bool followEachOther)
    : QObject(window),
      window_(window),
      messages_(messages),
      start_(start),
      end_(end),
      startDate_(startDate),
      endDate_(endDate) {
    start_->setRange(kTaxYearStart, kTaxYearEnd);
    end_->setRange(kTaxYearStart, kTaxYearEnd);
    connect(start_, &DateField::dateChanged, this, [this](int serial) { startDate_ = serial; });
    connect(end_, &DateField::dateChanged, this, [this](int serial) { endDate_ = serial; });
    if (followEachOther) {
        connect(start_, &DateField::focusEntered, this, [this] { start_->setLatest(endDate_); });
        connect(end_, &DateField::focusEntered, this, [this] { end_->setEarliest(startDate_); });
    }
    connect(start_, &DateField::outOfRange, this, &PeriodDates::refuseStart);
    connect(start_, &DateField::invalidEntry, this, &PeriodDates::refuseStart);
    connect(end_, &DateField::outOfRange, this, &PeriodDates::refuseEnd);
    connect(end_, &DateField::invalidEntry, this, &PeriodDates::refuseEnd);
    connect(start_, &DateField::focusLost, this, [this] {
        if (start_->isBlank()) start_->setSerial(startDate_);
    });
    connect(end_, &DateField::focusLost, this, [this] {
        if (end_->isBlank()) end_->setSerial(endDate_);
    });
}

void PeriodDates::show() {
    start_->setSerial(startDate_);
    end_->setSerial(endDate_);
}

void PeriodDates::refuseStart() {
    messages_.show(window_,
                   {QString::fromUtf8(kStartDateRangeMessage.data(), kStartDateRangeMessage.size()),
                    QString::fromUtf8(kIncorrectDateTitle.data(), kIncorrectDateTitle.size()), QMessageBox::Critical},
                   start_);
}

void PeriodDates::refuseEnd() {
    // The message names the start date as its field shows it.
    const QString text = QString::fromStdString(EndDateRangeMessage(start_->date().value_or(startDate_)));
    messages_.show(window_, {text, QString::fromUtf8(kIncorrectDateTitle.data(), kIncorrectDateTitle.size()),
                             QMessageBox::Critical},
                   end_);
}

}  // namespace gu
