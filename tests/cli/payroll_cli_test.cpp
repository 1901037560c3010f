// gu2013 annual|monthly|weekly|daily run as a user runs them.

#include "clirun.h"
#include "workingjson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Outcome = gu::test::CliRun;

// A program folder of its own per test, for CSV files, stderr and store copies.
class PayrollCli : public gu::test::ProgramFolderTest {
protected:
    // The arguments as one shell line.
    Outcome Gu(const std::string& args) const { return Shell(gu::test::ShellQuoted(tool()) + " " + args); }

    // The exit code must be 0. Parsing without exceptions turns malformed output into a discarded
    // value instead of throwing.
    nlohmann::json Json(const std::string& args) const {
        const Outcome run = Gu(args);
        EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.err;
        return nlohmann::json::parse(run.out, nullptr, false);
    }
};

TEST_F(PayrollCli, MonthlyMarch) {
    // Dates are given as day/month/year, covering the whole of March 2012.
    const auto doc = Json("monthly --salary 20000 --age 40 --start 01/03/2012 --end 31/03/2012");
    EXPECT_EQ(doc.value("Tax", -1.0), 3113.33);
    EXPECT_EQ(doc.value("TotalTaxDeduction", -1.0), 3113.33);
    // The delivered settings: 1 % each of the 14872 limit, 1 % levy on the whole salary.
    EXPECT_EQ(doc.value("EmployeeUIFAmount", -1.0), 148.72);
    EXPECT_EQ(doc.value("EmployerUIFAmount", -1.0), 148.72);
    EXPECT_EQ(doc.value("SDLAmount", -1.0), 200.0);
}

// --explain: the steps of every figure after the figures, the last step of
// each its value; one line a step beside CSV; in a batch only as JSON.
TEST_F(PayrollCli, MonthlyExplainsItsFigures) {
    // Working is an array of steps. Each step has a Figure name, a Text string, a Uses object and
    // a numeric Result.
    const auto doc = Json("monthly --salary 20000 --age 40 --start 01/03/2012 --end 31/03/2012 --explain");
    ASSERT_TRUE(doc.contains("Working")) << doc.dump();
    const auto& working = doc["Working"];
    ASSERT_TRUE(working.is_array());
    std::map<std::string, double> last;
    for (const auto& step : working) {
        ASSERT_TRUE(step["Figure"].is_string() && step["Text"].is_string() && step["Uses"].is_object() &&
                    step["Result"].is_number());
        // Later steps overwrite earlier ones, so the map keeps each figure's last step. That
        // step's Result must match the figure within half a cent.
        last[step["Figure"].get<std::string>()] = step["Result"].get<double>();
    }
    for (const char* figure : {"Tax", "TotalTaxDeduction", "EmployeeUIFAmount", "SDLAmount", "TaxCredit"})
        EXPECT_NEAR(last.at(figure), doc.value(figure, -1.0), 0.005) << figure;
    // Without --explain the output has no Working key.
    EXPECT_FALSE(Json("monthly --salary 20000 --age 40").contains("Working"));

    const Outcome text = Gu("monthly --salary 20000 --age 40 --explain --format csv");
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("\nWorking:\n  MedicalDeduction:\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("    The rebate at the age of 40: R 11 440.00\n"), std::string::npos) << text.out;

    const std::string csv = File("two.csv", "salary,age\n20000,40\n30000,50\n");
    // A batch with --explain but without JSON output is refused with exit code 2 before any row is
    // run.
    const Outcome batch = Gu("monthly --csv '" + csv + "' --explain");
    EXPECT_EQ(batch.exitCode, 2);
    EXPECT_NE(batch.err.find("--explain in a batch needs --format json"), std::string::npos) << batch.err;
    // With --format json, each row prints one object on its own line, and each carries a non-empty
    // Working.
    const Outcome lines = Gu("monthly --csv '" + csv + "' --explain --format json");
    EXPECT_EQ(lines.exitCode, 0) << lines.err;
    std::istringstream in(lines.out);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        const auto row = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(row.is_discarded()) << line;
        EXPECT_FALSE(row["Working"].empty());
        ++rows;
    }
    EXPECT_EQ(rows, 2);
}

