/*
 * Sets up what the loan comparison, inflation and daily balance windows share. The print panel
 * gets a cyan fill, the finance Cancel, and no name field or language options. The calculator gets
 * record-first printing, recalculation on activation and a destination left to the window. This
 * class also builds one-record print requests, applies a spin step then moves the focus to OK, and
 * binds number fields by reference to values in the window's state section.
 */
#include "ui/finance/businesswindow.h"

#include "ui/controls/numberfield.h"
#include "ui/controls/printpanel.h"
#include "ui/context/appcontext.h"

#include <QColor>
#include <QPalette>
#include <QPushButton>

namespace gu {

BusinessWindow::BusinessWindow(AppContext& context, QWidget* parent) : CalculatorWindow(context, parent) {}

void BusinessWindow::setUpShared(QPushButton* ok, QPushButton* calculate, QPushButton* print, PrintPanel* panel) {
    // Kept for refusePrint and applySpin, which both move the focus here, so setUpShared must run
    // before either.
    ok_ = ok;
    // The finance windows' panel is a cyan frame.
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, QColor(0, 255, 255));
    panel->setPalette(colours);
    panel->setAutoFillBackground(true);
    panel->useFinanceCancel();
    panel->setNameField(false);
    panel->setLanguageOptions(false);
    Choices choices;
    choices.recordFirst = true;
    // These windows set the report's destination themselves.
    choices.setsPrintDestination = false;
    choices.recalculateOnActivate = true;
    setUpCalculator({.ok = ok, .calculate = calculate, .print = print, .printPanel = panel, .others = {}}, choices);
}

PrintRequest BusinessWindow::BusinessRequest(const BusinessReport& report, Record record,
                                             std::vector<ReportPicture> pictures) {
    PrintRequest request =
        PrintRequest::OneRecord(report.table, std::move(record), report.templateName, report.previewTitle);
    request.pictures = std::move(pictures);
    return request;
}

std::optional<PrintRequest> BusinessWindow::refusePrint() {
    ok_->setFocus();
    return std::nullopt;
}

void BusinessWindow::applySpin(NumberField* field, const SpinStep& step) {
    // The beep runs only when the context holds one; an empty beep is skipped.
    if (step.beep && context_.beep) context_.beep();
    if (step.changed) {
        // The field is set before calculate runs, so the calculation sees the stepped value.
        field->setValue(step.value);
        calculate();
    }
    ok_->setFocus();
}

void BusinessWindow::Bind(NumberField* field, double& target) {
    // The field is the connection's context, so the lambda goes away with the field; target is
    // captured by reference and must outlive it.
    QObject::connect(field, &NumberField::valueChanged, field, [&target](double value) { target = value; });
}

void BusinessWindow::Bind(NumberField* field, float& target) {
    QObject::connect(field, &NumberField::valueChanged, field,
                     [&target](double value) { target = static_cast<float>(value); });
}

}  // namespace gu
