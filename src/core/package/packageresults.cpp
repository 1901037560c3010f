/*
 * Runs the case's calculation in its direction, then fills PackageResults from the working values
 * it left in the case. It derives the tax deduction, the gross salary (net-to-gross) or the
 * take-home salary (gross-to-net), the once-off car cost and the total cost to company, recording
 * each step under its name when given a Working. The calculation has to run first, because every
 * result is read from the case afterwards. It also writes the allowed R/A into raEntered and
 * copies the fields the calculation rewrote, so the window can refresh both its inputs and its
 * results.
 */
#include "core/package/packageresults.h"

#include "core/tax/payrollrules.h"

namespace gu {

PackageResults ShowPackageResults(PackageCase& c, Working* w) {
    PackageResults r;
    const bool netToGross = c.direction == PackageDirection::NetToGross;
    // The status only decides the message; the copies below run whatever the status is.
    r.status = netToGross ? CalcNetToGross(c, w) : CalcGrossToNet(c, w);
    r.message = PackageMessage(r.status);

    r.PenDeduct = c.pension;
    r.CCPenDeduct = c.employerPension;
    r.ProvFund = c.provident;
    r.CCProvFund = c.employerProvident;
    r.RADeduct = c.raDeduction;
    // An entered R/A above the maximum is lowered for good after one Calculate: 5 000 entered
    // against a maximum of 3 000, with no directive, becomes 3 000 in the field and in the next
    // calculation.
    c.raEntered = c.raDeduction;
    r.UIFCont = c.uif;
    r.CCUIFCont = c.employerUIF;
    r.CCSkillLev = c.skillsLevy;
    r.MAns = c.taxDue;
    r.TaxCredit = c.medicalCredit;
    // The tax due less the credit, not below 0: a tax of 500 against a credit of 700 gives a
    // deduction of 0.
    r.TaxDeduct = TaxLessCredit(c.taxDue, c.medicalCredit, w, "TaxDeduction");

    // The totals are built from the fields as they now stand, so after a
    // refusal they mix the inputs with the last results that ran.
    const double taxDeduction = r.TaxDeduct;
    const Steps steps(w);
    if (netToGross) {
        // From the net required and the deductions, not from the trial
        // salary: the last step's overshoot of the net required is left out.
        r.GrossSal = steps.of("GrossSalary")
                         .sum({{"net required", c.NetRequired()},
                               {"pension", c.pension},
                               {"medical deductions", c.medicalDeductions},
                               {"UIF", c.uif},
                               {"tax deduction", taxDeduction},
                               {"other expenses", c.OtherExpenses()},
                               {"provident", c.provident},
                               {"employee's medical aid contributions", c.medical}},
                              [](double v) {
                                  return "The gross salary: the net required with pension, medical deductions, UIF, "
                                         "the tax deduction, other expenses, provident and the employee's medical "
                                         "aid contributions (from the net required, not the trial salary): " + Rand(v);
                              });
    } else {
        // GrossSal holds the take-home pay here; the employer's medical contribution comes off the
        // package, but the employer's pension and provident do not.
        r.GrossSal = steps.of("NetSalary")
                         .sum({{"package", c.PackageAmount()},
                               {"employee's medical aid contributions", -c.medical},
                               {"other fringe benefits", -c.otherFringeBenefits},
                               {"pension", -c.pension},
                               {"provident", -c.provident},
                               {"medical deductions", -c.medicalDeductions},
                               {"UIF", -c.uif},
                               {"tax deduction", -taxDeduction},
                               {"employer's medical aid contributions", -c.employerMedical}},
                              [](double v) {
                                  return "The net take-home salary: the package less both medical aid contributions, "
                                         "other fringe benefits, pension, provident, medical deductions, UIF and the "
                                         "tax deduction: " + Rand(v);
                              });
    }

    // A car value counts as a once-off cost only when the company cost is exactly 0 and the
    // calculation did not refuse its inputs: a car of 250 000 with no cost gives OnceOff 250 000.
    if (c.carValue > 0 && c.carCost == 0 && !c.error) {
        r.OnceOff = c.carValue;
        r.OnceOffVisible = true;
    }
    const Steps onceOff = steps.of("OnceOff");
    if (r.OnceOffVisible)
        onceOff.given(r.OnceOff, {{"car value", c.carValue}}, [&] {
            return "The company car costs the company nothing in the period: its value " + Rand(c.carValue) +
                   " is a once-off cost, beside the total";
        });
    else
        onceOff.given(r.OnceOff, {{"car value", c.carValue}, {"company's cost", c.carCost}}, [&] {
            return "No once-off cost: " +
                   std::string(c.carValue > 0 ? "the car costs the company " + Rand(c.carCost) + " in the period"
                                              : "no company car");
        });

    const Steps cost = steps.of("TotalCostToCompany");
    // The once-off cost is never added here; in gross-to-net the employer's medical contribution
    // is not added either, since it already came off the package for the net salary.
    if (netToGross)
        r.TotCostComp = cost.sum({{"gross salary", r.GrossSal},
                                  {"employer's medical aid contributions", c.employerMedical},
                                  {"employer's pension", c.employerPension},
                                  {"employer's UIF", c.employerUIF},
                                  {"skills levy", c.skillsLevy},
                                  {"car's cost", c.carCost},
                                  {"employer's provident", c.employerProvident}},
                                 [](double v) {
                                     return "The cost to company: the gross salary with the employer's medical aid, "
                                            "pension and UIF contributions, the levy, the car's cost and the "
                                            "employer's provident contribution: " + Rand(v);
                                 });
    else
        r.TotCostComp = cost.sum({{"package", c.PackageAmount()},
                                  {"employer's pension", c.employerPension},
                                  {"employer's provident", c.employerProvident},
                                  {"employer's UIF", c.employerUIF},
                                  {"skills levy", c.skillsLevy},
                                  {"car's cost", c.carCost}},
                                 [](double v) {
                                     return "The cost to company: the package with the employer's pension, provident "
                                            "and UIF contributions, the levy and the car's cost: " + Rand(v);
                                 });

    // These are the input fields the calculation may have rewritten (members cleared or disabled
    // by age, medical deductions set to 0 below 65).
    r.PMems = c.members;
    r.PMemsEnabled = c.membersEnabled;
    r.MedDeduct = c.medicalDeductions;
    return r;
}

}  // namespace gu
