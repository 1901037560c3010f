// Gross-to-net: the package amount holds the cash salary, the travel allowance,
// the other taxable fringe benefits and both medical contributions; the
// employer's fund and UIF contributions, the levy and the car's cost come
// on top of it for the cost to company.

#include "core/package/packagecalc.h"
#include "core/package/packagesteps.h"

namespace gu {

// Works the package down to the net figures in one pass, each step reading the case fields set by
// the steps before it. A package of 0 is refused before any field is written, so the case keeps
// the results of its last calculation. Otherwise it returns Done with the error flag cleared.
PackageStatus CalcGrossToNet(PackageCase& c, Working* w) {
    const SetupRecord& s = c.settings;
    const bool monthly = c.Monthly();
    const double package = c.PackageAmount();

    if (package == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }

    // The car's fringe benefit, the rebate and the medical credit are worked first and stored on
    // the case; the sums below read the stored fringe benefit.
    c.fringeBenefit = CompanyCarFringeBenefit(c, w);
    c.rebate = PackageRebate(c, w);
    c.medicalCredit = PackageMedicalCredit(c, w);

    const Steps steps(w);
    // The salary base is the package less the travel allowance and other fringe benefits. For
    // example, a package of 30 000 with 5 000 travel and 1 000 other benefits gives 24 000.
    c.salaryBase = steps.of("SalaryBase")
                       .difference({{"package", package},
                                    {"travel allowance", c.travelAllowance},
                                    {"other fringe benefits", c.otherFringeBenefits}},
                                   [&](double r) {
                                       return "The salary base: the package " + Rand(package) +
                                              " less the travel allowance and other fringe benefits: " + Rand(r);
                                   });
    // All four fund shares are taken of the salary base, not of the whole package.
    c.pension = FundShare(steps.of("Pension"), "The employee's pension contribution", s.PensionCont, c.salaryBase);
    c.employerPension =
        FundShare(steps.of("PensionER"), "The employer's pension contribution", s.EmployerPenCont, c.salaryBase);
    c.provident = FundShare(steps.of("Provident"), "The employee's provident contribution", s.ProvCont, c.salaryBase);
    c.employerProvident =
        FundShare(steps.of("ProvidentER"), "The employer's provident contribution", s.EmployerProvCont, c.salaryBase);

    const Steps ra = steps.of("RA");
    // Together with the employee's pension, this income decides the R/A limits, so it has to be
    // worked before AllowedRA.
    if (c.AnyFund())
        c.nonRetirementIncome =
            ra.sum({{"fringe benefit", c.fringeBenefit},
                    {"travel allowance", c.travelAllowance},
                    {"other fringe benefits", c.otherFringeBenefits}},
                   [](double r) {
                       return "Non-retirement funding income: the car's fringe benefit, the travel allowance "
                              "and other fringe benefits (with a fund, the salary is retirement funding "
                              "income): " + Rand(r);
                   });
    else
        c.nonRetirementIncome = ra.given({"package", package}, [](double r) {
            return "Non-retirement funding income: without a fund, the whole package: " + Rand(r);
        });
    // Only the allowed deduction comes off taxable income below. The three limits and the maximum
    // are stored so the working can show them.
    const RALimits limits = AllowedRA(monthly, c.pension, c.nonRetirementIncome, c.raEntered, c.HasDirective(), w);
    c.raLimitA = limits.limitA;
    c.raLimitB = limits.limitB;
    c.raLimitC = limits.limitC;
    c.raMaximum = limits.maximum;
    c.raDeduction = limits.allowed;

    const Steps taxable = steps.of("TaxableIncome");
    // TAIncRate8020 is a fraction, shown multiplied by 100. At a rate of 0.8, a 5 000 allowance
    // makes 4 000 taxable.
    const double travel =
        taxable.product({"travel allowance", c.travelAllowance}, {"taxable part", s.TAIncRate8020}, [&](double r) {
            return Percent(s.TAIncRate8020 * 100) + " of the travel allowance " + Rand(c.travelAllowance) +
                   " is taxable: " + Rand(r);
        });
    // Below 65 the medical contributions stay taxable inside the package and the credit
    // is given against the tax; from 65 both come off and there is no credit.
    if (c.age <= 64)
        c.taxableIncome =
            taxable.sum({{"fringe benefit", c.fringeBenefit},
                         {"package", package},
                         {"travel allowance", -c.travelAllowance},
                         {"taxable travel allowance", travel},
                         {"pension", -c.pension},
                         {"R/A deduction", -c.raDeduction}},
                        [](double r) {
                            return "Taxable income: the car's fringe benefit and the package, with the taxable "
                                   "part of the travel allowance instead of all of it, less pension and the R/A "
                                   "deduction: " + Rand(r);
                        });
    else
        c.taxableIncome = taxable.sum(
            {{"fringe benefit", c.fringeBenefit},
             {"package", package},
             {"travel allowance", -c.travelAllowance},
             {"employee's medical aid contributions", -c.medical},
             {"employer's medical aid contributions", -c.employerMedical},
             {"taxable travel allowance", travel},
             {"pension", -c.pension},
             {"R/A deduction", -c.raDeduction},
             {"medical deductions", -c.medicalDeductions}},
            [](double r) {
                return "Taxable income: the car's fringe benefit and the package less both medical aid contributions "
                       "(from 65), with the taxable part of the travel allowance instead of all of it, less pension, "
                       "the R/A deduction and medical deductions: " + Rand(r);
            });

    // The rebate and the monthly flag go to PackageTaxDue together with the taxable income, so the
    // tax is of the same period as the amounts.
    c.taxDue = PackageTaxDue(c.taxableIncome, c.rebate, monthly, w);

    // Remuneration takes the same swap of the travel allowance but leaves pension and R/A in.
    // UIFAndLevy receives those two separately.
    c.remuneration =
        steps.of("Remuneration")
            .sum({{"fringe benefit", c.fringeBenefit},
                  {"package", package},
                  {"travel allowance", -c.travelAllowance},
                  {"taxable travel allowance", travel}},
                 [](double r) {
                     return "Remuneration: the car's fringe benefit and the package, with the taxable part of the "
                            "travel allowance instead of all of it: " + Rand(r);
                 });
    const PackageLevies levies = UIFAndLevy(s, monthly, c.remuneration, c.pension, c.raDeduction, w);
    c.uif = levies.uif;
    c.employerUIF = levies.employerUIF;
    c.skillsLevy = levies.skillsLevy;

    // The error flag is cleared only here, after every field of a successful calculation has been
    // written.
    c.error = false;
    return PackageStatus::Done;
}

}  // namespace gu
