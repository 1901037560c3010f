// gu2013 inflation: what a present cost will cost after a number of years of
// inflation, and what the same sum will then be worth in today's money.

#include "cli/command.h"
#include "core/finance/inflation.h"

namespace gu::cli {

void AddInflationCommand(CLI::App& app, Context& ctx) {
    Command cmd("inflation", "Future value/cost and buying power of a present cost after years of inflation");
    const Input cost = cmd.input(Declared(kInflPresentCostInput, true));
    const Input period = cmd.input(Declared(kInflPeriodInput, true));
    const Input rate = cmd.input(Declared(kInflRateInput, true));
    const Figure future = cmd.money("InflFutureValue");
    const Figure buying = cmd.money("InflBuyingPower");
    const Figure tooLarge = cmd.flag("FutureValueTooLarge");
    cmd.table({.name = "ByYear",
               .columns = {{"Year", FigureKind::Whole},
                           {"FutureValue", FigureKind::Money},
                           {"BuyingPower", FigureKind::Money}},
               .option = "by-year",
               .help = "Also the projection year by year, from year 0 (the present cost) to the period"});
    cmd.notes(
        "Results: InflFutureValue, InflBuyingPower and FutureValueTooLarge, which is true (yes in CSV) when the "
        "future value is above 9 999 999 999: the window then shows \"Amount too large to display\" in its place and "
        "will not print it. The figure is still given, and the buying power is shown either way. With --by-year, "
        "ByYear has a row a year (in CSV a line a year).");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        InflationSection section;
        section.InflPresentCost = in.number(cost);
        section.InflPeriod = in.number(period);
        section.InflRate = in.number(rate);
        // The working of the years is that of the figures; the rows are
        // the same years again.
        InflationCalc(section, out.working());
        out.set(future, section.InflFutureValue);
        out.set(buying, section.InflBuyingPower);
        out.set(tooLarge, InflAmountTooLarge(section.InflFutureValue, out.working()) ? 1 : 0);
        for (const InflationYear& year :
             InflationByYear(section.InflPresentCost, section.InflPeriod, section.InflRate))
            out.addRow({static_cast<double>(year.Year), year.FutureValue, year.BuyingPower});
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace gu::cli
