#pragma once
// Calculate of a package window: run the window's calculation and work out
// every value its result fields show. The members are named after the
// fields (without the "num" prefix), so a window copies them one to one.

#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"

#include <string>

namespace gu {

struct PackageResults {
    PackageStatus status = PackageStatus::Done;
    // The message to show (OK only, no icon, standard title); empty for none.
    std::string message;

    // Taken from the case; after a refusal they are the values of the last
    // calculation that ran (0 before the first).
    double PenDeduct = 0;    // numPenDeduct
    double CCPenDeduct = 0;  // numCCPenDeduct
    double ProvFund = 0;     // numProvFund
    double CCProvFund = 0;   // numCCProvFund
    double RADeduct = 0;     // numRADeduct: the allowed R/A deduction
    double UIFCont = 0;      // numUIFCont
    double CCUIFCont = 0;    // numCCUIFCont
    double CCSkillLev = 0;   // numCCSkillLev
    double MAns = 0;         // numMAns: tax due
    double TaxCredit = 0;    // numTaxCredit
    double TaxDeduct = 0;    // numTaxDeduct: tax due less the credit, not below 0
    // numGrossSal: the gross salary (net-to-gross) or the net take-home
    // salary (gross-to-net).
    double GrossSal = 0;
    double TotCostComp = 0;  // numTotCostComp; never includes the once-off car cost
    // numOnceOff and its two labels: shown with the car value when there is a
    // car without a company cost and the calculation ran; else hidden and 0.
    double OnceOff = 0;
    bool OnceOffVisible = false;

    // Input fields the calculation rewrites (also held in the case).
    int PMems = 0;              // numPMems
    bool PMemsEnabled = true;   // numPMems enabled
    double MedDeduct = 0;       // numMedDeduct
};

// Runs CalcNetToGross or CalcGrossToNet by the case's direction and returns
// what the result fields show. The R/A field then shows the allowed
// deduction, so it becomes the case's R/A entered: what the next
// calculation takes. With `working`,
// the steps of every figure gu2013 grossup or netplan prints, under its
// names (the take-home pay of netplan is NetSalary, grossup's gross
// GrossSalary).
PackageResults ShowPackageResults(PackageCase& c, Working* working = nullptr);

// The on-screen texts beside numOnceOff (the report's PlusCompCar1 and
// PlusCompCar2 with once-off in double quotes).
inline constexpr const char* kOnceOffLabel1 = "(plus a \"once-off\" cost of R ";
inline constexpr const char* kOnceOffLabel2 = "for the company car and this does not include fuel, maintenance etc).";

}  // namespace gu
