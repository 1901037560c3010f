// gu2013 grossup and netplan, run as a user runs them.

#include "clirun.h"
#include "packagecases.h"
#include "workingjson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A program folder of its own per test.
class PackageCli : public gu::test::ProgramFolderTest {
protected:
    // Path and Write forward to the base fixture's path and File. Write returns the written file's
    // path, which is used as the --csv argument.
    std::string Path(const std::string& name) const { return path(name); }
    std::string Write(const std::string& name, const std::string& text) const { return File(name, text); }
};

// The example settings of the worked examples, given in full so that the
// stored record plays no part.
const std::vector<std::string> kExample = {"--pension-cont", "7.5", "--employer-pen-cont", "0", "--prov-cont", "0",
                                           "--employer-prov-cont", "0", "--employee-uif", "1", "--employer-uif", "1",
                                           "--uif-limit", "10000", "--skill-levy", "1", "--ta-inc-rate", "0.8",
                                           "--comp-car-fb-rate", "0.8", "--no-maintenance-plan", "--age", "40"};

// args is taken by value and returned extended, so chained With calls never change kExample. For
// example, With({"a"}, {"b"}) gives {"a", "b"}.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Every case is run with all of kExample appended, so its figures do not depend on the stored
// settings record.
TEST_F(PackageCli, WorkedExamples) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::pair<const char*, double>> figures;
    } cases[] = {
        {{"grossup", "--monthly", "--amount", "20000"},
         {{"GrossSalary", 26519.97}, {"TotalCostToCompany", 26865.28}, {"TrialSalary", 26520}, {"TaxDue", 4430.97},
          {"TaxDeduction", 4430.97}, {"Pension", 1989}, {"UIF", 100}, {"UIFER", 100}, {"SDL", 245.31},
          {"NetOfTrialSalary", 20000.03}}},
        {{"netplan", "--annual", "--amount", "300000"},
         {{"NetSalary", 228190}, {"TotalCostToCompany", 303975}, {"TaxDue", 48110}, {"UIF", 1200}, {"SDL", 2775}}},
        {{"netplan", "--monthly", "--amount", "25000"},
         {{"NetSalary", 19015.83}, {"TotalCostToCompany", 25331.25}, {"TaxDue", 4009.17}, {"SDL", 231.25}}},
        {{"grossup", "--monthly", "--amount", "19015.83"}, {{"GrossSalary", 25000.00}, {"TrialSalary", 25000}}},
        {{"grossup", "--monthly", "--amount", "20000", "--car-value", "250000"}, {{"OnceOff", 250000}}},
        {{"grossup", "--monthly", "--amount", "20000", "--car-value", "250000", "--car-cost", "3000"},
         {{"OnceOff", 0}}},
        {{"grossup", "--annual", "--amount", "200000", "--employee-medical", "12000", "--members", "36"},
         {{"TaxCredit", 7368}, {"Members", 36}}},
        {{"grossup", "--annual", "--amount", "200000", "--ra", "1000000", "--ra-directive"}, {{"RA", 1000000}}},
    };
    // k.args[3] is the amount in every case, because each case starts with the command, the period
    // flag, --amount and then the value. It labels the failures.
    for (const auto& k : cases) {
        const gu::test::CliRun run = Gu(With(k.args, kExample));
        ASSERT_EQ(run.exitCode, 0) << k.args[0] << " " << k.args[3] << ": " << run.err;
        const auto doc = nlohmann::json::parse(run.out);
        // A tolerance of 1e-9 is, in effect, exact equality for figures in whole cents. The 20000
        // net grosses up to 26519.97, and a 25000 package's net of 19015.83 grosses back up to
        // 25000.
        for (const auto& [name, value] : k.figures)
            EXPECT_NEAR(doc.at(name).get<double>(), value, 1e-9) << k.args[0] << " " << k.args[3] << " " << name;
    }
}

