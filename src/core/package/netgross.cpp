// Net-to-gross: the smallest whole-rand trial salary whose net is above the
// net required. Each trial repeats the whole rule on its salary, so the
// figures are those of the rule itself, not of an inverse of it. The rule
// walks up one rand at a time; where net provably rises with every rand the
// same salary is found by bisection over whole rand, and every working value
// is then worked out at that salary exactly as the walk's last step works it
// out.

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
    SetupRecord settings;
    bool monthly = false;
    double netRequired = 0, otherExpenses = 0, travelAllowance = 0, otherFringeBenefits = 0;
    double medical = 0, employerMedical = 0, medicalDeductions = 0, raEntered = 0;
    double fringeBenefit = 0, rebate = 0, medicalCredit = 0;
    bool anyFund = false, under65 = false, directive = false;
};

// The working values of one trial salary.
struct Trial {
    double salary = 0;
    double pension = 0, employerPension = 0, provident = 0, employerProvident = 0, nonRetirementIncome = 0;
    RALimits ra;
    double taxableIncome = 0, taxDue = 0, remuneration = 0, netSalary = 0;
    PackageLevies levies;
};

// The rule's repeated steps for a trial salary, with their working when
// given one. The searches try without: inlined, the recording goes.
[[gnu::always_inline]] inline void TryTrialSalary(const SearchBase& b, double salary, Trial& t, Working* w = nullptr) {
    const SetupRecord& s = b.settings;
    const Steps steps(w);
    t.salary = salary;
    t.pension = s.PensionCont > 0
                    ? FundShare(steps.of("Pension"), "The employee's pension contribution", s.PensionCont, salary)
                    : steps.of("Pension").given(0, {{"rate", s.PensionCont / 100}},
                                                [] { return "No employee's pension contribution"; });
    t.employerPension =
        FundShareOfRate(steps.of("PensionER"), "The employer's pension contribution", s.EmployerPenCont, salary);
    t.provident = s.ProvCont > 0
                      ? FundShare(steps.of("Provident"), "The employee's provident contribution", s.ProvCont, salary)
                      : steps.of("Provident").given(0, {{"rate", s.ProvCont / 100}}, [] {
                            return "No employee's provident contribution";
                        });
    t.employerProvident =
        FundShareOfRate(steps.of("ProvidentER"), "The employer's provident contribution", s.EmployerProvCont, salary);

    // The travel allowance and the car's benefit count here in full.
    const Steps ra = steps.of("RA");
    if (b.anyFund)
        t.nonRetirementIncome =
            ra.sum({{"fringe benefit", b.fringeBenefit},
                    {"travel allowance", b.travelAllowance},
                    {"other fringe benefits", b.otherFringeBenefits},
                    {"other expenses", b.otherExpenses}},
                   [](double r) {
                       return "Non-retirement funding income: the car's fringe benefit, the travel allowance, "
                              "other fringe benefits and other expenses (with a fund, the salary is retirement "
                              "funding income): " + Rand(r);
                   });
    else
        t.nonRetirementIncome =
            ra.sum({{"fringe benefit", b.fringeBenefit},
                    {"salary", salary},
                    {"travel allowance", b.travelAllowance},
                    {"other fringe benefits", b.otherFringeBenefits},
                    {"other expenses", b.otherExpenses}},
                   [](double r) {
                       return "Non-retirement funding income: the car's fringe benefit, the salary (no fund), "
                              "the travel allowance, other fringe benefits and other expenses: " + Rand(r);
                   });
    t.ra = AllowedRA(b.monthly, t.pension, t.nonRetirementIncome, b.raEntered, b.directive, w);

    const Steps taxable = steps.of("TaxableIncome");
    const double travel =
        taxable.product({"travel allowance", b.travelAllowance}, {"taxable part", s.TAIncRate8020}, [&](double r) {
            return Percent(s.TAIncRate8020 * 100) + " of the travel allowance " + Rand(b.travelAllowance) +
                   " is taxable: " + Rand(r);
        });
    // Below 65 the medical contributions are taxed and the credit comes
    // off the income; from 65 the employee's contributions come off.
    if (b.under65)
        t.taxableIncome = taxable.sum(
            {{"fringe benefit", b.fringeBenefit},
             {"salary", salary},
             {"taxable travel allowance", travel},
             {"other fringe benefits", b.otherFringeBenefits},
             {"other expenses", b.otherExpenses},
             {"pension", -t.pension},
             {"R/A deduction", -t.ra.allowed},
             {"medical deductions", -b.medicalDeductions},
             {"employee's medical aid contributions", b.medical},
             {"employer's medical aid contributions", b.employerMedical},
             {"medical credit", -b.medicalCredit}},
            [](double r) {
                return "Taxable income: the car's fringe benefit, the salary, the taxable travel allowance, other "
                       "fringe benefits and other expenses, less pension, R/A and medical deductions, with both "
                       "medical aid contributions, less the medical credit (below 65): " + Rand(r);
            });
    else
        t.taxableIncome = taxable.sum(
            {{"fringe benefit", b.fringeBenefit},
             {"salary", salary},
             {"taxable travel allowance", travel},
             {"other fringe benefits", b.otherFringeBenefits},
             {"other expenses", b.otherExpenses},
             {"pension", -t.pension},
             {"R/A deduction", -t.ra.allowed},
             {"medical deductions", -b.medicalDeductions},
             {"employee's medical aid contributions", -b.medical}},
            [](double r) {
                return "Taxable income: the car's fringe benefit, the salary, the taxable travel allowance, other "
                       "fringe benefits and other expenses, less pension, R/A and medical deductions and the "
                       "employee's medical aid contributions (from 65): " + Rand(r);
            });

    t.taxDue = PackageTaxDue(t.taxableIncome, b.rebate, b.monthly, w);

    const Steps remuneration = steps.of("Remuneration");
    t.remuneration =
        remuneration.sum({{"fringe benefit", b.fringeBenefit},
                          {"salary", salary},
                          {"taxable travel allowance", travel},
                          {"other fringe benefits", b.otherFringeBenefits},
                          {"other expenses", b.otherExpenses}},
                         [](double r) {
                             return "Remuneration: the car's fringe benefit, the salary, the taxable travel "
                                    "allowance, other fringe benefits and other expenses: " + Rand(r);
                         });
    if (b.under65)
        t.remuneration = remuneration.sum(
            {{"remuneration", t.remuneration},
             {"employee's medical aid contributions", b.medical},
             {"medical credit", -b.medicalCredit}},
            [](double r) {
                return "With the employee's medical aid contributions, less the medical credit (below 65): " + Rand(r);
            });
    t.levies = UIFAndLevy(s, b.monthly, t.remuneration, t.pension, t.ra.allowed, w);

    t.netSalary = steps.of("NetOfTrialSalary")
                      .sum({{"salary", salary},
                            {"travel allowance", b.travelAllowance},
                            {"pension", -t.pension},
                            {"medical deductions", -b.medicalDeductions},
                            {"tax due", -t.taxDue},
                            {"UIF", -t.levies.uif},
                            {"provident", -t.provident}},
                           [](double r) {
                               return "The net of the salary: with the travel allowance, less pension, medical "
                                      "deductions, the tax due, UIF and provident: " + Rand(r);
                           });
}

