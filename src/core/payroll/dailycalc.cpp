#include "core/payroll/dailycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

PeriodDisplay DailyCalc(DailyCase& c, const PayrollSettings& settings) {
    PeriodDisplay shown;
    shown.MedicalDeduction = RoundHalfEven(MedicalDeductionShown(c));

    if (BeneficiariesAllowed(c.Age)) {
        c.DayCredit = MedicalCreditPerMonth(c, c.Beneficiaries) * 12 / kWorkingDaysPerYear;
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.DayCredit = 0;
    }

    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020), c.Bonus, c.Age, DailyRow()).tax;

    // The daily UIF ceiling counts 200 days a year, not the 261 of the tax.
    ShowPeriodResults(c, settings, DailyUIFCeiling(settings.UIFLimit), c.DayCredit, shown);
    return shown;
}

}  // namespace gu
