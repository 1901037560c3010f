#pragma once
// The company car register window "Full use of Company Car": edits the
// register one car at a time (Add, Delete, Back, Forward), works out every
// car's fringe benefit and the adjustment to taxable income, and prints all
// cars through compcar.
//
// The register lives in the global state; the window keeps nothing of a
// car. Every input writes into the car on display (the 3802 total into the
// register) at once. What each command does to the register, which
// controls it leaves usable and the figures shown come from the core; the
// window only shows them.

#include "core/vehicle/compcarscreen.h"
#include "ui/calculator/calculatorwindow.h"

#include <memory>
#include <optional>

namespace Ui {
class frm2012CompCar;
}

namespace gu {

class NumberField;
class DateRange;

class frm2012CompCar : public CalculatorWindow {
    Q_OBJECT

public:
    explicit frm2012CompCar(AppContext& context, QWidget* parent = nullptr);
    ~frm2012CompCar() override;

    // Calculate: with one car its share is the 3802 total; every car is
    // worked out and the car on display shown.
    void calculate() override;

    // Set while the end date field holds a date it refused; the window then
    // refuses to close.
    bool endDateRejected() const { return endDateRejected_; }

protected:
    std::optional<PrintRequest> printRequest(int destination) override;
    void closeEvent(QCloseEvent* event) override;
    // Calculate's CompCarCalculate over a copy of the register, or for the
    // print, the print's own calculation over the register it found;
    // refused while a field holds a value it did not take.
    WorkingRecorded recordWorking(Working& working) override;
    // The figures of the car on display, by that car's names in the
    // working, and the register's total.
    std::vector<FigureField> figureFields() const override;
    bool event(QEvent* event) override;

private:
    void connectInputs();
    // The fields of the declared amounts of the car on display.
    InputFields<CompCarVehicle> carFields() const;
    void connectCommands();
    // The car on display, or null while the register is empty; null too
    // while the window fills its fields, so that showing writes nothing.
    CompCarVehicle* editedCar();
    // Fills the fields from the car on display and sets the caption.
    void showCar();
    void showResults(const CompCarResults& results);
    void showFigures(const CompCarShown& shown);
    void applyControls(RegisterEvent event);
    // After Add, Delete, Back or Forward: the new car, its figures and
    // controls.
    void afterRegisterChange(const CompCarResults& results, RegisterEvent event);

    std::unique_ptr<Ui::frm2012CompCar> ui_;
    CompCarRegister& register_;
    DateRange* period_ = nullptr;
    bool showing_ = false;
    bool endDateRejected_ = false;
    // The steps the print's own calculation recorded, when it includes the
    // working, until the working is asked for: the print gives each car
    // with a typed share the whole 3802 total once its adjustment is
    // worked out, so a calculation afresh would explain other figures.
    std::optional<Working> printedWorking_;
};

}  // namespace gu