TEST_F(PayrollCli, AnnualExplainsEveryFigure) {
    const char* cases[] = {
        "annual --age 40 --salary 200000 --explain",
        "annual --age 40 --salary 100001 --travel-allowance 1 --bonus 5000 --end 31/08/2012 --explain",
        "annual --age 40 --employer-medical 1000 --start 01/06/2012 --end 31/12/2012 "
        "--month-beneficiaries 2,2,2,2,2,2,2,2,2,2,2,3 --explain",
        "annual --age 70 --salary 200000 --employee-medical 500 --explain",
    };
    // Each case's working must state the age rebate, for both age 40 and age 70.
    for (const char* args : cases) {
        const auto doc = Json(args);
        const std::string texts = gu::test::ExpectJsonWorking(doc, args);
        EXPECT_NE(texts.find("The rebate at the age of"), std::string::npos) << texts;
    }
    const std::string credit = gu::test::ExpectJsonWorking(Json(cases[2]), cases[2]);
    // June to December is 7 months at 460 each, which gives 3220. A full year at two beneficiaries
    // gives 12 times 460, the 5520 below.
    EXPECT_NE(credit.find("The credit of the 7 months in the period: R 3 220.00\n"), std::string::npos) << credit;
    EXPECT_FALSE(Json("annual --age 40 --salary 200000").contains("Working"));
}

TEST_F(PayrollCli, WorkedExamples) {
    struct Row {
        std::string args;
        std::string key;
        double value;
    };
    // Each row checks one figure, and the key names the figure that its command prints.
    const Row rows[] = {
        {"annual --age 40 --salary 200000", "TotalTax", 27360},
        {"annual --age 40 --salary 200000 --end 31/08/2012", "TotalTax", 43564.49},
        {"annual --age 40 --salary 100000 --bonus 50000", "TotalTax", 15560},
        {"annual --age 40 --salary 100001 --travel-allowance 1", "TotalTax", 6560},
        {"annual --age 40 --employer-medical 1000 --month-beneficiaries 2,2,2,2,2,2,2,2,2,2,2,2", "MedicalCredit",
         5520},
        {"annual --age 40 --employer-medical 1000 --start 01/06/2012 --end 31/12/2012 "
         "--month-beneficiaries 2,2,2,2,2,2,2,2,2,2,2,2",
         "TaxCredit", 3220},
        {"annual --age 65 --employer-medical 1000 --month-beneficiaries 2,2,2,2,2,2,2,2,2,2,2,2", "MedicalCredit", 0},
        {"monthly --age 40 --salary 10000 --start 01/02/2013 --end 14/02/2013", "Tax", 1556.67},
        {"monthly --age 40 --salary 10000 --employer-medical 1500 --beneficiaries 3 --start 01/04/2012 --end "
         "15/04/2012",
         "TaxCredit", 307},
        {"monthly --age 40 --travel-allowance 1001", "TaxablePart", 801},
        {"weekly --age 40 --salary 5000 --normal-days 5 --this-days 5", "Tax", 824.23},
        {"weekly --age 40 --salary 3000 --normal-days 5 --this-days 3", "Tax", 494.54},
        {"weekly --age 40 --salary 5000 --employee-medical 100 --beneficiaries 3 --normal-days 5 --this-days 5",
         "WeekCredit", 153.5},
        {"daily --age 40 --salary 1000", "Tax", 165.36},
        {"daily --age 40 --salary 1000 --employer-medical 50 --beneficiaries 1", "DayCredit", 10.57},
        {"daily --age 40 --salary 1000 --employer-medical 50 --beneficiaries 3", "DayCredit", 28.23},
        {"daily --age 40 --salary 1000 --uif-limit 10000", "EmployeeUIFAmount", 6},  // 10000 x 12 / 200 = 600
    };
    for (const Row& row : rows) {
        const auto doc = Json(row.args);
        // A missing key reads as -1.0, and the comparison is exact.
        EXPECT_EQ(doc.value(row.key, -1.0), row.value) << row.args;
    }
}

