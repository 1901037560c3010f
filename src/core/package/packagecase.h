#pragma once
// The state of one salary package window: its settings, its inputs and the
// working values its calculation leaves behind, named in the words of the
// package rules.
//
// A window owns one PackageCase while it is open; each input field writes
// into it at every change, Calculate (ShowPackageResults) computes from it.

#include "core/common/setuprecord.h"
#include "core/common/working.h"

#include <array>
#include <cstdint>
#include <string>

namespace gu {

// Net-to-gross: the Grossup windows; gross-to-net: the Netplan windows.
enum class PackageDirection { NetToGross, GrossToNet };
enum class PackagePeriod { Annual, Monthly };

// One of the four "Other Expenses" lines. Shown and printed; only the
// net-to-gross calculation uses the amounts (their sum, OtherExpenses).
struct OtherExpense {
    std::string description;  // txtOtherDet(i)
    double amount = 0;        // numOtherDet(i)
    double costToCompany = 0; // numOtherDetCC(i): follows the amount when it changes, may be overtyped
};

struct PackageCase {
    PackageDirection direction = PackageDirection::NetToGross;
    PackagePeriod period = PackagePeriod::Annual;

    SetupRecord settings;  // the eleven settings, as read from Setup

    // Inputs, amounts in the window's period.
    std::int16_t age = 0;  // numAge
    // numNetMonSalReq: the required net salary (net-to-gross) or the total
    // package amount (gross-to-net); one field in both windows.
    double amount = 0;
    double carValue = 0;         // numCompCar: company car value
    double carCost = 0;          // numCCCompCar: what the car costs the company in the period
    double travelAllowance = 0;  // numTravAll
    double medical = 0;          // numMedAidCont: employee's medical scheme contributions
    double employerMedical = 0;  // numCCMedAidCont: employer's medical scheme contributions
    // numPMems: members (monthly windows) or member-months (annual windows).
    // The calculation may set it to 0 (see membersEnabled).
    int members = 0;
    double otherFringeBenefits = 0;  // numOTaxFB: other taxable fringe benefits
    // numRADeduct: the R/A amount as entered. The field shows the allowed
    // deduction after every Calculate, and that shown value is what the next
    // calculation takes as entered.
    double raEntered = 0;
    std::string raDirective = "n";  // the R/A directive option pair: "y" (&Yes) or "n" (&No)
    // numMedDeduct: further medical deductions; counts only from 65 (the
    // calculation sets it to 0 below 65). Not shown, and 0, in gross-to-net.
    double medicalDeductions = 0;
    std::array<OtherExpense, 4> other{};
    int AddBens = 0;  // numAddBens: never shown, always 0, printed only
    std::string TPName;  // the taxpayer's name typed in the print frame (Text1)

    // Field state the calculation sets: the members field is disabled from 65.
    bool membersEnabled = true;

    // Set when the last calculation refused its inputs.
    bool error = false;

    // Working values of the last calculation that ran (the last search step
    // in net-to-gross); the results shown are taken from these.
    double trialSalary = 0;    // the salary tried last (net-to-gross)
    double salaryBase = 0;     // the package less the travel allowance and other fringe benefits (gross-to-net)
    double fringeBenefit = 0;  // company car fringe benefit for the period
    double rebate = 0;         // annual rebate
    double medicalCredit = 0;  // medical scheme fees tax credit for the period
    double pension = 0, employerPension = 0;      // pension contributions, employee and employer
    double provident = 0, employerProvident = 0;  // provident contributions, employee and employer
    // The R/A limits A, B and C and the greatest of them.
    double raLimitA = 0, raLimitB = 0, raLimitC = 0, raMaximum = 0;
    double nonRetirementIncome = 0;   // non-retirement funding income, of which limit C is 15 %
    double raDeduction = 0;           // allowed R/A deduction
    double taxableIncome = 0;         // taxable income of the period
    double taxDue = 0;                // tax due for the period, after rebates, before the credit
    double remuneration = 0;          // remuneration for UIF and the skills levy
    double uif = 0, employerUIF = 0;  // UIF contributions, employee and employer
    double skillsLevy = 0;            // skills development levy
    double netSalary = 0;             // net salary of the last trial salary (net-to-gross)

    bool Monthly() const { return period == PackagePeriod::Monthly; }
    // The amount field read in each direction.
    double NetRequired() const { return amount; }
    double PackageAmount() const { return amount; }
    // The four other expenses together.
    double OtherExpenses() const { return other[0].amount + other[1].amount + other[2].amount + other[3].amount; }
    bool HasDirective() const { return raDirective == "y"; }
    // At least one of the four fund percentages is above 0.
    bool AnyFund() const;
};

// Zeros every input, result and working value, sets the directive to "n" and
// clears the error flag; the settings, the direction and the period stay.
void ClearPackageInputs(PackageCase& c);

// A new amount of other expense `line`: its cost to the company follows it
// (overtyping the cost afterwards changes only what is printed beside it).
void SetOtherAmount(PackageCase& c, std::size_t line, double amount);

// Steps shared by both directions. With a Working each records its steps
// under the names gu2013 grossup and netplan give the figures.

// The company car fringe benefit for the window's period (FringeBenefit).
double CompanyCarFringeBenefit(const PackageCase& c, Working* working = nullptr);

// The annual rebate for the age (Rebate); below 65 the medical deductions
// are set to 0 (they count only from 65: MedicalDeductions, net-to-gross
// only, as only its windows show the field).
double PackageRebate(PackageCase& c, Working* working = nullptr);

// The medical scheme fees tax credit for the window's period (TaxCredit).
// Sets the members field (Members): enabled below 65 (and 0 when neither
// side contributes), 0 and disabled from 65, where there is no credit.
double PackageMedicalCredit(PackageCase& c, Working* working = nullptr);

}  // namespace gu
