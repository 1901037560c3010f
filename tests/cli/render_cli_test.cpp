// gu2013 render: a template and its record from the report store into a PDF
// file, run as a user runs it.

#include "shellrun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

using Outcome = gu::test::CliRun;

std::string Shell(const std::string& command, int* exitCode = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Words separated by single spaces, as a reader sees them.
std::string Simplified(const std::string& text) {
    std::string out;
    std::istringstream words(text);
    for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
    return out;
}

// A field of pdfinfo's answer, "Title:     The title", without the spaces.
std::string InfoField(const std::string& info, const std::string& field) {
    std::istringstream lines(info);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(field + ":", 0) == 0) return Simplified(line.substr(field.size() + 1));
    return "<no " + field + ">";
}

// A program folder of its own: a copy of the delivered report store and the
// engine's test template.
class RenderCli : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gu2013-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::copy_file(fs::path(GU_BUILD_DIR) / "Crysprin.mdb", store());
        fs::permissions(store(), fs::perms::owner_read | fs::perms::owner_write);
        fs::copy_file(fs::path(GU_SOURCE_DIR) / "tests/store/data/RecordTest.rpt", dir_ / "RecordTest.rpt");
        Sql("UPDATE IRP5Mon SET TypeAM = 'Monthly Check', Employee = ' For : Zanele & Co', "
            "Sal = 'Remuneration/salary', SalNum = 24500.5, SDate = 'Start date', SDateNum = '01/03/2012'");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string store() const { return (dir_ / "Crysprin.mdb").string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void Sql(const std::string& sql) const {
        int code = -1;
        Shell("sqlite3 " + Quoted(store()) + " " + Quoted(sql), &code);
        ASSERT_EQ(code, 0) << sql;
    }

    Outcome Gu(const std::string& args) const {
        const fs::path errFile = dir_ / "stderr.txt";
        Outcome run;
        run.out = Shell(std::string(GU_CLI) + " " + args + " 2>" + Quoted(errFile.string()), &run.exitCode);
        std::ifstream err(errFile);
        std::ostringstream text;
        text << err.rdbuf();
        run.err = text.str();
        return run;
    }

    std::string PdfText(const std::string& pdf) const { return Simplified(Shell("pdftotext " + Quoted(pdf) + " -")); }

    fs::path dir_;
};

