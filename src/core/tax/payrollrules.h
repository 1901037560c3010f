#pragma once
// What the taxable income of a pay period is made of, the medical scheme
// treatment and fees tax credit, UIF and the skills development levy.

#include "core/common/setuprecord.h"
#include "core/common/working.h"

#include <cstdint>
#include <string_view>

namespace gu {

// The inputs every payroll tax window holds, amounts for the period.
struct PayrollCase {
    std::int16_t Age = 0;
    double Salary = 0;
    double EmployerMedical = 0;
    double EmployeeMedical = 0;
    double Commissions = 0;
    double Bonus = 0;
    double TravelAllowance = 0;
    std::int16_t Beneficiaries = 0;
    double PensionContrib = 0;
    double RAContrib = 0;
};

inline constexpr double kCreditFirstTwo = 230;      // a month, each of the first two
inline constexpr double kCreditFurther = 154;       // a month, each further beneficiary
inline constexpr std::int16_t kCreditAgeLimit = 64;  // credit only up to this age
inline constexpr double kWeeksPerYear = 52;
inline constexpr double kWeeksPerMonth = 4;
inline constexpr double kWorkingDaysPerYear = 261;
inline constexpr double kUIFDaysPerYear = 200;

// With a Working, each records its steps under the figure named (as the
// calculator names its figures).
double TaxableTravelAllowance(double travelAllowance, double rate);
double TaxableRegularIncome(const PayrollCase& c, double travelInclusionRate, Working* working = nullptr,
                            std::string_view figure = "Tax");

// The credit for a month with n beneficiaries: 0 from age 65 or when
// neither medical contribution is above 0. The working calls the month
// `month` ("a month" when it is none in particular).
double MedicalCreditPerMonth(const PayrollCase& c, int beneficiaries, Working* working = nullptr,
                             std::string_view figure = "MonthCredit", std::string_view month = "a month");
// The plain scale of the credit for n beneficiaries, without the age and
// contribution conditions.
double MonthlyCreditFor(int beneficiaries);
// The same scale over member-months: the first `firstTier` at the credit of
// the first two beneficiaries (2 for a month, 24 for a year), the rest at the
// further one.
double CreditForMembers(double members, double firstTier);

// "Med Aid contribution deduction": 0 up to 64, both contributions from 65.
double MedicalDeductionShown(const PayrollCase& c);

// UIF ceilings of the periods, from the monthly limit.
double MonthlyUIFCeiling(double uifLimit);
double WeeklyUIFCeiling(double uifLimit);
double DailyUIFCeiling(double uifLimit);

struct UIFAmounts {
    double Employee = 0;
    double Employer = 0;
};

// The remuneration UIF and SDL are worked on (commissions excluded).
double UIFBase(const PayrollCase& c, const PayrollSettings& s);
UIFAmounts UIFContributions(const PayrollCase& c, const PayrollSettings& s, double ceiling, Working* working = nullptr);
double SkillsLevy(const PayrollCase& c, const PayrollSettings& s, Working* working = nullptr);

// "Total tax deduction": tax less credit, not below 0.
double TaxLessCredit(double tax, double credit, Working* working = nullptr,
                     std::string_view figure = "TotalTaxDeduction");

}  // namespace gu
