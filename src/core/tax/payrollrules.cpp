#include "core/tax/payrollrules.h"

#include <algorithm>

namespace gu {

double TaxableTravelAllowance(double travelAllowance, double rate) { return travelAllowance * rate; }

double TaxableRegularIncome(const PayrollCase& c, double travelInclusionRate, Working* w, std::string_view figure) {
    const double travel = TaxableTravelAllowance(c.TravelAllowance, travelInclusionRate);
    double sum = c.Salary + c.Commissions + travel - c.PensionContrib - c.RAContrib;
    // The employer's contribution is a taxable fringe benefit at every age;
    // from 65 both contributions are deducted again.
    sum += c.EmployerMedical;
    const bool from65 = c.Age > kCreditAgeLimit;
    if (from65) sum -= c.EmployerMedical + c.EmployeeMedical;
    if (w) {
        w->step(figure, Percent(travelInclusionRate * 100) + " of the travel allowance " + Rand(c.TravelAllowance) +
                           " is taxable: " + Rand(travel),
                StepKind::Product, {{"travel allowance", c.TravelAllowance}, {"taxable part", travelInclusionRate}},
                travel);
        std::string text = "Regular income: salary and commissions, the taxable travel allowance and the employer's "
                           "medical aid contribution, less pension and R/A contributions";
        if (from65) text += ", less both medical aid contributions (from 65)";
        w->step(figure, text + ": " + Rand(sum), StepKind::Sum,
                {{"salary", c.Salary},
                 {"commissions", c.Commissions},
                 {"taxable travel allowance", travel},
                 {"pension contributions", -c.PensionContrib},
                 {"R/A contributions", -c.RAContrib},
                 {"employer's medical aid contribution", c.EmployerMedical},
                 {"medical aid contributions from 65", from65 ? -(c.EmployerMedical + c.EmployeeMedical) : 0}},
                sum);
    }
    return sum;
}

double CreditForMembers(double members, double firstTier) {
    if (members <= firstTier) return members * kCreditFirstTwo;
    return firstTier * kCreditFirstTwo + (members - firstTier) * kCreditFurther;
}

double MonthlyCreditFor(int n) { return n <= 0 ? 0 : CreditForMembers(n, 2); }

double MedicalCreditPerMonth(const PayrollCase& c, int beneficiaries, Working* w, std::string_view figure,
                             std::string_view month) {
    const bool from65 = c.Age > kCreditAgeLimit;
    const bool noContribution = !(c.EmployerMedical > 0) && !(c.EmployeeMedical > 0);
    const double credit = from65 || noContribution ? 0 : MonthlyCreditFor(beneficiaries);
    if (w) {
        const std::string why =
            from65 ? std::string("none from the age of 65: the contributions are deducted instead")
            : noContribution
                ? std::string("none without a medical aid contribution")
                : std::to_string(beneficiaries) + " beneficiaries, " + Rand(kCreditFirstTwo) +
                      " a month for each of the first two and " + Rand(kCreditFurther) + " for each further one";
        w->step(figure,
                "The medical scheme fees tax credit for " + std::string(month) + ": " + why + ": " + Rand(credit),
                StepKind::Rule,
                {{"beneficiaries", static_cast<double>(beneficiaries)}, {"age", static_cast<double>(c.Age)}},
                credit);
    }
    return credit;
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

UIFAmounts UIFContributions(const PayrollCase& c, const PayrollSettings& s, double ceiling, Working* w) {
    const double base = UIFBase(c, s);
    const double capped = base <= ceiling ? base : ceiling;
    const UIFAmounts amounts{capped * s.EmployeeUIF / 100, capped * s.EmployerUIF / 100};
    if (w) {
        const struct {
            const char* figure;
            const char* whose;
            double rate;
            double amount;
        } parts[] = {{"EmployeeUIFAmount", "The employee's", s.EmployeeUIF, amounts.Employee},
                     {"EmployerUIFAmount", "The employer's", s.EmployerUIF, amounts.Employer}};
        for (const auto& part : parts) {
            w->step(part.figure, "Remuneration for UIF: salary, bonus and the taxable travel allowance" +
                                     std::string(c.Age <= kCreditAgeLimit
                                                     ? ", with the employer's medical aid contribution"
                                                     : "") +
                                     ": " + Rand(base),
                    StepKind::Given, {{"remuneration", base}}, base);
            w->step(part.figure, "Not above the period's UIF limit of " + Rand(ceiling) + ": " + Rand(capped),
                    StepKind::Smaller, {{"remuneration", base}, {"limit", ceiling}}, capped);
            w->step(part.figure, std::string(part.whose) + " UIF at " + Percent(part.rate) + ": " + Rand(part.amount),
                    StepKind::Product, {{"remuneration within the limit", capped}, {"rate", part.rate / 100}},
                    part.amount);
        }
    }
    return amounts;
}

double SkillsLevy(const PayrollCase& c, const PayrollSettings& s, Working* w) {
    const double base = UIFBase(c, s) + c.Commissions - (c.PensionContrib + c.RAContrib);
    const double levy = s.SkillLevy / 100 * base;
    if (w) {
        w->step("SDLAmount", "Remuneration for the levy: that for UIF, with commissions, less pension and R/A "
                             "contributions: " + Rand(base),
                StepKind::Sum,
                {{"remuneration for UIF", UIFBase(c, s)},
                 {"commissions", c.Commissions},
                 {"pension and R/A contributions", -(c.PensionContrib + c.RAContrib)}},
                base);
        w->step("SDLAmount", "The skills development levy at " + Percent(s.SkillLevy) + ": " + Rand(levy),
                StepKind::Product, {{"rate", s.SkillLevy / 100}, {"remuneration", base}}, levy);
    }
    return levy;
}

double TaxLessCredit(double tax, double credit, Working* w, std::string_view figure) {
    const double rest = tax - credit;
    const double deduction = rest > 0 ? rest : 0;
    if (w) {
        w->step(figure, "The period's tax less its credit: " + Rand(rest), StepKind::Difference,
                {{"tax", tax}, {"credit", credit}}, rest);
        w->step(figure, "The tax to deduct, not below nil: " + Rand(deduction), StepKind::Larger,
                {{"tax less credit", rest}, {"nil", 0}}, deduction);
    }
    return deduction;
}

}  // namespace gu
