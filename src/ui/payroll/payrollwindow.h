#pragma once
// What the four payroll tax windows (frmAnnual, frmMonthly, frmWeekly,
// frmDaily) add to the calculator-window pattern:
//
// - the Setup frame with the five payroll settings;
// - the print panel with the print language and the employee's name; Print
//   brings it up without recalculating;
// - the refusal of a calculation, its message and the field it sends the
//   focus back to;
// - the beneficiary fields that follow the age, and the result fields the
//   monthly, weekly and daily windows share, with the figures they show in
//   the working.
//
// A window lays out its controls in its Designer file with the shared names
// (cmdOk, cmdCalculate, cmdSettings, cmdPrint, Frame3, fraPrint), calls
// setUpShared(*ui_) after setupUi, binds its fields to its case and runs
// calculate() last in its constructor.

#include "core/common/dates.h"
#include "core/common/recordfield.h"
#include "core/payroll/calcstatus.h"
#include "core/payroll/payrollrecords.h"
#include "core/payroll/perioddisplay.h"
#include "core/tax/payrollrules.h"
#include "ui/calculator/calculatorwindow.h"
#include "ui/controls/daterange.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <initializer_list>
#include <string_view>

class QLabel;
class QPushButton;

namespace gu {

class DateField;
class MessageService;
class NumberField;

class PayrollWindow : public CalculatorWindow {
    Q_OBJECT

public:
    // The settings the window calculates with: read when it opened, changed
    // in its Setup frame.
    const SetupRecord& settings() const { return settings_; }

protected:
    // Controls the window holds for its report only (a figure it does not
    // show), laid out below its edge: out of sight and out of a screen
    // reader's.
    static void KeepOutOfSight(std::initializer_list<QWidget*> reportOnly) {
        for (QWidget* control : reportOnly) control->hide();
    }
    PayrollWindow(AppContext& context, QWidget* parent);

    // The shared controls, from the window's uic members of the shared names.
    template <class Ui>
    void setUpShared(Ui& ui) {
        setUpCalculator({.ok = ui.cmdOk,
                         .calculate = ui.cmdCalculate,
                         .print = ui.cmdPrint,
                         .printPanel = ui.fraPrint,
                         .settings = ui.cmdSettings,
                         .setup = ui.Frame3,
                         .others = {}});
    }

    // The result fields the monthly, weekly and daily windows share
    // (silgEdit15, numMAns1 to numMAns3, numMAns, numTaxCredit,
    // numTaxLiability) and the beneficiary count with its caption.
    struct PeriodFields {
        NumberField* medicalDeduction;
        NumberField* employeeUIF;
        NumberField* employerUIF;
        NumberField* sdl;
        NumberField* taxLiability;
        NumberField* taxCredit;
        NumberField* totalTaxDeduction;
        NumberField* beneficiaries;
        QWidget* beneficiariesCaption;
    };
    template <class Ui>
    static PeriodFields PeriodFieldsOf(Ui& ui) {
        return {ui.silgEdit15,   ui.numMAns1,        ui.numMAns2,      ui.numMAns3,        ui.numMAns,
                ui.numTaxCredit, ui.numTaxLiability, ui.numMedAidBens, ui.lblNumMedAidBens};
    }

    // The shared result fields and the figures they show, by the names the
    // period calculations give their steps.
    static std::vector<FigureField> PeriodFigures(const PeriodFields& fields);
    // A payroll calculation rerun for its working: its steps, or a refusal.
    template <class Display>
    static WorkingRecorded Recorded(const Display& display) {
        return display.status.ok() ? WorkingRecorded::Steps : WorkingRecorded::Refused;
    }

    // The report's record, from the case as it stands now and the results
    // of the last Calculate (which Print has just run).
    virtual Record reportRecord(Language language, std::string_view name) const = 0;
    virtual const PayrollReport& report() const = 0;
    // The control a refusal sends the focus back to.
    virtual QWidget* focusTarget(FocusTarget target) = 0;

    // The record in the language the panel shows; nothing without one.
    std::optional<PrintRequest> printRequest(int destination) override;
    void applySettings(const SetupRecord& record) override;

    // The refusal's message, error icon and title; the focus then goes to
    // the control it names.
    void showRefusal(const CalcStatus& status);

    // Leaving the age field opens the beneficiary fields up to 64 and
    // clears and closes them from 65 (AllowBeneficiaries).
    void beneficiariesFollowAge(NumberField* age, const QList<NumberField*>& counts, const QList<QWidget*>& others);

    // Shows a monthly, weekly or daily calculation in the shared result
    // fields; from 65 the beneficiary count and its caption are cleared and
    // closed. A refusal changes only the medical deduction, in the field
    // and in `shown`, and brings its message. False when refused.
    bool showPeriodDisplay(const PeriodDisplay& display, PeriodDisplay& shown, const PeriodFields& fields);

    // Each change of the count field goes into the case at once.
    static void Bind(NumberField* field, std::int16_t& target);

private:
    SetupRecord settings_;
};

// The medical beneficiary fields follow the age: up to 64 they are enabled
// (with `others`, their captions and buttons); from 65 each count field shows
// 0 and all of them are disabled.
void AllowBeneficiaries(bool allowed, const QList<NumberField*>& counts, const QList<QWidget*>& others = {});

// The rules of the start and end date fields of a payroll period: both
// take dates from 01/03/2012 to 28/02/2013; with `followEachOther` the
// start date's latest date becomes the end date whenever it takes the
// focus, and the end date's earliest the start date. A refused date brings
// the field's message, titled "Incorrect Date"; a field left blank shows the
// case's date again.
DateRange::Rules PayrollPeriodRules(bool followEachOther);

}  // namespace gu
