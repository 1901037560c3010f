// A file of employees, as gu2013 run reads it and as the Payroll run
// window imports it: its columns read through the one CSV input layer, a
// misspelt column refused in every batch, each bad employee named by its
// line and left out while the others run.

#include "clirun.h"

#include "io/staffcsv.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gu::test::CliRun;
using gu::test::TextLines;

class StaffCli : public gu::test::ProgramFolderTest {
protected:
    CliRun Run(const std::string& staff, const std::vector<std::string>& more = {}) const {
        std::vector<std::string> args{"run", "--month", "03/2012", "--staff", File("staff.csv", staff)};
        args.insert(args.end(), more.begin(), more.end());
        return Gu(args);
    }
};

// A column close to an input's name is a misspelling, never carried as
// text while the input reads 0: in a staff file, in every batch, and in the
// window's import.
TEST_F(StaffCli, AMisspeltColumnIsRefusedInEveryBatch) {
    const struct {
        const char* column;
        const char* meant;
    } misspelt[] = {
        {"salray", "salary"},           // two letters swapped
        {"slaary", "salary"},
        {"salry", "salary"},            // a letter dropped
        {"commision", "commissions"},   // a letter dropped, and singular
        {"bonuses", "bonus"},           // a plural
        {"beneficiary", "beneficiaries"},
        {"pension-contribution", "pension-contrib"},  // a word written out
        {"pension_contrib", "pension-contrib"},
        {"employee-medical-aid", "employee-medical"},  // a word more
    };
    for (const auto& m : misspelt) {
        SCOPED_TRACE(m.column);
        const std::string says = std::string("line 1: column \"") + m.column + "\" is not known: did you mean \"" +
                                 m.meant + "\"?";
        gu::test::ExpectRefused(Run(std::string("number,name,birth-date,") + m.column + "\nE1,A,01/01/1980,20000\n"),
                                "run", {"staff.csv " + says});
        gu::test::ExpectRefused(
            Gu({"monthly", "--csv", File("batch.csv", std::string("age,") + m.column + "\n40,20000\n")}), "monthly",
            {"batch.csv " + says});
        gu::EmployeeRegister reg;
        const gu::io::StaffImport imported = gu::io::ImportStaffCsv(
            File("import.csv", std::string("number,name,birth-date,") + m.column + "\nE1,A,01/01/1980,20000\n"), reg);
        EXPECT_NE(imported.error.find(says), std::string::npos) << imported.error;
        EXPECT_EQ(imported.imported, 0);
        EXPECT_TRUE(reg.empty());
    }
    // The same misspelling in a batch of another command.
    gu::test::ExpectRefused(Gu({"travel", "--csv", File("t.csv", "vehicel-value,business-km\n100000,5000\n")}),
                            "travel", {"column \"vehicel-value\" is not known: did you mean \"vehicle-value\"?"});
}

TEST_F(StaffCli, ColumnsThatAreNoInputsAreCarriedThrough) {
    const CliRun run = Run("number,name,note,department,id,birth-date,salary\n"
                           "E1,Anna,new,Sales,7,01/01/1980,20000\n",
                           {"--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = TextLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0].rfind("number,name,note,department,id,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("E1,Anna,new,Sales,7,", 0), 0u) << lines[1];
    // The salary was read: tax is due on R20 000 a month.
    EXPECT_EQ(lines[1].find(",0.00,0.00,0.00,0.00,0.00,0.00,0.00"), std::string::npos) << lines[1];
    gu::EmployeeRegister reg;
    const gu::io::StaffImport imported = gu::io::ImportStaffCsv(
        File("import.csv", "Number,Name,note,Birth-Date,Salary\nE1,Anna,new,01/01/1980,20000\n"), reg);
    ASSERT_TRUE(imported.error.empty()) << imported.error;
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].Name, "Anna");
    EXPECT_EQ(reg[0].Pay.Salary, 20000.0);
}

