// gu2013 grossup / netplan: the salary package calculators, one case from
// the options or a batch from a CSV file. Settings not given come from the
// Setup record of Settings.mdb, as the windows start with them.

#include "cli/command.h"
#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"
#include "core/package/packageresults.h"
#include "core/package/packageinputs.h"

namespace gu::cli {

namespace {

// One builder serves both directions. NetToGross gives the grossup command and GrossToNet gives
// netplan, and the direction picks the name, the description, the first figure and the extra
// figures.
void AddPackageCommand(CLI::App& app, Context& ctx, PackageDirection direction) {
    const bool grossup = direction == PackageDirection::NetToGross;
    Command cmd(grossup ? "grossup" : "netplan", grossup ? "Gross salary and cost to company for a required net salary"
                                                         : "Net take-home salary and cost to company of a total package");
    // Modes are numbered in the order listed; the calculation reads 0 as annual and 1 as monthly.
    cmd.modes("Period (every amount is for a year or for a month)",
              {{"annual", "Annual amounts"}, {"monthly", "Monthly amounts"}});
    // The package fields come from kPackageInputs, and the last list names fields this command
    // does not offer: netplan leaves out medical-deductions.
    const CaseOptions<PackageCase> inputs(cmd, kPackageInputs, {"age", "amount"},
                                          {grossup ? "" : "medical-deductions"});
    const Input Y = cmd.input({.name = "ra-directive", .kind = ValueKind::Flag, .help = "The R/A amount is fixed by a tax directive"});
    // Up to four amounts, each with a description, which the calculation pairs by position.
    const Input other = cmd.input({.name = "other-expense",
                                   .kind = ValueKind::Amount,
                                   .help = "Other expense, with its description",
                                   .most = 4,
                                   .labelled = true});
    // Settings not given on the command line are taken from the package fields of the Setup
    // record.
    cmd.settings(SetupFields::Package);

    const Figure grossSal = cmd.money(grossup ? "GrossSalary" : "NetSalary");
    const Figure totCostComp = cmd.money("TotalCostToCompany");
    const Figure onceOff = cmd.money("OnceOff");
    const Figure taxDue = cmd.money("TaxDue");
    const Figure taxCredit = cmd.money("TaxCredit");
    const Figure taxDeduction = cmd.money("TaxDeduction");
    const Figure ra = cmd.money("RA");
    const Figure pension = cmd.money("Pension");
    const Figure pensionER = cmd.money("PensionER");
    const Figure provident = cmd.money("Provident");
    const Figure providentER = cmd.money("ProvidentER");
    const Figure uif = cmd.money("UIF");
    const Figure uifER = cmd.money("UIFER");
    const Figure sdl = cmd.money("SDL");
    const Figure fringeBenefit = cmd.money("FringeBenefit");
    const Figure taxableIncome = cmd.money("TaxableIncome");
    const Figure rebate = cmd.money("Rebate");
    const Figure remuneration = cmd.money("Remuneration");
    const Figure members = cmd.whole("Members");
    // These four are declared for one direction only; in the other they stay value-initialised and
    // are never set.
    Figure medicalDeductions{}, trialSalary{}, netOfTrialSalary{}, salaryBase{};
    if (grossup) {
        medicalDeductions = cmd.money("MedicalDeductions");
        trialSalary = cmd.money("TrialSalary");
        netOfTrialSalary = cmd.money("NetOfTrialSalary");
    } else {
        salaryBase = cmd.money("SalaryBase");
    }

    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        // The case the window would hold with these inputs and settings.
        PackageCase c;
        c.direction = direction;
        // Mode 0 is annual, matching the order of the modes declared above.
        c.period = in.mode() == 0 ? PackagePeriod::Annual : PackagePeriod::Monthly;
        c.settings = in.setup();
        inputs.fill(in, c);
        // The case holds the directive as the strings "y" or "n", not as a bool.
        c.raDirective = in.flag(Y) ? "y" : "n";
        const auto& amounts = in.numbers(other);
        const auto& descriptions = in.labels(other);
        // The loop stops at the shorter of the amounts given and the case's slots for other
        // expenses, so any amount past the case's capacity is ignored.
        for (std::size_t i = 0; i < amounts.size() && i < c.other.size(); ++i) {
            c.other[i].description = descriptions[i];
            SetOtherAmount(c, i, amounts[i]);
        }

        // Any status other than Done returns a message instead of figures, so no figure is set for
        // a refused case.
        const PackageResults r = ShowPackageResults(c, out.working());
        switch (r.status) {
        case PackageStatus::Done: break;
        // The NoAmount message is worded here, naming the option per direction; the other two
        // refusals pass on the message the calculation wrote.
        case PackageStatus::NoAmount:
            return grossup ? "the net salary required (--amount) must not be 0"
                           : "the total package amount (--amount) must not be 0";
        case PackageStatus::FringeBenefitsAboveNet:
        case PackageStatus::NetUnreachable: return r.message;
        }
        out.set(grossSal, r.GrossSal);
        out.set(totCostComp, r.TotCostComp);
        out.set(onceOff, r.OnceOff);
        // The tax due is reported from the calculation's MAns field.
        out.set(taxDue, r.MAns);
        out.set(taxCredit, r.TaxCredit);
        out.set(taxDeduction, r.TaxDeduct);
        out.set(ra, r.RADeduct);
        out.set(pension, r.PenDeduct);
        out.set(pensionER, r.CCPenDeduct);
        out.set(provident, r.ProvFund);
        out.set(providentER, r.CCProvFund);
        out.set(uif, r.UIFCont);
        out.set(uifER, r.CCUIFCont);
        out.set(sdl, r.CCSkillLev);
        // These four are read from the case after the calculation, not from r.
        out.set(fringeBenefit, c.fringeBenefit);
        out.set(taxableIncome, c.taxableIncome);
        out.set(rebate, c.rebate);
        out.set(remuneration, c.remuneration);
        out.set(members, r.PMems);
        if (grossup) {
            out.set(medicalDeductions, r.MedDeduct);
            out.set(trialSalary, c.trialSalary);
            // NetOfTrialSalary is the case's net salary, the net of the trial gross salary.
            out.set(netOfTrialSalary, c.netSalary);
        } else {
            out.set(salaryBase, c.salaryBase);
        }
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace

// Registers grossup, then netplan.
void AddPackageCommands(CLI::App& app, Context& ctx) {
    AddPackageCommand(app, ctx, PackageDirection::NetToGross);
    AddPackageCommand(app, ctx, PackageDirection::GrossToNet);
}

}  // namespace gu::cli
