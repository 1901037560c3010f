// Gross-to-net: the package P holds the cash salary, the travel allowance,
// the other taxable fringe benefits and both medical contributions; the
// employer's fund and UIF contributions, the levy and the car's cost come
// on top of it for the cost to company.

#include "core/package/packagecalc.h"
#include "core/package/packagesteps.h"

namespace gu {

PackageStatus CalcGrossToNet(PackageCase& c, Working* w) {
    const SetupRecord& s = c.settings;
    const bool monthly = c.Monthly();
    const double P = c.P();

    if (P == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }

    c.FB = CompanyCarFringeBenefit(c, w);
    c.Rb = PackageRebate(c, w);
    c.Cr = PackageMedicalCredit(c, w);

    const Steps steps(w);
    c.G = steps.of("SalaryBase")
              .difference({{"package", P}, {"travel allowance", c.T}, {"other fringe benefits", c.O}}, [&](double r) {
                  return "The salary base: the package " + Rand(P) +
                         " less the travel allowance and other fringe benefits: " + Rand(r);
              });
    c.pen = FundShare(steps.of("Pension"), "The employee's pension contribution", s.PensionCont, c.G);
    c.penER = FundShare(steps.of("PensionER"), "The employer's pension contribution", s.EmployerPenCont, c.G);
    c.prov = FundShare(steps.of("Provident"), "The employee's provident contribution", s.ProvCont, c.G);
    c.provER = FundShare(steps.of("ProvidentER"), "The employer's provident contribution", s.EmployerProvCont, c.G);

    const Steps ra = steps.of("RA");
    if (c.AnyFund())
        c.CBase = ra.sum({{"fringe benefit", c.FB}, {"travel allowance", c.T}, {"other fringe benefits", c.O}},
                         [](double r) {
                             return "Non-retirement funding income: the car's fringe benefit, the travel allowance "
                                    "and other fringe benefits (with a fund, the salary is retirement funding "
                                    "income): " + Rand(r);
                         });
    else
        c.CBase = ra.given({"package", P}, [](double r) {
            return "Non-retirement funding income: without a fund, the whole package: " + Rand(r);
        });
    const RALimits limits = AllowedRA(monthly, c.pen, c.CBase, c.R0, c.Directive(), w);
    c.A = limits.A;
    c.B = limits.B;
    c.C = limits.C;
    c.Max = limits.Max;
    c.RA = limits.RA;

    const Steps taxable = steps.of("TaxableIncome");
    const double travel = taxable.product({"travel allowance", c.T}, {"taxable part", s.TAIncRate8020}, [&](double r) {
        return Percent(s.TAIncRate8020 * 100) + " of the travel allowance " + Rand(c.T) + " is taxable: " + Rand(r);
    });
    // Below 65 the medical contributions stay taxable inside P and the credit
    // is given against the tax; from 65 both come off and there is no credit.
    if (c.age <= 64)
        c.TI = taxable.sum({{"fringe benefit", c.FB}, {"package", P}, {"travel allowance", -c.T},
                            {"taxable travel allowance", travel}, {"pension", -c.pen}, {"R/A deduction", -c.RA}},
                           [](double r) {
                               return "Taxable income: the car's fringe benefit and the package, with the taxable "
                                      "part of the travel allowance instead of all of it, less pension and the R/A "
                                      "deduction: " + Rand(r);
                           });
    else
        c.TI = taxable.sum(
            {{"fringe benefit", c.FB}, {"package", P}, {"travel allowance", -c.T},
             {"employee's medical aid contributions", -c.ME}, {"employer's medical aid contributions", -c.MR},
             {"taxable travel allowance", travel}, {"pension", -c.pen}, {"R/A deduction", -c.RA},
             {"medical deductions", -c.D}},
            [](double r) {
                return "Taxable income: the car's fringe benefit and the package less both medical aid contributions "
                       "(from 65), with the taxable part of the travel allowance instead of all of it, less pension, "
                       "the R/A deduction and medical deductions: " + Rand(r);
            });

    c.X = PackageTaxDue(c.TI, c.Rb, monthly, w);

    c.W = steps.of("Remuneration")
              .sum({{"fringe benefit", c.FB}, {"package", P}, {"travel allowance", -c.T},
                    {"taxable travel allowance", travel}},
                   [](double r) {
                       return "Remuneration: the car's fringe benefit and the package, with the taxable part of the "
                              "travel allowance instead of all of it: " + Rand(r);
                   });
    const PackageLevies levies = UIFAndLevy(s, monthly, c.W, c.pen, c.RA, w);
    c.UIF = levies.UIF;
    c.UIFER = levies.UIFER;
    c.SDL = levies.SDL;

    c.error = false;
    return PackageStatus::Done;
}

}  // namespace gu
