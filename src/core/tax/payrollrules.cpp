#include "core/tax/payrollrules.h"

#include <algorithm>

namespace gu {

double TaxableTravelAllowance(double travelAllowance, double rate) { return travelAllowance * rate; }

double TaxableRegularIncome(const PayrollCase& c, double travelInclusionRate) {
    double sum = c.Salary + c.Commissions + TaxableTravelAllowance(c.TravelAllowance, travelInclusionRate) -
                 c.PensionContrib - c.RAContrib;
    // The employer's contribution is a taxable fringe benefit at every age;
    // from 65 both contributions are deducted again.
    sum += c.EmployerMedical;
    if (c.Age > kCreditAgeLimit) sum -= c.EmployerMedical + c.EmployeeMedical;
    return sum;
}

double CreditForMembers(double members, double firstTier) {
    if (members <= firstTier) return members * kCreditFirstTwo;
    return firstTier * kCreditFirstTwo + (members - firstTier) * kCreditFurther;
}

double MonthlyCreditFor(int n) { return n <= 0 ? 0 : CreditForMembers(n, 2); }

double MedicalCreditPerMonth(const PayrollCase& c, int beneficiaries) {
    if (c.Age > kCreditAgeLimit) return 0;
    if (!(c.EmployerMedical > 0) && !(c.EmployeeMedical > 0)) return 0;
    return MonthlyCreditFor(beneficiaries);
}

double MedicalDeductionShown(const PayrollCase& c) {
    return c.Age > kCreditAgeLimit ? c.EmployerMedical + c.EmployeeMedical : 0;
}

double MonthlyUIFCeiling(double uifLimit) { return uifLimit; }
double WeeklyUIFCeiling(double uifLimit) { return uifLimit * 12 / kWeeksPerYear; }
double DailyUIFCeiling(double uifLimit) { return uifLimit * 12 / kUIFDaysPerYear; }

double UIFBase(const PayrollCase& c, const PayrollSettings& s) {
    double base = c.Salary + c.Bonus + TaxableTravelAllowance(c.TravelAllowance, s.TAIncRate8020);
    if (c.Age <= kCreditAgeLimit) base += c.EmployerMedical;
    return base;
}

UIFAmounts UIFContributions(const PayrollCase& c, const PayrollSettings& s, double ceiling) {
    const double base = UIFBase(c, s);
    const double capped = base <= ceiling ? base : ceiling;
    return {capped * s.EmployeeUIF / 100, capped * s.EmployerUIF / 100};
}

double SkillsLevy(const PayrollCase& c, const PayrollSettings& s) {
    return s.SkillLevy / 100 * (UIFBase(c, s) + c.Commissions - (c.PensionContrib + c.RAContrib));
}

double TaxLessCredit(double tax, double credit) {
    const double rest = tax - credit;
    return rest > 0 ? rest : 0;
}

}  // namespace gu
