// Net-to-gross: the smallest whole-rand trial salary S whose net is above N.
// Each trial repeats the whole rule on S, so the figures are those of the
// rule itself, not of an inverse of it. The rule walks up one rand at a
// time; where net provably rises with every rand the same S is found by
// bisection over whole rand, and every working value is then worked out at
// that S exactly as the walk's last step works it out.

#include "core/package/packagecalc.h"

#include "core/common/numformat.h"
#include "core/common/valuekind.h"
#include "core/package/packagesteps.h"
#include "core/tax/scale.h"

#include <cmath>
#include <initializer_list>
#include <string>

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
    SetupRecord s;
    bool monthly = false;
    double N = 0, E = 0, T = 0, O = 0, ME = 0, MR = 0, D = 0, R0 = 0;
    double FB = 0, Rb = 0, Cr = 0;
    bool anyFund = false, under65 = false, directive = false;
};

// The working values of one trial salary.
struct Trial {
    double S = 0;
    double pen = 0, penER = 0, prov = 0, provER = 0, CBase = 0;
    RALimits ra;
    double TI = 0, X = 0, W = 0, net = 0;
    PackageLevies levies;
};

// The rule's repeated steps for trial salary S, with their working when
// given one. The searches try without: inlined, the recording goes.
[[gnu::always_inline]] inline void TryTrialSalary(const SearchBase& b, double S, Trial& t, Working* w = nullptr) {
    const SetupRecord& s = b.s;
    const Steps steps(w);
    t.S = S;
    t.pen = s.PensionCont > 0 ? FundShare(steps.of("Pension"), "The employee's pension contribution", s.PensionCont, S)
                              : steps.of("Pension").given(0, {{"rate", s.PensionCont / 100}},
                                                          [] { return "No employee's pension contribution"; });
    t.penER = FundShareOfRate(steps.of("PensionER"), "The employer's pension contribution", s.EmployerPenCont, S);
    t.prov = s.ProvCont > 0 ? FundShare(steps.of("Provident"), "The employee's provident contribution", s.ProvCont, S)
                            : steps.of("Provident").given(0, {{"rate", s.ProvCont / 100}}, [] {
                                  return "No employee's provident contribution";
                              });
    t.provER = FundShareOfRate(steps.of("ProvidentER"), "The employer's provident contribution", s.EmployerProvCont, S);

    // The travel allowance and the car's benefit count here in full.
    const Steps ra = steps.of("RA");
    if (b.anyFund)
        t.CBase = ra.sum({{"fringe benefit", b.FB}, {"travel allowance", b.T}, {"other fringe benefits", b.O},
                          {"other expenses", b.E}},
                         [](double r) {
                             return "Non-retirement funding income: the car's fringe benefit, the travel allowance, "
                                    "other fringe benefits and other expenses (with a fund, the salary is retirement "
                                    "funding income): " + Rand(r);
                         });
    else
        t.CBase = ra.sum({{"fringe benefit", b.FB}, {"salary", S}, {"travel allowance", b.T},
                          {"other fringe benefits", b.O}, {"other expenses", b.E}},
                         [](double r) {
                             return "Non-retirement funding income: the car's fringe benefit, the salary (no fund), "
                                    "the travel allowance, other fringe benefits and other expenses: " + Rand(r);
                         });
    t.ra = AllowedRA(b.monthly, t.pen, t.CBase, b.R0, b.directive, w);

    const Steps taxable = steps.of("TaxableIncome");
    const double travel = taxable.product({"travel allowance", b.T}, {"taxable part", s.TAIncRate8020}, [&](double r) {
        return Percent(s.TAIncRate8020 * 100) + " of the travel allowance " + Rand(b.T) + " is taxable: " + Rand(r);
    });
    // Below 65 the medical contributions are taxed and the credit comes
    // off the income; from 65 the employee's contributions come off.
    if (b.under65)
        t.TI = taxable.sum(
            {{"fringe benefit", b.FB}, {"salary", S}, {"taxable travel allowance", travel},
             {"other fringe benefits", b.O}, {"other expenses", b.E}, {"pension", -t.pen},
             {"R/A deduction", -t.ra.RA}, {"medical deductions", -b.D},
             {"employee's medical aid contributions", b.ME}, {"employer's medical aid contributions", b.MR},
             {"medical credit", -b.Cr}},
            [](double r) {
                return "Taxable income: the car's fringe benefit, the salary, the taxable travel allowance, other "
                       "fringe benefits and other expenses, less pension, R/A and medical deductions, with both "
                       "medical aid contributions, less the medical credit (below 65): " + Rand(r);
            });
    else
        t.TI = taxable.sum(
            {{"fringe benefit", b.FB}, {"salary", S}, {"taxable travel allowance", travel},
             {"other fringe benefits", b.O}, {"other expenses", b.E}, {"pension", -t.pen},
             {"R/A deduction", -t.ra.RA}, {"medical deductions", -b.D},
             {"employee's medical aid contributions", -b.ME}},
            [](double r) {
                return "Taxable income: the car's fringe benefit, the salary, the taxable travel allowance, other "
                       "fringe benefits and other expenses, less pension, R/A and medical deductions and the "
                       "employee's medical aid contributions (from 65): " + Rand(r);
            });

    t.X = PackageTaxDue(t.TI, b.Rb, b.monthly, w);

    const Steps remuneration = steps.of("Remuneration");
    t.W = remuneration.sum({{"fringe benefit", b.FB}, {"salary", S}, {"taxable travel allowance", travel},
                            {"other fringe benefits", b.O}, {"other expenses", b.E}},
                           [](double r) {
                               return "Remuneration: the car's fringe benefit, the salary, the taxable travel "
                                      "allowance, other fringe benefits and other expenses: " + Rand(r);
                           });
    if (b.under65)
        t.W = remuneration.sum(
            {{"remuneration", t.W}, {"employee's medical aid contributions", b.ME}, {"medical credit", -b.Cr}},
            [](double r) {
                return "With the employee's medical aid contributions, less the medical credit (below 65): " + Rand(r);
            });
    t.levies = UIFAndLevy(s, b.monthly, t.W, t.pen, t.ra.RA, w);

    t.net = steps.of("NetOfTrialSalary")
                .sum({{"salary", S}, {"travel allowance", b.T}, {"pension", -t.pen}, {"medical deductions", -b.D},
                      {"tax due", -t.X}, {"UIF", -t.levies.UIF}, {"provident", -t.prov}},
                     [](double r) {
                         return "The net of the salary: with the travel allowance, less pension, medical "
                                "deductions, the tax due, UIF and provident: " + Rand(r);
                     });
}

