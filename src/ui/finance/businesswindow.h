#pragma once
// What the loan comparison, inflation and daily balance windows add to the
// calculator-window pattern:
//
// - they keep their case in their section of the global state, so a window
//   opened again shows it, and they calculate each time they become active;
// - Print writes the record at once (record first) and brings up fraPrint
//   with "P&rint directly to printer", "&View/Export report" and
//   "C&ancel"; a window without a result to print sends the focus to "&OK"
//   and does nothing more;
// - their spin buttons: a beep where the rule calls for one, the stepped
//   value recalculated at once, the focus on "&OK" after the press.
//
// A window lays out cmdOK, cmdCalculate, cmdPrint and fraPrint in its
// Designer file, calls setUpBusiness(*ui_) after setupUi, binds its fields
// to its section and runs calculate() last in its constructor.

#include "core/finance/financerecords.h"
#include "core/finance/spinstep.h"
#include "ui/calculator/calculatorwindow.h"

#include <optional>
#include <string_view>
#include <vector>

class QPushButton;

namespace gu {

class NumberField;
class PrintPanel;

class BusinessWindow : public CalculatorWindow {
    Q_OBJECT

protected:
    BusinessWindow(AppContext& context, QWidget* parent);

    template <class Ui>
    void setUpBusiness(Ui& ui) {
        setUpShared(ui.cmdOK, ui.cmdCalculate, ui.cmdPrint, ui.fraPrint);
    }

    // The window's report: its record with the pictures it shows.
    static PrintRequest BusinessRequest(const BusinessReport& report, Record record,
                                        std::vector<ReportPicture> pictures = {});
    // Nothing to print: the focus goes to "&OK".
    std::optional<PrintRequest> refusePrint();

    // A spin button's press: the beep it calls for, a changed value shown
    // in the field (and so stored) and calculated; then, whatever it did,
    // the focus on "&OK".
    void applySpin(NumberField* field, const SpinStep& step);

    // Each change of the field goes into the section at once; single
    // precision where the section holds it so.
    static void Bind(NumberField* field, double& target);
    static void Bind(NumberField* field, float& target);

private:
    void setUpShared(QPushButton* ok, QPushButton* calculate, QPushButton* print, PrintPanel* panel);

    QPushButton* ok_ = nullptr;
};

}  // namespace gu
