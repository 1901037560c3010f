// Net-to-gross: a plain upward search in one-rand steps. Each step repeats
// the whole rule on the trial salary, so the figures are those of the rule
// itself, not of an inverse of it.

#include "core/package/packagecalc.h"
#include "core/tax/scale.h"

namespace gu {

const char* PackageMessage(PackageStatus status) {
    switch (status) {
    case PackageStatus::FringeBenefitsAboveNet: return kFringeBenefitsMessage;
    case PackageStatus::NetUnreachable: return kNetUnreachableMessage;
    case PackageStatus::Done:
    case PackageStatus::NoAmount: break;
    }
    return "";
}

PackageStatus CalcNetToGross(PackageCase& c) {
    const PackageSettings& s = c.settings;
    const bool monthly = c.Monthly();
    const double N = c.N;
    const double E = c.E();

    if (N == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }
    if (c.T + c.O + E - c.R0 > N) {
        c.error = true;
        return PackageStatus::FringeBenefitsAboveNet;
    }

    const double FB = CompanyCarFringeBenefit(c);
    const double Rb = PackageRebate(c);
    const double Cr = PackageMedicalCredit(c);
    const bool anyFund = c.AnyFund();
    const bool under65 = c.age <= 64;
    const bool directive = c.Directive();
    const double limit = monthly ? kSearchLimitMonthly : kSearchLimitAnnual;
    const double ceiling = monthly ? s.L : 12 * s.L;
    const double B = monthly ? 1750.0 / 12 : 1750;
    const double T = c.T, O = c.O, ME = c.ME, MR = c.MR, D = c.D, R0 = c.R0;

    // The steps run on locals; the case takes them only when the search
    // succeeds, so a search given up leaves the last good results.
    double S = 0;
    double pen, penER, prov, provER, A, CBase, C, Max, RA, TI, X, W, UIF, UIFER, SDL, net;
    for (;;) {
        S = S + 1;
        pen = s.pEE > 0 ? s.pEE * S / 100 : 0;
        penER = s.pER / 100 * S;
        prov = s.vEE > 0 ? S * s.vEE / 100 : 0;
        provER = s.vER / 100 * S;

        A = monthly ? (3500 - 12 * pen) / 12 : 3500 - pen;
        // The travel allowance and the car's benefit count here in full.
        CBase = anyFund ? FB + T + O + E : FB + S + T + O + E;
        C = 0.15 * CBase;
        Max = A > B ? A : B;
        if (!(Max > C)) Max = C;
        if (directive) RA = R0;
        else RA = R0 > Max ? Max : R0;

        // Below 65 the medical contributions are taxed and the credit comes
        // off the income; from 65 the employee's contributions come off.
        if (under65)
            TI = FB + S + s.tr * T + O + E - pen - RA - D + ME + MR - Cr;
        else
            TI = FB + S + s.tr * T + O + E - pen - RA - D - ME;

        if (monthly) {
            X = TaxOnScale(12 * TI > 0 ? 12 * TI : 0) - Rb;
            if (X < 0) X = 0;
            X = X / 12;
        } else {
            X = TaxOnScale(TI > 0 ? TI : 0) - Rb;
            if (X < 0) X = 0;
        }

        W = FB + S + s.tr * T + O + E;
        if (under65) W = W + ME - Cr;
        const double uifBase = W <= ceiling ? W : ceiling;
        UIF = uifBase * s.uEE / 100;
        UIFER = uifBase * s.uER / 100;
        SDL = (W - (pen + RA)) * s.sdl / 100;

        net = S + T - pen - D - X - UIF - prov;
        if (net > N) break;  // equality goes on to the next rand
        if (S >= limit) {
            c.error = true;
            return PackageStatus::NetUnreachable;
        }
    }

    c.S = S;
    c.FB = FB;
    c.Rb = Rb;
    c.Cr = Cr;
    c.pen = pen;
    c.penER = penER;
    c.prov = prov;
    c.provER = provER;
    c.A = A;
    c.B = B;
    c.C = C;
    c.CBase = CBase;
    c.Max = Max;
    c.RA = RA;
    c.TI = TI;
    c.X = X;
    c.W = W;
    c.UIF = UIF;
    c.UIFER = UIFER;
    c.SDL = SDL;
    c.net = net;
    c.error = false;
    return PackageStatus::Done;
}

}  // namespace gu
