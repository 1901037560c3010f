// --explain on gu2013 loan, schedule, loanbuster, loancompare, inflation and
// interest, over the cases the windows are tested with: the JSON gains a
// Working array of {Figure, Text, Uses, Result}, every figure printed has
// steps, and the last of them is the figure as printed.

#include "clirun.h"
#include "financecases.h"
#include "loancases.h"

#include "core/common/rounding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace finance_explain_cli {
namespace {

using Json = nlohmann::json;
using gu::test::LoanArgs;
using gu::test::Typed;

// A step's result as the figure prints it (to the cent, the way the
// program rounds) is the figure printed.
void ExpectPrinted(double result, double printed, const std::string& figure) {
    EXPECT_NEAR(gu::AsShown(result), printed, 1e-9 * std::max(1.0, std::fabs(printed))) << figure << ": " << result;
}

class FinanceExplainCli : public gu::test::ProgramFolderTest {
protected:
    // The JSON of a run with --explain; each step's shape checked, and the
    // last result of each figure kept.
    Json Explained(std::vector<std::string> args, std::map<std::string, double>& last) const {
        args.push_back("--explain");
        const gu::test::CliRun run = Gu(args);
        EXPECT_EQ(run.exitCode, 0) << args.front() << "\n" << run.err;
        const Json doc = Json::parse(run.out, nullptr, false);
        EXPECT_TRUE(doc.is_object()) << run.out;
        if (!doc.is_object() || !doc.contains("Working")) {
            ADD_FAILURE() << args.front() << ": no Working\n" << run.out;
            return doc;
        }
        const Json& working = doc["Working"];
        EXPECT_TRUE(working.is_array());
        EXPECT_FALSE(working.empty());
        for (const Json& step : working) {
            EXPECT_EQ(step.size(), 4u) << step.dump();
            EXPECT_TRUE(step["Figure"].is_string() && step["Text"].is_string() && step["Uses"].is_object() &&
                        step["Result"].is_number())
                << step.dump();
            for (const auto& [name, value] : step["Uses"].items()) EXPECT_TRUE(value.is_number()) << name;
            last[step["Figure"].get<std::string>()] = step["Result"].get<double>();
        }
        // Without --explain there is no working.
        args.pop_back();
        const gu::test::CliRun plain = Gu(args);
        EXPECT_FALSE(Json::parse(plain.out, nullptr, false).contains("Working")) << args.front();
        return doc;
    }

    // Every figure of the object (not its table) ends in its value.
    static void ExpectFiguresEnd(const Json& doc, const std::map<std::string, double>& last) {
        for (const auto& [name, value] : doc.items()) {
            if (name == "Working" || !(value.is_number() || value.is_boolean())) continue;
            ASSERT_TRUE(last.count(name)) << name;
            const double shown = value.is_boolean() ? (value.get<bool>() ? 1 : 0) : value.get<double>();
            ExpectPrinted(last.at(name), shown, name);
        }
    }

    // The named rows of a table end in the values of their cells; the
    // first column names the row.
    static void ExpectRowsEnd(const Json& rows, const char* key, const std::vector<std::size_t>& which,
                              const std::map<std::string, double>& last) {
        for (std::size_t r : which) {
            const Json& row = rows.at(r);
            const std::string of = std::string(" (") + key + " " + std::to_string(row[key].get<int>()) + ")";
            for (const auto& [column, value] : row.items()) {
                if (column == key) continue;
                ASSERT_TRUE(last.count(column + of)) << column + of;
                ExpectPrinted(last.at(column + of), value.get<double>(), column + of);
            }
        }
    }
};

TEST_F(FinanceExplainCli, LoanInEveryMode) {
    for (const gu::test::LoanCase& c : gu::test::LoanCases()) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> last;
        const Json doc = Explained(LoanArgs("loan", c.mode, c.principal, c.period, c.rate, c.repayment), last);
        ExpectFiguresEnd(doc, last);
    }
}

TEST_F(FinanceExplainCli, ScheduleTotalsAndItsFirstAndLastRows) {
    for (const gu::test::ScheduleCase& c : gu::test::ScheduleCases()) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> last;
        const Json doc = Explained({"schedule", c.annual ? "--annual" : "--monthly", "--principal",
                                    Typed(c.principal), "--period", Typed(c.period), "--rate", Typed(c.rate)},
                                   last);
        ExpectFiguresEnd(doc, last);
        const Json& rows = doc["rows"];
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rowCount));
        ExpectRowsEnd(rows, "Year", {0, rows.size() - 1}, last);
        // The rows between are told once, by the rule every row follows.
        EXPECT_LT(doc["Working"].size(), 150u);
    }
}

