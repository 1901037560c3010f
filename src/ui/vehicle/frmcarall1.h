#pragma once
// The car allowance window "Travel Allowance": one vehicle's travel
// allowance deduction by the actual cost method (accurate records kept) or
// the deemed cost method, printed through traveldeduction.
//
// The case lives in the global state: every input writes into it at once,
// so a closed and reopened window shows it again. Only the period dates and
// the employee's name belong to the window; both start afresh on opening.
// The window calculates when it opens, on Calculate, Enter, OK, Print,
// either include box, and before it closes. Switching the method changes
// which inputs are open and which result panel shows, nothing more.

#include "core/vehicle/carallowance.h"
#include "ui/calculator/calculatorwindow.h"

#include <memory>

namespace Ui {
class frmCarAll1;
}

namespace gu {

class NumberField;
class DateRange;

class frmCarAll1 : public CalculatorWindow {
    Q_OBJECT

public:
    explicit frmCarAll1(AppContext& context, QWidget* parent = nullptr);
    ~frmCarAll1() override;

    // CarAllCalc over the window's period, its results shown.
    void calculate() override;

    DaySerial startDate() const { return start_; }
    DaySerial endDate() const { return end_; }

protected:
    std::optional<PrintRequest> printRequest(int destination) override;
    void closeEvent(QCloseEvent* event) override;
    // CarAllCalc over a copy of the case and the window's period; refused
    // while a field holds a value it did not take.
    WorkingRecorded recordWorking(Working& working) override;
    // Both methods' result panels, each field by the figure it shows.
    std::vector<FigureField> figureFields() const override;

private:
    void connectInputs();
    void showCase();
    // Opens the inputs of the method chosen and closes the others.
    void SetMethodInputs();
    // Shows the result panel of the method chosen.
    void SetMethodResults();
    void showDeemedResults(PanelFill fill);
    void showActualResults(PanelFill fill);
    // Wear and tear or lease payments, not both.
    void storeSinglePayment(NumberField* field, VehicleStatus (*store)(CarAllowanceCase&, double));
    // The fields of the declared amounts and of the two single payments.
    InputFields<CarAllowanceCase> amountFields() const;
    InputFields<CarAllowanceCase> paymentFields() const;

    std::unique_ptr<Ui::frmCarAll1> ui_;
    CarAllowanceCase& case_;
    DaySerial start_ = kTaxYearStart;
    DaySerial end_ = kTaxYearEnd;
    DateRange* period_ = nullptr;
};

}  // namespace gu
