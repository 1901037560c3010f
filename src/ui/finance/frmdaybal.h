#pragma once
// The daily balance window: the simple interest a capital earns at a yearly
// rate from a start date to an end date, on a 365-day year. The date spin
// moves the end date by a day, the rate spin the rate by DayBalRateStep.
// Printed through DailyBal.

#include "core/finance/daybalance.h"
#include "ui/finance/businesswindow.h"

#include <memory>

namespace Ui {
class frmDayBal;
}

namespace gu {

class DateField;

class frmDayBal : public BusinessWindow {
    Q_OBJECT

public:
    explicit frmDayBal(AppContext& context, QWidget* parent = nullptr);
    ~frmDayBal() override;

    // DayBalCalc on the section, unless a date field holds text that is no
    // date; without a date there is no period (0 days, no interest).
    void calculate() override;

protected:
    // Nothing without days and interest above 0.
    std::optional<PrintRequest> printRequest(int destination) override;
    // DayBalCalc on the section; refused while a date field holds
    // text that is no date, as Calculate then works nothing out.
    WorkingRecorded recordWorking(Working& working) override;
    std::vector<FigureField> figureFields() const override;

private:
    void spinDate(SpinDirection direction);
    void spinRate(SpinDirection direction);

    std::unique_ptr<Ui::frmDayBal> ui_;
    DayBalSection& section_;
    DayBalResult result_;
};

}  // namespace gu
