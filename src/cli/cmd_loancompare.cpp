// gu2013 loancompare: one bond amount at one rate over the six terms of the
// loan comparison, 5 to 30 years, as the window's grid shows them.

#include "cli/command.h"
#include "core/finance/loancompare.h"

namespace gu::cli {

// Each calculation fills a LoanCompSection, lets CompareTerms work all six terms into a
// LoanComparison, and adds one table row for each CompRows entry.
void AddLoanCompareCommand(CLI::App& app, Context& ctx) {
    Command cmd("loancompare", "Monthly repayment, total interest and total paid of a bond over 5, 10, ... 30 years");
    const Input amount = cmd.input(Declared(kCompAmountInput, true));
    const Input rate = cmd.input(Declared(kCompRateInput, true));
    cmd.table({.name = "Terms",
               .columns = {{"Months", FigureKind::Whole},
                           {"Years", FigureKind::Whole},
                           {"MonRep", FigureKind::Money},
                           {"IntPaid", FigureKind::Money},
                           {"Total", FigureKind::Money}}});
    cmd.notes(
        "Results: Terms, one row for each term of 60, 120, ... 360 months (5 to 30 years): MonRep the monthly "
        "repayment, IntPaid the total interest, Total the total paid. The rate is held in single precision, as the "
        "window holds it. At rate 0 there is no repayment, so no interest either. In CSV each term is a line of "
        "its own.");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        LoanCompSection section;
        section.CompAmount = in.number(amount);
        // Narrowed to float so the rate is held as the window holds it; 10.1, for instance, is
        // stored as the float nearest to it, not exactly.
        section.CompRate = static_cast<float>(in.number(rate));
        LoanComparison comparison;
        CompareTerms(section, comparison, out.working());
        // Months and Years are whole numbers, but table rows take doubles, hence the casts; one
        // row is added per term.
        for (const CompRow& row : CompRows(comparison))
            out.addRow({static_cast<double>(row.Months), static_cast<double>(row.Years), row.MonRep, row.IntPaid,
                        row.Total});
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace gu::cli
