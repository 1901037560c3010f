/*
 * Holds what the payroll calculator windows share: the settings they calculate with, a print
 * request of one record in the print panel's language, the display of a period's figures, and the
 * beneficiary counts that follow the employee's age. It also builds the date rules of a pay period
 * inside the tax year. A calculation's result reaches the fields only through showPeriodDisplay,
 * which returns whether the figures were shown.
 */
#include "ui/payroll/payrollwindow.h"

#include "core/payroll/payrollinputs.h"

#include "ui/controls/datefield.h"
#include "ui/controls/messageservice.h"
#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/controls/setupframe.h"

namespace gu {

PayrollWindow::PayrollWindow(AppContext& context, QWidget* parent) : CalculatorWindow(context, parent) {}

void PayrollWindow::applySettings(const SetupRecord& record) { settings_ = record; }

std::optional<PrintRequest> PayrollWindow::printRequest(int) {
    Language language;
    switch (printPanel()->language()) {
        case PrintPanel::English:
            language = Language::English;
            break;
        case PrintPanel::Afrikaans:
            language = Language::Afrikaans;
            break;
        default:
            return std::nullopt;  // no language chosen: nothing is printed
    }
    const PayrollReport& r = report();
    // The print panel's employee name goes into the record, together with the report's table,
    // template and preview title.
    return PrintRequest::OneRecord(r.table, reportRecord(language, printPanel()->employeeName().toStdString()),
                                   r.templateName, r.previewTitle);
}

void PayrollWindow::showRefusal(const CalcStatus& status) {
    // Each window maps the status's focus onto one of its own widgets through focusTarget.
    CalculatorWindow::showRefusal(status.message, status.title, focusTarget(status.focus));
}

void PayrollWindow::beneficiariesFollowAge(NumberField* age, const QList<NumberField*>& counts,
                                           const QList<QWidget*>& others) {
    // The age is checked when its field loses focus, not on each keystroke.
    connect(age, &NumberField::focusLost, this, [age, counts, others] {
        AllowBeneficiaries(BeneficiariesAllowed(static_cast<std::int16_t>(age->value())), counts, others);
    });
}

bool PayrollWindow::showPeriodDisplay(const PeriodDisplay& display, PeriodDisplay& shown, const PeriodFields& fields) {
    // The deduction is shown before the inputs are checked.
    fields.medicalDeduction->setValue(display.MedicalDeduction);
    // A refused display keeps only its medical deduction in shown, so the other figures in shown
    // stay those of the last accepted calculation.
    if (!display.status.ok()) {
        shown.MedicalDeduction = display.MedicalDeduction;
        showRefusal(display.status);
        return false;
    }
    shown = display;
    // ClearBeneficiaries zeroes and disables the beneficiaries count and its caption.
    if (display.ClearBeneficiaries) AllowBeneficiaries(false, {fields.beneficiaries}, {fields.beneficiariesCaption});
    fields.employeeUIF->setValue(display.EmployeeUIF);
    fields.employerUIF->setValue(display.EmployerUIF);
    fields.sdl->setValue(display.SDL);
    fields.taxLiability->setValue(display.TaxLiability);
    fields.taxCredit->setValue(display.TaxCredit);
    fields.totalTaxDeduction->setValue(display.TotalTaxDeduction);
    return true;
}

std::vector<CalculatorWindow::FigureField> PayrollWindow::PeriodFigures(const PeriodFields& fields) {
    // These are the seven figures that showPeriodDisplay fills, each paired with its name, in
    // display order.
    return {{fields.medicalDeduction, "MedicalDeduction"},   {fields.employeeUIF, "EmployeeUIFAmount"},
            {fields.employerUIF, "EmployerUIFAmount"},       {fields.sdl, "SDLAmount"},
            {fields.taxLiability, "Tax"},                    {fields.taxCredit, "TaxCredit"},
            {fields.totalTaxDeduction, "TotalTaxDeduction"}};
}

void PayrollWindow::Bind(NumberField* field, std::int16_t& target) {
    // The field's length keeps the count within 16 bits.
    QObject::connect(field, &NumberField::valueChanged, field,
                     [&target](double value) { target = static_cast<std::int16_t>(value); });
}

void AllowBeneficiaries(bool allowed, const QList<NumberField*>& counts, const QList<QWidget*>& others) {
    for (NumberField* count : counts) {
        // A disallowed count is zeroed as well as disabled, while an allowed one keeps its value.
        if (!allowed) count->setValue(0);
        count->setEnabled(allowed);
    }
    for (QWidget* widget : others) widget->setEnabled(allowed);
}

// ---------------------------------------------------------------- dates

DateRange::Rules PayrollPeriodRules(bool followEachOther) {
    // Both dates must lie in the tax year. Each refusal carries its date message and the
    // incorrect-date title, and the end's message names the start.
    DateRange::Rules rules{
        .whole = DateLimits{kTaxYearStart, kTaxYearEnd},
        .startRefused = [](DaySerial) { return DateRange::Refusal{std::string(kStartDateRangeMessage),
                                                                  std::string(kIncorrectDateTitle)}; },
        .endRefused = [](DaySerial start) { return DateRange::Refusal{EndDateRangeMessage(start),
                                                                      std::string(kIncorrectDateTitle)}; }};
    // With followEachOther, the start may be no later than the end and the end no earlier than the
    // start; the first argument of each rule is ignored.
    if (followEachOther) {
        rules.startFollows = [](std::optional<DaySerial>, DaySerial end) { return DateLimits{kTaxYearStart, end}; };
        rules.endFollows = [](std::optional<DaySerial>, DaySerial start) { return DateLimits{start, kTaxYearEnd}; };
    }
    return rules;
}

}  // namespace gu
