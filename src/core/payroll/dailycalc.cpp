#include "core/payroll/dailycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

PeriodDisplay DailyCalc(DailyCase& c, const PayrollSettings& settings, Working* w) {
    PeriodDisplay shown;
    shown.MedicalDeduction = MedicalDeductionFigure(c, w);

    if (BeneficiariesAllowed(c.Age)) {
        const double month = MedicalCreditPerMonth(c, c.Beneficiaries, w, "DayCredit");
        c.DayCredit = PeriodCreditFigure(month, 12, kWorkingDaysPerYear, nullptr);
        if (w) {
            w->step("DayCredit", "A year's credit: 12 months of " + Rand(month), StepKind::Product,
                    {{"month's credit", month}, {"months", 12}}, month * 12);
            w->step("DayCredit",
                    "A day's: over " + PlainNumber(kWorkingDaysPerYear) + " working days: " + Rand(c.DayCredit),
                    StepKind::Quotient, {{"year's credit", month * 12}, {"working days", kWorkingDaysPerYear}},
                    c.DayCredit);
        }
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.DayCredit = 0;
        NoCreditFrom65(c, w, "DayCredit");
    }
    if (w)
        w->step("TaxCredit", "The credit of the day: " + Rand(c.DayCredit), StepKind::Given,
                {{"day's credit", c.DayCredit}}, c.DayCredit);

    const PeriodRow row = DailyRow();
    if (w)
        w->step("Tax", "A year is " + PlainNumber(row.F) + " working days", StepKind::Given,
                {{"working days", row.F}}, row.F);
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020, w), c.Bonus, c.Age, row, w).tax;

    // The daily UIF ceiling counts 200 days a year, not the 261 of the tax.
    ShowPeriodResults(c, settings, DailyUIFCeiling(settings.UIFLimit), c.DayCredit, shown, w);
    return shown;
}

}  // namespace gu
