#include "core/payroll/monthlycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

int MonthDays(int month) {
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2:
        return 28;
    default:
        return 30;
    }
}

PeriodDisplay MonthlyCalc(MonthlyCase& c, const PayrollSettings& settings, Working* w) {
    PeriodDisplay shown;
    shown.MedicalDeduction = MedicalDeductionFigure(c, w);

    shown.status = CheckTaxYearDates(c.StartDate, c.EndDate, kTaxYearStart);
    if (!shown.status.ok()) return shown;
    const Ymd start = FromSerial(c.StartDate);
    const Ymd end = FromSerial(c.EndDate);
    // Within one tax year the month alone tells the two dates' months apart.
    if (end.month != start.month) {
        shown.status = Refuse(Refusal::DifferentMonths);
        return shown;
    }
    if (start.day > end.day) {
        shown.status = Refuse(Refusal::StartAfterEnd);
        return shown;
    }

    if (BeneficiariesAllowed(c.Age)) {
        c.MonthCredit = MedicalCreditPerMonth(c, c.Beneficiaries, w);
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.MonthCredit = 0;
        NoCreditFrom65(c, w, "MonthCredit");
    }

    const int monthDays = MonthDays(start.month);
    const int days = c.EndDate - c.StartDate + 1;
    if (w) {
        w->step("Days", "From " + FormatDate(c.StartDate) + " to " + FormatDate(c.EndDate) + ": " +
                            std::to_string(days) + " days",
                StepKind::Given, {{"days", static_cast<double>(days)}}, days);
        w->step("MonthDays", "The month has " + std::to_string(monthDays) + " days", StepKind::Given,
                {{"days", static_cast<double>(monthDays)}}, monthDays);
    }
    const PeriodRow row = MonthlyRow(monthDays, days);
    if (w)
        w->step("Tax", "A year is " + PlainNumber(row.F) + " such periods: 12 months of " +
                           std::to_string(monthDays) + " days over " + std::to_string(days) + " days",
                StepKind::Quotient, {{"days in 12 months", 12.0 * monthDays}, {"days", static_cast<double>(days)}},
                row.F);
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020, w), c.Bonus, c.Age, row, w).tax;

    // Up to 64 the deduction field is set to 0 once more here; it already
    // shows 0 then, so the value above stands.

    c.TaxablePart = TaxableTravelAllowance(c.TravelAllowance, settings.TAIncRate8020);
    shown.TaxablePart = RoundHalfEven(c.TaxablePart);
    const double periodCredit = PeriodCreditFigure(c.MonthCredit, days, monthDays, w);
    if (w) {
        w->step("TaxablePart", "The taxable part of the travel allowance: " + Rand(c.TaxablePart), StepKind::Product,
                {{"travel allowance", c.TravelAllowance}, {"taxable part", settings.TAIncRate8020}}, c.TaxablePart);
        w->step("TaxablePart", "In whole rand: " + Rand(shown.TaxablePart), StepKind::Rounded,
                {{"taxable part", c.TaxablePart}}, shown.TaxablePart);
    }

    ShowPeriodResults(c, settings, MonthlyUIFCeiling(settings.UIFLimit), periodCredit, shown, w);
    return shown;
}

}  // namespace gu
