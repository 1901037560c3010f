// gu2013 run: the month's payroll of a staff file or of the register, row by
// row what gu2013 monthly gives for the same employees.

#include "clirun.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using RunOutcome = gu::test::CliRun;
namespace fs = std::filesystem;

// Fixture for the `run` command tests: each helper starts the gu2013 tool through the shell of the
// program folder that `ProgramFolderTest` sets up.
class PayRunCli : public gu::test::ProgramFolderTest {
protected:
    // The tool path is quoted but `args` goes through as written, so callers quote their own file
    // paths with single quotes.
    RunOutcome GuLine(const std::string& args) const { return Shell(gu::test::ShellQuoted(tool()) + " " + args); }
    // Parsing with exceptions off gives a discarded value instead of throwing, so output that is
    // not JSON fails the assertions that follow, and they print `run.out`.
    nlohmann::json JsonOf(const RunOutcome& run) const { return nlohmann::json::parse(run.out, nullptr, false); }
};

// A staff file gu2013 monthly reads too: the age on the month's last day
// and its first day beside each employee's inputs (October 2012).
constexpr const char* kStaffCsv =
    "number,name,birth-date,age,start,salary,employer-medical,employee-medical,commissions,bonus,"
    "travel-allowance,beneficiaries,pension-contrib,ra-contrib\r\n"
    "E1,Thandi Mokoena,15/06/1980,32,01/10/2012,18500.50,1200,2400,0,0,0,2,1387.54,0\r\n"
    "E2,\"van Wyk, Piet\",30/11/1947,64,01/10/2012,32000,0,0,1500,5000,0,1,0,500\r\n"
    "E3,Sipho Dlamini,01/01/1992,20,01/10/2012,4100.25,0,0,0,0,1500,0,0,0\r\n"
    "E4,Ayesha Patel,28/02/1966,46,01/10/2012,95000,2550,5100,0,12000.75,6000,4,7125,2000\r\n"
    "E5,Old Hand,31/10/1947,65,01/10/2012,21000,800,1600,0,0,0,3,0,0\r\n";

// Runs the same staff file through `run` and through `monthly --format json`, which prints one
// JSON object per line, and expects row i of the run to match line i of monthly. The test
// therefore depends on both commands keeping the file's row order.
TEST_F(PayRunCli, EachEmployeeIsGu2013MonthlyOfTheSameRow) {
    const std::string csv = File("staff.csv", kStaffCsv);
    const RunOutcome run = GuLine("run --month 10/2012 --staff '" + csv + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json doc = JsonOf(run);
    const RunOutcome monthly = GuLine("monthly --csv '" + csv + "' --format json");
    ASSERT_EQ(monthly.exitCode, 0) << monthly.err;
    const std::vector<std::string> lines = gu::test::TextLines(monthly.out);
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(doc["employees"].size(), 5u) << run.out;
    // These running sums are built from the monthly figures, not the run's, so the run's totals
    // are checked against an independent addition.
    double tax = 0, employee = 0, employer = 0, sdl = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json m = nlohmann::json::parse(lines[i]);
        const nlohmann::json& r = doc["employees"][i];
        SCOPED_TRACE(m.dump());
        EXPECT_EQ(r["number"], m["number"]);
        EXPECT_EQ(r["name"], m["name"]);
        // Per-employee figures are compared as exact doubles because both commands should compute
        // the same value for the same inputs.
        for (const char* figure : {"Tax", "TaxCredit", "TotalTaxDeduction", "EmployeeUIFAmount", "EmployerUIFAmount",
                                   "SDLAmount"})
            EXPECT_EQ(r[figure].get<double>(), m[figure].get<double>()) << figure;
        tax += m["TotalTaxDeduction"].get<double>();
        employee += m["EmployeeUIFAmount"].get<double>();
        employer += m["EmployerUIFAmount"].get<double>();
        sdl += m["SDLAmount"].get<double>();
    }
    // Totals are compared in whole cents, so differences in summation order below half a cent
    // cannot fail the test: 1234.5649999 becomes llround(123456.49999), which is 123456.
    const auto cents = [](double v) { return std::llround(v * 100); };
    EXPECT_EQ(cents(doc["TotalPAYE"].get<double>()), cents(tax));
    EXPECT_EQ(cents(doc["TotalEmployeeUIF"].get<double>()), cents(employee));
    EXPECT_EQ(cents(doc["TotalEmployerUIF"].get<double>()), cents(employer));
    EXPECT_EQ(cents(doc["TotalSDL"].get<double>()), cents(sdl));
    // The amount to pay is the sum of all four totals: PAYE plus employee UIF plus employer UIF
    // plus SDL.
    EXPECT_EQ(cents(doc["TotalToPay"].get<double>()), cents(tax + employee + employer + sdl));
    // From 65 (E5 turns 65 on the month's last day) no medical credit.
    EXPECT_EQ(doc["employees"][4]["Age"], 65);
    EXPECT_EQ(doc["employees"][4]["TaxCredit"].get<double>(), 0);
}

