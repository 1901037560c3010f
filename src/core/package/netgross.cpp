// Net-to-gross: the smallest whole-rand trial salary S whose net is above N.
// Each trial repeats the whole rule on S, so the figures are those of the
// rule itself, not of an inverse of it. The rule walks up one rand at a
// time; where net provably rises with every rand the same S is found by
// bisection over whole rand, and every working value is then worked out at
// that S exactly as the walk's last step works it out.

#include "core/package/packagecalc.h"

#include "core/common/valuekind.h"
#include "core/tax/scale.h"

#include <cmath>
#include <initializer_list>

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

namespace {

// What every trial shares: the inputs and the steps before the search.
struct SearchBase {
    PackageSettings s;
    bool monthly = false;
    double N = 0, E = 0, T = 0, O = 0, ME = 0, MR = 0, D = 0, R0 = 0;
    double FB = 0, Rb = 0, Cr = 0, B = 0, ceiling = 0;
    bool anyFund = false, under65 = false, directive = false;
};

// The working values of one trial salary.
struct Trial {
    double S = 0;
    double pen = 0, penER = 0, prov = 0, provER = 0, A = 0, CBase = 0, C = 0, Max = 0, RA = 0;
    double TI = 0, X = 0, W = 0, UIF = 0, UIFER = 0, SDL = 0, net = 0;
};

// The rule's repeated steps for trial salary S.
inline void TryTrialSalary(const SearchBase& b, double S, Trial& t) {
    const PackageSettings& s = b.s;
    t.S = S;
    t.pen = s.pEE > 0 ? s.pEE * S / 100 : 0;
    t.penER = s.pER / 100 * S;
    t.prov = s.vEE > 0 ? S * s.vEE / 100 : 0;
    t.provER = s.vER / 100 * S;

    t.A = b.monthly ? (3500 - 12 * t.pen) / 12 : 3500 - t.pen;
    // The travel allowance and the car's benefit count here in full.
    t.CBase = b.anyFund ? b.FB + b.T + b.O + b.E : b.FB + S + b.T + b.O + b.E;
    t.C = 0.15 * t.CBase;
    t.Max = t.A > b.B ? t.A : b.B;
    if (!(t.Max > t.C)) t.Max = t.C;
    if (b.directive) t.RA = b.R0;
    else t.RA = b.R0 > t.Max ? t.Max : b.R0;

    // Below 65 the medical contributions are taxed and the credit comes
    // off the income; from 65 the employee's contributions come off.
    if (b.under65)
        t.TI = b.FB + S + s.tr * b.T + b.O + b.E - t.pen - t.RA - b.D + b.ME + b.MR - b.Cr;
    else
        t.TI = b.FB + S + s.tr * b.T + b.O + b.E - t.pen - t.RA - b.D - b.ME;

    if (b.monthly) {
        t.X = TaxOnScale(12 * t.TI > 0 ? 12 * t.TI : 0) - b.Rb;
        if (t.X < 0) t.X = 0;
        t.X = t.X / 12;
    } else {
        t.X = TaxOnScale(t.TI > 0 ? t.TI : 0) - b.Rb;
        if (t.X < 0) t.X = 0;
    }

    t.W = b.FB + S + s.tr * b.T + b.O + b.E;
    if (b.under65) t.W = t.W + b.ME - b.Cr;
    const double uifBase = t.W <= b.ceiling ? t.W : b.ceiling;
    t.UIF = uifBase * s.uEE / 100;
    t.UIFER = uifBase * s.uER / 100;
    t.SDL = (t.W - (t.pen + t.RA)) * s.sdl / 100;

    t.net = S + b.T - t.pen - b.D - t.X - t.UIF - t.prov;
}

// Steps 1 to 7: the refusals and what every trial shares. Done when the
// search may begin.
PackageStatus Prepare(PackageCase& c, SearchBase& b) {
    b.s = c.settings;
    b.monthly = c.Monthly();
    b.N = c.N;
    b.E = c.E();
    if (b.N == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }
    if (c.T + c.O + b.E - c.R0 > b.N) {
        c.error = true;
        return PackageStatus::FringeBenefitsAboveNet;
    }
    b.FB = CompanyCarFringeBenefit(c);
    b.Rb = PackageRebate(c);
    b.Cr = PackageMedicalCredit(c);
    b.anyFund = c.AnyFund();
    b.under65 = c.age <= 64;
    b.directive = c.Directive();
    b.ceiling = b.monthly ? b.s.L : 12 * b.s.L;
    b.B = b.monthly ? 1750.0 / 12 : 1750;
    b.T = c.T;
    b.O = c.O;
    b.ME = c.ME;
    b.MR = c.MR;
    b.D = c.D;
    b.R0 = c.R0;
    return PackageStatus::Done;
}

PackageStatus Unreachable(PackageCase& c) {
    // The case keeps the results of the last search that succeeded.
    c.error = true;
    return PackageStatus::NetUnreachable;
}

PackageStatus Take(PackageCase& c, const SearchBase& b, const Trial& t) {
    c.S = t.S;
    c.FB = b.FB;
    c.Rb = b.Rb;
    c.Cr = b.Cr;
    c.pen = t.pen;
    c.penER = t.penER;
    c.prov = t.prov;
    c.provER = t.provER;
    c.A = t.A;
    c.B = b.B;
    c.C = t.C;
    c.CBase = t.CBase;
    c.Max = t.Max;
    c.RA = t.RA;
    c.TI = t.TI;
    c.X = t.X;
    c.W = t.W;
    c.UIF = t.UIF;
    c.UIFER = t.UIFER;
    c.SDL = t.SDL;
    c.net = t.net;
    c.error = false;
    return PackageStatus::Done;
}

PackageStatus Walk(PackageCase& c, const SearchBase& b) {
    const double limit = b.monthly ? kWalkLimitMonthly : kWalkLimitAnnual;
    Trial t;
    double S = 0;
    for (;;) {
        S = S + 1;
        TryTrialSalary(b, S, t);
        if (t.net > b.N) break;  // equality goes on to the next rand
        if (S >= limit) return Unreachable(c);
    }
    return Take(c, b, t);
}

// The rise of net over one rand of trial salary, in the rule's own terms:
// the rand itself, less the employee's pension and provident shares of it
// (a and v), less the employee's UIF share of it (u, none above the
// ceiling), less the tax on the rise of taxable income. Taxable income rises
// by 1 - a less the rise of the allowed R/A deduction; that deduction falls
// by at most a (limit A falls as the pension rises, B and C do not fall), so
// taxable income rises by at most the whole rand, and the tax on it by at
// most 40 cents, the top rate of the scale. Net therefore rises by at least
// 60 cents less a, v and u, and by at least a cent whenever the three
// percentages together come to 59 or less. A percentage of 0 or below takes
// nothing (a negative UIF percentage only adds), so it counts as 0.
constexpr double kLeastRisePercent = 59;

// The inputs are finite and no larger than an amount field holds, so the
// rounding of a trial's doubles stays far below the cent the net rises by.
bool WithinFieldRange(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v) || std::fabs(v) > kMostAmount) return false;
    return true;
}