// Steps 1 to 7: the refusals and what every trial shares. Done when the
// search may begin.
PackageStatus Prepare(PackageCase& c, SearchBase& b, Working* w = nullptr) {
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
    b.FB = CompanyCarFringeBenefit(c, w);
    b.Rb = PackageRebate(c, w);
    b.Cr = PackageMedicalCredit(c, w);
    b.anyFund = c.AnyFund();
    b.under65 = c.age <= 64;
    b.directive = c.Directive();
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
    c.A = t.ra.A;
    c.B = t.ra.B;
    c.C = t.ra.C;
    c.CBase = t.CBase;
    c.Max = t.ra.Max;
    c.RA = t.ra.RA;
    c.TI = t.TI;
    c.X = t.X;
    c.W = t.W;
    c.UIF = t.levies.UIF;
    c.UIFER = t.levies.UIFER;
    c.SDL = t.levies.SDL;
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
    if (!WithinFieldRange({b.s.PensionCont, b.s.EmployerPenCont, b.s.ProvCont, b.s.EmployerProvCont, b.s.EmployeeUIF,
                           b.s.EmployerUIF, b.s.SkillLevy, b.s.TAIncRate8020, b.s.UIFLimit, b.N, b.E, b.T, b.O, b.ME,
                           b.MR, b.D, b.R0, b.FB, b.Cr}))
        return false;
    return taken(b.s.PensionCont) + taken(b.s.ProvCont) + taken(b.s.EmployeeUIF) <= kLeastRisePercent;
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

// The search's answer, then the whole working of the trial salary it
// found, worked once more with the working: the same whichever search
// found it.
void RecordAnswer(const PackageCase& c, const SearchBase& b, Working& w) {
    const auto whole = [](double rand) { return "R " + FormatNumber(rand, "### ### ### ##0"); };
    std::string text = "The smallest whole-rand salary whose net exceeds " + Rand(b.N) + " is " + whole(c.S);
    if (c.S > 1) {
        Trial below;
        TryTrialSalary(b, c.S - 1, below);
        text += ": its net is " + Rand(c.net) + "; at " + whole(c.S - 1) + " it is " + Rand(below.net);
        w.step("TrialSalary", std::move(text), StepKind::Search,
               {{"net required", b.N}, {"its net", c.net}, {"net a rand below", below.net}}, c.S);
    } else {
        text += ", the first salary tried: its net is " + Rand(c.net);
        w.step("TrialSalary", std::move(text), StepKind::Search, {{"net required", b.N}, {"its net", c.net}}, c.S);
    }
    Trial t;
    TryTrialSalary(b, c.S, t, &w);
}

using Search = PackageStatus (*)(PackageCase&, const SearchBase&);

PackageStatus SearchWith(PackageCase& c, Working* w, Search search) {
    SearchBase b;
    if (const PackageStatus refused = Prepare(c, b, w); refused != PackageStatus::Done) return refused;
    const PackageStatus found = search(c, b);
    if (w && found == PackageStatus::Done) RecordAnswer(c, b, *w);
    return found;
}

PackageStatus BisectOrWalk(PackageCase& c, const SearchBase& b) {
    return RisesWithEveryRand(b) ? Bisect(c, b) : Walk(c, b);
}

}  // namespace

bool NetRisesWithEveryRand(const PackageCase& c) {
    SearchBase b;
    PackageCase copy = c;
    return Prepare(copy, b) == PackageStatus::Done && RisesWithEveryRand(b);
}

PackageStatus CalcNetToGross(PackageCase& c, Working* w) { return SearchWith(c, w, &BisectOrWalk); }

PackageStatus CalcNetToGrossWalk(PackageCase& c, Working* w) { return SearchWith(c, w, &Walk); }

double NetOfTrialSalary(const PackageCase& c, double S) {
    SearchBase b;
    PackageCase copy = c;
    if (Prepare(copy, b) != PackageStatus::Done) return 0;
    Trial t;
    TryTrialSalary(b, S, t);
    return t.net;
}

}  // namespace gu
