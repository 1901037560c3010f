// Every CSV the program writes goes through one writer: the staff export,
// the run's export and gu2013's CSV output alike guard a text a spreadsheet
// would take for a formula and show control characters rather than send
// them; a workbook refuses a text longer than its cell holds.

#include "clirun.h"

#include "io/runexport.h"
#include "io/staffcsv.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gu::test::TextLines;

class ExportCli : public gu::test::ProgramFolderTest {
protected:
    std::string Read(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A name as typed, and as its cell must be written.
const struct Named {
    std::string name;
    std::string cell;
} kNames[] = {
    {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
    {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
    {"+27 82 555", "'+27 82 555"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"-5", "-5"},  // a number stays a number
    {std::string("Esc\x1b[2Jape\x07") + '\0' + "x", "Esc\\x1b[2Jape\\x07\\x00x"},
    {"Plain, Name", "\"Plain, Name\""},
};

TEST_F(ExportCli, TheStaffExportGuardsNamesAsTheRunExportDoes) {
    gu::EmployeeRegister reg;
    gu::PayrollRun run;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        reg.push_back({.Number = "E" + std::to_string(i), .Name = kNames[i].name, .BirthDate = 29221});
        run.Rows.push_back({.Number = "E" + std::to_string(i), .Name = kNames[i].name});
    }
    std::string error;
    const std::string staff = path("staff.csv");
    ASSERT_TRUE(gu::io::WriteStaffCsv(staff, reg, gu::RunMonth{2012, 3}, error)) << error;
    const std::vector<std::string> staffLines = TextLines(Read(staff));
    const std::vector<std::string> runLines = TextLines(gu::io::RunCsv(run));
    ASSERT_EQ(staffLines.size(), std::size(kNames) + 1);
    ASSERT_EQ(runLines.size(), std::size(kNames) + 2);  // and the totals
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        const std::string start = "E" + std::to_string(i) + "," + kNames[i].cell + ",";
        EXPECT_EQ(staffLines[i + 1].rfind(start, 0), 0u) << staffLines[i + 1];
        EXPECT_EQ(runLines[i + 1].rfind(start, 0), 0u) << runLines[i + 1];
    }
}

// gu2013's CSV output shows a control character of a carried cell as a
// refusal shows it; JSON escapes it as JSON does.
TEST_F(ExportCli, CsvOutputShowsControlCharactersAsMessagesDo) {
    const std::string csv = File("c.csv", std::string("name,age,salary\n\"Bell\x07" "Esc\x1b[31m\",40,1000\n"));
    const gu::test::CliRun run = Gu({"monthly", "--csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = TextLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("Bell\\x07Esc\\x1b[31m,", 0), 0u) << lines[1];
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    const gu::test::CliRun json = Gu({"monthly", "--csv", csv, "--format", "json"});
    EXPECT_NE(json.out.find("Bell\\u0007Esc\\u001b[31m"), std::string::npos) << json.out;
}

// A text longer than a workbook cell holds is refused, never left out of
// its cell.
TEST_F(ExportCli, AWorkbookRefusesANameLongerThanACell) {
    gu::PayrollRun run;
    run.Rows.push_back({.Number = "E1", .Name = std::string(32767, 'n')});
    std::string error;
    EXPECT_TRUE(gu::io::WriteRunXlsx(path("fits.xlsx"), run, error)) << error;
    run.Rows.push_back({.Number = "E2", .Name = std::string(32767, 'n') + "\xC3\xA9"});
    const std::string book = path("long.xlsx");
    EXPECT_FALSE(gu::io::WriteRunXlsx(book, run, error));
    EXPECT_NE(error.find("the name of employee E2 is longer than a workbook cell holds (32767 characters)"),
              std::string::npos)
        << error;
    EXPECT_FALSE(std::filesystem::exists(book));
}

// A reader that stops early closes the pipe: the write fails as a full
// disk's does, one line and status 1, not the signal's 141.
TEST_F(ExportCli, AClosedPipeIsAFailedWriteNotASignal) {
    std::string rows = "age,salary\n";
    for (int i = 0; i < 30000; ++i) rows += "40," + std::to_string(1000 + i) + "\n";
    const std::string batch = File("big.csv", rows);
    const std::string status = path("status.txt");
    const gu::test::CliRun run = Shell("( { " + gu::test::ShellQuoted(tool()) + " monthly --csv " +
                                       gu::test::ShellQuoted(batch) + "; echo $? > " + gu::test::ShellQuoted(status) +
                                       "; } | head -1 )");
    EXPECT_EQ(TextLines(run.out).size(), 1u);
    EXPECT_EQ(TextLines(Read(status)), std::vector<std::string>{"1"});
    EXPECT_EQ(TextLines(run.err),
              std::vector<std::string>{"gu2013: error: cannot write the results: the output was closed before the end"});
}

}  // namespace
