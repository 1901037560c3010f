// gu2013 loan / schedule / loanbuster: the loan calculator solving for one
// of principal, period, rate or repayment, its monthly or annual schedule,
// and the loan buster, each as its window works it out.

#include "cli/command.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/finance/amortisation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loancalc.h"
#include "core/finance/loanrecords.h"
#include "io/scheduleexport.h"

#include <string>
#include <utility>

namespace gu::cli {

namespace {

// The loan windows' fields: their ranges, and their own words for a value
// above the range.
struct LoanInputs {
    // Handles of the loan fields; repayment is declared only when Declare is asked for it, and the
    // loan buster never asks.
    Input principal, period, rate, repayment;

    // The loan and schedule commands pass required as false, so the quantity being solved for may
    // be left out. The loan buster passes true, as it needs principal, period and rate. The
    // repayment goes through the one-argument Declared whatever required is.
    void Declare(Command& cmd, bool withRepayment, bool required) {
        principal = cmd.input(Declared(kLoanPrincipalInput, required));
        period = cmd.input(Declared(kLoanPeriodInput, required));
        rate = cmd.input(Declared(kLoanRateInput, required));
        if (withRepayment) repayment = cmd.input(Declared(kLoanRepaymentInput));
    }
};

// The calculate modes as --solve words, in the order of kLoanModes.
std::vector<std::string> SolveWords() { return {"repayment", "principal", "period", "rate"}; }

// The words give the input its number by position: "repayment" is 0, "principal" 1, "period" 2 and
// "rate" 3. SolveLoan indexes kLoanModes with that number, so SolveWords must keep kLoanModes'
// order. Left out on the schedule command, the input counts as 0, which is repayment.
Input DeclareSolve(Command& cmd, bool required) {
    return cmd.input({.name = "solve",
                      .kind = ValueKind::Count,
                      .help = required ? "What to work out from the other three"
                                       : "What to work out from the other three (default: repayment)",
                      .required = required,
                      .words = SolveWords()});
}

// The loan the window holds after Calculate; empty when solved, else why
// the window shows "   Error" over the rate it found.
std::string SolveLoan(const Inputs& in, const LoanInputs& loanIn, Input solve, LoanSection& loan, LoanShared& shared,
                      Working* w) {
    // The word's position picks the mode: --solve period gives 2 and selects kLoanModes[2].
    loan.LoanCalcMode = kLoanModes[static_cast<std::size_t>(in.number(solve))];
    loan.LoanPrincipal = in.number(loanIn.principal);
    loan.LoanPeriod = in.number(loanIn.period);
    loan.LoanRate = in.number(loanIn.rate);
    // The repayment lives in LoanShared, not in LoanSection. LoanCalc reads it there and, when
    // solving for it, leaves its answer there, which is why the callers report the repayment from
    // shared.
    shared.LoanRepayment = in.number(loanIn.repayment);
    // LoanCalc fills in the quantity solved for, in loan or in shared, and records its steps in w.
    const LoanCalcOutcome outcome = LoanCalc(loan, shared, w);
    // An empty string means the loan was solved; callers treat any other string as the error to
    // report, and set no figures.
    if (!outcome.ShowError) return {};
    // There are two refusals. Either no rate up to the search limit reaches the repayment, or a
    // rate was found but lies above kMaxLoanRate. In the second case loan.LoanRate holds the rate
    // found, and it is printed to three decimals.
    if (outcome.rate == RateOutcome::BeyondLimit)
        return "no interest rate up to " + PlainNumber(kRateSearchLimit) +
               "% a year gives a repayment this large (the window shows \"Error\" for the rate)";
    return "the interest rate that gives this repayment is " + FormatNumber(loan.LoanRate, "0.000") +
           "% a year, above the " + PlainNumber(kMaxLoanRate) + "% a loan may have (the window shows \"Error\" over it)";
}

// The loan and schedule commands both state this note; the schedule adds its own sentences after
// it.
const char* kSolvedNote =
    "--solve names the quantity worked out from the other three; its own option, if given, is not used. An input "
    "left out counts as 0, and a 0 among the other three solves to 0, as on the window. Solving for the period "
    "raises the repayment to the whole cent that repays the loan in the whole months found; a repayment that never "
    "repays it within 600 months gives a period of 0 and the repayment less a cent, as the window shows. A rate "
    "found above 50% (the window's \"Error\") is refused.";

void AddLoan(CLI::App& app, Context& ctx) {
    Command cmd("loan", "A loan's repayment, principal, period or interest rate from the other three");
    cmd.notes(kSolvedNote);
    const Input solve = DeclareSolve(cmd, true);
    LoanInputs loanIn;
    loanIn.Declare(cmd, true, false);
    const Figure principal = cmd.money("LoanPrincipal");
    const Figure period = cmd.whole("LoanPeriod");
    const Figure rate = cmd.rate("LoanRate");
    const Figure repayment = cmd.money("LoanRepayment");
    const Figure totalInterest = cmd.money("TotalInterest");
    const Figure totalRepayments = cmd.money("TotalRepayments");
    cmd.explains();
    // The loan and shared values are made afresh on each call, so no figure from one calculation
    // carries into the next.
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        LoanSection loan;
        LoanShared shared;
        if (std::string error = SolveLoan(in, loanIn, solve, loan, shared, out.working()); !error.empty())
            return error;
        // The totals are worked from the loan as solved, so they can only follow a successful
        // SolveLoan.
        const LoanTotals totals = CalcLoanTotals(loan, shared, out.working());
        out.set(principal, loan.LoanPrincipal);
        out.set(period, loan.LoanPeriod);
        out.set(rate, loan.LoanRate);
        // Read from shared, where LoanCalc keeps the repayment, whether it was given or solved.
        out.set(repayment, shared.LoanRepayment);
        out.set(totalInterest, totals.TotalInterest);
        out.set(totalRepayments, totals.TotalRepayments);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

void AddSchedule(CLI::App& app, Context& ctx) {
    Command cmd("schedule", "A loan's amortisation schedule, month by month or year by year, with its totals");
    // Modes are numbered in the order listed, monthly 0 and annual 1. Both the CSV headers and the
    // PrintedSchedule call choose the schedule kind by that number.
    cmd.modes("Schedule", {{"monthly", "One row a month"}, {"annual", "One row a year (a part year last)"}});
    cmd.notes(std::string(kSolvedNote) +
             " The schedule is that of the loan solved, as the window prints it: each row splits the exact "
             "repayment into capital and interest and gives the balance after it (Required in JSON; in CSV the "
             "columns are those the window exports: Month or Year, Capital, Interest, Balance); an annual schedule "
             "of a period that is not whole years ends with a part year. The rows are to the cent and add up to "
             "the totals: each is the rounded running total of its column less that of the row before, so a row "
             "may differ by a cent from its own figure rounded, and a year shows what its months show together. "
             "A loan with a 0 has no schedule.");
    const Input solve = DeclareSolve(cmd, false);
    LoanInputs loanIn;
    loanIn.Declare(cmd, true, false);
    // JSON keeps these column names. Only CSV takes its headers from csvHeaders, so the Year
    // column there is headed as the window exports it.
    cmd.table({.name = "rows",
               .columns = {{"Year", FigureKind::Whole},
                           {"Capital", FigureKind::Money},
                           {"Interest", FigureKind::Money},
                           {"Required", FigureKind::Money}},
               // A spreadsheet gets the columns the loans window exports.
               .csvHeaders = [](int mode) {
                   // Mode 0 means monthly; any other mode means annual.
                   return io::ScheduleColumns(mode == 0 ? AmortKind::Monthly : AmortKind::Annual);
               }});
    // Each total is tied to a table column by name, here the Capital column.
    const Figure totalCapital = cmd.total("TotalCapital", "Capital");
    const Figure totalInterest = cmd.total("TotalInterest", "Interest");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        LoanSection loan;
        LoanShared shared;
        // The working of the loan solved comes first: the schedule is its.
        if (std::string error = SolveLoan(in, loanIn, solve, loan, shared, out.working()); !error.empty())
            return error;
        // The window has no schedule of a loan with a figure of 0.
        if (!LoanComplete(loan, shared))
            return "the loan is incomplete (a principal, period, rate or repayment of 0): it has no schedule";
        // The rows are differences of rounded running totals, so they add up exactly. For example,
        // three months of interest at 10.004 run to 10.004, 20.008 and 30.012, which round to
        // 10.00, 20.01 and 30.01. The rows are then 10.00, 10.01 and 10.00, adding up to the
        // rounded total 30.01.
        const std::vector<ScheduleRow> rows =
            PrintedSchedule(loan, shared, in.mode() == 0 ? AmortKind::Monthly : AmortKind::Annual, out.working());
        // The row's Year field fills the Year column whichever kind of schedule was printed;
        // numbers are carried as doubles in the table.
        for (const ScheduleRow& row : rows) out.addRow({static_cast<double>(row.Year), row.Capital, row.Interest, row.Required});
        // The totals are taken from the rows already worked, so they agree with the rows to the
        // cent.
        const ScheduleTotal totals = ScheduleTotals(rows, out.working());
        out.set(totalCapital, totals.Capital);
        out.set(totalInterest, totals.Interest);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

void AddLoanBuster(CLI::App& app, Context& ctx) {
    Command cmd("loanbuster", "What an extra monthly payment on a loan saves");
    cmd.notes("The left column (MonRep, TotIntPaid, TotRep) is the loan as given; the X figures are the same loan "
             "with the extra payment added to every repayment, repaid in the whole number of months Xper, and "
             "BustExtraPayment the extra amount that this actually needs. No extra payment repeats the left column; "
             "an extra payment above ten times the repayment is refused, as the window works nothing out for it.");
    LoanInputs loanIn;
    // No repayment field here, because BBCalc works the monthly repayment out itself. Principal,
    // period and rate are required.
    loanIn.Declare(cmd, false, true);
    const Input extra = cmd.input(Declared(kBustExtraInput));
    const Figure monRep = cmd.money("MonRep");
    const Figure totIntPaid = cmd.money("TotIntPaid");
    const Figure totRep = cmd.money("TotRep");
    const Figure extraPayment = cmd.money("BustExtraPayment");
    const Figure xMonRep = cmd.money("XMonRep");
    const Figure xPer = cmd.whole("Xper");
    const Figure xTotIntPaid = cmd.money("XTotIntPaid");
    const Figure xTotRep = cmd.money("XTotRep");
    const Figure xTotSavings = cmd.money("XTotSavings");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        BustSection bust;
        bust.BustPrincipal = in.number(loanIn.principal);
        // Narrowed to float so that the rate rounds as the window's single-precision field does.
        bust.BustRate = static_cast<float>(in.number(loanIn.rate));  // held in single precision
        bust.BustExtraPayment = in.number(extra);
        // BustWindow holds both columns of figures. The period goes into it as a 16-bit whole
        // number, and the cast drops any fraction, so 240.9 months becomes 240.
        BustWindow w;
        w.BustPeriod = static_cast<std::int16_t>(in.number(loanIn.period));
        LoanShared shared;
        // Above ten times the repayment the window works nothing out and
        // keeps the right column it showed before.
        if (BBCalc(bust, w, shared, out.working()) == BustOutcome::BeyondTenTimes)
            return "the extra payment is more than ten times the monthly repayment of " + Fixed2(AsShown(w.MonRep)) +
                   ": the loan buster does not work it out";
        // Reached only when BBCalc did not refuse; every figure after this is read from what
        // BBCalc left in w and bust.
        out.set(monRep, w.MonRep);
        out.set(totIntPaid, w.TotIntPaid);
        out.set(totRep, w.TotRep);
        // Read back from bust rather than from the input. Per the notes, this is the extra amount
        // the whole-month payoff actually needs, so it may differ from the amount given.
        out.set(extraPayment, bust.BustExtraPayment);
        out.set(xMonRep, w.XMonRep);
        out.set(xPer, w.Xper);
        out.set(xTotIntPaid, w.XTotIntPaid);
        out.set(xTotRep, w.XTotRep);
        out.set(xTotSavings, w.XTotSavings);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace

// Registers the loan, schedule and loanbuster subcommands, each built by its own function above.
void AddLoanCommands(CLI::App& app, Context& ctx) {
    AddLoan(app, ctx);
    AddSchedule(app, ctx);
    AddLoanBuster(app, ctx);
}

}  // namespace gu::cli
