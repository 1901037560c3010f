// Gross-to-net: the package P holds the cash salary, the travel allowance,
// the other taxable fringe benefits and both medical contributions; the
// employer's fund and UIF contributions, the levy and the car's cost come
// on top of it for the cost to company.

#include "core/package/packagecalc.h"
#include "core/package/packagesteps.h"

namespace gu {

PackageStatus CalcGrossToNet(PackageCase& c, Working* w) {
    const PackageSettings& s = c.settings;
    const bool monthly = c.Monthly();
    const double P = c.P();

    if (P == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }

    c.FB = CompanyCarFringeBenefit(c, w);
    c.Rb = PackageRebate(c, w);
    c.Cr = PackageMedicalCredit(c, w);

    c.G = P - c.T - c.O;
    c.pen = c.G * s.pEE / 100;
    c.penER = c.G * s.pER / 100;
    c.prov = c.G * s.vEE / 100;
    c.provER = c.G * s.vER / 100;
    if (w) {
        w->step("SalaryBase",
                "The salary base: the package " + Rand(P) + " less the travel allowance and other fringe benefits: " +
                    Rand(c.G),
                StepKind::Difference, {{"package", P}, {"travel allowance", c.T}, {"other fringe benefits", c.O}},
                c.G);
        FundStep(*w, "Pension", "The employee's pension contribution", s.pEE, c.G, c.pen);
        FundStep(*w, "PensionER", "The employer's pension contribution", s.pER, c.G, c.penER);
        FundStep(*w, "Provident", "The employee's provident contribution", s.vEE, c.G, c.prov);
        FundStep(*w, "ProvidentER", "The employer's provident contribution", s.vER, c.G, c.provER);
    }

    if (c.AnyFund()) {
        c.CBase = c.FB + c.T + c.O;
        if (w)
            w->step("RA",
                    "Non-retirement funding income: the car's fringe benefit, the travel allowance and other fringe "
                    "benefits (with a fund, the salary is retirement funding income): " + Rand(c.CBase),
                    StepKind::Sum,
                    {{"fringe benefit", c.FB}, {"travel allowance", c.T}, {"other fringe benefits", c.O}},
                    c.CBase);
    } else {
        c.CBase = P;
        if (w)
            w->step("RA", "Non-retirement funding income: without a fund, the whole package: " + Rand(c.CBase),
                    StepKind::Given, {{"package", P}}, c.CBase);
    }
    const RALimits ra = AllowedRA(monthly, c.pen, c.CBase, c.R0, c.Directive(), w);
    c.A = ra.A;
    c.B = ra.B;
    c.C = ra.C;
    c.Max = ra.Max;
    c.RA = ra.RA;

    const double travel = s.tr * c.T;
    if (w)
        w->step("TaxableIncome", Percent(s.tr * 100) + " of the travel allowance " + Rand(c.T) + " is taxable: " +
                                     Rand(travel),
                StepKind::Product, {{"travel allowance", c.T}, {"taxable part", s.tr}}, travel);
    // Below 65 the medical contributions stay taxable inside P and the credit
    // is given against the tax; from 65 both come off and there is no credit.
    if (c.age <= 64) {
        c.TI = c.FB + P - c.T + travel - c.pen - c.RA;
        if (w)
            w->step("TaxableIncome",
                    "Taxable income: the car's fringe benefit and the package, with the taxable part of the travel "
                    "allowance instead of all of it, less pension and the R/A deduction: " + Rand(c.TI),
                    StepKind::Sum,
                    {{"fringe benefit", c.FB}, {"package", P}, {"travel allowance", -c.T},
                     {"taxable travel allowance", travel}, {"pension", -c.pen}, {"R/A deduction", -c.RA}},
                    c.TI);
    } else {
        c.TI = c.FB + P - c.T - c.ME - c.MR + travel - c.pen - c.RA - c.D;
        if (w)
            w->step("TaxableIncome",
                    "Taxable income: the car's fringe benefit and the package less both medical aid contributions "
                    "(from 65), with the taxable part of the travel allowance instead of all of it, less pension, "
                    "the R/A deduction and medical deductions: " + Rand(c.TI),
                    StepKind::Sum,
                    {{"fringe benefit", c.FB}, {"package", P}, {"travel allowance", -c.T},
                     {"employee's medical aid contributions", -c.ME}, {"employer's medical aid contributions", -c.MR},
                     {"taxable travel allowance", travel}, {"pension", -c.pen}, {"R/A deduction", -c.RA},
                     {"medical deductions", -c.D}},
                    c.TI);
    }

    c.X = PackageTaxDue(c.TI, c.Rb, monthly, w);

    c.W = c.FB + P - c.T + travel;
    if (w)
        w->step("Remuneration",
                "Remuneration: the car's fringe benefit and the package, with the taxable part of the travel "
                "allowance instead of all of it: " + Rand(c.W),
                StepKind::Sum,
                {{"fringe benefit", c.FB}, {"package", P}, {"travel allowance", -c.T},
                 {"taxable travel allowance", travel}},
                c.W);
    const PackageLevies levies = UIFAndLevy(s, monthly, c.W, c.pen, c.RA, w);
    c.UIF = levies.UIF;
    c.UIFER = levies.UIFER;
    c.SDL = levies.SDL;

    c.error = false;
    return PackageStatus::Done;
}

}  // namespace gu
