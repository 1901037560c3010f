#include "core/payroll/annualcalc.h"

#include "core/common/rounding.h"
#include "core/tax/scale.h"

namespace gu {

namespace {
// March 0 ... February 11.
int TaxYearPosition(int month) { return (month + 9) % 12; }
}  // namespace

bool MonthInPeriod(int month, DaySerial start, DaySerial end) {
    const int position = TaxYearPosition(month);
    return position >= TaxYearPosition(FromSerial(start).month) && position <= TaxYearPosition(FromSerial(end).month);
}

AnnualDisplay AnnualCalc(AnnualCase& c, const PayrollSettings& settings) {
    AnnualDisplay shown;
    shown.MedicalDeduction = RoundHalfEven(MedicalDeductionShown(c));

    // The date fields keep the period inside the tax year and the end not
    // before the start; a period that got past them anyway has no days to
    // annualise.
    shown.status = CheckTaxYearDates(c.StartDate, c.EndDate, c.StartDate);
    if (!shown.status.ok()) return shown;

    double credit = 0;
    if (!BeneficiariesAllowed(c.Age)) {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
    } else if (c.EmployerMedical > 0 || c.EmployeeMedical > 0) {
        // A month in the period earns its full credit however few of its days
        // the period holds.
        for (int month : kTaxYearMonths) {
            if (MonthInPeriod(month, c.StartDate, c.EndDate)) {
                credit += MedicalCreditPerMonth(c, c.MonthBeneficiaries[month]);
            } else {
                c.MonthBeneficiaries[month] = 0;
            }
        }
    }
    c.MedicalCredit = credit;

    const int days = c.EndDate - c.StartDate + 1;
    // Commissions and the travel allowance count, and the tax goes to whole
    // rand, only when together they are above 0.
    const bool withExtras = c.TravelAllowance + c.Commissions > 0;
    PayrollCase income = c;
    if (!withExtras) {
        income.Commissions = 0;
        income.TravelAllowance = 0;
    }
    const double regular = TaxableRegularIncome(income, settings.TAIncRate8020);
    c.TotalTax = PeriodTax(regular, c.Bonus, c.Age, AnnualRow(days, withExtras)).tax;

    // The SITE ceiling of 2012/13 is 0 at every age: all of it is PAYE.
    c.SITE = 0;
    c.PAYE = c.TotalTax;

    shown.TaxLiability = c.TotalTax;
    shown.TaxCredit = c.MedicalCredit;
    shown.TotalTaxDeduction = TaxLessCredit(c.TotalTax, c.MedicalCredit);
    shown.PAYE = TaxLessCredit(c.PAYE, c.MedicalCredit);
    shown.SITE = c.SITE;
    shown.Total = c.TotalTax;
    return shown;
}

}  // namespace gu
