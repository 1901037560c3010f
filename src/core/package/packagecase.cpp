#include "core/package/packagecase.h"

#include "core/tax/payrollrules.h"
#include "core/common/numformat.h"
#include "core/tax/scale.h"

namespace gu {

bool PackageCase::AnyFund() const {
    return settings.pEE > 0 || settings.pER > 0 || settings.vEE > 0 || settings.vER > 0;
}

void ClearPackageInputs(PackageCase& c) {
    PackageCase fresh;
    fresh.direction = c.direction;
    fresh.period = c.period;
    fresh.settings = c.settings;
    fresh.TPName = c.TPName;
    c = fresh;
}

void SetOtherAmount(PackageCase& c, std::size_t line, double amount) {
    c.other.at(line).amount = amount;
    c.other.at(line).costToCompany = amount;
}

double CompanyCarFringeBenefit(const PackageCase& c, Working* w) {
    // A maintenance plan lowers the monthly percentage of the value.
    const double rate = c.settings.mp ? 0.0325 : 0.035;
    const double fb = c.V * rate * c.settings.cr;
    if (w)
        w->step("FringeBenefit",
                "The company car's value " + Rand(c.V) + " at " + Percent(rate * 100) + " a month (" +
                    (c.settings.mp ? "with" : "without") + " a maintenance plan), of which " +
                    Percent(c.settings.cr * 100) + " is taxed: " + Rand(fb),
                StepKind::Product, {{"car value", c.V}, {"a month's rate", rate}, {"taxed part", c.settings.cr}}, fb);
    if (c.Monthly()) return fb;
    const double year = fb * 12;
    if (w)
        w->step("FringeBenefit", "For a year, twelve months of it: " + Rand(year), StepKind::Product,
                {{"a month's benefit", fb}, {"months", 12}}, year);
    return year;
}

double PackageRebate(PackageCase& c, Working* w) {
    const bool under65 = c.age <= 64;
    if (under65) c.D = 0;
    const double rebate = RebateForAge(c.age);
    if (w) {
        const double age = c.age;
        w->step("Rebate", "The rebate at the age of " + std::to_string(c.age) + ": " + Rand(rebate), StepKind::Rule,
                {{"age", age}}, rebate);
        if (c.direction == PackageDirection::NetToGross) {
            if (under65)
                w->step("MedicalDeductions", "Further medical deductions count only from 65: nil below it",
                        StepKind::Rule, {{"age", age}}, c.D);
            else
                w->step("MedicalDeductions", "Further medical deductions as entered: " + Rand(c.D), StepKind::Given,
                        {{"medical deductions", c.D}}, c.D);
        }
    }
    return rebate;
}

double PackageMedicalCredit(PackageCase& c, Working* w) {
    if (c.age >= 65) {
        // From 65 both contributions come off the taxable income instead.
        c.M = 0;
        c.membersEnabled = false;
        if (w) {
            const double age = c.age;
            w->step("TaxCredit",
                    "No medical scheme fees tax credit from the age of 65: both contributions come off the taxable "
                    "income instead",
                    StepKind::Rule, {{"age", age}}, 0);
            w->step("Members", "From 65 the members field is cleared: 0", StepKind::Rule, {{"age", age}}, c.M);
        }
        return 0;
    }
    c.membersEnabled = true;
    if (c.MR <= 0 && c.ME <= 0) {
        c.M = 0;
        if (w) {
            w->step("TaxCredit", "No medical scheme fees tax credit without a medical aid contribution",
                    StepKind::Rule, {{"employee's contributions", c.ME}, {"employer's contributions", c.MR}}, 0);
            w->step("Members", "Without a medical aid contribution the members field is cleared: 0", StepKind::Rule,
                    {{"employee's contributions", c.ME}, {"employer's contributions", c.MR}}, c.M);
        }
        return 0;
    }
    // The annual windows count member-months.
    const double firstTier = c.Monthly() ? 2 : 24;
    const double credit = CreditForMembers(c.M, firstTier);
    if (w) {
        const double members = c.M;
        const std::string counted = c.Monthly() ? " members" : " member-months";
        w->step("TaxCredit",
                "The medical scheme fees tax credit: " + std::to_string(c.M) + counted + ", " + Rand(kCreditFirstTwo) +
                    " for each of the first " + PlainNumber(firstTier) + " and " + Rand(kCreditFurther) +
                    " for each further one: " + Rand(credit),
                StepKind::Rule, {{counted.substr(1), members}}, credit);
        w->step("Members", "The" + counted + " as entered: " + std::to_string(c.M), StepKind::Given,
                {{counted.substr(1), members}}, members);
    }
    return credit;
}

}  // namespace gu
