// The input layer every gu2013 command runs on: bad values through options,
// CSV cells and the settings store, CSV batches that stream and go on past a
// bad row, the one output writer and the exit statuses.

#include "clirun.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace gu::test {
namespace {

// The largest amount the amount options take, as the refusals quote it ("0 to " + kMost); several
// tests also give it to every input at once to push the commands to their limits.
const std::string kMost = "99999999999.99";

// Joins the arguments with a space after each one; it serves only as the label of a failing check.
std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (const auto& a : args) s += a + " ";
    return s;
}


// Figures never come out as null, NaN or an infinity.
void ExpectNoBadFigure(const std::string& out, const std::string& what) {
    // Searches the raw output for each token anywhere, in either format, so one check serves JSON
    // and CSV alike.
    for (const char* bad : {"null", "nan", "NaN", "inf"}) EXPECT_EQ(out.find(bad), std::string::npos) << what << out;
}

using InputLayer = ProgramFolderTest;

// Each case is one command line and the texts its refusal must hold. Values too large, not finite,
// empty, hexadecimal or grouped with commas are refused, and so are repeated, conflicting and
// unknown options. Overlong values are cut off with "...", and control characters are echoed
// escaped so the message stays on one line.
TEST_F(InputLayer, BadOptionValuesAreRefusedWithOneLineNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> says;
    } cases[] = {
        {{"tax", "--age", "40", "--amount", "1e309"}, {"--amount: '1e309' is not an amount"}},
        {{"tax", "--age", "40", "--amount", "inf"}, {"--amount: 'inf'"}},
        {{"tax", "--age", "40", "--amount", "nan"}, {"--amount: 'nan'"}},
        {{"tax", "--age", "40", "--amount", std::string(400, '9')}, {"--amount: '9999", "...'"}},
        {{"tax", "--age", "40", "--amount", ""}, {"--amount: ''"}},
        {{"tax", "--age", "40", "--amount", "0x10"}, {"--amount: '0x10'"}},
        {{"tax", "--age", "40", "--amount", "1,000"}, {"--amount: '1,000'"}},
        {{"tax", "--amount", "100000"}, {"--age is required"}},
        {{"monthly", "--age", "40", "--salary", "1e308"}, {"--salary: '1e308'"}},
        {{"monthly", "--age", "40", "--salary", "100000000000"}, {"--salary", "0 to " + kMost}},
        {{"monthly", "--age", "40", "--salary=-500"}, {"--salary: '-500' is not an amount"}},
        {{"monthly", "--age", "40", "--salary", "+5"}, {"--salary: '+5'"}},
        {{"monthly", "--age", "40", "--employee-uif", "150"}, {"--employee-uif: '150' is not a percentage", "0 to 100"}},
        {{"monthly", "--salary", "20000"}, {"--age is required"}},
        {{"monthly", "--age", "151"}, {"--age: '151' is not an age", "0 to 150"}},
        {{"monthly", "--age", "40", "--beneficiaries", "1.5"}, {"--beneficiaries: '1.5'", "whole number"}},
        {{"monthly", "--age", "40", "--ta-inc-rate", "0.5"}, {"--ta-inc-rate: '0.5'", "0.8 or 0.2"}},
        {{"monthly", "--age", "40", "--start", "2012-03-01"}, {"--start: '2012-03-01' is not a date"}},
        {{"monthly", "--age", "40", "--salary", "1", "--salary", "2"}, {"--salary may be given only once"}},
        {{"weekly", "--age", "40", "--normal-days", "8"}, {"--normal-days: '8'", "0 to 7"}},
        {{"annual", "--age", "40", "--month-beneficiaries", "1,1,x,1,1,1,1,1,1,1,1,1"}, {"--month-beneficiaries: 'x'"}},
        {{"grossup", "--monthly", "--age", "40", "--amount", "+5"}, {"--amount: '+5'"}},
        {{"grossup", "--monthly", "--amount", "20000", "--age", "1e1"}, {"--age: '1e1'", "whole number"}},
        {{"grossup", "--monthly", "--amount", "20000", "--age", "40", "--pension-cont", "-50"}, {"--pension-cont: '-50'"}},
        {{"netplan", "--monthly", "--amount", "20000", "--age", "40", "--comp-car-fb-rate", "1"}, {"--comp-car-fb-rate"}},
        {{"grossup", "--monthly", "--amount", "20000", "--age", "40", "--ra-directive", "--no-ra-directive"},
         {"--ra-directive and --no-ra-directive are both given"}},
        {{"grossup", "--monthly", "--amount", "20000", "--age", "40", "--format", "xml"}, {"--format"}},
        // A stray word is no second value of the option before it.
        {{"tax", "--amount", "1", "--age", "1", "extra"}, {"unexpected argument 'extra'"}},
        // What a refusal echoes keeps it to one line and sends the terminal nothing.
        {{"tax", "--age", "40", "--amount", "1\n2"}, {"--amount: '1\\n2' is not an amount"}},
        {{"tax", "--age", "40", "--amount", "1\x1b[2J"}, {"--amount: '1\\x1b[2J'"}},
    };
    // ExpectRefused comes from clirun.h and gets the run, the joined arguments as the label, and
    // the texts to look for.
    for (const auto& k : cases) ExpectRefused(Gu(k.args), Joined(k.args), k.says);
}

