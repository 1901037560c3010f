/*
 * Works out the figures of a run of days within one month of the tax year. The dates are checked
 * first, and a refusal returns with only the status and the medical deduction on the display.
 * Otherwise it finds a full month's medical credit, the tax of a row built from the month's length
 * and the days worked, the credit for those days and the taxable share of the travel allowance.
 * ShowPeriodResults fills the rest.
 */
#include "core/payroll/monthlycalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

// February is always 28. Any number not listed, including one outside 1 to 12, gets 30.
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

    // With the tax year start as the earliest end, an end before the start passes this check. It
    // is then caught below: by the month test when the months differ, or by the day test within
    // one month.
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
        c.MonthCredit = NoCreditFrom65(c, w, "MonthCredit");
    }

    const Steps s(w);
    // The two months are equal by now, so the start's month gives the length.
    const int monthDays = MonthDays(start.month);
    // Both dates count: 1 to 31 March gives 31 days, and 10 to 10 March gives 1.
    const int days = c.EndDate - c.StartDate + 1;
    s.of("Days").given({"days", static_cast<double>(days)}, [&] {
        return "From " + FormatDate(c.StartDate) + " to " + FormatDate(c.EndDate) + ": " + std::to_string(days) +
               " days";
    });
    s.of("MonthDays").given({"days", static_cast<double>(monthDays)},
                            [&] { return "The month has " + std::to_string(monthDays) + " days"; });
    const PeriodRow row = MonthlyRow(monthDays, days, s.of("Tax"));
    c.Tax = PeriodTax(TaxableRegularIncome(c, settings.TAIncRate8020, w), c.Bonus, c.Age, row, w).tax;

    // Up to 64 the deduction field is set to 0 once more here; it already
    // shows 0 then, so the value above stands.

    const double periodCredit = PeriodCreditFigure(c.MonthCredit, days, monthDays, w);
    const Steps taxablePart = s.of("TaxablePart");
    // Kept unrounded on the case; only the display gets the whole-rand figure below.
    c.TaxablePart = taxablePart.product({"travel allowance", c.TravelAllowance},
                                        {"taxable part", settings.TAIncRate8020}, [](double r) {
                                            return "The taxable part of the travel allowance: " + Rand(r);
                                        });
    shown.TaxablePart =
        taxablePart.rounded({"taxable part", c.TaxablePart}, [](double r) { return "In whole rand: " + Rand(r); });

    ShowPeriodResults(c, settings, MonthlyUIFCeiling(settings.UIFLimit), periodCredit, shown, w);
    return shown;
}

}  // namespace gu
