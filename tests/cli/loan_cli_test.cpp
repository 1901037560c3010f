// gu2013 loan, schedule and loanbuster run as a user runs them, on the
// cases the loan windows are tested with (tests/support/loancases.h).

#include "clirun.h"
#include "loancases.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using gu::test::CliRun;
using gu::test::ExpectRefused;
using gu::test::LoanArgs;
using gu::test::Typed;
using Json = nlohmann::json;

std::string Cents(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

class LoanCli : public gu::test::ProgramFolderTest {
protected:
    Json Run(const std::vector<std::string>& args) const {
        const CliRun run = Gu(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Json::parse(run.out, nullptr, false);
    }
};

// The figures the loans window shows for the same loans, totals included.
TEST_F(LoanCli, LoanGivesTheWindowsFigures) {
    for (const gu::test::LoanCase& c : gu::test::LoanCases()) {
        SCOPED_TRACE(c.name);
        const Json doc = Run(LoanArgs("loan", c.mode, c.principal, c.period, c.rate, c.repayment));
        EXPECT_EQ(doc.value("LoanPrincipal", -1.0), c.LoanPrincipal);
        EXPECT_EQ(doc.value("LoanPeriod", -1.0), c.LoanPeriod);
        EXPECT_EQ(doc.value("LoanRate", -1.0), c.LoanRate);
        EXPECT_EQ(doc.value("LoanRepayment", -1.0), c.LoanRepayment);
        EXPECT_EQ(doc.value("TotalInterest", -1.0), c.TotalInterest);
        EXPECT_EQ(doc.value("TotalRepayments", -1.0), c.TotalRepayments);
    }
}

// Rows a, b and d each solve a different unknown and are accepted. Row c asks for the rate that
// makes 15000 a month repay 100000 in 12 months, which the tool refuses. Only c is left out of the
// output.
TEST_F(LoanCli, LoanBatchGoesOnPastARefusedRow) {
    const std::string csv = File("loans.csv",
                                 "id,solve,principal,period,rate,repayment\n"
                                 "a,repayment,100000,240,10,\n"
                                 "b,period,100000,,10,1000\n"
                                 "c,rate,100000,12,,15000\n"  // 125.37 %: the window's "   Error"
                                 "d,rate,100000,240,,1000\n");
    // File writes the CSV into the test's own program folder and returns the path that --csv is
    // given.
    const CliRun run = Gu({"loan", "--csv", csv});
    // Exit code 1, not 2: some rows failed, but the accepted rows were still printed.
    EXPECT_EQ(run.exitCode, 1);
    // The header, then one line per accepted row in input order. The period is printed as a whole
    // count, the rate with three decimals and the amounts with two.
    EXPECT_EQ(gu::test::TextLines(run.out),
              (std::vector<std::string>{"id,LoanPrincipal,LoanPeriod,LoanRate,LoanRepayment,TotalInterest,TotalRepayments",
                                        "a,100000.00,240,10.000,965.02,131605.19,231605.19",
                                        "b,100000.00,215,10.000,1001.52,115326.80,215326.80",
                                        "d,100000.00,240,10.520,1000.00,140000.00,240000.00"}));
    EXPECT_NE(run.err.find("loans.csv line 4: the interest rate that gives this repayment is 125.370% a year, above "
                           "the 50%"),
              std::string::npos)
        << run.err;
}

// The schedule the window exports: its rows, then the totals.
TEST_F(LoanCli, ScheduleGivesTheWindowsRowsAndTotals) {
    // A failing ASSERT below returns from the whole test, so the cases after it are not run.
    for (const gu::test::ScheduleCase& c : gu::test::ScheduleCases()) {
        SCOPED_TRACE(c.name);
        // Typed gives each case value as an argument string. These loan options are appended after
        // the mode flag.
        const std::vector<std::string> loan = {"--principal", Typed(c.principal), "--period", Typed(c.period),
                                               "--rate",      Typed(c.rate)};
        std::vector<std::string> args = {"schedule", c.annual ? "--annual" : "--monthly"};
        args.insert(args.end(), loan.begin(), loan.end());
        const Json doc = Run(args);
        // This is checked before indexing doc["rows"], so a wrong row count cannot send the loop
        // below out of range.
        ASSERT_EQ(doc["rows"].size(), static_cast<std::size_t>(c.rowCount)) << doc;
        for (std::size_t i = 0; i < c.firstRows.size(); ++i) {
            const Json& row = doc["rows"][i];
            EXPECT_EQ(row.value("Year", -1), c.firstRows[i].Year);
            EXPECT_EQ(row.value("Capital", -1.0), c.firstRows[i].Capital);
            EXPECT_EQ(row.value("Interest", -1.0), c.firstRows[i].Interest);
            EXPECT_EQ(row.value("Required", -1.0), c.firstRows[i].Required);
        }
        EXPECT_EQ(doc.value("TotalCapital", -1.0), c.TotalCapital);
        EXPECT_EQ(doc.value("TotalInterest", -1.0), c.TotalInterest);

        // CSV, for a spreadsheet: one header row, a line a row, the totals last.
        args.insert(args.end(), {"--format", "csv"});
        const CliRun csv = Gu(args);
        ASSERT_EQ(csv.exitCode, 0) << csv.err;
        const auto lines = gu::test::TextLines(csv.out);
        // Two extra lines: the header and the Total line.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rowCount) + 2);
        // The columns of the window's export (io::ScheduleColumns).
        EXPECT_EQ(lines.front(), std::string(c.annual ? "Year" : "Month") + ",Capital,Interest,Balance");
        // The header must appear once only; it is not repeated between rows.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.front()), 1);
        const auto& first = c.firstRows.front();
        EXPECT_EQ(lines[1], std::to_string(first.Year) + "," + Cents(first.Capital) + "," + Cents(first.Interest) +
                                "," + Cents(first.Required));
        // The Total line has no balance, so it ends in a comma with an empty fourth cell.
        EXPECT_EQ(lines.back(), "Total," + Cents(c.TotalCapital) + "," + Cents(c.TotalInterest) + ",");
    }
}

// The rows of a schedule, as printed, add up to its Total row.
TEST_F(LoanCli, ScheduleRowsAddUpToTheTotalRow) {
    // Amounts become whole cents so the sums below are exact integers. For example, "37040.88"
    // times 100 is about 3704087.9999, which llround makes 3704088.
    const auto cents = [](const std::string& amount) { return std::llround(std::stod(amount) * 100); };
    for (const gu::test::ScheduleCase& c : gu::test::ScheduleCases()) {
        SCOPED_TRACE(c.name);
        const CliRun run = Gu({"schedule", c.annual ? "--annual" : "--monthly", "--principal", Typed(c.principal),
                               "--period", Typed(c.period), "--rate", Typed(c.rate), "--format", "csv"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = gu::test::TextLines(run.out);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rowCount) + 2);
        long long capital = 0;
        long long interest = 0;
        // The running balance starts from the same principal text the tool was given.
        long long balance = cents(Typed(c.principal));
        // k runs from 1 to size minus 2, which skips the header and the Total line.
        for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
            std::vector<std::string> cells;
            // The split advances past each comma. When find returns npos, substr takes the rest of
            // the line and the loop stops, so "x,,y" gives three cells, one of them empty.
            for (std::size_t from = 0, comma = 0; comma != std::string::npos; from = comma + 1) {
                comma = lines[k].find(',', from);
                cells.push_back(lines[k].substr(from, comma == std::string::npos ? comma : comma - from));
            }
            ASSERT_EQ(cells.size(), 4u) << lines[k];
            capital += cents(cells[1]);
            interest += cents(cells[2]);
            // Each printed capital cell lowers the balance. The printed Balance must equal this
            // running figure to the cent, so the rounded rows stay consistent with each other.
            balance -= cents(cells[1]);
            EXPECT_EQ(cents(cells[3]), balance) << lines[k];
        }
        // The Total row must equal the sum of the printed rows. For the batch's loan x, 37040.88 +
        // 40919.54 + 22039.58 = 100000.00.
        EXPECT_EQ(lines.back(), "Total," + Cents(capital / 100.0) + "," + Cents(interest / 100.0) + ",");
        // A zero balance after the last row means the printed capital repays the whole principal.
        EXPECT_EQ(balance, 0);
    }
}

TEST_F(LoanCli, ScheduleOfASolvedPeriodAndOfABatch) {
    // The period solved first (215 months), then its schedule: the months
    // add up the exact annuity, 115 324.93 of interest; the years end in a
    // part year with the interest of the repayment held, raised to whole
    // cents, as the loan command's total: 115 326.80.
    const Json doc = Run({"schedule", "--annual", "--solve", "period", "--principal", "100000", "--rate", "10",
                          "--repayment", "1000"});
    // A 215-month loan fills 17 whole years (204 months) plus an 11-month part year, which makes
    // 18 annual rows.
    ASSERT_EQ(doc["rows"].size(), 18u);
    EXPECT_EQ(doc.value("TotalInterest", -1.0), 115326.8);
    EXPECT_EQ(doc.value("TotalCapital", -1.0), 100000);
    const Json months = Run({"schedule", "--monthly", "--solve", "period", "--principal", "100000", "--rate", "10",
                             "--repayment", "1000"});
    ASSERT_EQ(months["rows"].size(), 215u);
    // The monthly total is 1.87 less than the annual total of 115326.80 for the same solved loan.
    EXPECT_EQ(months.value("TotalInterest", -1.0), 115324.93);
    EXPECT_EQ(months.value("TotalCapital", -1.0), 100000);

    // A batch: each row of the file its own schedule, the id on every line.
    const std::string csv = File("loans.csv", "id,principal,period,rate\nx,100000,30,10\ny,1000,12,12\n");
    const CliRun run = Gu({"schedule", "--annual", "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Loan x runs 30 months, giving years of 12, 12 and 6 months. Loan y runs 12 months and is one
    // year. Each loan ends with its own Total line, and the header is printed once.
    EXPECT_EQ(gu::test::TextLines(run.out),
              (std::vector<std::string>{"id,Year,Capital,Interest,Balance", "x,1,37040.88,8332.81,62959.12",
                                        "x,2,40919.54,4454.15,22039.58", "x,3,22039.58,647.27,0.00",
                                        "x,Total,100000.00,13434.23,", "y,1,1000.00,66.19,0.00",
                                        "y,Total,1000.00,66.19,"}));
}

// The loan buster window's figures for the same loans.
TEST_F(LoanCli, LoanBusterGivesTheWindowsFigures) {
    for (const gu::test::BusterCase& c : gu::test::BusterCases()) {
        SCOPED_TRACE(c.name);
        const Json doc = Run({"loanbuster", "--principal", Typed(c.principal), "--period", Typed(c.period), "--rate",
                              Typed(c.rate), "--extra", Typed(c.extra)});
        // Key and expected-value pairs let one loop check every figure, and the key is streamed
        // into any failure message.
        const std::pair<const char*, double> figures[] = {
            {"MonRep", c.MonRep},           {"TotIntPaid", c.TotIntPaid},   {"TotRep", c.TotRep},
            {"BustExtraPayment", c.BustExtraPayment}, {"XMonRep", c.XMonRep}, {"Xper", c.Xper},
            {"XTotIntPaid", c.XTotIntPaid}, {"XTotRep", c.XTotRep},         {"XTotSavings", c.XTotSavings}};
        // A missing key reads as -1.0, and the comparison is exact, so the tool's JSON numbers
        // must equal the case constants as doubles.
        for (const auto& [name, value] : figures) EXPECT_EQ(doc.value(name, -1.0), value) << name;
    }
}

// The file has no id column, so the output lines carry none. The empty extra cell in the last row
// gives a zero extra payment, and the X figures then equal the plain ones.
TEST_F(LoanCli, LoanBusterBatch) {
    const std::string csv = File("loans.csv",
                                 "principal,period,rate,extra\n"
                                 "100000,240,10,100\n"
                                 "100000,240,10,9651\n"  // above ten times the repayment
                                 "100000,240,10,\n");
    const CliRun run = Gu({"loanbuster", "--csv", csv});
    // One row is refused while the others still print, so the exit code is 1.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(gu::test::TextLines(run.out),
              (std::vector<std::string>{
                  "MonRep,TotIntPaid,TotRep,BustExtraPayment,XMonRep,Xper,XTotIntPaid,XTotRep,XTotSavings",
                  "965.02,131605.19,231605.19,101.99,1067.01,183,95263.13,195263.13,36342.06",
                  "965.02,131605.19,231605.19,0.00,965.02,240,131605.19,231605.19,0.00"}));
    EXPECT_NE(run.err.find("loans.csv line 3: the extra payment is more than ten times"), std::string::npos) << run.err;
}

// Each case is a single bad or unreachable input, paired with a fragment its error message must
// contain. The fragments copy the wording exactly, spacing included.
TEST_F(LoanCli, OutOfRangeOrNotANumberIsOneLineAndExit2) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"loan", "--solve", "repayment", "--rate", "50.001"}, "--rate: '50.001': The maximum interest rate allowed is 50%"},
        {{"loan", "--solve", "repayment", "--period", "601"}, "--period: '601': The maximum period  allowed is 600 months"},
        {{"loan", "--solve", "repayment", "--period", "12.5"}, "--period: '12.5' is not a count"},
        {{"loan", "--solve", "repayment", "--principal", "100000000"},
         "--principal: '100000000': The maximum principal amount allowed is R99 999 999.99"},
        {{"loan", "--solve", "period", "--repayment", "10000000"},
         "--repayment: '10000000': The maximum monthly repayment allowed is R9 999 999.99"},
        {{"loan", "--solve", "repayment", "--principal", "1e5"}, "--principal: '1e5' is not an amount"},
        {{"loan", "--solve", "interest", "--principal", "1"}, "--solve: 'interest' is not one of repayment, principal"},
        {{"loan", "--principal", "1"}, "--solve is required"},
        {{"loan", "--solve", "rate", "--principal", "100000", "--period", "12", "--repayment", "15000"},
         "the interest rate that gives this repayment is 125.370% a year"},
        {{"loan", "--solve", "rate", "--principal", "0.01", "--period", "600", "--repayment", "9999999"},
         "no interest rate up to 1000% a year"},
        {{"schedule", "--principal", "100000", "--period", "30", "--rate", "10"}, "one of --monthly or --annual"},
        {{"schedule", "--monthly", "--principal", "100000", "--rate", "10"}, "the loan is incomplete"},
        {{"schedule", "--annual", "--rate", "51", "--period", "1"}, "--rate: '51'"},
        {{"loanbuster", "--principal", "100000", "--period", "240", "--rate", "10", "--extra", "9651"},
         "the extra payment is more than ten times the monthly repayment of 965.02"},
        {{"loanbuster", "--principal", "100000", "--period", "240", "--rate", "10", "--extra", "100000000"},
         "The maximum extra payment allowed is R99 999 999.99"},
        {{"loanbuster", "--principal", "100000", "--period", "240"}, "--rate is required"},
        {{"loanbuster", "--principal", "100000", "--period", "-1", "--rate", "10"}, "--period: '-1'"},
    };
    // The arguments are joined into one label so that a failure shows the command line that was
    // run.
    for (const auto& k : cases) {
        std::string what;
        for (const auto& a : k.args) what += a + " ";
        // ExpectRefused receives the run, the label, and the list of fragments to look for.
        ExpectRefused(Gu(k.args), what, {k.says});
    }
}

// --help must exit 0 and print each listed fragment somewhere on stdout.
TEST_F(LoanCli, HelpSaysWhatIsAccepted) {
    const struct {
        const char* command;
        std::vector<std::string> says;
    } cases[] = {
        {"loan", {"--solve WORD", "repayment, principal, period or rate", "0 to 99999999.99", "whole, 0 to 600",
                  "0 to 50 %", "--csv FILE"}},
        {"schedule", {"--monthly", "--annual", "default: repayment", "\"rows\"", "\"Total\""}},
        {"loanbuster", {"--extra RAND", "ten times", "required"}},
    };
    for (const auto& k : cases) {
        const CliRun run = Gu({k.command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        // These are substring checks only. The command and the fragment name the failure.
        for (const std::string& s : k.says) EXPECT_NE(run.out.find(s), std::string::npos) << k.command << ": " << s;
    }
}

}  // namespace
