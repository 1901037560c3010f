#include "core/package/packageresults.h"

namespace gu {

PackageResults ShowPackageResults(PackageCase& c) {
    PackageResults r;
    r.status = c.direction == PackageDirection::NetToGross ? CalcNetToGross(c) : CalcGrossToNet(c);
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
    r.TaxDeduct = c.X - c.Cr > 0 ? c.X - c.Cr : 0;

    // The totals are built from the fields as they now stand, so after a
    // refusal they mix the inputs with the last results that ran.
    const double TD = r.TaxDeduct;
    if (c.direction == PackageDirection::NetToGross) {
        // From N and the deductions, not from S: the last step's overshoot
        // of the net above N is left out.
        r.GrossSal = c.N + c.pen + c.D + c.UIF + TD + c.E() + c.prov + c.ME;
    } else {
        r.GrossSal = c.P() - c.ME - c.O - c.pen - c.prov - c.D - c.UIF - TD - c.MR;
    }

    if (c.V > 0 && c.K == 0 && !c.error) {
        r.OnceOff = c.V;
        r.OnceOffVisible = true;
    }

    if (c.direction == PackageDirection::NetToGross)
        r.TotCostComp = r.GrossSal + c.MR + c.penER + c.UIFER + c.SDL + c.K + c.provER;
    else
        r.TotCostComp = c.P() + c.penER + c.provER + c.UIFER + c.SDL + c.K;

    r.PMems = c.M;
    r.PMemsEnabled = c.membersEnabled;
    r.MedDeduct = c.D;
    return r;
}

}  // namespace gu
