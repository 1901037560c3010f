#pragma once
// What the monthly, weekly and daily windows show after Calculate; the
// three share their result fields.

#include "core/payroll/calcstatus.h"
#include "core/tax/payrollrules.h"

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
