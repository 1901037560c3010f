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

    if (BeneficiariesAllowed(c.Age)) {
        const double month = MedicalCreditPerMonth(c, c.Beneficiaries, w, "WeekCredit");
        c.WeekCredit = month / kWeeksPerMonth;
        if (w)
            w->step("WeekCredit", "A week's credit: the month's over " + PlainNumber(kWeeksPerMonth) + " weeks: " +
                                      Rand(c.WeekCredit),
                    StepKind::Quotient, {{"month's credit", month}, {"weeks in a month", kWeeksPerMonth}},
                    c.WeekCredit);
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.WeekCredit = 0;
        NoCreditFrom65(c, w, "WeekCredit");
    }

    const PeriodRow row = WeeklyRow(c.NormalDays, c.ThisDays);
    if (w)
        w->step("Tax", "A year is " + PlainNumber(row.F) + " such periods: 52 weeks of " +
                           std::to_string(c.NormalDays) +
                           " days over the " + std::to_string(c.ThisDays) + " days worked",
                StepKind::Quotient,
                {{"days in 52 weeks", 52.0 * c.NormalDays}, {"days worked", static_cast<double>(c.ThisDays)}},
                row.F);
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020, w), c.Bonus, c.Age, row, w).tax;

    const double periodCredit = PeriodCreditFigure(c.WeekCredit, c.ThisDays, c.NormalDays, w);
    ShowPeriodResults(c, settings, WeeklyUIFCeiling(settings.UIFLimit), periodCredit, shown, w);
    return shown;
}

}  // namespace gu
