/*
 * Turns a package window into what it prints: the SalPackage record of inputs and shown results,
 * the report template and title for the direction and period, and the six lines of the R/A
 * explanation. The record's order is the order fields are pushed. Gross-to-net adds CostToComp, so
 * a record holds 52 fields for net-to-gross and 53 for gross-to-net. The R/A lines use the working
 * values the last calculation left in the case, scaled to a year.
 */
#include "core/package/packagereport.h"

#include "core/common/numformat.h"

#include <cmath>
#include <cstdint>

namespace gu {

namespace {
bool NetToGross(const PackageCase& c) { return c.direction == PackageDirection::NetToGross; }

// Picks one of four titles by direction and period.
const char* MonAnnText(const PackageCase& c) {
    if (NetToGross(c))
        return c.Monthly() ? "Grossup Salary Package Calculation : Monthly" : "Grossup Salary Package Calculation : Annual";
    return c.Monthly() ? "Netplan Salary Package Calculation : Monthly" : "Netplan Salary Package Calculation : Annual";
}
}  // namespace

Record SalPackageRecord(const PackageCase& c, const PackageResults& shown) {
    Record r;
    // 53 is the gross-to-net count (31 fixed fields, CostToComp, OEXPTXT, 16 expense fields and 4
    // totals), so the record never grows past the reservation.
    r.reserve(53);
    auto add = [&r](const char* name, FieldValue value) { r.push_back({name, std::move(value)}); };

    add("MonAnn", std::string(MonAnnText(c)));
    add("TPName", c.TPName);
    add("TPAge", static_cast<double>(c.age));
    // The gross-to-net windows print the net-to-gross label too.
    add("MonAnnSal", std::string(c.Monthly() ? "Net monthly salary required" : "Net annual salary required"));
    add("NetMonSal", c.amount);
    // Only gross-to-net adds this field, which shifts every later field by one position.
    if (!NetToGross(c)) add("CostToComp", c.amount);  // numCCNetMonSalReq mirrors the package amount
    add("CompCar", c.carValue);
    add("CompCarCC", c.carCost);
    add("TravAll", c.travelAllowance);
    add("TravAllCC", c.travelAllowance);  // numCCTravAll mirrors the travel allowance
    add("MedAidCont", c.medical);
    add("MedAidContCC", c.employerMedical);
    add("PMems", static_cast<double>(c.members));
    add("AddBens", static_cast<double>(c.AddBens));
    add("TaxFreeMedPrint", 0.0);
    add("OtherTaxFB", c.otherFringeBenefits);
    add("OtherTaxFBCC", c.otherFringeBenefits);  // numCCOTaxFB mirrors the fringe benefits
    add("PenDeduct", shown.PenDeduct);
    add("PenDeductCC", shown.CCPenDeduct);
    add("ProvDeduct", shown.ProvFund);
    add("ProvDeductCC", shown.CCProvFund);
    // Any directive other than "n" prints as Yes.
    add("RADirective", std::string(c.raDirective == "n" ? "No" : "Yes"));
    add("RADeduct", shown.RADeduct);
    add("MedDeduct", c.medicalDeductions);
    add("UIFCont", shown.UIFCont);
    add("UIFContCC", shown.CCUIFCont);
    add("SkillLevy", shown.CCSkillLev);
    add("TaxDue", shown.MAns);
    add("TaxCredit", shown.TaxCredit);
    add("TaxDeduct", shown.TaxDeduct);
    add("PrinMembers", std::string("(R 720pm each)"));
    add("BenMembers", std::string("(R 440pm each)"));

    // Lines print only when the sum is positive and the line's own amount is positive; with
    // amounts 100, -100, 0 and 0 the sum is 0, so all four are blank.
    const bool anyExpense = c.OtherExpenses() > 0;
    add("OEXPTXT", std::string(anyExpense ? "Other Expenses :" : ""));
    // Names run ODedTxt0 to ODedNumCC3, four fields for each line, always 16 fields in all.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        const OtherExpense& e = c.other[i];
        if (anyExpense && e.amount > 0) {
            r.push_back({"ODedTxt" + n, e.description});
            r.push_back({"ODedR" + n, std::string("R")});
            r.push_back({"ODedNum" + n, e.amount});
            r.push_back({"ODedNumCC" + n, e.costToCompany});
        } else {
            // Blank lines of this report are written as 16-bit integer zeros.
            r.push_back({"ODedTxt" + n, std::string()});
            r.push_back({"ODedR" + n, std::string()});
            r.push_back({"ODedNum" + n, std::int16_t{0}});
            r.push_back({"ODedNumCC" + n, std::int16_t{0}});
        }
    }

    add("GSal", shown.GrossSal);
    add("TotCostComp", shown.TotCostComp);
    // OnceOff is positive only when ShowPackageResults found a car with no cost to the company and
    // no error.
    if (shown.OnceOff > 0) {
        // To the cent as the window's field and every figure of the report.
        add("PlusCompCar1", "(plus a 'once-off' cost of R " + FormatNumber(shown.OnceOff, "### ### ##0.00"));
        add("PlusCompCar2", std::string("for the company car and this does not include fuel, maintenance etc)."));
    } else {
        add("PlusCompCar1", std::string());
        add("PlusCompCar2", std::string());
    }
    return r;
}

// Both net-to-gross periods share one template and differ only in the preview title.
PackageReportTemplate PackageReport(const PackageCase& c) {
    if (NetToGross(c)) {
        if (c.Monthly())
            return {"\\Grossup.rpt", "Grossup2013 Monthly - To export printout click on the suitcase button or goto Help"};
        return {"\\Grossup.rpt", "Grossup2013 Annual - To export printout click on the suitcase button or goto Help"};
    }
    if (c.Monthly())
        return {"\\NplanRt.rpt", "Netplan2011 Monthly - To export printout click on the suitcase button or goto Help"};
    return {"\\Nplanrt.rpt", "Netplan2011 Annual - To export printout click on the suitcase button or goto Help"};
}

std::array<std::string, 6> RAExplanationLines(const PackageCase& c) {
    static constexpr const char* kPattern = "### ### ##0.00";
    // Monthly working values are multiplied by twelve, so the frame always shows annual figures as
    // its caption says.
    const double toYear = c.Monthly() ? 12 : 1;
    const double pension = c.pension * toYear;
    const double limitA = c.raLimitA * toYear;
    const double base = c.nonRetirementIncome * toYear;
    const double limitC = c.raLimitC * toYear;

    std::array<std::string, 6> lines;
    lines[0] = "The maximum R/A contribution allowed is the greater between A, B or C.";
    lines[1] = "A:  R 3 500 less employee pension contributions ";
    // A negative A prints as " = - R" with its absolute value: a monthly pension of 300 gives 3
    // 600 for a year and A = -100, shown as "= - R 100.00"; a monthly pension of 200 gives 2 400
    // and A of (3 500 − 2 400) / 12 × 12 = 1 100.
    lines[2] = "ie: R 3 500 - R" + FormatNumber(pension, kPattern) + (limitA >= 0 ? " = R" : " = - R") +
               FormatNumber(std::fabs(limitA), kPattern);
    lines[3] = "B: R 1 750";
    lines[4] = "C: 15% of non-retirement funding income. ";
    // The base times 15% equals limit C, because both come from the same working values scaled by
    // the same factor.
    lines[5] = "ie: R " + FormatNumber(base, kPattern) + " X 15% = R" + FormatNumber(limitC, kPattern);
    return lines;
}

}  // namespace gu
