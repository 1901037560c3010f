#include "core/payroll/annualcalc.h"

#include "core/common/rounding.h"
#include "core/payroll/perioddisplay.h"
#include "core/tax/scale.h"

#include <string>
#include <vector>

namespace gu {

namespace {
// March 0 ... February 11.
int TaxYearPosition(int month) { return (month + 9) % 12; }

const char* MonthName(int month) {
    static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    return kNames[month - 1];
}

// The working of the month boxes as the calculation leaves them: each
// month's count, and whether it was cleared for lying outside the period.
void MonthCountSteps(const AnnualCase& c, bool cleared, Working& w) {
    for (int month : kTaxYearMonths) {
        const double count = c.MonthBeneficiaries[month];
        const std::string name(MonthName(month));
        if (cleared && !MonthInPeriod(month, c.StartDate, c.EndDate))
            w.step("MonthBeneficiaries", name + " lies outside the period: its beneficiaries are cleared to 0",
                   StepKind::Given, {{name, count}}, count);
        else
            w.step("MonthBeneficiaries", name + ": " + PlainNumber(count) + " beneficiaries, as given",
                   StepKind::Given, {{name, count}}, count);
    }
}
}  // namespace

bool MonthInPeriod(int month, DaySerial start, DaySerial end) {
    const int position = TaxYearPosition(month);
    return position >= TaxYearPosition(FromSerial(start).month) && position <= TaxYearPosition(FromSerial(end).month);
}

AnnualDisplay AnnualCalc(AnnualCase& c, const PayrollSettings& settings, Working* w) {
    AnnualDisplay shown;
    shown.MedicalDeduction = MedicalDeductionFigure(c, w);

    // The date fields keep the period inside the tax year and the end not
    // before the start; a period that got past them anyway has no days to
    // annualise.
    shown.status = CheckTaxYearDates(c.StartDate, c.EndDate, c.StartDate);
    if (!shown.status.ok()) return shown;

    const int days = c.EndDate - c.StartDate + 1;
    if (w)
        w->step("Days", "From " + FormatDate(c.StartDate) + " to " + FormatDate(c.EndDate) + ": " +
                            std::to_string(days) + " days",
                StepKind::Given, {{"days", static_cast<double>(days)}}, days);

    bool cleared = false;
    double credit = 0;
    if (!BeneficiariesAllowed(c.Age)) {
        shown.ClearBeneficiaries = true;
        c.Beneficiaries = 0;
        NoCreditFrom65(c, w, "MedicalCredit");
    } else if (c.EmployerMedical > 0 || c.EmployeeMedical > 0) {
        // A month in the period earns its full credit however few of its days
        // the period holds.
        std::vector<StepValue> months;
        for (int month : kTaxYearMonths) {
            if (MonthInPeriod(month, c.StartDate, c.EndDate)) {
                const double monthCredit =
                    MedicalCreditPerMonth(c, c.MonthBeneficiaries[month], w, "MedicalCredit", MonthName(month));
                credit += monthCredit;
                if (w) months.push_back({MonthName(month), monthCredit});
            } else {
                c.MonthBeneficiaries[month] = 0;
            }
        }
        cleared = true;
        if (w) {
            std::string text = "The credit of the " + std::to_string(months.size()) +
                               (months.size() == 1 ? " month" : " months") + " in the period: " + Rand(credit);
            w->step("MedicalCredit", std::move(text), StepKind::Sum, std::move(months), credit);
        }
    } else if (w) {
        w->step("MedicalCredit", "No medical scheme fees tax credit without a medical aid contribution",
                StepKind::Rule, {{"employer's contribution", c.EmployerMedical},
                                 {"employee's contribution", c.EmployeeMedical}},
                0);
    }
    c.MedicalCredit = credit;

    // Commissions and the travel allowance count, and the tax goes to whole
    // rand, only when together they are above 0.
    const double extras = c.TravelAllowance + c.Commissions;
    const bool withExtras = extras > 0;
    const PeriodRow row = AnnualRow(days, withExtras);
    if (w) {
        if (row.F == 1)
            w->step("TotalTax", "The period of " + std::to_string(days) + " days is the whole year", StepKind::Given,
                    {{"days", static_cast<double>(days)}}, row.F);
        else
            w->step("TotalTax", "A year is " + PlainNumber(row.F) + " such periods: 365 days over " +
                                    std::to_string(days) + " days",
                    StepKind::Quotient, {{"days in a year", 365}, {"days", static_cast<double>(days)}}, row.F);
        w->step("TotalTax",
                "The travel allowance and commissions together: " + Rand(extras) +
                    (withExtras ? ": above nil, so both count and the year's tax is cut to whole rand"
                                : ": not above nil, so neither counts and the tax keeps its cents"),
                StepKind::Sum, {{"travel allowance", c.TravelAllowance}, {"commissions", c.Commissions}}, extras);
    }
    PayrollCase income = c;
    if (!withExtras) {
        income.Commissions = 0;
        income.TravelAllowance = 0;
    }
    const double regular = TaxableRegularIncome(income, settings.TAIncRate8020, w, "TotalTax");
    c.TotalTax = PeriodTax(regular, c.Bonus, c.Age, row, w, "TotalTax").tax;

    // The SITE ceiling of 2012/13 is 0 at every age: all of it is PAYE.
    c.SITE = 0;
    c.PAYE = c.TotalTax;
    if (w) {
        w->step("SITE", "The SITE ceiling of 2012/13 is nil at every age: no SITE", StepKind::Rule,
                {{"age", static_cast<double>(c.Age)}}, c.SITE);
        w->step("PAYE", "With no SITE all of the tax is PAYE: " + Rand(c.PAYE), StepKind::Given,
                {{"tax", c.TotalTax}}, c.PAYE);
        w->step("TaxCredit", "The credit of the period is the medical credit: " + Rand(c.MedicalCredit),
                StepKind::Given, {{"medical credit", c.MedicalCredit}}, c.MedicalCredit);
    }

    shown.TaxLiability = c.TotalTax;
    shown.TaxCredit = c.MedicalCredit;
    shown.TotalTaxDeduction = TaxLessCredit(c.TotalTax, c.MedicalCredit, w);
    shown.PAYE = TaxLessCredit(c.PAYE, c.MedicalCredit, w, "PAYELessCredit");
    shown.SITE = c.SITE;
    shown.Total = c.TotalTax;
    if (w) MonthCountSteps(c, cleared, *w);
    return shown;
}

}  // namespace gu
