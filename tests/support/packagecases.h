#pragma once
// The package examples, shared by the package, search and working tests and
// the gu2013 tests: the settings of the worked examples (employee pension
// 7.5 %, no other fund, UIF 1 % each side under the given ceiling, skills
// levy 1 %, inclusion rates 0.8, age 40), the headline figures they give,
// and variants that reach each branch of the rule.

#include "core/package/packagecase.h"

#include <cstdint>
#include <vector>

namespace gu::test {

inline PackageCase ExampleSettingsCase(PackageDirection direction, PackagePeriod period, double amount,
                                       double uifCeiling) {
    PackageCase c;
    c.direction = direction;
    c.period = period;
    c.settings.PensionCont = 7.5;
    c.settings.EmployeeUIF = 1;
    c.settings.EmployerUIF = 1;
    c.settings.UIFLimit = uifCeiling;
    c.settings.SkillLevy = 1;
    c.settings.TAIncRate8020 = 0.8;
    c.settings.CompCarFBRate8020 = 0.8;
    c.age = 40;
    c.amount = amount;
    return c;
}

// The UIF ceiling of the worked examples.
inline constexpr double kExampleUIFCeiling = 10000;

// The headline figures of each direction and period with the example
// settings under the examples' UIF ceiling.
struct HeadlineCase {
    const char* name;
    PackageDirection direction;
    PackagePeriod period;
    double amount;
    double trialSalary;  // net-to-gross only
    double tax;
    double uif;
    double levy;
    double grossSal;  // gross salary, or take-home pay
    double costToCompany;
};

inline const std::vector<HeadlineCase>& PackageHeadlines() {
    constexpr auto kNtg = PackageDirection::NetToGross;
    constexpr auto kGtn = PackageDirection::GrossToNet;
    constexpr auto kYear = PackagePeriod::Annual;
    constexpr auto kMonth = PackagePeriod::Monthly;
    static const std::vector<HeadlineCase> cases = {
        {"NetplanAnnual300000", kGtn, kYear, 300000, 0, 48110, 1200, 2775, 228190, 303975},
        {"NetplanMonthly25000", kGtn, kMonth, 25000, 0, 4009.17, 100, 231.25, 19015.83, 25331.25},
        // The two directions agree to the cent without overshoot, credit or expenses.
        {"GrossupMonthlyBackTo25000", kNtg, kMonth, 19015.83, 25000, 4009.17, 100, 231.25, 25000.00, 25331.25},
        {"GrossupMonthly20000", kNtg, kMonth, 20000, 26520, 4430.97, 100, 245.31, 26519.97, 26865.28},
        // One cent below the net of a trial salary of 26519 stops the search there.
        {"GrossupMonthlyOneRandLess", kNtg, kMonth, 19999.38, 26519, 4430.69, 100, 245.30, 26518.99, 26864.29},
    };
    return cases;
}

inline PackageCase HeadlineExampleCase(const HeadlineCase& k) {
    return ExampleSettingsCase(k.direction, k.period, k.amount, kExampleUIFCeiling);
}

// Inputs and settings beside the examples', under the examples' UIF ceiling;
// 0 is left empty.
struct PackageVariant {
    const char* name;
    PackageDirection direction;
    PackagePeriod period;
    double amount;
    std::int16_t age = 40;
    double carValue = 0, carCost = 0, travel = 0, employeeMedical = 0, employerMedical = 0;
    int members = 0;
    double otherFringe = 0, ra = 0, medicalDeductions = 0, otherExpense = 0;
    bool directive = false, maintenancePlan = false;
    double pension = 7.5, employerPension = 0, provident = 0, employerProvident = 0;
};

inline PackageCase VariantCase(const PackageVariant& v) {
    PackageCase c = ExampleSettingsCase(v.direction, v.period, v.amount, kExampleUIFCeiling);
    c.age = v.age;
    c.carValue = v.carValue;
    c.carCost = v.carCost;
    c.travelAllowance = v.travel;
    c.medical = v.employeeMedical;
    c.employerMedical = v.employerMedical;
    c.members = v.members;
    c.otherFringeBenefits = v.otherFringe;
    c.raEntered = v.ra;
    c.medicalDeductions = v.medicalDeductions;
    c.other[0] = {"Cellphone", v.otherExpense, v.otherExpense};
    c.raDirective = v.directive ? "y" : "n";
    c.settings.CompCarMPYesNo = v.maintenancePlan;
    c.settings.PensionCont = v.pension;
    c.settings.EmployerPenCont = v.employerPension;
    c.settings.ProvCont = v.provident;
    c.settings.EmployerProvCont = v.employerProvident;
    return c;
}

inline const std::vector<PackageVariant>& PackageVariants() {
    constexpr auto kNtg = PackageDirection::NetToGross;
    constexpr auto kGtn = PackageDirection::GrossToNet;
    constexpr auto kYear = PackagePeriod::Annual;
    constexpr auto kMonth = PackagePeriod::Monthly;
    static const std::vector<PackageVariant> cases = {
        {.name = "grossup, a car without company cost and medical aid", .direction = kNtg, .period = kMonth,
         .amount = 20000, .carValue = 250000, .employeeMedical = 1500, .employerMedical = 1500, .members = 3},
        {.name = "grossup annual, a car with a plan and a cost, travel", .direction = kNtg, .period = kYear,
         .amount = 300000, .carValue = 300000, .carCost = 36000, .travel = 60000, .maintenancePlan = true},
        {.name = "grossup from 65 with medical deductions", .direction = kNtg, .period = kMonth, .amount = 20000,
         .age = 67, .employeeMedical = 1000, .employerMedical = 1000, .members = 2, .medicalDeductions = 500},
        {.name = "grossup from 75", .direction = kNtg, .period = kYear, .amount = 150000, .age = 80},
        {.name = "grossup without a fund, the R/A within C", .direction = kNtg, .period = kYear, .amount = 200000,
         .ra = 10000, .pension = 0},
        {.name = "grossup, the R/A by directive", .direction = kNtg, .period = kMonth, .amount = 20000, .ra = 5000,
         .directive = true},
        {.name = "grossup annual, member-months", .direction = kNtg, .period = kYear, .amount = 200000,
         .employeeMedical = 12000, .members = 36},
        {.name = "grossup, every fund, other benefits and expenses", .direction = kNtg, .period = kMonth,
         .amount = 30000, .travel = 3000, .otherFringe = 500, .ra = 2000, .otherExpense = 800,
         .employerPension = 10, .provident = 5, .employerProvident = 5},
        // 65 % to the funds and UIF: net is not known to rise, so the walk finds it.
        {.name = "grossup walked", .direction = kNtg, .period = kMonth, .amount = 10000, .pension = 40,
         .provident = 25},
        {.name = "grossup, the first rand", .direction = kNtg, .period = kMonth, .amount = 0.5},
        {.name = "netplan, a car and medical aid", .direction = kGtn, .period = kMonth, .amount = 25000,
         .carValue = 200000, .employeeMedical = 1000, .employerMedical = 1200, .members = 2},
        {.name = "netplan from 65", .direction = kGtn, .period = kMonth, .amount = 25000, .age = 65,
         .employeeMedical = 1000, .employerMedical = 1200, .members = 2},
        {.name = "netplan annual without a fund, the R/A within C", .direction = kGtn, .period = kYear,
         .amount = 300000, .travel = 20000, .ra = 100000, .pension = 0},
        {.name = "netplan annual, an employer's fund limits the R/A to A", .direction = kGtn, .period = kYear,
         .amount = 300000, .travel = 20000, .ra = 100000, .pension = 0, .employerPension = 5},
        {.name = "netplan, the R/A by directive, provident", .direction = kGtn, .period = kMonth, .amount = 25000,
         .otherFringe = 400, .ra = 4000, .directive = true, .provident = 3, .employerProvident = 3},
        {.name = "netplan below the tax threshold", .direction = kGtn, .period = kYear, .amount = 50000},
    };
    return cases;
}

}  // namespace gu::test
