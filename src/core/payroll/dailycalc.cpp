/*
 * Works out one day's figures. A full month's medical credit is spread over a year's working days,
 * and the tax comes from the daily row of the scale. ShowPeriodResults then turns the tax, the
 * day's credit and the daily UIF ceiling into what the window shows. DayCredit must be on the case
 * before that call, since it is passed in as the period's credit.
 */
#include "core/payroll/dailycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

PeriodDisplay DailyCalc(DailyCase& c, const PayrollSettings& settings, Working* w) {
    PeriodDisplay shown;
    shown.MedicalDeduction = MedicalDeductionFigure(c, w);

    const Steps s(w);
    if (BeneficiariesAllowed(c.Age)) {
        const Steps dayCredit = s.of("DayCredit");
        const double month = MedicalCreditPerMonth(c, c.Beneficiaries, w, "DayCredit");
        // Example: a month's credit of 230 gives 2 760 for the year, which over the 261 working
        // days is about 10.57 a day.
        const double year = dayCredit.product({"month's credit", month}, {"months", 12},
                                               [&] { return "A year's credit: 12 months of " + Rand(month); });
        c.DayCredit = dayCredit.quotient({"year's credit", year}, {"working days", kWorkingDaysPerYear}, [](double r) {
            return "A day's: over " + PlainNumber(kWorkingDaysPerYear) + " working days: " + Rand(r);
        });
    } else {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        c.DayCredit = NoCreditFrom65(c, w, "DayCredit");
    }
    s.of("TaxCredit").given({"day's credit", c.DayCredit},
                            [](double r) { return "The credit of the day: " + Rand(r); });

    const PeriodRow row = DailyRow(s.of("Tax"));
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020, w), c.Bonus, c.Age, row, w).tax;

    // The daily UIF ceiling counts 200 days a year, not the 261 of the tax.
    ShowPeriodResults(c, settings, DailyUIFCeiling(settings.UIFLimit), c.DayCredit, shown, w);
    return shown;
}

}  // namespace gu
