// gu2013 tax: the annual tax on a taxable amount for an age.

#include "cli/commands.h"
#include "core/tax/scale.h"

#include <algorithm>
#include <memory>

namespace gu::cli {

void AddTaxCommand(CLI::App& app, Context& ctx) {
    struct Options {
        double amount = 0;
        int age = 0;
    };
    auto opts = std::make_shared<Options>();
    auto* cmd = app.add_subcommand("tax", "Income tax on an annual taxable amount, less the rebate for the age");
    cmd->add_option("--amount", opts->amount, "Annual taxable amount in rand")->required();
    cmd->add_option("--age", opts->age, "Taxpayer's age in whole years")->check(CLI::Range(0, 150));
    cmd->callback([opts, &ctx] {
        const auto age = static_cast<std::int16_t>(opts->age);
        const double onScale = TaxOnScale(opts->amount);
        const double rebate = RebateForAge(age);
        PrintJson({{"TaxableAmount", Money(opts->amount)},
                   {"Age", age},
                   {"TaxOnScale", Money(onScale)},
                   {"Rebate", Money(rebate)},
                   {"Tax", Money(std::max(onScale - rebate, 0.0))}});
        ctx.exitCode = 0;
    });
}

}  // namespace gu::cli
