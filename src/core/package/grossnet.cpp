// Gross-to-net: the package P holds the cash salary, the travel allowance,
// the other taxable fringe benefits and both medical contributions; the
// employer's fund and UIF contributions, the levy and the car's cost come
// on top of it for the cost to company.

#include "core/package/packagecalc.h"
#include "core/tax/scale.h"

namespace gu {

PackageStatus CalcGrossToNet(PackageCase& c) {
    const PackageSettings& s = c.settings;
    const bool monthly = c.Monthly();
    const double P = c.P();

    if (P == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }

    c.FB = CompanyCarFringeBenefit(c);
    c.Rb = PackageRebate(c);
    c.Cr = PackageMedicalCredit(c);

    c.G = P - c.T - c.O;
    c.pen = c.G * s.pEE / 100;
    c.penER = c.G * s.pER / 100;
    c.prov = c.G * s.vEE / 100;
    c.provER = c.G * s.vER / 100;

    c.A = monthly ? (3500 - 12 * c.pen) / 12 : 3500 - c.pen;
    c.CBase = c.AnyFund() ? c.FB + c.T + c.O : P;
    c.C = 0.15 * c.CBase;
    c.B = monthly ? 1750.0 / 12 : 1750;
    c.Max = c.A > c.B ? c.A : c.B;
    if (!(c.Max > c.C)) c.Max = c.C;
    if (c.Directive()) c.RA = c.R0;
    else c.RA = c.R0 > c.Max ? c.Max : c.R0;

    // Below 65 the medical contributions stay taxable inside P and the credit
    // is given against the tax; from 65 both come off and there is no credit.
    if (c.age <= 64)
        c.TI = c.FB + P - c.T + s.tr * c.T - c.pen - c.RA;
    else
        c.TI = c.FB + P - c.T - c.ME - c.MR + s.tr * c.T - c.pen - c.RA - c.D;

    if (monthly) {
        c.X = TaxOnScale(12 * c.TI > 0 ? 12 * c.TI : 0) - c.Rb;
        if (c.X < 0) c.X = 0;
        c.X = c.X / 12;
    } else {
        c.X = TaxOnScale(c.TI > 0 ? c.TI : 0) - c.Rb;
        if (c.X < 0) c.X = 0;
    }

    c.W = c.FB + P - c.T + s.tr * c.T;
    const double ceiling = monthly ? s.L : 12 * s.L;
    const double uifBase = c.W <= ceiling ? c.W : ceiling;
    c.UIF = uifBase * s.uEE / 100;
    c.UIFER = uifBase * s.uER / 100;
    c.SDL = (c.W - (c.pen + c.RA)) * s.sdl / 100;

    c.error = false;
    return PackageStatus::Done;
}

}  // namespace gu
