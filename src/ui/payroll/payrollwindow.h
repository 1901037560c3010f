#pragma once
// What the four payroll tax windows (frmAnnual, frmMonthly, frmWeekly,
// frmDaily) have in common, kept in one place:
//
// - the Setup frame (Frame3) with the five payroll settings: read from the
//   settings store when the window opens, edited in place, saved by O&K,
//   after which the window recalculates;
// - the print panel (fraPrint): Print brings it up without recalculating,
//   its two buttons set the print destination, take the language and the
//   employee's name and print the window's record through the report engine;
// - Enter runs Calculate, the default button, wherever the focus is in the
//   window (a focused button takes Enter for itself);
// - the message of a refused calculation and the focus it sends back;
// - OK closes the window, discarding its case.
//
// A window lays out its controls in its Designer file with the shared names
// (cmdOk, cmdCalculate, cmdSettings, cmdPrint, Frame3, fraPrint), calls
// setUpShared() after setupUi, binds its fields to its case and runs
// calculate() last in its constructor.

#include "core/common/dates.h"
#include "core/common/recordfield.h"
#include "core/payroll/calcstatus.h"
#include "core/payroll/payrollrecords.h"
#include "core/payroll/perioddisplay.h"
#include "core/tax/payrollrules.h"
#include "store/settingsstore.h"

#include <QList>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <string_view>

class QPushButton;

namespace gu {

struct AppContext;
class DateField;
class MessageService;
class NumberField;
class PrintPanel;
class SetupFrame;

class PayrollWindow : public QWidget {
    Q_OBJECT

public:
    // The settings the window calculates with: read when it opened, changed
    // in its Setup frame.
    const PayrollSettings& settings() const { return settings_; }

    // The window's Calculate: the core calculation on the case, the results
    // shown, or the refusal's message with the results left as they were.
    virtual void calculate() = 0;

protected:
    PayrollWindow(AppContext& context, QWidget* parent);

    // Finds and connects the shared controls and reads the settings store.
    void setUpShared();

    // The report's record, from the case as it stands now and the results
    // of the last Calculate.
    virtual Record reportRecord(Language language, std::string_view name) const = 0;
    virtual const PayrollReport& report() const = 0;
    // The control a refusal sends the focus back to.
    virtual QWidget* focusTarget(FocusTarget target) = 0;

    // The refusal's message, error icon and title; the focus then goes to
    // the control it names.
    void showRefusal(const CalcStatus& status);

    // Leaving the age field opens the beneficiary fields up to 64 and
    // clears and closes them from 65 (AllowBeneficiaries).
    void beneficiariesFollowAge(NumberField* age, const QList<NumberField*>& counts, const QList<QWidget*>& others);

    // Shows a monthly, weekly or daily calculation in the result fields the
    // three share (silgEdit15, numMAns1 to numMAns3, numMAns, numTaxCredit,
    // numTaxLiability); from 65 numMedAidBens and its caption are cleared
    // and closed. A refusal changes only the medical deduction, in the field
    // and in `shown`, and brings its message. False when refused.
    bool showPeriodDisplay(const PeriodDisplay& display, PeriodDisplay& shown);

    // Each change of the field goes into the case at once.
    static void Bind(NumberField* field, double& target);
    static void Bind(NumberField* field, std::int16_t& target);
    static void Bind(NumberField* field, int& target);

    void keyPressEvent(QKeyEvent* event) override;

    AppContext& context_;

private:
    void loadSettings();
    void openSettings();
    void saveSettings();
    void print(int destination);
    void setCommandsEnabled(bool enabled);

    PayrollSettings settings_;
    SetupFrame* setup_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* settingsButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

// The medical beneficiary fields follow the age: up to 64 they are enabled
// (with `others`, their captions and buttons); from 65 each count field shows
// 0 and all of them are disabled.
void AllowBeneficiaries(bool allowed, const QList<NumberField*>& counts, const QList<QWidget*>& others = {});

// The start and end date fields of a period within the 2012/13 tax year.
// Both take dates from 01/03/2012 to 28/02/2013; with `followEachOther` the
// start date's latest date becomes the end date whenever it takes the focus,
// and the end date's earliest the start date. A date the field refuses
// (outside its range, or no real date) brings the field's message, titled
// "Incorrect Date" with the error icon, and the focus back to the field. A
// field left blank shows the case's date again.
class PeriodDates : public QObject {
    Q_OBJECT

public:
    PeriodDates(QWidget* window, MessageService& messages, DateField* start, DateField* end, DaySerial& startDate,
                DaySerial& endDate, bool followEachOther);

    // Shows the case's dates.
    void show();

private:
    void refuseStart();
    void refuseEnd();

    QWidget* window_;
    MessageService& messages_;
    DateField* start_;
    DateField* end_;
    DaySerial& startDate_;
    DaySerial& endDate_;
};

}  // namespace gu
