#include "core/payroll/weeklycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

PeriodDisplay WeeklyCalc(WeeklyCase& c, const PayrollSettings& settings) {
    PeriodDisplay shown;
    shown.MedicalDeduction = RoundHalfEven(MedicalDeductionShown(c));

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
        c.WeekCredit = MedicalCreditPerMonth(c, c.Beneficiaries) / kWeeksPerMonth;
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.WeekCredit = 0;
    }

    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020), c.Bonus, c.Age,
                      WeeklyRow(c.NormalDays, c.ThisDays))
                .tax;

    ShowPeriodResults(c, settings, WeeklyUIFCeiling(settings.UIFLimit), c.WeekCredit * c.ThisDays / c.NormalDays, shown);
    return shown;
}

}  // namespace gu
