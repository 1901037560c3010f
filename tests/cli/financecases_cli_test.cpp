// gu2013 loancompare|inflation|interest run as a user runs them, on the
// cases the windows' tests type into the windows.

#include "clirun.h"
#include "financecases.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Outcome = gu::test::CliRun;
using gu::test::TextLines;

// A case's name as a CSV cell: some hold commas.
std::string Cell(const std::string& name) { return "\"" + name + "\""; }

// Fixture over ProgramFolderTest whose one helper runs a command and parses its standard output as
// JSON; every test here compares that JSON, field by field, with the figures in financecases.h.
class FinanceCli : public gu::test::ProgramFolderTest {
protected:
    // Parses with exceptions off, so output that is not JSON does not throw at the parse; a
    // non-zero exit is reported, and the parse still goes ahead so the field checks below show
    // what came out.
    nlohmann::json Json(const std::vector<std::string>& args) const {
        const Outcome run = Gu(args);
        EXPECT_EQ(run.exitCode, 0) << args.front() << "\n" << run.err;
        return nlohmann::json::parse(run.out, nullptr, false);
    }
};

// Each case must give exactly six terms. Row k holds 60*(k+1) months and 5*(k+1) years, so row 0
// is 60 months (5 years) and row 5 is 360 months (30 years).
TEST_F(FinanceCli, LoanCompareGivesTheWindowsFigures) {
    for (const auto& c : gu::test::kLoanCompCases) {
        const auto doc = Json({"loancompare", "--amount", c.amount, "--rate", c.rate});
        ASSERT_EQ(doc["Terms"].size(), 6u) << c.name << "\n" << doc.dump();
        for (std::size_t k = 0; k < 6; ++k) {
            const auto& row = doc["Terms"][k];
            // value() returns -1 when the key is absent, a figure no valid row holds, so a missing
            // column fails the comparison instead of throwing.
            EXPECT_EQ(row.value("Months", -1), 60 * static_cast<int>(k + 1)) << c.name;
            EXPECT_EQ(row.value("Years", -1), 5 * static_cast<int>(k + 1)) << c.name;
            // The money figures are compared exactly, so each must come back as the very double
            // written in the case table.
            EXPECT_EQ(row.value("MonRep", -1.0), c.monRep[k]) << c.name << " row " << k;
            EXPECT_EQ(row.value("IntPaid", -1.0), c.intPaid[k]) << c.name << " row " << k;
            EXPECT_EQ(row.value("Total", -1.0), c.total[k]) << c.name << " row " << k;
        }
    }
}

// Without --by-year the object must hold no ByYear table.
TEST_F(FinanceCli, InflationGivesTheWindowsFigures) {
    for (const auto& c : gu::test::kInflationCases) {
        const auto doc = Json({"inflation", "--present-cost", c.presentCost, "--period", c.period, "--rate", c.rate});
        EXPECT_EQ(doc.value("InflFutureValue", -1.0), c.futureValue) << c.name;
        EXPECT_EQ(doc.value("InflBuyingPower", -1.0), c.buyingPower) << c.name;
        // The default is the opposite of the expected flag, so a missing FutureValueTooLarge key
        // fails whichever way the case expects.
        EXPECT_EQ(doc.value("FutureValueTooLarge", !c.tooLarge), c.tooLarge) << c.name;
        EXPECT_FALSE(doc.contains("ByYear")) << c.name;
    }
}

// Days counted and interest for each dated balance; the -1 defaults make a missing key fail.
TEST_F(FinanceCli, InterestGivesTheWindowsFigures) {
    for (const auto& c : gu::test::kDayBalCases) {
        const auto doc =
            Json({"interest", "--capital", c.capital, "--rate", c.rate, "--start", c.start, "--end", c.end});
        EXPECT_EQ(doc.value("DayBalDays", -1), c.days) << c.name;
        EXPECT_EQ(doc.value("DayBalInterest", -1.0), c.interest) << c.name;
    }
}