// dir_ is the test's program folder: given as --csv or --settings it is refused as a folder, and a
// missing CSV file is refused by its path.
TEST_F(InputLayer, CommandsFoldersAndStoresAreNamed) {
    ExpectRefused(Gu({"bogus"}), "bogus", {"unknown command 'bogus'"});
    ExpectRefused(Gu({"monthly", "--age", "40", "--csv", dir_.string()}), "csv folder",
                  {"--csv: " + dir_.string() + " is a folder, not a file"});
    ExpectRefused(Gu({"monthly", "--age", "40", "--settings", dir_.string()}), "settings folder",
                  {"--settings: " + dir_.string() + " is a folder, not a file"});
    ExpectRefused(Gu({"monthly", "--age", "40", "--csv", path("none.csv")}), "missing csv", {path("none.csv")});
}

// The same values in CSV cells: each bad row named by its line and column,
// the good rows worked out, exit 1.
TEST_F(InputLayer, BadCellsNameTheirLineAndColumnAndTheBatchGoesOn) {
    // The same bad values as CSV cells, each refused under its column name without the leading
    // dashes.
    const struct {
        const char* column;
        const char* cell;
        std::vector<std::string> says;
    } cases[] = {
        {"salary", "1e309", {"salary: '1e309' is not an amount"}},
        {"salary", "inf", {"salary: 'inf'"}},
        {"salary", "nan", {"salary: 'nan'"}},
        {"salary", "0x10", {"salary: '0x10'"}},
        {"salary", "-500", {"salary: '-500'"}},
        {"salary", "+5", {"salary: '+5'"}},
        {"salary", "1e308", {"salary: '1e308'"}},
        {"employee-uif", "150", {"employee-uif: '150' is not a percentage"}},
        {"ta-inc-rate", "5", {"ta-inc-rate: '5'"}},
        {"uif-limit", "-100", {"uif-limit: '-100'"}},
        {"skill-levy", "1e308", {"skill-levy: '1e308'"}},
        {"age", "1e1", {"age: '1e1'"}},
        {"age", "40.5", {"age: '40.5'"}},
        {"beneficiaries", "-1", {"beneficiaries: '-1'"}},
        {"start", "31/02/2012", {"start: '31/02/2012' is not a date"}},
    };
    // Each case builds a three-row batch in which only E2 holds the bad cell.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + k.cell);
        const bool age = std::string(k.column) == "age";
        // Age is required, so the age case puts age in its own column with 40 for E1 and E3. Every
        // other column sits beside a fixed age of 40, with the cells of E1 and E3 left empty.
        const std::string csv = age ? std::string("id,age\nE1,40\nE2,") + k.cell + "\nE3,40\n"
                                    : std::string("id,age,") + k.column + "\nE1,40,\nE2,40," + k.cell + "\nE3,40,\n";
        const CliRun run = Gu({"monthly", "--csv", File("cells.csv", csv)});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const auto lines = TextLines(run.out);
        ASSERT_EQ(lines.size(), 3u) << run.out;
        EXPECT_EQ(lines[1].substr(0, 3), "E1,");
        EXPECT_EQ(lines[2].substr(0, 3), "E3,");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("cells.csv line 3: "), std::string::npos) << run.err;
        for (const std::string& s : k.says) EXPECT_NE(run.err.find(s), std::string::npos) << run.err;
    }
    // A required value missing from its cell and from the options.
    const CliRun run = Gu({"daily", "--csv", File("ages.csv", "id,age,salary\nA,40,100\nB,,100\n")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ages.csv line 3: age: a value is required"), std::string::npos) << run.err;
    // The option fills the empty cell.
    EXPECT_EQ(Gu({"daily", "--age", "50", "--csv", path("ages.csv")}).exitCode, 0);
}

// Settings.mdb beside the program, spoiled: the refusal names the store, the
// field and the value, for every command that reads it.
TEST_F(InputLayer, BadStoredSettingsNameTheStoreTheFieldAndTheValue) {
    // Each spoiled field must be refused with the store's path, the field's name and a description
    // of what it holds.
    const std::string store = path("Settings.mdb");
    const std::vector<std::string> payroll[] = {
        {"monthly", "--age", "40", "--salary", "20000"}, {"annual", "--age", "40"}, {"weekly", "--age", "40"},
        {"daily", "--age", "40"}, {"grossup", "--monthly", "--amount", "20000", "--age", "40"},
        {"netplan", "--annual", "--amount", "300000", "--age", "40"}};
    // packageOnly cases are checked only against grossup and netplan; the other cases are checked
    // against all six payroll commands.
    const struct {
        const char* set;
        const char* field;
        const char* value;
        bool packageOnly;
    } cases[] = {
        {"EmployeeUIF = NULL", "EmployeeUIF", "is empty", false},
        {"EmployeeUIF = -1", "EmployeeUIF", "holds -1", false},
        {"TAIncRate8020 = 5", "TAIncRate8020", "holds 5", false},
        {"TAIncRate8020 = 0.5", "TAIncRate8020", "holds 0.5", false},
        {"UIFLimit = -100", "UIFLimit", "holds -100", false},
        {"SkillLevy = 1e308", "SkillLevy", "holds 1e+308", false},
        {"EmployerUIF = 'abc'", "EmployerUIF", "holds the text 'abc'", false},
        {"PensionCont = 101", "PensionCont", "holds 101", true},
        {"CompCarFBRate8020 = 2", "CompCarFBRate8020", "holds 2", true},
        {"CompCarMPYesNo = 'maybe'", "CompCarMPYesNo", "holds the text 'maybe'", true},
    };
    // Without the delivered NOT NULL rules, so that a field can be empty.
    Sql("Settings.mdb",
        "CREATE TABLE Loose AS SELECT * FROM Setup; DROP TABLE Setup; "
        "CREATE TABLE Setup (PensionCont REAL, EmployerPenCont REAL, EmployeeUIF REAL, EmployerUIF REAL, "
        "SkillLevy REAL, ProvCont REAL, EmployerProvCont REAL, UIFLimit REAL, TAIncRate8020 REAL, "
        "CompCarFBRate8020 REAL, CompCarMPYesNo INTEGER); INSERT INTO Setup SELECT * FROM Loose; DROP TABLE Loose");
    // Each case spoils one field, runs every command and then a batch. Afterwards it writes back
    // one full row, so the next case starts from a whole store and spoils only its own field.
    for (const auto& k : cases) {
        Sql("Settings.mdb", std::string("UPDATE Setup SET ") + k.set);
        for (const auto& args : payroll) {
            if (k.packageOnly && args[0] != "grossup" && args[0] != "netplan") continue;
            // A non-text value is described as "holds" followed by its value, with 1e308 written
            // as 1e+308; text is quoted, and NULL reads "is empty".
            ExpectRefused(Gu(args), std::string(k.set) + " " + args[0], {store, k.field, k.value});
        }
        // A batch stops at once: the store is the command's, not a row's.
        const CliRun batch = Gu({"grossup", "--monthly", "--csv", File("b.csv", "age,amount\n40,20000\n40,30000\n")});
        ExpectRefused(batch, std::string(k.set) + " batch", {store, k.field});
        Sql("Settings.mdb", "DELETE FROM Setup; INSERT INTO Setup VALUES (7.5, 0, 1, 1, 1, 0, 0, 14872, 0.8, 0.8, 0)");
    }
    // Given as options, the stored values are not needed.
    Sql("Settings.mdb", "UPDATE Setup SET EmployeeUIF = -1");
    const CliRun run = Gu({"daily", "--age", "40", "--employee-uif", "1", "--employer-uif", "1", "--skill-levy", "1",
                           "--uif-limit", "14872", "--ta-inc-rate", "0.8"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// Damage to either store, whether a dropped table, an empty table, a file that is not a store or a
// missing file, must be refused naming that store's path, by every command that reads it.
TEST_F(InputLayer, DamagedStoreIsTheSameExitForEveryCommand) {
    const std::vector<std::string> commands[] = {
        {"annual", "--age", "40"}, {"monthly", "--age", "40"}, {"weekly", "--age", "40"}, {"daily", "--age", "40"},
        {"grossup", "--annual", "--amount", "200000", "--age", "40"},
        {"netplan", "--monthly", "--amount", "20000", "--age", "40"},
        {"render", "--template", "Monthly.rpt", "--out", path("x.pdf")}};
    const struct {
        const char* what;
        const char* settingsSql;  // empty: the file is replaced or removed
        const char* reportSql;
        const char* text;         // what the files are replaced with; null: removed
    } damages[] = {
        {"no table", "DROP TABLE Setup", "DROP TABLE IRP5Mon", ""},
        {"no record", "DELETE FROM Setup", "DELETE FROM IRP5Mon", ""},
        {"not a store", "", "", "this is no database at all, just some text in a file"},
        {"no store", "", "", nullptr},
    };
    for (const auto& d : damages) {
        // Each damage starts from freshly copied stores, so damage never carries over from one
        // case to the next.
        CopyDelivered();
        if (*d.settingsSql) {
            Sql("Settings.mdb", d.settingsSql);
            Sql("Crysprin.mdb", d.reportSql);
        } else {
            // A null text removes both stores; otherwise they are overwritten with plain text.
            for (const char* store : {"Settings.mdb", "Crysprin.mdb"}) {
                fs::remove(path(store));
                if (d.text) File(store, d.text);
            }
        }
        for (const auto& args : commands) {
            // render reads Crysprin.mdb and every other command reads Settings.mdb.
            const std::string store = args[0] == "render" ? "Crysprin.mdb" : "Settings.mdb";
            ExpectRefused(Gu(args), std::string(d.what) + ": " + args[0], {path(store)});
        }
        // No damage may leave a rendered file behind.
        EXPECT_FALSE(fs::exists(path("x.pdf"))) << d.what;
    }
    // A field the command reads, missing.
    CopyDelivered();
    // A missing column is refused by name as well; render is left out because it does not read
    // Settings.mdb.
    Sql("Settings.mdb", "ALTER TABLE Setup DROP COLUMN UIFLimit");
    for (const auto& args : commands)
        if (args[0] != "render") ExpectRefused(Gu(args), "no UIFLimit: " + args[0], {path("Settings.mdb"), "UIFLimit"});
}

// Every command is pushed to its extremes in both formats, and the run may succeed or be refused.
// Either way the output holds no null, NaN or infinity.
TEST_F(InputLayer, NoOutputHoldsNullNanOrInfinity) {
    const std::vector<std::string> commands[] = {
        {"tax", "--amount", kMost, "--age", "150"},
        {"annual", "--age", "40", "--salary", kMost, "--bonus", kMost, "--travel-allowance", kMost},
        {"monthly", "--age", "40", "--salary", kMost, "--commissions", kMost, "--uif-limit", kMost},
        {"weekly", "--age", "40", "--salary", kMost, "--normal-days", "7", "--this-days", "1"},
        {"daily", "--age", "75", "--salary", kMost, "--employer-medical", kMost, "--beneficiaries", "9999"},
        {"grossup", "--monthly", "--amount", "100000000", "--age", "40", "--car-value", kMost, "--car-cost", "1"},
        {"netplan", "--annual", "--amount", kMost, "--age", "40", "--skill-levy", "100", "--employer-uif", "100"},
        {"grossup", "--annual", "--amount", kMost, "--age", "40"},
    };
    for (const auto& args : commands) {
        for (const char* format : {"json", "csv"}) {
            std::vector<std::string> withFormat = args;
            withFormat.insert(withFormat.end(), {"--format", format});
            const CliRun run = Gu(withFormat);
            // Exit 2 is allowed because some of these inputs may be refused as out of range.
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 2) << Joined(args) << run.err;
            ExpectNoBadFigure(run.out, Joined(args));
        }
    }
    // The last row's amount lies beyond kMost, so that row is refused while the rows before it
    // still run.
    const CliRun batch = Gu({"grossup", "--annual", "--format", "json", "--csv",
                             File("big.csv", "age,amount\n40," + kMost + "\n40,1\n40,500000000000\n")});
    ExpectNoBadFigure(batch.out, "batch");
    // parse() here throws on a line that is not JSON, so each line written must be whole and must
    // not be null.
    for (const std::string& line : TextLines(batch.out)) EXPECT_FALSE(nlohmann::json::parse(line).is_null());
}

// The second argument sends the run's standard output to /dev/full, where every write fails for
// lack of space. A single run and a batch both exit 1, and the batch says it cannot write the
// results.
TEST_F(InputLayer, AnOutputThatCannotBeWrittenIsAFailure) {
    EXPECT_EQ(Gu({"monthly", "--age", "40", "--salary", "20000"}, ">/dev/full").exitCode, 1);
    const std::string csv = File("one.csv", "age,salary\n40,1000\n");
    const CliRun run = Gu({"monthly", "--csv", csv}, ">/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the results"), std::string::npos) << run.err;
}

// A payroll export as spreadsheets write it: a byte order mark, CR LF, quoted
// cells with commas and doubled quotes, the columns in their own order.
const char* kExport =
    "\xEF\xBB\xBF"
    "salary,name,age,id,employer-medical,beneficiaries\r\n"
    "20000,\"Dlamini, Thandi\",40,E001,,\r\n"
    "abc,\"Smith \"\"Jr\"\"\",41,E002,,\r\n"
    "\r\n"
    "10000,Naidoo,65,E003,1000,3\r\n"
    "5000,Short,40,E004\r\n";

TEST_F(InputLayer, CsvBatchCarriesItsColumnsAndNamesEveryBadLine) {
    const std::string file = File("export.csv", kExport);
    const CliRun run = Gu({"monthly", "--csv", file});
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = TextLines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // One header row: the carried columns in the file's order, then the results.
    EXPECT_EQ(lines[0].substr(0, 30), "name,id,Days,MonthDays,Taxable");
    EXPECT_EQ(lines[1].substr(0, 28), "\"Dlamini, Thandi\",E001,31,31");
    EXPECT_EQ(lines[2].substr(0, 15), "Naidoo,E003,31,");
    const auto errors = TextLines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    // Each error is one line, prefixed "gu2013: error:" and naming the file and the line number.
    EXPECT_EQ(errors[0], "gu2013: error: " + file + " line 3: salary: 'abc' is not an amount: plain digits with an "
                                                    "optional decimal point, 0 to " + kMost);
    EXPECT_EQ(errors[1], "gu2013: error: " + file + " line 6: 4 values for 6 columns");

    // JSON lines: one object a row, the carried columns included.
    const CliRun json = Gu({"monthly", "--format", "json", "--csv", file});
    EXPECT_EQ(json.exitCode, 1);
    const auto objects = TextLines(json.out);
    ASSERT_EQ(objects.size(), 2u) << json.out;
    const auto first = nlohmann::json::parse(objects[0]);
    EXPECT_EQ(first["id"], "E001");
    EXPECT_EQ(first["name"], "Dlamini, Thandi");
    // Compared exactly: a salary of 20000 at age 40 must come to 3113.33 tax.
    EXPECT_EQ(first["Tax"], 3113.33);
    const auto second = nlohmann::json::parse(objects[1]);
    EXPECT_EQ(second["id"], "E003");
    EXPECT_EQ(second["MedicalDeduction"], 1000.0);  // from 65 both contributions are shown as a deduction
}

// A header name with white space of any kind around it is the name; one
// that is an input's name but for characters a reader cannot see is
// refused like a misspelling, never carried while the input reads 0.
TEST_F(InputLayer, InvisibleCharactersInAHeaderAreNeverMisread) {
    // Each header has the salary name with only invisible or white-space characters before or
    // after it. All four must read as salary and give the same 3113.33 tax.
    for (const char* header : {"age,salary\xC2\xA0", "age,\xEF\xBB\xBFsalary", "age,\xE2\x80\x8B" "salary\xE2\x80\x8B",
                               "age , salary\t"}) {
        const CliRun run = Gu({"monthly", "--csv", File("h.csv", std::string(header) + "\n40,20000\n"), "--format", "json"});
        ASSERT_EQ(run.exitCode, 0) << header << "\n" << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out).value("Tax", -1.0), 3113.33) << header;
    }
    // A header with an invisible character inside the name, and one with a different letter in it,
    // are refused as unknown columns with salary suggested.
    for (const char* header : {"age,sal\xE2\x80\x8B" "ary", "age,s\xC3\xA1" "lary"}) {
        const CliRun run = Gu({"monthly", "--csv", File("h.csv", std::string(header) + "\n40,20000\n")});
        ExpectRefused(run, header, {"h.csv line 1: column \"", "is not known: did you mean \"salary\"?"});
    }
}