// --explain: every figure with its working; net-to-gross tells where its
// search stopped.
TEST_F(PackageCli, ExplainsEveryFigure) {
    // Each headline case becomes a command line. NetToGross runs grossup and the other direction
    // runs netplan, with the case's period flag and amount.
    std::vector<std::vector<std::string>> cases;
    for (const gu::test::HeadlineCase& k : gu::test::PackageHeadlines()) {
        std::ostringstream amount;
        // The amount is written with the stream's default formatting.
        amount << k.amount;
        cases.push_back({k.direction == gu::PackageDirection::NetToGross ? "grossup" : "netplan",
                         k.period == gu::PackagePeriod::Monthly ? "--monthly" : "--annual", "--amount", amount.str(),
                         "--age", "40"});
    }
    cases.push_back({"grossup", "--monthly", "--amount", "20000", "--car-value", "250000", "--employee-medical",
                     "1500", "--employer-medical", "1500", "--members", "3", "--other-expense", "Cellphone=500",
                     "--age", "40"});
    cases.push_back({"netplan", "--annual", "--amount", "300000", "--age", "70", "--employer-medical", "9000",
                     "--ra", "100000", "--ra-directive"});
    // The example settings without their age.
    const std::vector<std::string> settings(kExample.begin(), kExample.end() - 2);
    for (const auto& args : cases) {
        std::string what;
        for (const auto& a : args) what += a + " ";
        // The example settings and then --explain are appended after each case's own options.
        const gu::test::CliRun run = Gu(With(With(args, settings), {"--explain"}));
        ASSERT_EQ(run.exitCode, 0) << what << run.err;
        const auto doc = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << what << run.out;
        // ExpectJsonWorking returns the working texts, which are searched below for expected
        // sentences.
        const std::string texts = gu::test::ExpectJsonWorking(doc, what);
        EXPECT_NE(texts.find("The maximum R/A contribution allowed is the greater between A, B or C"),
                  std::string::npos)
            << what;
        // Only net-to-gross runs search for a salary, so only they must report where the search
        // stopped.
        if (args[0] == "grossup") {
            EXPECT_NE(texts.find("The smallest whole-rand salary whose net exceeds R "), std::string::npos) << what;
        }
    }

    // 26520 is the smallest whole-rand salary with a net above 20000: its net is 20000.03, while
    // at 26519 the net is 19999.39.
    const char* sentence = "The smallest whole-rand salary whose net exceeds R 20 000.00 is R 26 520: its net is "
                           "R 20 000.03; at R 26 519 it is R 19 999.39";
    const gu::test::CliRun json = Gu(With({"grossup", "--monthly", "--amount", "20000", "--explain"}, kExample));
    EXPECT_NE(gu::test::ExpectJsonWorking(nlohmann::json::parse(json.out), "grossup").find(sentence),
              std::string::npos);
    // With --format csv, the working is printed as text. Each figure's name is indented two spaces
    // and its sentences four spaces.
    const gu::test::CliRun text =
        Gu(With({"grossup", "--monthly", "--amount", "20000", "--explain", "--format", "csv"}, kExample));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("\nWorking:\n  FringeBenefit:\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  TrialSalary:\n    " + std::string(sentence) + "\n"), std::string::npos) << text.out;

    // In a batch each row carries its own working.
    const std::string file = Write("nets.csv", "amount\n20000\n19015.83\n");
    const gu::test::CliRun batch =
        Gu(With({"grossup", "--monthly", "--csv", file, "--explain", "--format", "json"}, kExample));
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    std::istringstream lines(batch.out);
    int rows = 0;
    // Each line is parsed on its own, and any parse error throws and fails the test. rows counts
    // the lines.
    for (std::string line; std::getline(lines, line); ++rows)
        gu::test::ExpectJsonWorking(nlohmann::json::parse(line), "batch line " + std::to_string(rows + 1));
    EXPECT_EQ(rows, 2);
    // Without --explain the output has no Working key.
    EXPECT_FALSE(nlohmann::json::parse(Gu(With({"netplan", "--annual", "--amount", "300000"}, kExample)).out)
                     .contains("Working"));
}

// Without setting options, the values come from the store in the program folder. UIF is 1% of the
// 14872 ceiling, which is 148.72.
TEST_F(PackageCli, SettingsComeFromTheStoreUnlessGiven) {
    // The delivered record: 7.5 % pension, UIF 1 % each side under 14872.
    gu::test::CliRun run = Gu({"grossup", "--monthly", "--amount", "20000", "--age", "40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NEAR(nlohmann::json::parse(run.out).at("UIF").get<double>(), 148.72, 1e-9);

    // Another Settings.mdb with a ceiling of 10000 gives the worked example.
    const std::string copy = Path("Another.mdb");
    // The copy is edited, not the store that other runs read. This needs a sqlite3 program that
    // std::system can run.
    fs::copy_file(fs::path(GU_BUILD_DIR) / "Settings.mdb", copy);
    // The path is single-quoted for the shell, and the SQL is passed as one argument.
    const std::string update = "sqlite3 '" + copy + "' 'UPDATE Setup SET UIFLimit = 10000'";
    ASSERT_EQ(std::system(update.c_str()), 0);
    run = Gu({"grossup", "--monthly", "--amount", "20000", "--age", "40", "--settings", copy});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Lowering the ceiling to 10000 in the copy reproduces the worked example's 26519.97 gross.
    EXPECT_NEAR(nlohmann::json::parse(run.out).at("GrossSalary").get<double>(), 26519.97, 1e-9);

    // An option wins over the stored value.
    run = Gu({"grossup", "--monthly", "--amount", "20000", "--age", "40", "--settings", copy, "--uif-limit", "20000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NEAR(nlohmann::json::parse(run.out).at("UIF").get<double>(), 200, 1e-9);
}

// A refusal prints nothing on stdout, exits with code 2, and writes exactly one stderr line that
// starts with the program's error prefix.
TEST_F(PackageCli, RefusalsAndBadInputEndWithOneLineAndExitTwo) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"grossup", "--monthly", "--amount", "0", "--age", "40"}, "must not be 0"},
        {{"netplan", "--annual", "--amount", "0", "--age", "40"}, "must not be 0"},
        {{"grossup", "--monthly", "--amount", "20000", "--travel-allowance", "25000", "--age", "40"},
         "Fringe benefits more than salary required!"},
        {{"grossup", "--monthly", "--amount", "20000", "--pension-cont", "100", "--age", "40"},
         "The required net salary cannot be reached with these settings."},
        {{"grossup", "--amount", "20000"}, "--annual"},
        {{"grossup", "--annual", "--monthly", "--amount", "20000"}, "--annual"},
        {{"grossup", "--monthly", "--age", "40"}, "--amount is required"},
        {{"grossup", "--monthly", "--amount", "20k"}, "--amount"},
        {{"grossup", "--monthly", "--amount", "20000", "--age", "40.5"}, "whole number"},
        {{"grossup", "--monthly", "--amount", "20000", "--members", "-1"}, "whole number"},
        {{"grossup", "--monthly", "--amount", "20000", "--ta-inc-rate", "80"}, "--ta-inc-rate"},
        {{"grossup", "--monthly", "--amount", "20000", "--other-expense", "Cellphone=lots"}, "Cellphone=lots"},
        {{"grossup", "--monthly", "--amount", "20000", "--other-expense", "1", "--other-expense", "2",
          "--other-expense", "3", "--other-expense", "4", "--other-expense", "5"},
         "at most four"},
        {{"netplan", "--monthly", "--amount", "20000", "--medical-deductions", "100"}, "medical-deductions"},
        {{"grossup", "--monthly", "--amount", "20000", "--age", "40", "--settings", "/nonexistent/Settings.mdb"}, "Settings.mdb"},
    };
    for (const auto& k : cases) {
        const gu::test::CliRun run = Gu(k.args);
        std::string shown;
        for (const auto& a : k.args) shown += a + " ";
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        // rfind starting at position 0 can only match at 0, so this is a prefix check.
        EXPECT_EQ(run.err.rfind("gu2013: error: ", 0), 0u) << shown << run.err;
        EXPECT_NE(run.err.find(k.says), std::string::npos) << shown << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << run.err;
    }
}