TEST_F(FinanceExplainCli, LoanBuster) {
    for (const gu::test::BusterCase& c : gu::test::BusterCases()) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> last;
        const Json doc = Explained({"loanbuster", "--principal", Typed(c.principal), "--period", Typed(c.period),
                                    "--rate", Typed(c.rate), "--extra", Typed(c.extra)},
                                   last);
        ExpectFiguresEnd(doc, last);
    }
}

TEST_F(FinanceExplainCli, LoanCompareEveryTerm) {
    for (const gu::test::LoanCompCase& c : gu::test::kLoanCompCases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> last;
        const Json doc = Explained({"loancompare", "--amount", c.amount, "--rate", c.rate}, last);
        ExpectRowsEnd(doc["Terms"], "Months", {0, 1, 2, 3, 4, 5}, last);
    }
}

TEST_F(FinanceExplainCli, InflationAndItsYears) {
    for (const gu::test::InflationCase& c : gu::test::kInflationCases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> last;
        const Json doc = Explained(
            {"inflation", "--present-cost", c.presentCost, "--period", c.period, "--rate", c.rate, "--by-year"}, last);
        ExpectFiguresEnd(doc, last);
        std::vector<std::size_t> years;
        for (std::size_t y = 0; y < doc["ByYear"].size(); ++y) years.push_back(y);
        ExpectRowsEnd(doc["ByYear"], "Year", years, last);
    }
}

TEST_F(FinanceExplainCli, Interest) {
    for (const gu::test::DayBalCase& c : gu::test::kDayBalCases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, double> last;
        const Json doc =
            Explained({"interest", "--capital", c.capital, "--rate", c.rate, "--start", c.start, "--end", c.end}, last);
        ExpectFiguresEnd(doc, last);
    }
}

// In a batch each line carries its own working, and only its own.
TEST_F(FinanceExplainCli, EachLineOfABatchHasItsOwnWorking) {
    const std::string csv = File("loans.csv", "id,principal,period,rate\n1,100000,240,10\n2,50000,120,12\n");
    const gu::test::CliRun run = Gu({"loan", "--solve", "repayment", "--csv", csv, "--explain", "--format", "json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    int lines = 0;
    for (const std::string& line : gu::test::TextLines(run.out)) {
        const Json row = Json::parse(line, nullptr, false);
        ASSERT_TRUE(row.is_object()) << line;
        int given = 0;
        for (const Json& step : row["Working"])
            if (step["Text"].get<std::string>().find("as given") != std::string::npos) ++given;
        EXPECT_EQ(given, 3) << line;
        std::map<std::string, double> last;
        for (const Json& step : row["Working"]) last[step["Figure"].get<std::string>()] = step["Result"];
        ExpectPrinted(last.at("LoanRepayment"), row["LoanRepayment"].get<double>(), "LoanRepayment");
        ++lines;
    }
    EXPECT_EQ(lines, 2);
}

// Beside CSV the working follows the table, a line a step; a step's values
// keep every digit in JSON.
TEST_F(FinanceExplainCli, TextAfterTheTableAndEveryDigitInJson) {
    const gu::test::CliRun text =
        Gu({"loancompare", "--amount", "500000", "--rate", "11.5", "--explain", "--format", "csv"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    const std::size_t table = text.out.find("360,30,4951.46,1282524.58,1782524.58\n");
    const std::size_t working = text.out.find("\nWorking:\n  Terms:\n    The bond amount as given: R 500 000.00\n");
    ASSERT_NE(table, std::string::npos) << text.out;
    ASSERT_NE(working, std::string::npos) << text.out;
    EXPECT_LT(table, working);
    EXPECT_NE(text.out.find("  MonRep (Months 360):\n"), std::string::npos) << text.out;

    const gu::test::CliRun json = Gu({"loan", "--solve", "repayment", "--principal", "100000", "--period", "240",
                                      "--rate", "10", "--explain"});
    const Json doc = Json::parse(json.out, nullptr, false);
    bool rateFound = false;
    for (const Json& step : doc["Working"])
        if (step["Uses"].contains("rate, % a year")) {
            EXPECT_EQ(step["Result"].get<double>(), 10.0 / 12 / 100) << step.dump();
            rateFound = true;
        }
    EXPECT_TRUE(rateFound);
}

}  // namespace
}  // namespace finance_explain_cli
