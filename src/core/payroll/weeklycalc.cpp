/*
 * Works out one week's tax, medical credit, UIF and skills levy for the days worked, filling both
 * the case's results and the returned display. WeeklyRow annualises the week and PeriodTax taxes
 * it. ShowPeriodResults then takes the week's share of the credit off the tax.
 */
#include "core/payroll/weeklycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

PeriodDisplay WeeklyCalc(WeeklyCase& c, const PayrollSettings& settings, Working* w) {
    PeriodDisplay shown;
    shown.MedicalDeduction = MedicalDeductionFigure(c, w);

    if (c.ThisDays > c.NormalDays) {
        shown.status = Refuse(Refusal::ThisDaysAboveNormal);
        return shown;
    }
    // 52 x N / T has no value for T = 0; with T at least 1 and at most N the
    // normal week is at least 1 day too.
    if (c.ThisDays < 1) {
        shown.status = Refuse(Refusal::ThisDaysBelowOne);
        return shown;
    }

    const Steps s(w);
    if (BeneficiariesAllowed(c.Age)) {
        // The week's credit is a quarter of the month's: two beneficiaries give 460 a month, so
        // 115 a week.
        const double month = MedicalCreditPerMonth(c, c.Beneficiaries, w, "WeekCredit");
        c.WeekCredit = s.of("WeekCredit").quotient(
            {"month's credit", month}, {"weeks in a month", kWeeksPerMonth}, [](double r) {
                return "A week's credit: the month's over " + PlainNumber(kWeeksPerMonth) + " weeks: " + Rand(r);
            });
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.WeekCredit = NoCreditFrom65(c, w, "WeekCredit");
    }

    const PeriodRow row = WeeklyRow(c.NormalDays, c.ThisDays, s.of("Tax"));
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020, w), c.Bonus, c.Age, row, w).tax;

    // Only the days worked earn credit: a week's credit of 115 for 3 of 5 normal days gives 69.
    const double periodCredit = PeriodCreditFigure(c.WeekCredit, c.ThisDays, c.NormalDays, w);
    ShowPeriodResults(c, settings, WeeklyUIFCeiling(settings.UIFLimit), periodCredit, shown, w);
    return shown;
}

}  // namespace gu
