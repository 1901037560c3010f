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
    double A = 0, B = 0, C = 0, Max = 0;
    double RA = 0;  // the deduction allowed
};

// A fund contribution: `percent` of the salary `base`.
inline void FundStep(Working& w, std::string_view figure, const char* whose, double percent, double base,
                     double amount) {
    w.step(figure,
           std::string(whose) + " at " + Percent(percent) + " of the salary " + Rand(base) + ": " + Rand(amount),
           StepKind::Product, {{"salary", base}, {"rate", percent / 100}}, amount);
}

// The maximum R/A contribution allowed is the greatest of A (R 3 500 a year
// less the employee's pension contributions), B (R 1 750 a year) and C (15 %
// of the non-retirement funding income `CBase`); a tax directive allows the
// amount entered, R0, whatever it is. A month's limits are a twelfth of a
// year's.
[[gnu::always_inline]] inline RALimits AllowedRA(bool monthly, double pen, double CBase, double R0, bool directive,
                                                 Working* w) {
    RALimits r;
    r.A = monthly ? (3500 - 12 * pen) / 12 : 3500 - pen;
    r.B = monthly ? 1750.0 / 12 : 1750;
    r.C = 0.15 * CBase;
    r.Max = r.A > r.B ? r.A : r.B;
    if (!(r.Max > r.C)) r.Max = r.C;
    if (directive) r.RA = R0;
    else r.RA = R0 > r.Max ? r.Max : R0;
    if (w) {
        if (monthly) {
            const double yearPension = 12 * pen;
            const double yearA = 3500 - yearPension;
            w->step("RA", "The employee's pension contributions for a year: " + Rand(yearPension), StepKind::Product,
                    {{"a month's pension", pen}, {"months", 12}}, yearPension);
            w->step("RA", "A: R 3 500 less employee pension contributions: " + Rand(yearA), StepKind::Difference,
                    {{"R 3 500", 3500}, {"pension contributions", yearPension}}, yearA);
            w->step("RA", "A for a month, a twelfth of it: " + Rand(r.A), StepKind::Quotient,
                    {{"A for a year", yearA}, {"months", 12}}, r.A);
            w->step("RA", "B: R 1 750, for a month a twelfth of it: " + Rand(r.B), StepKind::Quotient,
                    {{"B for a year", 1750}, {"months", 12}}, r.B);
        } else {
            w->step("RA", "A: R 3 500 less employee pension contributions: " + Rand(r.A), StepKind::Difference,
                    {{"R 3 500", 3500}, {"pension contributions", pen}}, r.A);
            w->step("RA", "B: R 1 750", StepKind::Given, {{"B", 1750}}, r.B);
        }
        w->step("RA", "C: 15% of non-retirement funding income " + Rand(CBase) + ": " + Rand(r.C), StepKind::Product,
                {{"15%", 0.15}, {"non-retirement funding income", CBase}}, r.C);
        w->step("RA", "The maximum R/A contribution allowed is the greater between A, B or C: " + Rand(r.Max),
                StepKind::Larger, {{"A", r.A}, {"B", r.B}, {"C", r.C}}, r.Max);
        if (directive)
            w->step("RA", "A tax directive fixes the R/A deduction: the amount entered, " + Rand(r.RA),
                    StepKind::Given, {{"R/A entered", R0}}, r.RA);
        else
            w->step("RA", "The R/A deduction: the amount entered, " + Rand(R0) + ", not above the maximum: " +
                              Rand(r.RA),
                    StepKind::Smaller, {{"R/A entered", R0}, {"maximum allowed", r.Max}}, r.RA);
    }
    return r;
}

// The tax due for the period on taxable income TI: the scale's tax less the
// annual rebate Rb, not below nil, before the credit. A month's income is
// taxed as twelve of them and the tax is a twelfth of theirs.
[[gnu::always_inline]] inline double PackageTaxDue(double TI, double Rb, bool monthly, Working* w) {
    const double year = monthly ? 12 * TI : TI;
    const double taxed = year > 0 ? year : 0;
    if (w) {
        if (monthly)
            w->step("TaxDue", "The month's taxable income for a year: " + Rand(year), StepKind::Product,
                    {{"taxable income", TI}, {"months", 12}}, year);
        w->step("TaxDue", "Taxable income for the scale, not below nil: " + Rand(taxed), StepKind::Larger,
                {{"taxable income", year}, {"nil", 0}}, taxed);
    }
    const double onScale = TaxOnScale(taxed, w, "TaxDue");
    const double less = onScale - Rb;
    const double X = less < 0 ? 0 : less;
    if (w) {
        w->step("TaxDue", "The tax on the scale less the rebate: " + Rand(less), StepKind::Difference,
                {{"tax on the scale", onScale}, {"rebate", Rb}}, less);
        w->step("TaxDue", "Not below nil: " + Rand(X), StepKind::Larger, {{"tax", less}, {"nil", 0}}, X);
    }
    if (!monthly) return X;
    const double month = X / 12;
    if (w)
        w->step("TaxDue", "The month's tax, a twelfth of the year's: " + Rand(month), StepKind::Quotient,
                {{"year's tax", X}, {"months", 12}}, month);
    return month;
}

struct PackageLevies {
    double UIF = 0, UIFER = 0, SDL = 0;
};

// UIF on the remuneration W within the period's ceiling (the monthly limit,
// or twelve times it for a year); the skills levy on W less the pension and
// the R/A deduction.
[[gnu::always_inline]] inline PackageLevies UIFAndLevy(const PackageSettings& s, bool monthly, double W, double pen,
                                                       double RA, Working* w) {
    const double ceiling = monthly ? s.L : 12 * s.L;
    const double uifBase = W <= ceiling ? W : ceiling;
    PackageLevies l;
    l.UIF = uifBase * s.uEE / 100;
    l.UIFER = uifBase * s.uER / 100;
    const double levyBase = W - (pen + RA);
    l.SDL = levyBase * s.sdl / 100;
    if (w) {
        const struct {
            const char* figure;
            const char* whose;
            double rate;
            double amount;
        } parts[] = {{"UIF", "The employee's", s.uEE, l.UIF}, {"UIFER", "The employer's", s.uER, l.UIFER}};
        for (const auto& part : parts) {
            if (monthly)
                w->step(part.figure, "The UIF limit for a month: " + Rand(ceiling), StepKind::Given,
                        {{"monthly limit", s.L}}, ceiling);
            else
                w->step(part.figure, "The UIF limit for a year: twelve times " + Rand(s.L) + ": " + Rand(ceiling),
                        StepKind::Product, {{"monthly limit", s.L}, {"months", 12}}, ceiling);
            w->step(part.figure, "The remuneration " + Rand(W) + ", not above the limit: " + Rand(uifBase),
                    StepKind::Smaller, {{"remuneration", W}, {"limit", ceiling}}, uifBase);
            w->step(part.figure, std::string(part.whose) + " UIF at " + Percent(part.rate) + ": " + Rand(part.amount),
                    StepKind::Product, {{"remuneration within the limit", uifBase}, {"rate", part.rate / 100}},
                    part.amount);
        }
        w->step("SDL", "Remuneration for the levy: the remuneration less pension and R/A contributions: " +
                           Rand(levyBase),
                StepKind::Difference, {{"remuneration", W}, {"pension and R/A contributions", pen + RA}}, levyBase);
        w->step("SDL", "The skills development levy at " + Percent(s.sdl) + ": " + Rand(l.SDL), StepKind::Product,
                {{"remuneration for the levy", levyBase}, {"rate", s.sdl / 100}}, l.SDL);
    }
    return l;
}

}  // namespace gu