// A period of 10 gives 11 rows, year 0 through year 10. At 6%, year 1 is 1000*1.06 = 1060 and its
// buying power 1000/1.06 = 943.396..., shown as 943.4; year 10 is 1000*1.06^10 = 1790.85 and
// 1000/1.790848 = 558.39.
TEST_F(FinanceCli, InflationByYear) {
    const auto doc = Json({"inflation", "--present-cost", "1000", "--period", "10", "--rate", "6", "--by-year"});
    const auto& years = doc["ByYear"];
    ASSERT_EQ(years.size(), 11u) << doc.dump();
    // Rows 0 and 1 are compared as whole objects, so a row may hold no key beyond Year,
    // FutureValue and BuyingPower.
    EXPECT_EQ(years[0], nlohmann::json({{"Year", 0}, {"FutureValue", 1000}, {"BuyingPower", 1000}}));
    EXPECT_EQ(years[1], nlohmann::json({{"Year", 1}, {"FutureValue", 1060}, {"BuyingPower", 943.4}}));
    EXPECT_EQ(years[10].value("FutureValue", -1.0), 1790.85);
    EXPECT_EQ(years[10].value("BuyingPower", -1.0), 558.39);

    // Period 0: the present cost alone.
    const auto none = Json({"inflation", "--present-cost", "1000", "--period", "0", "--rate", "6", "--by-year"});
    // Period 0 still gives one row, year 0, so the table is never empty.
    EXPECT_EQ(none["ByYear"], nlohmann::json::array({{{"Year", 0}, {"FutureValue", 1000}, {"BuyingPower", 1000}}}));
}

// A batch gives each case the figures it gets alone; a case's rows are lines
// of their own under one header row, its carried columns and figures on each.
TEST_F(FinanceCli, BatchesGiveTheSameFigures) {
    // The loancompare batch: each case's name goes in the id column, quoted by Cell since some
    // names hold commas.
    std::string csv = "id,amount,rate\n";
    for (const auto& c : gu::test::kLoanCompCases) csv += Cell(c.name) + "," + c.amount + "," + c.rate + "\n";
    const Outcome terms = Gu({"loancompare", "--csv", File("terms.csv", csv)});
    ASSERT_EQ(terms.exitCode, 0) << terms.err;
    const auto lines = TextLines(terms.out);
    // One header line and then six lines for each case, one for each term.
    ASSERT_EQ(lines.size(), 1 + 6 * std::size(gu::test::kLoanCompCases)) << terms.out;
    EXPECT_EQ(lines[0], "id,Months,Years,MonRep,IntPaid,Total");
    EXPECT_EQ(lines[1], "500000 at 11.5,60,5,10996.30,159778.22,659778.22");
    EXPECT_EQ(lines[6], "500000 at 11.5,360,30,4951.46,1282524.58,1782524.58");
    EXPECT_EQ(lines[12], "750000 at 9.99 in single precision,360,30,6576.25,1617448.23,2367448.23");
    EXPECT_EQ(lines[13], "rate 0,60,5,0.00,0.00,0.00");

    // The inflation batch in JSON: one object a line, in case order, each with its id carried as a
    // string.
    csv = "id,present-cost,period,rate\n";
    for (const auto& c : gu::test::kInflationCases)
        csv += Cell(c.name) + "," + c.presentCost + "," + c.period + "," + c.rate + "\n";
    const Outcome inflation = Gu({"inflation", "--csv", File("inflation.csv", csv), "--format", "json"});
    ASSERT_EQ(inflation.exitCode, 0) << inflation.err;
    const auto objects = TextLines(inflation.out);
    ASSERT_EQ(objects.size(), std::size(gu::test::kInflationCases));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& c = gu::test::kInflationCases[i];
        const auto doc = nlohmann::json::parse(objects[i], nullptr, false);
        EXPECT_EQ(doc.value("id", ""), c.name);
        EXPECT_EQ(doc.value("InflFutureValue", -1.0), c.futureValue) << c.name;
        EXPECT_EQ(doc.value("InflBuyingPower", -1.0), c.buyingPower) << c.name;
        EXPECT_EQ(doc.value("FutureValueTooLarge", !c.tooLarge), c.tooLarge) << c.name;
    }

    // Case A, over 2 years, gives rows for years 0 to 2; case B, with period 0, gives only year 0
    // even at -5%. In CSV each year row repeats the carried id and the three figures of its case,
    // and the flag prints as no.
    const std::string years = File("years.csv", "id,present-cost,period,rate\nA,1000,2,6\nB,1000,0,-5\n");
    const Outcome byYear = Gu({"inflation", "--csv", years, "--by-year"});
    ASSERT_EQ(byYear.exitCode, 0) << byYear.err;
    // Compared as the whole output, so the column order and the two decimals of every money figure
    // are fixed.
    EXPECT_EQ(byYear.out,
              "id,InflFutureValue,InflBuyingPower,FutureValueTooLarge,Year,FutureValue,BuyingPower\n"
              "A,1123.60,890.00,no,0,1000.00,1000.00\n"
              "A,1123.60,890.00,no,1,1060.00,943.40\n"
              "A,1123.60,890.00,no,2,1123.60,890.00\n"
              "B,1000.00,1000.00,no,0,1000.00,1000.00\n");

    // The interest batch: one line for each case under one header, with the names still quoted on
    // the way in.
    csv = "id,capital,rate,start,end\n";
    for (const auto& c : gu::test::kDayBalCases)
        csv += Cell(c.name) + "," + c.capital + "," + c.rate + "," + c.start + "," + c.end + "\n";
    const Outcome interest = Gu({"interest", "--csv", File("interest.csv", csv)});
    ASSERT_EQ(interest.exitCode, 0) << interest.err;
    const auto rows = TextLines(interest.out);
    ASSERT_EQ(rows.size(), 1 + std::size(gu::test::kDayBalCases));
    EXPECT_EQ(rows[0], "id,DayBalDays,DayBalInterest");
    // rows[1] is the first case and rows[5] the fifth; the fifth shows a negative capital giving a
    // negative interest.
    EXPECT_EQ(rows[1], "March 2012,30,98.63");
    EXPECT_EQ(rows[5], "a balance below 0,73,-100.00");
}

