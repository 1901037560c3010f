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
void MonthCountSteps(const AnnualCase& c, bool cleared, const Steps& s) {
    for (int month : kTaxYearMonths) {
        const std::string_view name = MonthName(month);
        const double count = c.MonthBeneficiaries[month];
        if (cleared && !MonthInPeriod(month, c.StartDate, c.EndDate))
            s.given({name, count}, [&] {
                return std::string(name) + " lies outside the period: its beneficiaries are cleared to 0";
            });
        else
            s.given({name, count}, [&] {
                return std::string(name) + ": " + PlainNumber(count) + " beneficiaries, as given";
            });
    }
}
}  // namespace

bool MonthInPeriod(int month, DaySerial start, DaySerial end) {
    const int position = TaxYearPosition(month);
    return position >= TaxYearPosition(FromSerial(start).month) && position <= TaxYearPosition(FromSerial(end).month);
}

AnnualDisplay AnnualCalc(AnnualCase& c, const PayrollSettings& settings, Working* w) {
    const Steps s(w);
    AnnualDisplay shown;
    shown.MedicalDeduction = MedicalDeductionFigure(c, w);

    // The date fields keep the period inside the tax year and the end not
    // before the start; a period that got past them anyway has no days to
    // annualise.
    shown.status = CheckTaxYearDates(c.StartDate, c.EndDate, c.StartDate);
    if (!shown.status.ok()) return shown;

    const int days = c.EndDate - c.StartDate + 1;
    s.of("Days").given({"days", static_cast<double>(days)}, [&] {
        return "From " + FormatDate(c.StartDate) + " to " + FormatDate(c.EndDate) + ": " + std::to_string(days) +
               " days";
    });

    bool cleared = false;
    const Steps medicalCredit = s.of("MedicalCredit");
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
                medicalCredit.tally(months, MonthName(month), monthCredit);
            } else {
                c.MonthBeneficiaries[month] = 0;
            }
        }
        cleared = true;
        const std::size_t counted = months.size();
        medicalCredit.counted(StepKind::Sum, std::move(months), credit, [&](double r) {
            return "The credit of the " + std::to_string(counted) + (counted == 1 ? " month" : " months") +
                   " in the period: " + Rand(r);
        });
    } else {
        medicalCredit.rule(0, {{"employer's contribution", c.EmployerMedical},
                               {"employee's contribution", c.EmployeeMedical}},
                           [] { return "No medical scheme fees tax credit without a medical aid contribution"; });
    }
    c.MedicalCredit = credit;

    // Commissions and the travel allowance count, and the tax goes to whole
    // rand, only when together they are above 0.
    const Steps totalTax = s.of("TotalTax");
    PeriodRow row = AnnualRow(days, false, totalTax);
    const double extras =
        totalTax.sum({{"travel allowance", c.TravelAllowance}, {"commissions", c.Commissions}}, [](double r) {
            return "The travel allowance and commissions together: " + Rand(r) +
                   (r > 0 ? ": above nil, so both count and the year's tax is cut to whole rand"
                          : ": not above nil, so neither counts and the tax keeps its cents");
        });
    const bool withExtras = extras > 0;
    row.truncateToRand = withExtras;
    PayrollCase income = c;
    if (!withExtras) {
        income.Commissions = 0;
        income.TravelAllowance = 0;
    }
    const double regular = TaxableRegularIncome(income, settings.TAIncRate8020, w, "TotalTax");
    c.TotalTax = PeriodTax(regular, c.Bonus, c.Age, row, w, "TotalTax").tax;

    // The SITE ceiling of 2012/13 is 0 at every age: all of it is PAYE.
    c.SITE = s.of("SITE").rule(0, {{"age", static_cast<double>(c.Age)}},
                               [] { return "The SITE ceiling of 2012/13 is nil at every age: no SITE"; });
    c.PAYE = s.of("PAYE").given({"tax", c.TotalTax},
                                [](double r) { return "With no SITE all of the tax is PAYE: " + Rand(r); });
    s.of("TaxCredit").given({"medical credit", c.MedicalCredit}, [](double r) {
        return "The credit of the period is the medical credit: " + Rand(r);
    });

    shown.TaxLiability = c.TotalTax;
    shown.TaxCredit = c.MedicalCredit;
    shown.TotalTaxDeduction = TaxLessCredit(c.TotalTax, c.MedicalCredit, w);
    shown.PAYE = TaxLessCredit(c.PAYE, c.MedicalCredit, w, "PAYELessCredit");
    shown.SITE = c.SITE;
    shown.Total = c.TotalTax;
    if (s.recording()) MonthCountSteps(c, cleared, s.of("MonthBeneficiaries"));
    return shown;
}

}  // namespace gu
