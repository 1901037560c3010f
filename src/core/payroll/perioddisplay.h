#pragma once
// What the monthly, weekly and daily windows show after Calculate; the
// three share their result fields.

#include "core/payroll/calcstatus.h"
#include "core/common/rounding.h"
#include "core/common/numformat.h"
#include "core/common/working.h"
#include "core/tax/payrollrules.h"

#include <string>
#include <string_view>

namespace gu {

// When the status refuses the inputs only MedicalDeduction is new (the
// windows show it before they check); the case's results are untouched and
// the result fields keep what they showed.
struct PeriodDisplay {
    CalcStatus status;
    double MedicalDeduction = 0;      // silgEdit15, whole rand
    bool ClearBeneficiaries = false;  // from 65: numMedAidBens shows 0 and is disabled
    double TaxablePart = 0;           // monthly only: numMTAAns, whole number
    double TaxLiability = 0;          // numMAns, and the hidden "Tax deduction" field: the period's tax
    double TaxCredit = 0;             // numTaxCredit: the credit of the period
    double TotalTaxDeduction = 0;     // numTaxLiability: tax less credit, not below 0
    double EmployeeUIF = 0;           // numMAns1
    double EmployerUIF = 0;           // numMAns2
    double SDL = 0;                   // numMAns3
};

// "Med Aid contribution deduction" as the windows show it, in whole rand,
// with its working.
inline double MedicalDeductionFigure(const PayrollCase& c, Working* w) {
    const Steps s(w, "MedicalDeduction");
    const double both = s.given({"medical aid contributions", MedicalDeductionShown(c)}, [&](double r) {
        return c.Age > kCreditAgeLimit ? "From 65 both medical aid contributions are deducted: " + Rand(r)
                                       : std::string("Up to 64 no medical aid contribution is deducted");
    });
    return s.rounded({"deduction", both}, [](double r) { return "In whole rand: " + Rand(r); });
}

// The working of a period without a medical credit: from 65.
inline double NoCreditFrom65(const PayrollCase& c, Working* w, std::string_view figure) {
    return Steps(w, figure).rule(0, {{"age", static_cast<double>(c.Age)}},
                                 [] { return "No medical scheme fees tax credit from the age of 65"; });
}

// The working of the credit of a period: `credit` for a `full` period,
// times the period's share `part` of it.
inline double PeriodCreditFigure(double credit, double part, double full, Working* w) {
    const Steps s(w, "TaxCredit");
    const double share = s.product({"full period's credit", credit}, {"part", part}, [&] {
        return "The full period's credit " + Rand(credit) + " times " + PlainNumber(part);
    });
    return s.quotient({"credit times the part", share}, {"whole", full}, [&](double r) {
        return "Over " + PlainNumber(full) + ": the credit of the period " + Rand(r);
    });
}

// The tail the monthly, weekly and daily calculations share once their tax
// is known: UIF within the period's ceiling, the levy, and the result
// fields, with the credit of the period taken off the tax.
template <class PeriodCase>
void ShowPeriodResults(PeriodCase& c, const PayrollSettings& settings, double uifCeiling, double periodCredit,
                       PeriodDisplay& shown, Working* working = nullptr) {
    const UIFAmounts uif = UIFContributions(c, settings, uifCeiling, working);
    c.EmployeeUIFAmount = uif.Employee;
    c.EmployerUIFAmount = uif.Employer;
    c.SDLAmount = SkillsLevy(c, settings, working);

    shown.TaxLiability = c.Tax;
    shown.TaxCredit = periodCredit;
    shown.TotalTaxDeduction = TaxLessCredit(c.Tax, periodCredit, working);
    shown.EmployeeUIF = c.EmployeeUIFAmount;
    shown.EmployerUIF = c.EmployerUIFAmount;
    shown.SDL = c.SDLAmount;
}

}  // namespace gu
