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

PeriodDisplay MonthlyCalc(MonthlyCase& c, const PayrollSettings& settings) {
    PeriodDisplay shown;
    shown.MedicalDeduction = RoundHalfEven(MedicalDeductionShown(c));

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
        c.MonthCredit = MedicalCreditPerMonth(c, c.Beneficiaries);
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.MonthCredit = 0;
    }

    const int monthDays = MonthDays(start.month);
    const int days = c.EndDate - c.StartDate + 1;
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020), c.Bonus, c.Age, MonthlyRow(monthDays, days)).tax;

    // Up to 64 the deduction field is set to 0 once more here; it already
    // shows 0 then, so the value above stands.

    c.TaxablePart = TaxableTravelAllowance(c.TravelAllowance, settings.TAIncRate8020);
    shown.TaxablePart = RoundHalfEven(c.TaxablePart);

    ShowPeriodResults(c, settings, MonthlyUIFCeiling(settings.UIFLimit), c.MonthCredit * days / monthDays, shown);
    return shown;
}

}  // namespace gu