bool RisesWithEveryRand(const SearchBase& b) {
    const auto taken = [](double percent) { return percent > 0 ? percent : 0; };
    if (!WithinFieldRange({b.s.pEE, b.s.pER, b.s.vEE, b.s.vER, b.s.uEE, b.s.uER, b.s.sdl, b.s.tr, b.s.L, b.N, b.E,
                           b.T, b.O, b.ME, b.MR, b.D, b.R0, b.FB, b.Cr}))
        return false;
    return taken(b.s.pEE) + taken(b.s.vEE) + taken(b.s.uEE) <= kLeastRisePercent;
}

// Net rises with S, so "net above N" is false up to some S and true from
// there on: bisection over whole rand finds the first true one.
PackageStatus Bisect(PackageCase& c, const SearchBase& b) {
    Trial t;
    TryTrialSalary(b, kSearchLimit, t);
    if (!(t.net > b.N)) return Unreachable(c);
    double below = 0;  // net not above N here (0: no trial yet)
    double above = kSearchLimit;  // net above N here
    while (above - below > 1) {
        const double mid = std::floor((below + above) / 2);
        TryTrialSalary(b, mid, t);
        if (t.net > b.N) above = mid;
        else below = mid;
    }
    // The answer checked against the rand below it; should the two ever
    // disagree with the proof, the walk decides.
    if (above > 1) {
        TryTrialSalary(b, above - 1, t);
        if (t.net > b.N) return Walk(c, b);
    }
    TryTrialSalary(b, above, t);
    if (!(t.net > b.N)) return Walk(c, b);
    return Take(c, b, t);
}

}  // namespace

bool NetRisesWithEveryRand(const PackageCase& c) {
    SearchBase b;
    PackageCase copy = c;
    return Prepare(copy, b) == PackageStatus::Done && RisesWithEveryRand(b);
}

PackageStatus CalcNetToGross(PackageCase& c) {
    SearchBase b;
    if (const PackageStatus refused = Prepare(c, b); refused != PackageStatus::Done) return refused;
    return RisesWithEveryRand(b) ? Bisect(c, b) : Walk(c, b);
}

PackageStatus CalcNetToGrossWalk(PackageCase& c) {
    SearchBase b;
    if (const PackageStatus refused = Prepare(c, b); refused != PackageStatus::Done) return refused;
    return Walk(c, b);
}

double NetOfTrialSalary(const PackageCase& c, double S) {
    SearchBase b;
    PackageCase copy = c;
    if (Prepare(copy, b) != PackageStatus::Done) return 0;
    Trial t;
    TryTrialSalary(b, S, t);
    return t.net;
}

}  // namespace gu