TEST_F(PayrollCli, AnnualClearsMonthsOutsideThePeriod) {
    const auto doc = Json(
        "annual --age 40 --employee-medical 10 --start 01/02/2013 --end 28/02/2013 "
        "--month-beneficiaries 1,1,1,1,1,1,1,1,1,1,1,1");
    // The month list starts in March, so index 11 is February. Only February lies inside the
    // period, so every other month is set to 0.
    EXPECT_EQ(doc["MonthBeneficiaries"], nlohmann::json({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // One beneficiary for one month gives a credit of 230, half the 460 for two.
    EXPECT_EQ(doc.value("MedicalCredit", -1.0), 230);
}

TEST_F(PayrollCli, SettingsFromOptionsOrAnotherStore) {
    // 1% of the 12478 limit is 124.78. An employer rate of 2% on the 14872 limit is 297.44.
    EXPECT_EQ(Json("monthly --age 40 --salary 20000 --uif-limit 12478").value("EmployeeUIFAmount", -1.0), 124.78);
    EXPECT_EQ(Json("monthly --age 40 --salary 20000 --employer-uif 2").value("EmployerUIFAmount", -1.0), 297.44);

    const fs::path copy = dir_ / "Another.mdb";
    fs::copy_file(fs::path(GU_BUILD_DIR) / "Settings.mdb", copy);
    // The copy's SkillLevy becomes 2 and its TAIncRate8020 becomes 0.2, while the delivered store
    // stays unchanged.
    const std::string update = "sqlite3 '" + copy.string() + "' 'UPDATE Setup SET SkillLevy = 2, TAIncRate8020 = 0.2'";
    ASSERT_EQ(std::system(update.c_str()), 0);
    const auto doc = Json("monthly --age 40 --salary 1000 --travel-allowance 1000 --settings '" + copy.string() + "'");
    // 0.2 of the 1000 travel allowance is 200 taxable.
    EXPECT_EQ(doc.value("TaxablePart", -1.0), 200);
    EXPECT_EQ(doc.value("SDLAmount", -1.0), 24);  // 2 % of 1000 + 200

    const Outcome missing = Gu("daily --age 40 --salary 1 --settings '" + (dir_ / "none.mdb").string() + "'");
    EXPECT_EQ(missing.exitCode, 2);
    // A store that cannot be opened gives exit code 2, and the message names the file.
    EXPECT_NE(missing.err.find("none.mdb"), std::string::npos) << missing.err;
}

TEST_F(PayrollCli, BadInputIsOneLineAndExitCode2) {
    struct Row {
        std::string args;
        std::string says;
    };
    // The cases cover a malformed amount or date, dates outside the month or tax year, the
    // week-day rules, the month list's count and maximum, and an option the command does not take.
    const Row rows[] = {
        {"monthly --salary abc --age 40", "--salary: 'abc' is not an amount"},
        {"daily --bonus 1e999 --age 40", "--bonus"},
        {"monthly --start 31/02/2012 --age 40", "--start: '31/02/2012' is not a date"},
        {"annual --end 2012-08-31 --age 40", "--end"},
        {"weekly --age -3", "--age"},
        {"monthly --start 15/03/2012 --end 10/04/2012 --age 40", "The Start and End dates entered must be for the same Month"},
        {"monthly --start 20/03/2012 --end 10/03/2012 --age 40", "The Start date entered must be before the End date"},
        {"monthly --start 01/03/2013 --end 31/03/2013 --age 40",
         "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
        {"annual --start 01/06/2012 --end 31/05/2012 --age 40",
         "The date entered is not correct please enter a date between 01/06/2012 and 28/02/2013"},
        {"weekly --normal-days 5 --this-days 6 --age 40",
         "The number of 'Normal work-week' days must be = to or larger than 'This work-week'."},
        {"weekly --normal-days 5 --this-days 0 --age 40", "The number of days in 'This work-week' must be at least 1."},
        {"weekly --normal-days 0 --this-days 0 --age 40", "The number of days in 'This work-week' must be at least 1."},
        {"annual --month-beneficiaries 1,2,3 --age 40", "12 are needed"},
        {"annual --month-beneficiaries 30,0,0,0,0,0,0,0,0,0,0,0 --age 40", "Only a maximum of 24 are allowed"},
        {"monthly --ta-inc-rate 8 --age 40", "--ta-inc-rate"},
        {"daily --start 01/03/2012 --age 40", "start"},  // the daily calculator has no dates
    };
    for (const Row& row : rows) {
        const Outcome run = Gu(row.args);
        EXPECT_EQ(run.exitCode, 2) << row.args;
        // A refused run prints nothing on stdout and exactly one line on stderr.
        EXPECT_TRUE(run.out.empty()) << row.args << "\n" << run.out;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << row.args << "\n" << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << row.args << "\n" << run.err;
    }
}

// Lines forwards to TextLines, which splits the output into its lines.
std::vector<std::string> Lines(const std::string& text) { return gu::test::TextLines(text); }

TEST_F(PayrollCli, CsvBatchInInputOrder) {
    // The CRLF line ends and the blank line are both read. Row 3 leaves its day cells empty for
    // the command line to fill.
    const std::string csv = File("staff.csv",
                                 "age,salary,employer-medical,beneficiaries,normal-days,this-days\r\n"
                                 "40,5000,,,5,5\r\n"
                                 "40,3000,,,5,3\r\n"
                                 "\r\n"
                                 "40,5000,100,3,,\r\n");
    // The options apply to every row whose cell is empty.
    const Outcome run = Gu("weekly --normal-days 5 --this-days 5 --csv '" + csv + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(lines[0],
              "MedicalDeduction,Tax,WeekCredit,TaxCredit,TotalTaxDeduction,EmployeeUIFAmount,EmployerUIFAmount,"
              "SDLAmount");
    // Only each line's first 13 characters are compared: the medical deduction, the tax and the
    // start of WeekCredit.
    EXPECT_EQ(lines[1].substr(0, 13), "0.00,824.23,0");
    EXPECT_EQ(lines[2].substr(0, 13), "0.00,494.54,0");
    // 5000 + 100 a week: (TaxOnScale(265200) - 11440) / 52 less the credit of 153.50.
    EXPECT_EQ(lines[3].substr(0, 34), "0.00,854.23,153.50,153.50,700.73,3") << lines[3];

    const std::string annual = File("annual.csv",
                                    "age,salary,employer-medical,start,end,month-beneficiaries\n"
                                    "40,200000,,,,\n"
                                    "40,0,1000,01/06/2012,31/12/2012,\"2,2,2,2,2,2,2,2,2,2,2,2\"\n");
    // The quoted cell carries the whole twelve-month beneficiary list as one value.
    const Outcome yearly = Gu("annual --csv '" + annual + "'");
    ASSERT_EQ(yearly.exitCode, 0) << yearly.err;
    const auto rows = Lines(yearly.out);
    ASSERT_EQ(rows.size(), 3u);
    // The first cell matches the days from start to end inclusive: 365 for the whole year from
    // March 2012 to February 2013.
    EXPECT_EQ(rows[1], "365,0.00,0.00,27360.00,0.00,27360.00,0.00,27360.00,27360.00,\"0,0,0,0,0,0,0,0,0,0,0,0\"");
    // June to December 2012 is 30+31+31+30+31+30+31 = 214 days. The month list keeps 2 only for
    // June to December, at indices 3 to 9.
    EXPECT_EQ(rows[2], "214,0.00,3220.00,0.00,0.00,0.00,3220.00,0.00,0.00,\"0,0,0,2,2,2,2,2,2,2,0,0\"");
}

TEST_F(PayrollCli, CsvBadRowsNameTheirLine) {
    // A header the batch cannot run with: nothing is printed, exit 2.
    struct Row {
        std::string text;
        std::string says;
    };
    const Row headers[] = {
        {"age,salry\n40,1000\n", "column \"salry\" is not known: did you mean \"salary\"?"},
        {"age,salary,age\n40,1,40\n", "column 'age' appears twice"},
    };
    for (const Row& row : headers) {
        // A bad header stops the batch before any row runs, so nothing reaches stdout.
        const Outcome run = Gu("monthly --csv '" + File("bad.csv", row.text) + "'");
        EXPECT_EQ(run.exitCode, 2) << row.text;
        EXPECT_TRUE(run.out.empty()) << row.text << run.out;
        EXPECT_NE(run.err.find(row.says), std::string::npos) << row.text << "\n" << run.err;
    }
    // A bad row: its line is named, every good row still gives its result, exit 1.
    const Row rows[] = {
        {"age,salary\n40,1000\n41,lots\n", "line 3: salary: 'lots' is not an amount"},
        {"age,salary\n40,1000\n\n40,1,2\n", "line 4: 3 values for 2 columns"},
        {"age,start,end\n40,01/03/2012,31/03/2012\n40,15/03/2012,10/04/2012\n",
         "line 3: The Start and End dates entered must be for the same Month"},
    };
    for (const Row& row : rows) {
        const Outcome run = Gu("monthly --csv '" + File("bad.csv", row.text) + "'");
        EXPECT_EQ(run.exitCode, 1) << row.text;
        // The header and the good row.
        EXPECT_EQ(Lines(run.out).size(), 2u) << row.text << run.out;  // the header and the good row
        EXPECT_NE(run.err.find(row.says), std::string::npos) << row.text << "\n" << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << row.text << "\n" << run.err;
    }
    // A CSV file that does not exist ends with exit code 2.
    const Outcome none = Gu("daily --csv '" + (dir_ / "missing.csv").string() + "'");
    EXPECT_EQ(none.exitCode, 2);
}

}  // namespace