// CsvLines splits the tool's output at every comma with getline, without handling quotes. It is
// used only on numeric output columns here.
std::vector<std::vector<std::string>> CsvLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cellIn(line);
        std::string cell;
        while (std::getline(cellIn, cell, ',')) cells.push_back(cell);
        lines.push_back(cells);
    }
    return lines;
}

// Column returns header.size() when the name is missing, which is why callers assert that the
// index is below that size.
std::size_t Column(const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

// The blank input line gives no output row. The empty age in row 2 is taken from kExample's --age
// 40. The quoted "Cell, phone=500" stays one cell, and ra-directive is given as no or yes.
TEST_F(PackageCli, CsvBatchGivesOneRowPerLine) {
    const std::string file = Write("cases.csv",
                                   "amount,age,other-expense,ra-directive,ra\n"
                                   "20000,40,,,\n"
                                   "\n"
                                   "19015.83,,,no,\n"
                                   "20000,40,\"Cell, phone=500\",yes,9000\n");
    const gu::test::CliRun run = Gu(With({"grossup", "--monthly", "--csv", file}, kExample));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = CsvLines(run.out);
    // The header plus one line for each of the three non-blank data rows.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    const auto& header = lines[0];
    const std::size_t gross = Column(header, "GrossSalary");
    const std::size_t ra = Column(header, "RA");
    ASSERT_LT(gross, header.size());
    ASSERT_LT(ra, header.size());
    EXPECT_EQ(lines[1][gross], "26519.97");
    EXPECT_EQ(lines[2][gross], "25000.00");
    // ra is 9000 in the input and is printed with two decimals.
    EXPECT_EQ(lines[3][ra], "9000.00");
}

TEST_F(PackageCli, CsvBadLineNamesItsLineNumber) {
    // A header the batch cannot run with: exit 2 and nothing printed.
    {
        const std::string file = Write("bad.csv", "amount,agex\n300000,40\n");
        const gu::test::CliRun run = Gu({"netplan", "--annual", "--csv", file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("line 1: column \"agex\" is not known: did you mean \"age\"?"), std::string::npos) << run.err;
    }
    // Bad lines: each named with its line, the good ones given, exit 1.
    const struct {
        const char* text;
        const char* says;
        std::size_t goodLines;
    } cases[] = {
        {"amount,age\n300000,40\n\n0,40\n", "line 4: the total package amount (--amount) must not be 0", 1},
        {"amount,age\n300000,4x0\n", "line 2: age:", 0},
        {"amount,age\n300000,40,1\n", "line 2:", 0},
    };
    for (const auto& k : cases) {
        const std::string file = Write("bad.csv", k.text);
        const gu::test::CliRun run = Gu({"netplan", "--annual", "--csv", file});
        EXPECT_EQ(run.exitCode, 1) << k.text;
        // The header is printed even when no row is good, hence 1 + goodLines.
        EXPECT_EQ(CsvLines(run.out).size(), 1 + k.goodLines) << k.text << run.out;
        EXPECT_NE(run.err.find(k.says), std::string::npos) << k.text << run.err;
    }
}

}  // namespace