TEST_F(FinanceCli, AFutureValueTooLargeToDisplayIsFlagged) {
    // The window shows "Amount too large to display" and refuses to print;
    // the command still gives the figure, flagged, and the buying power.
    const Outcome run = Gu({"inflation", "--present-cost", "2000000000", "--period", "40", "--rate", "20", "--format",
                            "csv"});
    // 2000000000 * 1.2^40 = 2939543135938.17 and 2000000000 / 1.2^40 = 1360755.67; the run still
    // exits 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "InflFutureValue,InflBuyingPower,FutureValueTooLarge\n2939543135938.17,1360755.67,yes\n");
    // The flag is the only sign of the large figure: nothing is written to standard error.
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// Each bad command line names what it got and why it was refused. Plus signs, exponents,
// out-of-range rates, fractional whole-rand amounts and periods, impossible dates, an end date
// more than 360 months after the start, an end before the start, and a missing required option are
// all refused.
TEST_F(FinanceCli, BadInputIsOneLineAndExitCode2) {
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    const std::string after = "The date entered is more than 30 years(360 months) after 01/03/2012.";
    const Row rows[] = {
        {{"loancompare", "--amount", "+5", "--rate", "5"}, "--amount: '+5' is not an amount"},
        {{"loancompare", "--amount", "1e3", "--rate", "5"}, "--amount: '1e3' is not an amount"},
        {{"loancompare", "--amount", "1000", "--rate", "-5"},
         "--rate: '-5' is not a percentage: a plain number from 0 to 50"},
        {{"loancompare", "--amount", "100000000", "--rate", "5"},
         "--amount: '100000000': The maximum bond amount allowed is R99 999 999.99"},
        {{"loancompare", "--amount", "1000", "--rate", "50.001"},
         "--rate: '50.001': The maximum interest rate allowed is 50%"},
        {{"loancompare", "--amount", "1000"}, "--rate is required"},
        {{"inflation", "--present-cost", "1000", "--period", "10", "--rate", "+5"}, "--rate: '+5' is not a percentage"},
        {{"inflation", "--present-cost", "1000", "--period", "10", "--rate", "-5.25"},
         "--rate: '-5.25': The range of the Inflation Rate is between -5% and 40%"},
        {{"inflation", "--present-cost", "1000", "--period", "10", "--rate", "40.25"},
         "--rate: '40.25': The range of the Inflation Rate is between -5% and 40%"},
        {{"inflation", "--present-cost", "1000", "--period", "10", "--rate", "1e1"},
         "--rate: '1e1' is not a percentage"},
        {{"inflation", "--present-cost", "-1000", "--period", "10", "--rate", "5"},
         "--present-cost: '-1000' is not an amount"},
        {{"inflation", "--present-cost", "1000.5", "--period", "10", "--rate", "5"},
         "--present-cost: '1000.5' is not an amount in whole rand: 0 to 2147483647"},
        {{"inflation", "--present-cost", "2147483648", "--period", "10", "--rate", "5"},
         "--present-cost: '2147483648': The maximum present cost allowed is R2 147 483 647"},
        {{"inflation", "--present-cost", "1000", "--period", "41", "--rate", "5"},
         "--period: '41': The maximum period allowed 40 years"},
        {{"inflation", "--present-cost", "1000", "--period", "2.5", "--rate", "5"}, "--period: '2.5' is not a count"},
        {{"interest", "--capital", "10000", "--rate", "-1", "--start", "01/03/2012", "--end", "31/03/2012"},
         "--rate: '-1' is not a percentage: a plain number from 0 to 40"},
        {{"interest", "--capital", "10000", "--rate", "40.5", "--start", "01/03/2012", "--end", "31/03/2012"},
         "--rate: '40.5': The maximum Interest Rate allowed is 40%"},
        {{"interest", "--capital", "+10000", "--rate", "12", "--start", "01/03/2012", "--end", "31/03/2012"},
         "--capital: '+10000' is not an amount"},
        {{"interest", "--capital", "1e4", "--rate", "12", "--start", "01/03/2012", "--end", "31/03/2012"},
         "--capital: '1e4' is not an amount"},
        {{"interest", "--capital", "10000", "--rate", "12", "--start", "31/02/2012", "--end", "31/03/2012"},
         "--start: '31/02/2012' is not a date"},
        {{"interest", "--capital", "10000", "--rate", "12", "--start", "01/03/2012", "--end", "05/03/2042"}, after},
        {{"interest", "--capital", "10000", "--rate", "12", "--start", "01/03/2012", "--end", "29/02/2012"},
         "The end date 29/02/2012 lies before the start date 01/03/2012."},
        {{"interest", "--capital", "10000", "--rate", "12", "--start", "01/03/2012"}, "--end is required"},
    };
    // Every refusal exits 2, writes nothing to standard output and exactly one line to standard
    // error; the message is searched for within that line, so a prefix before it is allowed.
    for (const Row& row : rows) {
        const Outcome run = Gu(row.args);
        EXPECT_EQ(run.exitCode, 2) << row.says;
        EXPECT_TRUE(run.out.empty()) << row.says << "\n" << run.out;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << row.says << "\n" << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << row.says << "\n" << run.err;
    }
}

TEST_F(FinanceCli, ABadRowOfABatchIsNamedAndTheRestRun) {
    const std::string csv = File("bad.csv",
                                 "capital,rate,start,end\n"
                                 "10000,12,01/03/2012,31/03/2012\n"
                                 "10000,12,01/03/2012,05/03/2042\n"
                                 "10000,-12,01/03/2012,31/03/2012\n");
    const Outcome run = Gu({"interest", "--csv", csv});
    EXPECT_EQ(run.exitCode, 1);
    // Only the good row's figures follow the header; the refused rows leave no line behind.
    EXPECT_EQ(run.out, "DayBalDays,DayBalInterest\n30,98.63\n");
    EXPECT_NE(run.err.find("bad.csv line 3: The date entered is more than 30 years(360 months) after 01/03/2012."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("bad.csv line 4: rate: '-12' is not a percentage"), std::string::npos) << run.err;
}

// Each command's help must state its ranges, its result names and, for inflation, the --by-year
// option and the too-large wording.
TEST_F(FinanceCli, HelpSaysWhatEachTakes) {
    struct Row {
        std::string command;
        std::vector<std::string> says;
    };
    const Row rows[] = {
        {"loancompare", {"rand, 0 to 99999999.99", "0 to 50 %", "MonRep", "IntPaid", "Total"}},
        {"inflation",
         {"whole rand, 0 to 2147483647", "whole, 0 to 40", "-5 to 40 %", "--by-year", "Amount too large to display",
          "a leading minus only where the range shown goes below 0"}},
        {"interest", {"rand, -99999999999.99 to 99999999999.99", "0 to 40 %", "dd/mm/yyyy", "30 years"}},
    };
    // Help exits 0 and goes to standard output; every listed text is searched for anywhere in it.
    for (const Row& row : rows) {
        const Outcome run = Gu({row.command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << row.command;
        for (const std::string& text : row.says)
            EXPECT_NE(run.out.find(text), std::string::npos) << row.command << ": " << text << "\n" << run.out;
    }
}

}  // namespace