// Carried text a spreadsheet would take for a formula is written so that
// it shows as text; numbers stay numbers, and JSON keeps the text as it is.
TEST_F(InputLayer, CarriedTextNeverBecomesASpreadsheetFormula) {
    // Carried cells starting with = or @ are written with a leading apostrophe, and the one
    // holding quotes is quoted again with its quotes doubled. The ids -7 and +3 are numbers and
    // stay as they are.
    const std::string csv = File("f.csv", "id,name,age,salary\n-7,=HYPERLINK(\"x\"),40,1000\n+3,@SUM(A1),40,1000\n");
    const std::vector<std::string> lines = TextLines(Gu({"monthly", "--csv", csv}).out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("-7,\"'=HYPERLINK(\"\"x\"\")\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("+3,'@SUM(A1),", 0), 0u) << lines[2];
    const CliRun json = Gu({"monthly", "--csv", csv, "--format", "json"});
    // JSON carries the cell's text exactly as given.
    EXPECT_EQ(nlohmann::json::parse(TextLines(json.out).front()).value("name", ""), "=HYPERLINK(\"x\")");
}

// A carried column named as a result's table would give JSON a key twice.
TEST_F(InputLayer, ACarriedColumnNeverTakesATablesName) {
    ExpectRefused(Gu({"schedule", "--monthly", "--csv", File("r.csv", "rows,principal,period,rate\nmine,1000,12,10\n")}),
                  "rows", {"r.csv line 1: column 'rows' has the name of a result"});
    ExpectRefused(Gu({"loancompare", "--csv", File("t.csv", "Terms,amount,rate\nmine,1000,10\n")}), "Terms",
                  {"column 'Terms' has the name of a result"});
}

// A store that fails mid-batch stops it at the row that needed it; the
// rows worked out before are written, and the refusal names that row.
TEST_F(InputLayer, AStoreFailingMidBatchKeepsTheRowsBefore) {
    const std::string header = "age,salary,employee-uif,employer-uif,skill-levy,uif-limit,ta-inc-rate\n";
    std::string rows;
    for (int i = 0; i < 3000; ++i) rows += "40,1000,1,1,1,14872,0.8\n";
    const std::string csv = File("s.csv", header + rows + "40,2000,,1,1,14872,0.8\n40,3000,1,1,1,14872,0.8\n");
    const CliRun run = Gu({"monthly", "--csv", csv, "--settings", File("bad.mdb", "not a store")});
    EXPECT_EQ(run.exitCode, 2);
    // The header and the 3000 rows before the failure are written, the run exits 2, and row 3003
    // is never reached.
    EXPECT_EQ(TextLines(run.out).size(), 3001u);
    EXPECT_EQ(run.err.rfind("gu2013: error: " + csv + " line 3002: Cannot open ", 0), 0u) << run.err;
}

// Carried bytes that are not UTF-8 text would pass into the JSON: the cell
// is refused by its line and column, and the batch goes on.
TEST_F(InputLayer, ACarriedCellMustBeText) {
    // Rows A, B and C carry byte sequences that must be refused as not UTF-8, each named by its
    // line. Row D carries a valid two-byte letter and is the only row written.
    const std::string csv = File("u.csv", "id,age,salary\nA\xC0\x80,40,1000\nB\xED\xA0\x80,40,1000\nC\xF7\xBF\xBF\xBF,40,1\n"
                                          "D\xC3\xA9,40,1000\n");
    const CliRun run = Gu({"monthly", "--csv", csv, "--format", "json"});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = TextLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).value("id", ""), "D\xC3\xA9");
    for (const char* line : {" line 2: id: not UTF-8 text", " line 3: id: not UTF-8 text", " line 4: id: not UTF-8 text"})
        EXPECT_NE(run.err.find(csv + line), std::string::npos) << run.err;
}

