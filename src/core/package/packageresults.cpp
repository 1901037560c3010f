#include "core/package/packageresults.h"

#include "core/tax/payrollrules.h"

namespace gu {

PackageResults ShowPackageResults(PackageCase& c, Working* w) {
    PackageResults r;
    const bool netToGross = c.direction == PackageDirection::NetToGross;
    r.status = netToGross ? CalcNetToGross(c, w) : CalcGrossToNet(c, w);
    r.message = PackageMessage(r.status);

    r.PenDeduct = c.pen;
    r.CCPenDeduct = c.penER;
    r.ProvFund = c.prov;
    r.CCProvFund = c.provER;
    r.RADeduct = c.RA;
    c.R0 = c.RA;
    r.UIFCont = c.UIF;
    r.CCUIFCont = c.UIFER;
    r.CCSkillLev = c.SDL;
    r.MAns = c.X;
    r.TaxCredit = c.Cr;
    r.TaxDeduct = TaxLessCredit(c.X, c.Cr, w, "TaxDeduction");

    // The totals are built from the fields as they now stand, so after a
    // refusal they mix the inputs with the last results that ran.
    const double TD = r.TaxDeduct;
    const Steps steps(w);
    if (netToGross) {
        // From N and the deductions, not from S: the last step's overshoot
        // of the net above N is left out.
        r.GrossSal = steps.of("GrossSalary")
                         .sum({{"net required", c.N}, {"pension", c.pen}, {"medical deductions", c.D}, {"UIF", c.UIF},
                               {"tax deduction", TD}, {"other expenses", c.E()}, {"provident", c.prov},
                               {"employee's medical aid contributions", c.ME}},
                              [](double v) {
                                  return "The gross salary: the net required with pension, medical deductions, UIF, "
                                         "the tax deduction, other expenses, provident and the employee's medical "
                                         "aid contributions (from the net required, not the trial salary): " + Rand(v);
                              });
    } else {
        r.GrossSal = steps.of("NetSalary")
                         .sum({{"package", c.P()}, {"employee's medical aid contributions", -c.ME},
                               {"other fringe benefits", -c.O}, {"pension", -c.pen}, {"provident", -c.prov},
                               {"medical deductions", -c.D}, {"UIF", -c.UIF}, {"tax deduction", -TD},
                               {"employer's medical aid contributions", -c.MR}},
                              [](double v) {
                                  return "The net take-home salary: the package less both medical aid contributions, "
                                         "other fringe benefits, pension, provident, medical deductions, UIF and the "
                                         "tax deduction: " + Rand(v);
                              });
    }

    if (c.V > 0 && c.K == 0 && !c.error) {
        r.OnceOff = c.V;
        r.OnceOffVisible = true;
    }
    const Steps onceOff = steps.of("OnceOff");
    if (r.OnceOffVisible)
        onceOff.given(r.OnceOff, {{"car value", c.V}}, [&] {
            return "The company car costs the company nothing in the period: its value " + Rand(c.V) +
                   " is a once-off cost, beside the total";
        });
    else
        onceOff.given(r.OnceOff, {{"car value", c.V}, {"company's cost", c.K}}, [&] {
            return "No once-off cost: " +
                   std::string(c.V > 0 ? "the car costs the company " + Rand(c.K) + " in the period" : "no company car");
        });

    const Steps cost = steps.of("TotalCostToCompany");
    if (netToGross)
        r.TotCostComp = cost.sum({{"gross salary", r.GrossSal}, {"employer's medical aid contributions", c.MR},
                                  {"employer's pension", c.penER}, {"employer's UIF", c.UIFER}, {"skills levy", c.SDL},
                                  {"car's cost", c.K}, {"employer's provident", c.provER}},
                                 [](double v) {
                                     return "The cost to company: the gross salary with the employer's medical aid, "
                                            "pension and UIF contributions, the levy, the car's cost and the "
                                            "employer's provident contribution: " + Rand(v);
                                 });
    else
        r.TotCostComp = cost.sum({{"package", c.P()}, {"employer's pension", c.penER}, {"employer's provident", c.provER},
                                  {"employer's UIF", c.UIFER}, {"skills levy", c.SDL}, {"car's cost", c.K}},
                                 [](double v) {
                                     return "The cost to company: the package with the employer's pension, provident "
                                            "and UIF contributions, the levy and the car's cost: " + Rand(v);
                                 });

    r.PMems = c.M;
    r.PMemsEnabled = c.membersEnabled;
    r.MedDeduct = c.D;
    return r;
}

}  // namespace gu