TEST_F(RenderCli, WritesThePdfOfTheStoredRecord) {
    const std::string pdf = path("monthly.pdf");
    // The old names, backslash and all, in any case.
    const Outcome run = Gu("render --template '\\recordtest.RPT' --store " + Quoted(store()) + " --folder " +
                           Quoted(dir_.string()) + " --out " + Quoted(pdf));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["Pdf"], pdf);
    EXPECT_EQ(doc["Template"], path("RecordTest.rpt"));

    const std::string text = PdfText(pdf);
    for (const char* shown : {"Monthly Check", "For : Zanele & Co", "R 24 500.50", "01/03/2012"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    // The PDF names its report (a template without a title of its own by its
    // file) and the program that made it.
    const std::string info = Shell("pdfinfo " + Quoted(pdf));
    EXPECT_EQ(InfoField(info, "Title"), "RecordTest") << info;
    EXPECT_EQ(InfoField(info, "Creator"), "Grossup 2013") << info;
}

TEST_F(RenderCli, FailuresGiveOneLineAndTheirExitCode) {
    struct Case {
        const char* what;
        std::string args;
        int exitCode;
        std::string error;
    };
    const std::string where = " --folder " + Quoted(dir_.string()) + " --out " + Quoted(path("x.pdf"));
    const Case cases[] = {
        {"unknown template", "render --template Nope.rpt --store " + Quoted(store()) + where, 2,
         "The report template Nope.rpt is missing from " + dir_.string() + "."},
        {"a path instead of a name", "render --template ../Crysprin.mdb --store " + Quoted(store()) + where, 2,
         "\"../Crysprin.mdb\" is not the name of a report template."},
        {"missing store", "render --template RecordTest.rpt --store " + Quoted(path("none.mdb")) + where, 2,
         "Cannot open " + path("none.mdb") + ": the file is missing."},
        {"unwritable output", "render --template RecordTest.rpt --store " + Quoted(store()) + " --folder " +
             Quoted(dir_.string()) + " --out " + Quoted(path("no/such/folder.pdf")), 1,
         "Cannot write the PDF file " + path("no/such/folder.pdf") + "."},
    };
    for (const Case& c : cases) {
        const Outcome run = Gu(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        EXPECT_EQ(run.err, "gu2013: error: " + c.error + "\n") << c.what;
        EXPECT_EQ(run.out, "") << c.what;
    }
    EXPECT_FALSE(fs::exists(path("none.mdb")));
    EXPECT_FALSE(fs::exists(path("x.pdf")));
}

// A report table made again with other columns prints no blank report: the
// command cannot run, as for any store that holds a damaged record.
TEST_F(RenderCli, DamagedReportTableIsRefused) {
    Sql("DROP TABLE IRP5Mon; CREATE TABLE IRP5Mon (Heading TEXT, Amount REAL); INSERT INTO IRP5Mon VALUES ('x', 1);");
    const Outcome run = Gu("render --template RecordTest.rpt --store " + Quoted(store()) + " --folder " +
                           Quoted(dir_.string()) + " --out " + Quoted(path("x.pdf")));
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err, "gu2013: error: Table IRP5Mon in " + store() +
                           " lacks the field TypeAM that the report template RecordTest.rpt prints.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(path("x.pdf")));
}

// A PDF is written beside its name and put in place only when whole: an
// earlier file is replaced at once, no part is left behind, and a device
// is never taken for a file (writing to /dev/full was reported as done).
TEST_F(RenderCli, ThePdfIsWholeOrNotWritten) {
    const std::string args = "render --template RecordTest.rpt --store " + Quoted(store()) + " --folder " +
                             Quoted(dir_.string()) + " --out ";
    const std::string pdf = path("monthly.pdf");
    std::ofstream(pdf) << "an earlier file";
    ASSERT_EQ(Gu(args + Quoted(pdf)).exitCode, 0);
    EXPECT_NE(PdfText(pdf).find("Zanele"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().rfind(".monthly.pdf", 0), std::string::npos) << entry.path();

    const Outcome full = Gu(args + "/dev/full");
    EXPECT_EQ(full.exitCode, 1) << full.err;
    EXPECT_EQ(full.err, "gu2013: error: Cannot write the PDF file /dev/full.\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// A full disk: the writer's file is cut short without a word from Qt. The
// earlier file stays, nothing else is left, and the exit status says so.
// Needs a small file system of its own (root may mount one; others skip).
TEST_F(RenderCli, AFullDiskLeavesTheEarlierFile) {
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    int code = -1;
    Shell("mount -t tmpfs -o size=8k tmpfs " + Quoted(small.string()) + " 2>/dev/null", &code);
    if (code != 0) GTEST_SKIP() << "no small file system to fill (mount needs root)";
    struct Unmount {
        std::string path;
        ~Unmount() { Shell("umount " + Quoted(path)); }
    } unmount{small.string()};

    const std::string pdf = (small / "monthly.pdf").string();
    std::ofstream(pdf) << "an earlier file";
    const Outcome run = Gu("render --template RecordTest.rpt --store " + Quoted(store()) + " --folder " +
                           Quoted(dir_.string()) + " --out " + Quoted(pdf));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "gu2013: error: Cannot write the PDF file " + pdf + ".\n");
    std::ifstream earlier(pdf);
    std::string text;
    std::getline(earlier, text);
    EXPECT_EQ(text, "an earlier file");
    EXPECT_EQ(std::distance(fs::directory_iterator(small), fs::directory_iterator()), 1);
}

TEST_F(RenderCli, LooksBesideTheProgramByDefault) {
    const Outcome run = Gu("render --template NoSuchTemplate.rpt --out " + Quoted(path("x.pdf")));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "gu2013: error: The report template NoSuchTemplate.rpt is missing from " +
                           fs::path(GU_CLI).parent_path().string() + ".\n");
}

}  // namespace
