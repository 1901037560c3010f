#include "core/package/packagecase.h"

#include "core/tax/payrollrules.h"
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

double CompanyCarFringeBenefit(const PackageCase& c) {
    // A maintenance plan lowers the monthly percentage of the value.
    const double fb = c.settings.mp ? c.V * 0.0325 * c.settings.cr : c.V * 0.035 * c.settings.cr;
    return c.Monthly() ? fb : fb * 12;
}

double PackageRebate(PackageCase& c) {
    if (c.age <= 64) c.D = 0;
    return RebateForAge(c.age);
}

double PackageMedicalCredit(PackageCase& c) {
    if (c.age >= 65) {
        // From 65 both contributions come off the taxable income instead.
        c.M = 0;
        c.membersEnabled = false;
        return 0;
    }
    c.membersEnabled = true;
    if (c.MR <= 0 && c.ME <= 0) {
        c.M = 0;
        return 0;
    }
    // The annual windows count member-months.
    return CreditForMembers(c.M, c.Monthly() ? 2 : 24);
}

}  // namespace gu
