// gu2013 interest: the simple interest a capital accrues at a yearly rate
// between two dates, as the daily balance window works it out.

#include "cli/command.h"
#include "core/finance/daybalance.h"

namespace gu::cli {

void AddInterestCommand(CLI::App& app, Context& ctx) {
    Command cmd("interest", "Interest on a daily balance between two dates, on a 365-day year");
    const Input capital = cmd.input(Declared(kDayBalCapitalInput, true));
    const Input rate = cmd.input(Declared(kDayBalRateInput, true));
    const Input start = cmd.input(
        {.name = "start", .kind = ValueKind::Date, .help = "Start date (earns no interest)", .required = true});
    const Input end = cmd.input({.name = "end",
                                 .kind = ValueKind::Date,
                                 .help = "End date (earns interest): from the start date to 30 years after it",
                                 .required = true});
    const Figure days = cmd.whole("DayBalDays");
    const Figure interest = cmd.money("DayBalInterest");
    cmd.notes(
        "Results: DayBalDays, the days from the start to the end date (the start day not counted, the end day "
        "counted), and DayBalInterest, capital x rate / 100 x days / 365. The capital and the rate are held in "
        "single precision, and so is the interest, as the window holds them. The end date may be from the start "
        "date to 10960 days (30 years) after it; outside that the window's message, which says on which side the "
        "end date lies, refuses the case.");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        DayBalSection section;
        section.DayBalCapital = static_cast<float>(in.number(capital));
        section.DayBalRate = static_cast<float>(in.number(rate));
        section.DayBalStart = *in.date(start);
        section.DayBalEnd = *in.date(end);
        // The end date field takes dates from the start date on, as the
        // window narrows it once a start date is entered.
        if (const auto range = DayBalEndRange(section.DayBalStart);
            range && (section.DayBalEnd < range->earliest || section.DayBalEnd > range->latest))
            return DayBalEndRangeMessage(section.DayBalStart, section.DayBalEnd);
        const DayBalResult result = DayBalCalc(section, out.working());
        out.set(days, result.DayBalDays);
        out.set(interest, static_cast<double>(result.DayBalInterest));
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace gu::cli