// Steps 1 to 7: the refusals and what every trial shares. Done when the
// search may begin.
PackageStatus Prepare(PackageCase& c, SearchBase& b, Working* w = nullptr) {
    b.settings = c.settings;
    b.monthly = c.Monthly();
    b.netRequired = c.NetRequired();
    b.otherExpenses = c.OtherExpenses();
    if (b.netRequired == 0) {
        c.error = true;
        return PackageStatus::NoAmount;
    }
    if (c.travelAllowance + c.otherFringeBenefits + b.otherExpenses - c.raEntered > b.netRequired) {
        c.error = true;
        return PackageStatus::FringeBenefitsAboveNet;
    }
    b.fringeBenefit = CompanyCarFringeBenefit(c, w);
    b.rebate = PackageRebate(c, w);
    b.medicalCredit = PackageMedicalCredit(c, w);
    b.anyFund = c.AnyFund();
    b.under65 = c.age <= 64;
    b.directive = c.HasDirective();
    b.travelAllowance = c.travelAllowance;
    b.otherFringeBenefits = c.otherFringeBenefits;
    b.medical = c.medical;
    b.employerMedical = c.employerMedical;
    b.medicalDeductions = c.medicalDeductions;
    b.raEntered = c.raEntered;
    return PackageStatus::Done;
}

PackageStatus Unreachable(PackageCase& c) {
    // The case keeps the results of the last search that succeeded.
    c.error = true;
    return PackageStatus::NetUnreachable;
}

