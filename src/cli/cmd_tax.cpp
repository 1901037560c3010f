// gu2013 tax: the annual tax on a taxable amount for an age.

#include "cli/command.h"
#include "core/payroll/payrollinputs.h"
#include "core/tax/scale.h"

namespace gu::cli {

void AddTaxCommand(CLI::App& app, Context& ctx) {
    Command tax("tax", "Income tax on an annual taxable amount, less the rebate for the age");
    const Input amount =
        tax.input({.name = "amount", .kind = ValueKind::Amount, .help = "Annual taxable amount", .required = true});
    // The age comes from the shared age declaration rather than one made here.
    const Input age = tax.input(Declared(kAgeInput, true));
    const Figure taxable = tax.money("TaxableAmount");
    const Figure shownAge = tax.whole("Age");
    const Figure onScale = tax.money("TaxOnScale");
    const Figure rebate = tax.money("Rebate");
    const Figure due = tax.money("Tax");
    tax.explains();
    tax.calculate([=](const Inputs& in, Results& out) -> std::string {
        // The age is narrowed to the 16-bit integer type AnnualTaxDue takes for years.
        const auto years = static_cast<std::int16_t>(in.number(age));
        // One call yields the tax on the scale, the rebate for the age and the tax due, its
        // working written to out.working().
        const TaxDue result = AnnualTaxDue(in.number(amount), years, out.working());
        out.set(taxable, in.number(amount));
        out.set(shownAge, years);
        out.set(onScale, result.onScale);
        out.set(rebate, result.rebate);
        out.set(due, result.tax);
        return {};
    });
    AddCommand(app, ctx, std::move(tax));
}

}  // namespace gu::cli
