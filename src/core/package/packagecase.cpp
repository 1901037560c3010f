/*
 * Helpers over one PackageCase: a fund check, a reset of the inputs, the other-expense setter, and
 * three calculation steps that both directions share (the company car fringe benefit, the rebate
 * and the medical scheme fees tax credit). Each step records its working through Steps when given
 * a Working and works without one. The rebate and credit steps also write into the case
 * (medicalDeductions, members, membersEnabled), so they take it by reference, and anything that
 * reads those fields afterwards sees the values these steps left.
 */
#include "core/package/packagecase.h"

#include "core/tax/payrollrules.h"
#include "core/common/numformat.h"
#include "core/tax/scale.h"

namespace gu {

// True when at least one of the four percentages is positive; zero or negative percentages count
// as no fund.
bool PackageCase::AnyFund() const {
    return settings.PensionCont > 0 || settings.EmployerPenCont > 0 || settings.ProvCont > 0 ||
           settings.EmployerProvCont > 0;
}

// Builds a default-constructed case and copies back only the direction, period, settings and
// taxpayer's name, so every other field takes its member default (directive "n", members enabled,
// error cleared).
void ClearPackageInputs(PackageCase& c) {
    PackageCase fresh;
    fresh.direction = c.direction;
    fresh.period = c.period;
    fresh.settings = c.settings;
    fresh.TPName = c.TPName;
    c = fresh;
}

void SetOtherAmount(PackageCase& c, std::size_t line, double amount) {
    // at() throws std::out_of_range for a line of 4 or more; any overtyped cost to company is lost
    // whenever the amount is set again.
    c.other.at(line).amount = amount;
    c.other.at(line).costToCompany = amount;
}

double CompanyCarFringeBenefit(const PackageCase& c, Working* w) {
    const Steps s(w, "FringeBenefit");
    // A maintenance plan lowers the monthly percentage of the value.
    const double rate = c.settings.CompCarMPYesNo ? 0.0325 : 0.035;
    // With a car value of 200 000 at 0.035 and a taxed part of 0.8, the monthly benefit is 200 000
    // × 0.035 × 0.8 = 5 600.
    const double monthly = s.product(
        {{"car value", c.carValue}, {"a month's rate", rate}, {"taxed part", c.settings.CompCarFBRate8020}},
        [&](double r) {
            return "The company car's value " + Rand(c.carValue) + " at " + Percent(rate * 100) + " a month (" +
                   (c.settings.CompCarMPYesNo ? "with" : "without") + " a maintenance plan), of which " +
                   Percent(c.settings.CompCarFBRate8020 * 100) + " is taxed: " + Rand(r);
        });
    // The rate is a monthly one, so an annual window multiplies by twelve: 5 600 a month gives 67
    // 200.
    if (c.Monthly()) return monthly;
    return s.product({"a month's benefit", monthly}, {"months", 12},
                     [](double r) { return "For a year, twelve months of it: " + Rand(r); });
}

double PackageRebate(PackageCase& c, Working* w) {
    const Steps s(w);
    const double age = c.age;
    // The age is converted to double only to record it as the rule's input.
    const double rebate = s.of("Rebate").rule(RebateForAge(c.age), {{"age", age}}, [&](double r) {
        return "The rebate at the age of " + std::to_string(c.age) + ": " + Rand(r);
    });
    // The MedicalDeductions step is limited to net-to-gross cases, the only windows that show the
    // field.
    const Steps deductions = s.of("MedicalDeductions").onlyIf(c.direction == PackageDirection::NetToGross);
    // At 64 and below, any entered medical deductions are overwritten with 0; from 65 the entered
    // value is kept and only recorded.
    if (c.age <= 64)
        c.medicalDeductions = deductions.rule(
            0, {{"age", age}}, [] { return "Further medical deductions count only from 65: nil below it"; });
    else
        deductions.given({"medical deductions", c.medicalDeductions},
                         [](double r) { return "Further medical deductions as entered: " + Rand(r); });
    // Only the rebate is returned; the medical deductions change reaches the caller through c.
    return rebate;
}

double PackageMedicalCredit(PackageCase& c, Working* w) {
    const Steps credit(w, "TaxCredit");
    const Steps members = credit.of("Members");
    // From 65 the credit is nil, the members field is cleared and disabled, and both branches
    // record their steps before returning 0.
    if (c.age >= 65) {
        // From 65 both contributions come off the taxable income instead.
        c.membersEnabled = false;
        const double age = c.age;
        credit.rule(0, {{"age", age}}, [] {
            return "No medical scheme fees tax credit from the age of 65: both contributions come off the taxable "
                   "income instead";
        });
        c.members = 0;
        members.rule(0, {{"age", age}}, [] { return "From 65 the members field is cleared: 0"; });
        return 0;
    }
    c.membersEnabled = true;
    // With no contribution on either side the credit is nil and members is cleared, but the field
    // stays enabled.
    if (c.employerMedical <= 0 && c.medical <= 0) {
        credit.rule(0, {{"employee's contributions", c.medical}, {"employer's contributions", c.employerMedical}},
                    [] { return "No medical scheme fees tax credit without a medical aid contribution"; });
        c.members = 0;
        members.rule(0, {{"employee's contributions", c.medical}, {"employer's contributions", c.employerMedical}},
                     [] { return "Without a medical aid contribution the members field is cleared: 0"; });
        return 0;
    }
    // The annual windows count member-months.
    const double firstTier = c.Monthly() ? 2 : 24;
    const std::string_view counted = c.Monthly() ? "members" : "member-months";
    const double entered = c.members;
    // The credit is worked out by CreditForMembers from the entered count and the tier size;
    // members is left as entered and is only recorded below.
    const double total = credit.rule(CreditForMembers(c.members, firstTier), {{counted, entered}}, [&](double r) {
        return "The medical scheme fees tax credit: " + std::to_string(c.members) + " " + std::string(counted) + ", " +
               Rand(kCreditFirstTwo) + " for each of the first " + PlainNumber(firstTier) + " and " +
               Rand(kCreditFurther) + " for each further one: " + Rand(r);
    });
    members.given({counted, entered},
                  [&] { return "The " + std::string(counted) + " as entered: " + std::to_string(c.members); });
    return total;
}

}  // namespace gu