// Five employees give seven CSV lines: one header, five rows and a totals row. `rfind(prefix, 0)
// == 0` is a starts-with test.
TEST_F(PayRunCli, CsvHasARowAnEmployeeAndATotalsRow) {
    const RunOutcome run = GuLine("run --month 10/2012 --format csv --staff '" + File("staff.csv", kStaffCsv) + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = gu::test::TextLines(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[0].rfind("number,name,age,start,Age,Tax,TaxCredit,TotalTaxDeduction,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[6].rfind("Total,", 0), 0u) << lines[6];
}
// --explain: each employee's steps under "Employee NUMBER Figure", the last
// of each the figure its row shows, and each total's last step the total.
TEST_F(PayRunCli, ExplainGivesEachRowAndTotalItsWorking) {
    const RunOutcome run = GuLine("run --month 10/2012 --explain --staff '" + File("staff.csv", kStaffCsv) + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json doc = JsonOf(run);
    ASSERT_TRUE(doc.contains("Working") && doc["Working"].is_array()) << run.out;
    // Later steps for the same Figure overwrite earlier ones, so the map ends up holding the last
    // Result of each figure.
    std::map<std::string, double> last;
    for (const nlohmann::json& step : doc["Working"])
        last[step["Figure"].get<std::string>()] = step["Result"].get<double>();
    const auto cents = [](double v) { return std::llround(v * 100); };
    // A missing figure records a failure and returns -1.0. The cents comparison then also fails,
    // with -100, and `end()` is never dereferenced.
    const auto lastOf = [&last](const std::string& figure) {
        const auto at = last.find(figure);
        EXPECT_NE(at, last.end()) << figure << " has no working";
        return at == last.end() ? -1.0 : at->second;
    };
    for (const char* total : {"TotalPAYE", "TotalEmployeeUIF", "TotalEmployerUIF", "TotalSDL", "TotalToPay"})
        EXPECT_EQ(cents(lastOf(total)), cents(doc[total].get<double>())) << total;
    ASSERT_EQ(doc["employees"].size(), 5u);
    for (const nlohmann::json& row : doc["employees"])
        for (const char* figure : {"Age", "Tax", "TaxCredit", "TotalTaxDeduction", "EmployeeUIFAmount",
                                   "EmployerUIFAmount", "SDLAmount", "ToPay"}) {
            // An employee's step names take the form "Employee E1 Tax", built from the row's
            // number and the figure.
            const std::string name = "Employee " + row["number"].get<std::string>() + " " + figure;
            EXPECT_EQ(cents(lastOf(name)), cents(row[figure].get<double>())) << name;
        }
    // Without `--explain`, the JSON must carry no Working array.
    EXPECT_FALSE(JsonOf(GuLine("run --month 10/2012 --staff '" + File("staff.csv", kStaffCsv) + "'"))
                     .contains("Working"));
}

TEST_F(PayRunCli, ABadRowIsNamedAndTheOthersRun) {
    const std::string csv = File("bad.csv",
                                 "number,name,birth-date,salary\n"
                                 "1,A,01/01/1980,10000\n"
                                 "2,B,31/02/1980,10000\n"
                                 "3,C,01/01/1980,-5\n"
                                 "4,D,01/01/1980,20000\n");
    // CSV output is used so the number of lines shows how many employees were actually run.
    const RunOutcome run = GuLine("run --month 03/2012 --format csv --staff '" + csv + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(gu::test::TextLines(run.out).size(), 4u) << run.out;  // header, two employees, totals
    EXPECT_NE(run.err.find("bad.csv line 3: birth-date of employee 2:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bad.csv line 4: salary of employee 3:"), std::string::npos) << run.err;
}

// Each case must be refused with a message that contains the paired text. The cases are: a missing
// `--month`; the month 03/2013; a month without a leading zero; a staff file that does not exist;
// and a run of the register while it is still empty.
TEST_F(PayRunCli, BadInputIsOneLineAndExit2) {
    const std::string csv = File("staff.csv", kStaffCsv);
    const std::pair<std::string, std::string> cases[] = {
        {"run --staff '" + csv + "'", "--month"},
        {"run --month 03/2013 --staff '" + csv + "'", "--month"},
        {"run --month 3/2012 --staff '" + csv + "'", "--month"},
        {"run --month 10/2012 --staff '" + path("none.csv") + "'", "none.csv"},
        // No file: the register, here still empty.
        {"run --month 03/2012", "Payroll.mdb"},
    };
    for (const auto& [args, says] : cases) gu::test::ExpectRefused(GuLine(args), args, {says});
}

// The register rows are read in insertion order: number 7 first, and "Register Two" second.
TEST_F(PayRunCli, WithoutAFileTheRegisterRuns) {
    Sql("Payroll.mdb", "INSERT INTO Employee (Number, Name, BirthDate, salary, beneficiaries) VALUES "
                       "('7', 'Register One', 29221, 25000, 2), ('8', 'Register Two', 32874, 9000, 0)");
    const RunOutcome run = GuLine("run --month 12/2012");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json doc = JsonOf(run);
    ASSERT_EQ(doc["employees"].size(), 2u) << run.out;
    EXPECT_EQ(doc["employees"][0]["number"], "7");
    EXPECT_EQ(doc["employees"][1]["name"], "Register Two");
    // The first register employee is checked against `monthly` given age 32, salary 25000, two
    // beneficiaries and a December 2012 start. The two TotalTaxDeduction values must be equal as
    // JSON values.
    const RunOutcome monthly = GuLine("monthly --age 32 --salary 25000 --beneficiaries 2 --start 01/12/2012");
    ASSERT_EQ(monthly.exitCode, 0) << monthly.err;
    EXPECT_EQ(doc["employees"][0]["TotalTaxDeduction"], JsonOf(monthly)["TotalTaxDeduction"]);
}

// The PDF of the run: an employee's report a page, in the order of the
// file, then the summary with every employee and the totals of the rows.
TEST_F(PayRunCli, ReportsWritesEveryEmployeesReportAndTheSummaryToOnePdf) {
    const std::string csv = File("staff.csv", kStaffCsv);
    const std::string pdf = path("october.pdf");
    struct Case {
        std::string language;  // --language, none for the default
        std::string reportTitle, summaryTitle;
    };
    // The same run is done in the default language and in Afrikaans. The report and summary titles
    // change, and the other checks stay the same.
    for (const Case& c : {Case{"", "Monthly Check", "Payroll run October 2012"},
                          Case{"afrikaans", "Maandelikse Inkomste", "Betaalstaat Oktober 2012"}}) {
        SCOPED_TRACE(c.language);
        const RunOutcome run = GuLine("run --month 10/2012 --staff '" + csv + "' --reports '" + pdf + "'" +
                                      (c.language.empty() ? "" : " --language " + c.language));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json doc = JsonOf(run);
        ASSERT_EQ(doc["employees"].size(), 5u) << run.out;
        const std::string info = Shell("pdfinfo '" + pdf + "'").out;
        // There are six pages: pages 1 to 5 hold one employee each in file order, and page 6 is
        // the summary. The summary title is looked for in pdfinfo's output.
        EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
        EXPECT_NE(info.find(c.summaryTitle), std::string::npos) << info;
        for (int page = 1; page <= 5; ++page) {
            const std::string text = Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                           " '" + pdf + "' -").out;
            // Page p belongs to the employee at index p-1 in the run's JSON, which ties the page
            // order to the row order.
            const std::string name = doc["employees"][page - 1]["name"];
            EXPECT_EQ(text.rfind(c.reportTitle, 0), 0u) << text;
            EXPECT_NE(text.find(name), std::string::npos) << page << ": " << text;
        }
        // One space between words, as a reader sees them.
        std::string summary;
        // `-layout` pads the columns with runs of spaces. Words are joined back with single spaces
        // so that names and amounts can be found as plain substrings.
        std::istringstream words(Shell("pdftotext -layout -f 6 -l 6 '" + pdf + "' -").out);
        for (std::string w; words >> w;) summary += (summary.empty() ? "" : " ") + w;
        for (const auto& employee : doc["employees"])
            EXPECT_NE(summary.find(employee["name"].get<std::string>()), std::string::npos) << summary;
        // 17 013.22 as the report writes it.
        std::string total = std::to_string(std::llround(doc["TotalToPay"].get<double>() * 100));
        total.insert(total.size() - 2, ".");
        for (std::size_t at = total.find('.'); at > 3; at -= 3) total.insert(at - 3, " ");
        EXPECT_NE(summary.find("R " + total), std::string::npos) << total << "\n" << summary;
    }
}

// Each refused target must leave its file the same size it was before the run: a folder counts as
// 0, and so does an existing store or template.
TEST_F(PayRunCli, ReportsAreRefusedWhereRenderRefusesItsOut) {
    const std::string csv = File("staff.csv", kStaffCsv);
    const std::string run = "run --month 10/2012 --staff '" + csv + "' --reports ";
    const std::pair<std::string, std::string> refused[] = {
        {dir_.string(), "is a folder, not a file"},
        {path("Crysprin.mdb"), "the PDF is never written over a store"},
        {path("Monthly.rpt"), "one of the program's own files"},
    };
    for (const auto& [out, says] : refused) {
        // In C++17 a lambda cannot capture a structured binding, so `out` is bound through an
        // init-capture.
        const auto size = [&out = out] { return fs::is_regular_file(out) ? fs::file_size(out) : 0; };
        const auto before = size();
        gu::test::ExpectRefused(GuLine(run + "'" + out + "'"), out, {"--reports", says});
        EXPECT_EQ(size(), before) << out;
    }
    // A file that cannot be written: the rows are out, the PDF is not, status 1.
    const std::string nowhere = path("no/such/folder/run.pdf");
    // A target whose folder does not exist is a write failure rather than a refusal. The rows are
    // still printed as JSON, stderr carries one exact line, the exit status is 1, and no file is
    // created.
    const RunOutcome unwritable = GuLine(run + "'" + nowhere + "'");
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.err;
    EXPECT_EQ(unwritable.err, "gu2013: error: Cannot write the PDF file " + nowhere + ".\n");
    EXPECT_EQ(JsonOf(unwritable)["employees"].size(), 5u) << unwritable.out;
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
