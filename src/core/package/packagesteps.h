#pragma once
// The steps both package directions take once the salary and the pension
// are known: the R/A deduction within its limit, the tax due for the
// period, UIF and the skills levy, each recording its working when given a
// Working. The net-to-gross search takes them for every trial salary
// without one: always inlined, their recording is left out of the trials
// altogether.

#include "core/common/working.h"
#include "core/package/packagecase.h"
#include "core/tax/scale.h"

#include <string>
#include <string_view>

namespace gu {

struct RALimits {
    double limitA = 0, limitB = 0, limitC = 0, maximum = 0;
    double allowed = 0;  // the deduction allowed
};

// A fund contribution: `percent` of the salary, worked as the salary times
// the percentage over 100 (the employee's shares and every share of the
// gross-to-net direction) ...
[[gnu::always_inline]] inline double FundShare(const Steps& s, const char* whose, double percent, double salary) {
    return s.percentOf({"salary", salary}, {"rate", percent}, [&](double r) {
        return std::string(whose) + " at " + Percent(percent) + " of the salary " + Rand(salary) + ": " + Rand(r);
    });
}
// ... or as the percentage over 100 times the salary (the employer's
// shares of a trial salary): the rule's own order, kept to the last bit.
[[gnu::always_inline]] inline double FundShareOfRate(const Steps& s, const char* whose, double percent, double salary) {
    return s.product({"salary", salary}, {"rate", percent / 100}, [&](double r) {
        return std::string(whose) + " at " + Percent(percent) + " of the salary " + Rand(salary) + ": " + Rand(r);
    });
}

// The maximum R/A contribution allowed is the greatest of A (R 3 500 a year
// less the employee's pension contributions), B (R 1 750 a year) and C (15 %
// of the non-retirement funding income); a tax directive allows the amount
// entered, whatever it is. A month's limits are a twelfth of a year's.
[[gnu::always_inline]] inline RALimits AllowedRA(bool monthly, double pension, double nonRetirementIncome,
                                                 double raEntered, bool directive, Working* w) {
    const Steps s(w, "RA");
    RALimits r;
    if (monthly) {
        const double yearPension = s.product({"a month's pension", pension}, {"months", 12}, [](double v) {
            return "The employee's pension contributions for a year: " + Rand(v);
        });
        const double yearA = s.difference({"R 3 500", 3500}, {"pension contributions", yearPension}, [](double v) {
            return "A: R 3 500 less employee pension contributions: " + Rand(v);
        });
        r.limitA = s.quotient({"A for a year", yearA}, {"months", 12},
                              [](double v) { return "A for a month, a twelfth of it: " + Rand(v); });
        r.limitB = s.quotient({"B for a year", 1750}, {"months", 12},
                              [](double v) { return "B: R 1 750, for a month a twelfth of it: " + Rand(v); });
    } else {
        r.limitA = s.difference({"R 3 500", 3500}, {"pension contributions", pension},
                                [](double v) { return "A: R 3 500 less employee pension contributions: " + Rand(v); });
        r.limitB = s.given({"B", 1750}, [] { return "B: R 1 750"; });
    }
    r.limitC = s.product({"15%", 0.15}, {"non-retirement funding income", nonRetirementIncome}, [&](double v) {
        return "C: 15% of non-retirement funding income " + Rand(nonRetirementIncome) + ": " + Rand(v);
    });
    r.maximum = s.largest({{"A", r.limitA}, {"B", r.limitB}, {"C", r.limitC}}, [](double v) {
        return "The maximum R/A contribution allowed is the greater between A, B or C: " + Rand(v);
    });
    if (directive)
        r.allowed = s.given({"R/A entered", raEntered}, [](double v) {
            return "A tax directive fixes the R/A deduction: the amount entered, " + Rand(v);
        });
    else
        r.allowed = s.smaller({"R/A entered", raEntered}, {"maximum allowed", r.maximum}, [&](double v) {
            return "The R/A deduction: the amount entered, " + Rand(raEntered) + ", not above the maximum: " + Rand(v);
        });
    return r;
}

// The tax due for the period on its taxable income: the scale's tax less
// the annual rebate, not below nil, before the credit. A month's income is
// taxed as twelve of them and the tax is a twelfth of theirs.
[[gnu::always_inline]] inline double PackageTaxDue(double taxableIncome, double rebate, bool monthly, Working* w) {
    const Steps s(w, "TaxDue");
    const double year = monthly
                            ? s.product({"taxable income", taxableIncome}, {"months", 12},
                                        [](double r) { return "The month's taxable income for a year: " + Rand(r); })
                            : taxableIncome;
    const double taxed = s.notBelowNil({"taxable income", year}, [](double r) {
        return "Taxable income for the scale, not below nil: " + Rand(r);
    });
    const double onScale = TaxOnScale(taxed, w, "TaxDue");
    const double less = s.difference({"tax on the scale", onScale}, {"rebate", rebate},
                                     [](double r) { return "The tax on the scale less the rebate: " + Rand(r); });
    const double taxDue = s.larger({"tax", less}, {"nil", 0}, [](double r) { return "Not below nil: " + Rand(r); });
    if (!monthly) return taxDue;
    return s.quotient({"year's tax", taxDue}, {"months", 12},
                      [](double r) { return "The month's tax, a twelfth of the year's: " + Rand(r); });
}

struct PackageLevies {
    double uif = 0, employerUIF = 0, skillsLevy = 0;
};

// One side's UIF at `rate` % on the remuneration within the period's
// ceiling, with its own working.
[[gnu::always_inline]] inline double PackageUIF(const Steps& steps, const char* whose, double rate,
                                                const SetupRecord& s, bool monthly, double remuneration) {
    const double ceiling =
        monthly ? steps.given(s.UIFLimit, {{"monthly limit", s.UIFLimit}},
                              [](double r) { return "The UIF limit for a month: " + Rand(r); })
                : steps.product({"monthly limit", s.UIFLimit}, {"months", 12}, [&](double r) {
                      return "The UIF limit for a year: twelve times " + Rand(s.UIFLimit) + ": " + Rand(r);
                  });
    const double within = steps.smaller({"remuneration", remuneration}, {"limit", ceiling}, [&](double r) {
        return "The remuneration " + Rand(remuneration) + ", not above the limit: " + Rand(r);
    });
    return steps.percentOf({"remuneration within the limit", within}, {"rate", rate}, [&](double r) {
        return std::string(whose) + " UIF at " + Percent(rate) + ": " + Rand(r);
    });
}

// UIF on the remuneration within the period's ceiling (the monthly limit,
// or twelve times it for a year); the skills levy on the remuneration less
// the pension and the R/A deduction.
[[gnu::always_inline]] inline PackageLevies UIFAndLevy(const SetupRecord& s, bool monthly, double remuneration,
                                                       double pension, double raDeduction, Working* w) {
    PackageLevies l;
    l.uif = PackageUIF(Steps(w, "UIF"), "The employee's", s.EmployeeUIF, s, monthly, remuneration);
    l.employerUIF = PackageUIF(Steps(w, "UIFER"), "The employer's", s.EmployerUIF, s, monthly, remuneration);
    const Steps levy(w, "SDL");
    const double levyBase = levy.difference(
        {"remuneration", remuneration}, {"pension and R/A contributions", pension + raDeduction}, [](double r) {
            return "Remuneration for the levy: the remuneration less pension and R/A contributions: " + Rand(r);
        });
    l.skillsLevy = levy.percentOf({"remuneration for the levy", levyBase}, {"rate", s.SkillLevy}, [&](double r) {
        return "The skills development levy at " + Percent(s.SkillLevy) + ": " + Rand(r);
    });
    return l;
}

}  // namespace gu