// Help that cannot be written is told, not lost.
TEST_F(InputLayer, HelpIntoAFullOutputIsTold) {
    // Exactly one line on standard error, giving the write failure's reason, and exit 1.
    const CliRun run = Gu({"tax", "--help"}, ">/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "gu2013: error: cannot write to standard output: No space left on device\n");
}

// A header with only empty lines under it, an empty file, an age given neither as an option nor as
// a column, and a column named like the result Tax are each refused before any row runs.
TEST_F(InputLayer, CsvFilesWithNothingToRun) {
    ExpectRefused(Gu({"daily", "--age", "40", "--csv", File("header.csv", "id,salary\r\n\r\n")}), "header only",
                  {"header.csv: the header row has no rows of cases under it"});
    ExpectRefused(Gu({"daily", "--age", "40", "--csv", File("empty.csv", "")}), "empty", {"empty.csv: the file is empty"});
    ExpectRefused(Gu({"daily", "--csv", File("noage.csv", "id,salary\n1,100\n")}), "no age",
                  {"--age is required: give it as an option or as a column of"});
    ExpectRefused(Gu({"daily", "--age", "40", "--csv", File("clash.csv", "id,Tax\n1,2\n")}), "result name",
                  {"column 'Tax' has the name of a result"});
}

// Help must describe the inputs, say that extra columns are carried unchanged, and explain exit
// statuses 0, 1 and 2.
TEST_F(InputLayer, HelpSaysWhatIsTakenAndWhatTheExitStatusesMean) {
    const CliRun run = Gu({"monthly", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* says : {"--salary RAND", "0 to " "99999999999.99", "--age YEARS", "required", "carried unchanged",
                             "--format", "Exit status: 0", "1 some rows of a batch were refused", "2 the command could not run"})
        EXPECT_NE(run.out.find(says), std::string::npos) << says;
}

// Grossing up a net of 5 000 000 a month must succeed; only lower bounds are checked, not exact
// figures.
TEST_F(InputLayer, RegressionNetAboveTheOldSearchLimitIsFound) {
    const CliRun run = Gu({"grossup", "--monthly", "--amount", "5000000", "--age", "40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_GT(doc["NetOfTrialSalary"].get<double>(), 5000000);
    EXPECT_GT(doc["GrossSalary"].get<double>(), 8333333);
}

// render must refuse to write over either store, bcdv.mdb, the store named by --store, or the same
// store reached through a "." path. It must also refuse a folder and the program's own files.
TEST_F(InputLayer, RenderNeverWritesOverAStoreNorPrintsADamagedRecord) {
    const std::string settings = path("Settings.mdb");
    const auto before = fs::file_size(settings);
    const struct {
        std::string out;
        std::vector<std::string> more;
        std::string says;
    } cases[] = {
        {settings, {}, "is the store"},
        {path("Crysprin.mdb"), {}, "is the store"},
        {path("bcdv.mdb"), {}, "is the store"},
        {(dir_ / "." / "Settings.mdb").string(), {}, "is the store"},
        {path("other.mdb"), {"--store", path("other.mdb")}, "is the store"},
        {dir_.string(), {}, "is a folder, not a file"},
        // Nor over the program's own files: every later print would fail.
        {path("Monthly.rpt"), {}, "is one of the program's own files"},
        {path("loanhead.RPP"), {}, "is one of the program's own files"},
        {path("GU2013Help.pdf"), {}, "is one of the program's own files"},
        {path("gu2013"), {}, "is one of the program's own files"},
    };
    fs::copy_file(path("Crysprin.mdb"), path("other.mdb"));
    // A symbolic link to Settings.mdb, named like a PDF, must also be refused as the store.
    fs::create_symlink(settings, path("link.pdf"));
    for (const auto& k : cases) {
        std::vector<std::string> args = {"render", "--template", "Monthly.rpt", "--out", k.out};
        args.insert(args.end(), k.more.begin(), k.more.end());
        ExpectRefused(Gu(args), k.out, {k.says});
    }
    ExpectRefused(Gu({"render", "--template", "Monthly.rpt", "--out", path("link.pdf")}), "link", {"is the store"});
    // Settings.mdb keeps its size, and Monthly.rpt does not begin with the PDF signature, so
    // neither was written over.
    EXPECT_EQ(fs::file_size(settings), before);
    std::string head(4, '\0');
    std::ifstream(path("Monthly.rpt"), std::ios::binary).read(head.data(), 4);
    EXPECT_NE(head, "%PDF");

    // A SalNum holding text, or a number too large, is refused by field and table, and no PDF is
    // left behind.
    for (const char* value : {"'abc'", "1e308"}) {
        Sql("Crysprin.mdb", std::string("UPDATE IRP5Mon SET SalNum = ") + value);
        ExpectRefused(Gu({"render", "--template", "Monthly.rpt", "--out", path("m.pdf")}), value,
                      {"Field SalNum of table IRP5Mon"});
        EXPECT_FALSE(fs::exists(path("m.pdf")));
    }
}

}  // namespace
}  // namespace gu::test