PackageStatus Take(PackageCase& c, const SearchBase& b, const Trial& t) {
    c.trialSalary = t.salary;
    c.fringeBenefit = b.fringeBenefit;
    c.rebate = b.rebate;
    c.medicalCredit = b.medicalCredit;
    c.pension = t.pension;
    c.employerPension = t.employerPension;
    c.provident = t.provident;
    c.employerProvident = t.employerProvident;
    c.raLimitA = t.ra.limitA;
    c.raLimitB = t.ra.limitB;
    c.raLimitC = t.ra.limitC;
    c.nonRetirementIncome = t.nonRetirementIncome;
    c.raMaximum = t.ra.maximum;
    c.raDeduction = t.ra.allowed;
    c.taxableIncome = t.taxableIncome;
    c.taxDue = t.taxDue;
    c.remuneration = t.remuneration;
    c.uif = t.levies.uif;
    c.employerUIF = t.levies.employerUIF;
    c.skillsLevy = t.levies.skillsLevy;
    c.netSalary = t.netSalary;
    c.error = false;
    return PackageStatus::Done;
}

PackageStatus Walk(PackageCase& c, const SearchBase& b) {
    const double limit = b.monthly ? kWalkLimitMonthly : kWalkLimitAnnual;
    Trial t;
    double salary = 0;
    for (;;) {
        salary = salary + 1;
        TryTrialSalary(b, salary, t);
        if (t.netSalary > b.netRequired) break;  // equality goes on to the next rand
        if (salary >= limit) return Unreachable(c);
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
    if (!WithinFieldRange({b.settings.PensionCont, b.settings.EmployerPenCont, b.settings.ProvCont,
                           b.settings.EmployerProvCont, b.settings.EmployeeUIF, b.settings.EmployerUIF,
                           b.settings.SkillLevy, b.settings.TAIncRate8020, b.settings.UIFLimit, b.netRequired,
                           b.otherExpenses, b.travelAllowance, b.otherFringeBenefits, b.medical, b.employerMedical,
                           b.medicalDeductions, b.raEntered, b.fringeBenefit, b.medicalCredit}))
        return false;
    return taken(b.settings.PensionCont) + taken(b.settings.ProvCont) + taken(b.settings.EmployeeUIF) <=
           kLeastRisePercent;
}

// Net rises with the salary, so "net above the net required" is false up to
// some salary and true from there on: bisection over whole rand finds the
// first true one.
PackageStatus Bisect(PackageCase& c, const SearchBase& b) {
    Trial t;
    TryTrialSalary(b, kSearchLimit, t);
    if (!(t.netSalary > b.netRequired)) return Unreachable(c);
    double below = 0;             // net not above the net required here (0: no trial yet)
    double above = kSearchLimit;  // net above the net required here
    while (above - below > 1) {
        const double mid = std::floor((below + above) / 2);
        TryTrialSalary(b, mid, t);
        if (t.netSalary > b.netRequired)
            above = mid;
        else below = mid;
    }
    // The answer checked against the rand below it; should the two ever
    // disagree with the proof, the walk decides.
    if (above > 1) {
        TryTrialSalary(b, above - 1, t);
        if (t.netSalary > b.netRequired) return Walk(c, b);
    }
    TryTrialSalary(b, above, t);
    if (!(t.netSalary > b.netRequired)) return Walk(c, b);
    return Take(c, b, t);
}

// The search's answer, then the whole working of the trial salary it
// found, worked once more with the working: the same whichever search
// found it.
void RecordAnswer(const PackageCase& c, const SearchBase& b, Working& w) {
    const auto whole = [](double rand) { return "R " + FormatNumber(rand, "### ### ### ##0"); };
    std::string text =
        "The smallest whole-rand salary whose net exceeds " + Rand(b.netRequired) + " is " + whole(c.trialSalary);
    if (c.trialSalary > 1) {
        Trial below;
        TryTrialSalary(b, c.trialSalary - 1, below);
        text += ": its net is " + Rand(c.netSalary) + "; at " + whole(c.trialSalary - 1) + " it is " +
                Rand(below.netSalary);
        w.step("TrialSalary", std::move(text), StepKind::Search,
               {{"net required", b.netRequired}, {"its net", c.netSalary}, {"net a rand below", below.netSalary}},
               c.trialSalary);
    } else {
        text += ", the first salary tried: its net is " + Rand(c.netSalary);
        w.step("TrialSalary", std::move(text), StepKind::Search,
               {{"net required", b.netRequired}, {"its net", c.netSalary}}, c.trialSalary);
    }
    Trial t;
    TryTrialSalary(b, c.trialSalary, t, &w);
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

double NetOfTrialSalary(const PackageCase& c, double salary) {
    SearchBase b;
    PackageCase copy = c;
    if (Prepare(copy, b) != PackageStatus::Done) return 0;
    Trial t;
    TryTrialSalary(b, salary, t);
    return t.netSalary;
}

}  // namespace gu