// One rule: a bad employee, whatever the reason, is named by its line and
// left out; the others run, and the run ends with 1.
TEST_F(StaffCli, ABadEmployeeIsNamedAndLeftOutWhateverTheReason) {
    const std::string staff =
        "number,name,birth-date,salary\n"
        "E1,Anna,01/01/1980,20000\n"
        "E2,Born Late,01/04/2012,10000\n"  // born after the month run
        "E1,Anna Again,01/01/1970,50000\n"  // a number given before
        "E3,No Birth,,10000\n"
        "E4,Bad Salary,01/01/1980,nan\n"
        "E5,Text Date,first of may,1000\n"
        "E6,Bea,01/01/1990,15000\n";
    const CliRun run = Run(staff, {"--format", "csv"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::vector<std::string> lines = TextLines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;  // header, E1, E6, totals
    EXPECT_EQ(lines[1].rfind("E1,Anna,", 0), 0u);
    EXPECT_EQ(lines[2].rfind("E6,Bea,", 0), 0u);
    const std::vector<std::string> refused = TextLines(run.err);
    // In the order of the file, whether refused as it was read or as the month was worked out.
    const std::vector<std::string> expected = {
        "staff.csv line 3: birth-date of employee E2: born after 31/03/2012",
        "staff.csv line 4: number E1 is already given on line 2",
        "staff.csv line 5: birth-date of employee E3: a value is required",
        "staff.csv line 6: salary of employee E4: 'nan' is not an amount",
        "staff.csv line 7: birth-date of employee E5: 'first of may' is not a date",
    };
    ASSERT_EQ(refused.size(), expected.size()) << run.err;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(refused[i].rfind("gu2013: error: ", 0), 0u) << refused[i];
        EXPECT_NE(refused[i].find(expected[i]), std::string::npos) << refused[i];
    }
    // Every employee refused: still a run, each named, status 1.
    const CliRun none = Run("number,birth-date\nX9,01/04/2012\n");
    EXPECT_EQ(none.exitCode, 1) << none.err;
    EXPECT_NE(none.err.find("staff.csv line 2: birth-date of employee X9: born after 31/03/2012"), std::string::npos)
        << none.err;
    EXPECT_EQ(nlohmann::json::parse(none.out)["employees"].size(), 0u) << none.out;
}

// Two employees of one number would be paid twice and their working
// merged under one name: the second is left out.
TEST_F(StaffCli, TheSecondEmployeeOfANumberIsNotPaid) {
    const std::string one = "number,name,birth-date,salary\nE1,Anna,01/01/1980,20000\n";
    const CliRun alone = Run(one, {"--explain"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    const CliRun twice = Run(one + "E1,Other,01/01/1970,50000\n", {"--explain"});
    EXPECT_EQ(twice.exitCode, 1) << twice.err;
    EXPECT_EQ(TextLines(twice.err), std::vector<std::string>{
                                        "gu2013: error: " + path("staff.csv") +
                                        " line 3: number E1 is already given on line 2"});
    const nlohmann::json a = nlohmann::json::parse(alone.out), b = nlohmann::json::parse(twice.out);
    ASSERT_EQ(b["employees"].size(), 1u);
    EXPECT_EQ(b["TotalToPay"], a["TotalToPay"]);
    EXPECT_EQ(b["Working"], a["Working"]);
}

// The window's import judges every cell as gu2013 does and names the
// line, the employee and the column of each refusal.
TEST_F(StaffCli, ImportNamesTheLineTheEmployeeAndTheField) {
    gu::EmployeeRegister reg;
    const gu::io::StaffImport imported =
        gu::io::ImportStaffCsv(File("import.csv",
                                     "number,name,birth-date,salary,beneficiaries\n"
                                     "E1,Good,01/01/1980,20000,1\n"
                                     "E2,Nan,01/01/1980,nan,0\n"
                                     "E3,Text,01/01/1980,lots,0\n"
                                     "E4,Date,yesterday,1000,0\n"
                                     "E5,Many,01/01/1980,1000,1.5\n"
                                     "E6,Infinite,01/01/1980,inf,0\n"),
                                reg);
    ASSERT_TRUE(imported.error.empty()) << imported.error;
    EXPECT_EQ(imported.imported, 1);
    const std::vector<std::string> expected = {
        "import.csv line 3: salary of employee E2: 'nan' is not an amount",
        "import.csv line 4: salary of employee E3: 'lots' is not an amount",
        "import.csv line 5: birth-date of employee E4: 'yesterday' is not a date",
        "import.csv line 6: beneficiaries of employee E5: '1.5' is not a count",
        "import.csv line 7: salary of employee E6: 'inf' is not an amount",
    };
    ASSERT_EQ(imported.refused.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(imported.refused[i].find(expected[i]), std::string::npos) << imported.refused[i];
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].Number, "E1");
}

// The register holds no more employees than gu2013 run takes: an import
// that would take it over is refused whole.
TEST_F(StaffCli, ImportStopsAtTheMostEmployeesARunTakes) {
    gu::EmployeeRegister reg;
    for (int i = 1; i < gu::io::kMostEmployees; ++i) reg.push_back({.Number = "R" + std::to_string(i)});
    const std::string file = File("import.csv", "number,birth-date\nN1,01/01/1980\nN2,01/01/1980\n");
    const gu::io::StaffImport over = gu::io::ImportStaffCsv(file, reg);
    EXPECT_NE(over.error.find("more than 32767 employees"), std::string::npos) << over.error;
    EXPECT_EQ(over.imported, 0);
    EXPECT_EQ(reg.size(), std::size_t(gu::io::kMostEmployees - 1));
    // One more fits.
    const gu::io::StaffImport fits =
        gu::io::ImportStaffCsv(File("one.csv", "number,birth-date\nN1,01/01/1980\n"), reg);
    EXPECT_TRUE(fits.error.empty()) << fits.error;
    EXPECT_EQ(reg.size(), std::size_t(gu::io::kMostEmployees));
    // And gu2013 run refuses a file of more.
    std::string staff = "number,birth-date\n";
    for (int i = 0; i <= gu::io::kMostEmployees; ++i) staff += "E" + std::to_string(i) + ",01/01/1980\n";
    gu::test::ExpectRefused(Run(staff), "run", {"more than 32767 employees"});
}

// The run's closing row totals every money column, each the sum of its rows.
TEST_F(StaffCli, TheTotalsRowTotalsEveryMoneyColumn) {
    const CliRun run = Run("number,name,birth-date,salary,employee-medical,beneficiaries,bonus\n"
                           "E1,Anna,15/06/1980,18500.50,2400,2,0\n"
                           "E2,Piet,30/11/1947,32000,1200,1,5000\n"
                           "E3,Sipho,01/01/1992,4100.25,0,0,0\n"
                           "E4,Ayesha,28/02/1966,95000,5100,4,12000.75\n",
                           {"--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : TextLines(run.out)) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    ASSERT_EQ(rows.size(), 6u) << run.out;
    const std::vector<std::string>& header = rows.front();
    const std::vector<std::string>& totals = rows.back();
    EXPECT_EQ(totals[0], "Total");
    for (const char* column :
         {"Tax", "TaxCredit", "TotalTaxDeduction", "EmployeeUIFAmount", "EmployerUIFAmount", "SDLAmount", "ToPay"}) {
        SCOPED_TRACE(column);
        const auto at = static_cast<std::size_t>(std::find(header.begin(), header.end(), column) - header.begin());
        ASSERT_LT(at, header.size());
        long long cents = 0;
        for (std::size_t r = 1; r + 1 < rows.size(); ++r) cents += std::llround(std::stod(rows[r][at]) * 100);
        ASSERT_FALSE(totals[at].empty()) << run.out;
        EXPECT_EQ(std::llround(std::stod(totals[at]) * 100), cents);
    }
    const nlohmann::json doc = nlohmann::json::parse(Run("number,birth-date,salary,employee-medical,beneficiaries\n"
                                                         "E1,15/06/1980,18500.50,2400,2\n")
                                                         .out);
    EXPECT_EQ(doc["TotalTax"], doc["employees"][0]["Tax"]);
    EXPECT_EQ(doc["TotalTaxCredit"], doc["employees"][0]["TaxCredit"]);
}

}  // namespace
