/*
 * Builds the figures the pay period calculators share: the taxable regular income, the medical
 * scheme credit and deduction, UIF, the skills levy, and the tax less its credit. When a Working
 * is given, each figure records its steps through a Steps under a figure name. UIFBase feeds both
 * UIF and the levy. The age test against kCreditAgeLimit gives a credit up to 64 and a deduction
 * of both contributions from 65.
 */
#include "core/tax/payrollrules.h"

#include <algorithm>

namespace gu {

double TaxableTravelAllowance(double travelAllowance, double rate) { return travelAllowance * rate; }

// The bonus is left out, because PeriodTax taxes it apart. Take a salary of 20000, a travel
// allowance of 5000 at a rate of 0.8 (4000), pension of 1500 and an employer's contribution of
// 1000: they give 23500. From 65, with an employee's contribution of 800, both contributions come
// off again, giving 21700.
double TaxableRegularIncome(const PayrollCase& c, double travelInclusionRate, Working* w, std::string_view figure) {
    const Steps s(w, figure);
    const double travel = s.product({"travel allowance", c.TravelAllowance}, {"taxable part", travelInclusionRate},
                                    [&](double r) {
                                        return Percent(travelInclusionRate * 100) + " of the travel allowance " +
                                               Rand(c.TravelAllowance) + " is taxable: " + Rand(r);
                                    });
    // The employer's contribution is a taxable fringe benefit at every age;
    // from 65 both contributions are deducted again.
    const bool from65 = c.Age > kCreditAgeLimit;
    return s.sum({{"salary", c.Salary},
                  {"commissions", c.Commissions},
                  {"taxable travel allowance", travel},
                  {"pension contributions", -c.PensionContrib},
                  {"R/A contributions", -c.RAContrib},
                  {"employer's medical aid contribution", c.EmployerMedical},
                  {"medical aid contributions from 65", from65 ? -(c.EmployerMedical + c.EmployeeMedical) : 0}},
                 [&](double r) {
                     return std::string("Regular income: salary and commissions, the taxable travel allowance and "
                                        "the employer's medical aid contribution, less pension and R/A "
                                        "contributions") +
                            (from65 ? ", less both medical aid contributions (from 65)" : "") + ": " + Rand(r);
                 });
}

// Up to the tier every member is at the first rate. Four members with a tier of 2 give 2 x 230 + 2
// x 154 = 768.
double CreditForMembers(double members, double firstTier) {
    if (members <= firstTier) return members * kCreditFirstTwo;
    return firstTier * kCreditFirstTwo + (members - firstTier) * kCreditFurther;
}

// A count of zero or below gives no credit rather than a negative one.
double MonthlyCreditFor(int n) { return n <= 0 ? 0 : CreditForMembers(n, 2); }

double MedicalCreditPerMonth(const PayrollCase& c, int beneficiaries, Working* w, std::string_view figure,
                             std::string_view month) {
    const bool from65 = c.Age > kCreditAgeLimit;
    // The test is "not above 0", so a negative contribution counts as none.
    const bool noContribution = !(c.EmployerMedical > 0) && !(c.EmployeeMedical > 0);
    return Steps(w, figure).rule(
        from65 || noContribution ? 0 : MonthlyCreditFor(beneficiaries),
        {{"beneficiaries", static_cast<double>(beneficiaries)}, {"age", static_cast<double>(c.Age)}},
        [&](double credit) {
            const std::string why =
                from65 ? std::string("none from the age of 65: the contributions are deducted instead")
                : noContribution
                    ? std::string("none without a medical aid contribution")
                    : std::to_string(beneficiaries) + " beneficiaries, " + Rand(kCreditFirstTwo) +
                          " a month for each of the first two and " + Rand(kCreditFurther) + " for each further one";
            return "The medical scheme fees tax credit for " + std::string(month) + ": " + why + ": " + Rand(credit);
        });
}

double MedicalDeductionShown(const PayrollCase& c) {
    return c.Age > kCreditAgeLimit ? c.EmployerMedical + c.EmployeeMedical : 0;
}

double MonthlyUIFCeiling(double uifLimit) { return uifLimit; }
// Each spreads the monthly limit's year over the period. A limit of 13000 makes 156000 a year,
// which gives 3000 a week over 52 weeks and 780 a day over 200 days.
double WeeklyUIFCeiling(double uifLimit) { return uifLimit * 12 / kWeeksPerYear; }
double DailyUIFCeiling(double uifLimit) { return uifLimit * 12 / kUIFDaysPerYear; }

// Commissions stay out, and the employer's medical contribution counts only up to 64.
double UIFBase(const PayrollCase& c, const PayrollSettings& s) {
    double base = c.Salary + c.Bonus + TaxableTravelAllowance(c.TravelAllowance, s.TAIncRate8020);
    if (c.Age <= kCreditAgeLimit) base += c.EmployerMedical;
    return base;
}

UIFAmounts UIFContributions(const PayrollCase& c, const PayrollSettings& s, double ceiling, Working* w) {
    // The employee's and the employer's parts, each with its own working.
    const double remuneration = UIFBase(c, s);
    // Each part gets its own Steps under its own figure, so each working shows the base, the cap
    // and the rate. The remuneration itself is worked once above. A base of 20000 against a
    // ceiling of 13000 at a rate of 1 % gives 130.
    const auto part = [&](const char* figure, const char* whose, double rate) {
        const Steps steps(w, figure);
        const double base = steps.given({"remuneration", remuneration}, [&](double r) {
            return "Remuneration for UIF: salary, bonus and the taxable travel allowance" +
                   std::string(c.Age <= kCreditAgeLimit ? ", with the employer's medical aid contribution" : "") +
                   ": " + Rand(r);
        });
        const double capped = steps.smaller({"remuneration", base}, {"limit", ceiling}, [&](double r) {
            return "Not above the period's UIF limit of " + Rand(ceiling) + ": " + Rand(r);
        });
        return steps.percentOf({"remuneration within the limit", capped}, {"rate", rate}, [&](double r) {
            return std::string(whose) + " UIF at " + Percent(rate) + ": " + Rand(r);
        });
    };
    return {part("EmployeeUIFAmount", "The employee's", s.EmployeeUIF),
            part("EmployerUIFAmount", "The employer's", s.EmployerUIF)};
}

// Unlike UIF, the levy's base has no ceiling and adds commissions. A UIF base of 20000,
// commissions of 3000 and contributions of 1500 give 21500; a levy of 1, divided by 100 here, then
// gives 215.
double SkillsLevy(const PayrollCase& c, const PayrollSettings& s, Working* w) {
    const Steps steps(w, "SDLAmount");
    const double base = steps.sum({{"remuneration for UIF", UIFBase(c, s)},
                                   {"commissions", c.Commissions},
                                   {"pension and R/A contributions", -(c.PensionContrib + c.RAContrib)}},
                                  [](double r) {
                                      return "Remuneration for the levy: that for UIF, with commissions, less pension "
                                             "and R/A contributions: " + Rand(r);
                                  });
    return steps.product({"rate", s.SkillLevy / 100}, {"remuneration", base}, [&](double r) {
        return "The skills development levy at " + Percent(s.SkillLevy) + ": " + Rand(r);
    });
}

// A tax of 500 with a credit of 690 gives 0, not -190.
double TaxLessCredit(double tax, double credit, Working* w, std::string_view figure) {
    const Steps s(w, figure);
    const double rest = s.difference({"tax", tax}, {"credit", credit},
                                     [](double r) { return "The period's tax less its credit: " + Rand(r); });
    return s.notBelowNil({"tax less credit", rest},
                         [](double r) { return "The tax to deduct, not below nil: " + Rand(r); });
}

}  // namespace gu
