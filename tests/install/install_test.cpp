// The installed program as a new user meets it: the build installed into a
// temporary root (DESTDIR, prefix /usr), gu2013 run from there with a fresh
// home folder. The stores go into the user's data folder on the first run,
// keep the user's changes afterwards and are upgraded when older. The
// Debian package, made by cpack from the same build, holds the manual pages,
// the copyright and the changelog, and passes lintian.

#include "shellrun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using gu::test::CliRun;
using gu::test::RunShell;

std::string Quoted(const fs::path& path) { return gu::test::ShellQuoted(path.string()); }

fs::path MakeTempFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) files.insert(entry.path().string());
    return files;
}

class InstalledProgram : public testing::Test {
protected:
    // One installation for every test: they only read it.
    static void SetUpTestSuite() {
        root_ = MakeTempFolder("gu2013-install");
        ASSERT_FALSE(root_.empty());
        const CliRun install = RunShell("DESTDIR=" + Quoted(root_) + " " + Quoted(GU_CMAKE) + " --install " +
                                        Quoted(GU_BUILD_TREE) + " --prefix /usr",
                                    (root_ / "install.err").string());
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        home_ = MakeTempFolder("gu2013-home");
        ASSERT_FALSE(home_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    fs::path Bin() const { return root_ / "usr/bin"; }
    fs::path Shared() const { return root_ / "usr/share/grossup2013"; }
    fs::path UserFolder() const { return home_ / ".local/share/grossup2013"; }
    fs::path Own(const char* name) const { return UserFolder() / name; }

    // gu2013 as the user runs it: only HOME says where the user's files go.
    CliRun Gu(const std::string& args) const {
        return RunShell("env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + Quoted(home_) + " " + Quoted(Bin() / "gu2013") +
                       " " + args,
                   (home_ / "stderr.txt").string());
    }
    nlohmann::json Json(const std::string& args) const {
        const CliRun run = Gu(args);
        EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.err;
        return nlohmann::json::parse(run.out, nullptr, false);
    }

    static double Number(const fs::path& db, const std::string& sql) {
        SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
        return d.execAndGet(sql).getDouble();
    }
    static void Exec(const fs::path& db, const std::string& sql) {
        SQLite::Database d(db.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        d.exec(sql);
    }

    static inline fs::path root_;
    fs::path home_;
};

const char* kMarch = "monthly --salary 20000 --age 40 --start 01/03/2012 --end 31/03/2012";

TEST_F(InstalledProgram, HoldsTheProgramsAndTheSharedFiles) {
    for (const char* program : {"grossup2013", "gu2013"}) EXPECT_TRUE(fs::is_regular_file(Bin() / program)) << program;
    EXPECT_TRUE(fs::is_regular_file(Bin() / GU_RENDER_FROM_BIN / "gu2013-render.so"));
    for (const char* file : {"Settings.mdb", "Crysprin.mdb", "bcdv.mdb", "Monthly.rpt", "GTax.jpg", "GU2013Help.pdf"})
        EXPECT_TRUE(fs::is_regular_file(Shared() / file)) << file;
}

// The commands `gu2013 --help` lists, one a line under "Subcommands:".
std::vector<std::string> CommandsListed(const std::string& help) {
    std::vector<std::string> commands;
    std::istringstream lines(help);
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Subcommands:") {
            inList = true;
        } else if (inList) {
            if (line.rfind("  ", 0) != 0) break;
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return commands;
}

// What Debian looks for beside the programs: a manual page for each, the
// copyright in the machine-readable format and the changelog of this
// version, compressed.
TEST_F(InstalledProgram, HoldsTheManualPagesCopyrightAndChangelog) {
    const fs::path man = root_ / "usr/share/man/man1";
    const fs::path doc = root_ / "usr/share/doc/grossup2013";
    for (const char* program : {"grossup2013", "gu2013"}) {
        const fs::path page = man / (std::string(program) + ".1.gz");
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        const CliRun text = RunShell("zcat " + Quoted(page), (home_ / "err.txt").string());
        EXPECT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find(".SH \"NAME\"\n" + std::string(program) + " \\- "), std::string::npos) << text.out;
        EXPECT_NE(text.out.find(".SH \"OPTIONS\""), std::string::npos) << program;
    }

    // gu2013's page lists every command, each with its own options.
    const CliRun help = Gu("--help");
    const std::vector<std::string> commands = CommandsListed(help.out);
    EXPECT_GE(commands.size(), 16u) << help.out;
    const CliRun page = RunShell("zcat " + Quoted(man / "gu2013.1.gz"), (home_ / "err.txt").string());
    EXPECT_NE(page.out.find(".SH \"COMMANDS\""), std::string::npos);
    for (const std::string& command : commands) {
        EXPECT_NE(page.out.find(".TP\n\\fB" + command + "\\fR\n"), std::string::npos) << command;
        EXPECT_NE(page.out.find(".SS \"gu2013 " + command + "\"\n"), std::string::npos) << command;
    }
    EXPECT_NE(page.out.find("\\fB\\-\\-salary\\fR \\fIRAND\\fR"), std::string::npos);

    const CliRun copyright = RunShell("cat " + Quoted(doc / "copyright"), (home_ / "err.txt").string());
    EXPECT_EQ(copyright.out.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u)
        << copyright.out;
    EXPECT_NE(copyright.out.find("License: GPL-3+"), std::string::npos);
    EXPECT_NE(copyright.out.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
    EXPECT_EQ(copyright.out.find("TERMS AND CONDITIONS"), std::string::npos) << "the whole licence, not a reference to it";

    const CliRun changelog = RunShell("zcat " + Quoted(doc / "changelog.gz"), (home_ / "err.txt").string());
    EXPECT_EQ(changelog.exitCode, 0) << changelog.err;
    EXPECT_EQ(changelog.out.rfind("grossup2013 (" GU_VERSION_TEXT ") ", 0), 0u)
        << "packaging/changelog needs an entry for " GU_VERSION_TEXT " at its top:\n"
        << changelog.out;
}

// Over ssh: no display, and nothing but the answer.
TEST_F(InstalledProgram, VersionAndHelpAnswerWithoutADisplay) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=" + Quoted(home_) + " ";
    const struct {
        const char* program;
        const char* option;
        const char* starts;
    } cases[] = {{"grossup2013", "--version", "grossup2013 " GU_VERSION_TEXT "\n"},
                 {"grossup2013", "--help", "Usage: grossup2013"},
                 {"grossup2013", "-h", "Usage: grossup2013"},
                 {"gu2013", "--version", "gu2013 " GU_VERSION_TEXT "\n"},
                 {"gu2013", "--help", "gu2013: payroll tax"}};
    for (const auto& c : cases) {
        const CliRun run = RunShell(noDisplay + Quoted(Bin() / c.program) + " " + c.option, (home_ / "err.txt").string());
        EXPECT_EQ(run.exitCode, 0) << c.program << " " << c.option << "\n" << run.err;
        EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << c.program << " " << c.option << "\n" << run.out;
        EXPECT_EQ(run.err, "") << c.program << " " << c.option;
    }
    EXPECT_FALSE(fs::exists(UserFolder()));
}

// A script that runs gu2013 once per employee pays for no GUI library:
// only render loads them, through its module.
TEST_F(InstalledProgram, CalculatingCommandsLoadNoQt) {
    const CliRun ldd = RunShell("ldd " + Quoted(Bin() / "gu2013"), (home_ / "err.txt").string());
    ASSERT_EQ(ldd.exitCode, 0) << ldd.err;
    EXPECT_NE(ldd.out.find("libc.so"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libQt6"), std::string::npos) << ldd.out;
    const CliRun module = RunShell("ldd " + Quoted(Bin() / GU_RENDER_FROM_BIN / "gu2013-render.so"),
                                   (home_ / "err.txt").string());
    EXPECT_NE(module.out.find("libQt6Gui"), std::string::npos) << module.out;
}

TEST_F(InstalledProgram, FirstRunMakesTheStoresInTheUserFolder) {
    const std::set<std::string> installed = FilesUnder(root_ / "usr");
    // A command that reads no store makes none.
    EXPECT_EQ(Json("tax --amount 1000000 --age 40").value("Tax", -1.0), 320700.0);
    EXPECT_FALSE(fs::exists(UserFolder()));

    // The first that reads one makes it, and only it.
    EXPECT_EQ(Json(kMarch).value("EmployeeUIFAmount", -1.0), 148.72);
    EXPECT_TRUE(fs::is_regular_file(Own("Settings.mdb")));
    EXPECT_FALSE(fs::exists(Own("Crysprin.mdb")));
    // The folders it made are the user's alone; the home folder was there.
    for (const fs::path& made : {home_ / ".local", home_ / ".local/share", UserFolder()})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::mask, fs::perms::owner_all) << made;
    EXPECT_EQ(Number(Own("Settings.mdb"), "SELECT UIFLimit FROM Setup"), 14872.0);
    const fs::path pdf = home_ / "monthly.pdf";
    Json("render --template Monthly.rpt --out " + Quoted(pdf));
    EXPECT_TRUE(fs::is_regular_file(Own("Crysprin.mdb")));
    // Nothing written where the program is installed.
    EXPECT_EQ(FilesUnder(root_ / "usr"), installed);
}

TEST_F(InstalledProgram, ChangedSettingIsKeptOnTheNextRun) {
    EXPECT_EQ(Json(kMarch).value("EmployeeUIFAmount", -1.0), 148.72);  // 1 % of the delivered 14 872 limit

    Exec(Own("Settings.mdb"), "UPDATE Setup SET EmployeeUIF = 2");
    EXPECT_EQ(Json(kMarch).value("EmployeeUIFAmount", -1.0), 297.44);
    EXPECT_EQ(Number(Own("Settings.mdb"), "SELECT EmployeeUIF FROM Setup"), 2.0);
}

TEST_F(InstalledProgram, OlderStoreIsUpgradedWithItsSettings) {
    // A settings store of an older layout (no maintenance plan column, no
    // version) holding the user's own UIF limit.
    fs::create_directories(UserFolder());
    Exec(Own("Settings.mdb"),
         "CREATE TABLE Setup (PensionCont REAL NOT NULL, EmployerPenCont REAL NOT NULL, EmployeeUIF REAL NOT NULL,"
         " EmployerUIF REAL NOT NULL, SkillLevy REAL NOT NULL, ProvCont REAL NOT NULL, EmployerProvCont REAL NOT NULL,"
         " UIFLimit REAL NOT NULL, TAIncRate8020 REAL NOT NULL, CompCarFBRate8020 REAL NOT NULL);"
         "INSERT INTO Setup VALUES (5, 0, 1, 1, 1, 0, 0, 12478, 0.8, 0.8);");

    EXPECT_EQ(Json(kMarch).value("EmployeeUIFAmount", -1.0), 124.78);  // 1 % of the user's 12 478
    EXPECT_EQ(Number(Own("Settings.mdb"), "PRAGMA user_version"), 1.0);
    EXPECT_EQ(Number(Own("Settings.mdb"), "SELECT UIFLimit FROM Setup"), 12478.0);
    EXPECT_EQ(Number(Own("Settings.mdb"), "SELECT PensionCont FROM Setup"), 5.0);
    EXPECT_EQ(Number(Own("Settings.mdb"), "SELECT CompCarMPYesNo FROM Setup"), 0.0);
    // The package commands read all eleven settings, the new one included.
    const CliRun package = Gu("grossup --monthly --amount 20000 --age 40");
    EXPECT_EQ(package.exitCode, 0) << package.err;
}

TEST_F(InstalledProgram, StoreOfANewerProgramIsReportedAndLeftAlone) {
    EXPECT_EQ(Gu(kMarch).exitCode, 0);
    Exec(Own("Settings.mdb"), "PRAGMA user_version = 9");
    const CliRun run = Gu(kMarch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Settings.mdb in " + UserFolder().string() + " was made by a newer Grossup 2013"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Number(Own("Settings.mdb"), "PRAGMA user_version"), 9.0);
}

TEST_F(InstalledProgram, RenderReadsTheSharedTemplatesAndTheUsersStore) {
    const fs::path pdf = home_ / "monthly.pdf";
    const auto doc = Json("render --template Monthly.rpt --out " + Quoted(pdf));
    EXPECT_EQ(fs::path(doc.value("Template", "")).parent_path(), Shared());
    EXPECT_EQ(doc.value("Store", ""), Own("Crysprin.mdb").string());
    EXPECT_TRUE(fs::is_regular_file(pdf));
}

// The Debian package as scripts/package makes it, built once for the
// tests of this process into a temporary folder.
class DebianPackage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = MakeTempFolder("gu2013-package");
        ASSERT_FALSE(folder_.empty());
        const CliRun cpack = RunShell(Quoted(GU_CPACK) + " --config " + Quoted(fs::path(GU_BUILD_TREE) / "CPackConfig.cmake") +
                                          " -B " + Quoted(folder_ / "out"),
                                      (folder_ / "cpack.err").string());
        ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
        for (const auto& entry : fs::directory_iterator(folder_ / "out"))
            if (entry.path().extension() == ".deb") deb_ = entry.path();
        ASSERT_FALSE(deb_.empty()) << cpack.out;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void SetUp() override { ASSERT_FALSE(deb_.empty()) << "no package was made"; }

    static CliRun Run(const std::string& command) { return RunShell(command, (folder_ / "run.err").string()); }

    static inline fs::path folder_;
    static inline fs::path deb_;
};

TEST_F(DebianPackage, HoldsTheManualPagesCopyrightAndChangelog) {
    const CliRun contents = Run("dpkg-deb -c " + Quoted(deb_) + " | awk '{print $6}'");
    ASSERT_EQ(contents.exitCode, 0) << contents.err;
    std::set<std::string> files;
    std::istringstream lines(contents.out);
    for (std::string line; std::getline(lines, line);) files.insert(line);
    for (const char* file : {"./usr/share/man/man1/grossup2013.1.gz", "./usr/share/man/man1/gu2013.1.gz",
                             "./usr/share/doc/grossup2013/copyright", "./usr/share/doc/grossup2013/changelog.gz"})
        EXPECT_TRUE(files.count(file)) << file << " is not in the package:\n" << contents.out;
    // The full licence lies in /usr/share/common-licenses, not here.
    EXPECT_FALSE(files.count("./usr/share/doc/grossup2013/LICENSE"));

    // Both pages read as man reads them: gzip without a name or a time.
    const fs::path unpacked = folder_ / "root";
    ASSERT_EQ(Run("dpkg-deb -x " + Quoted(deb_) + " " + Quoted(unpacked)).exitCode, 0);
    for (const char* page : {"grossup2013.1.gz", "gu2013.1.gz"}) {
        const fs::path file = unpacked / "usr/share/man/man1" / page;
        const CliRun header = Run("od -A n -t x1 -N 8 " + Quoted(file));
        // Magic, deflate, no flags (no name), time 0.
        EXPECT_EQ(header.out, " 1f 8b 08 00 00 00 00 00\n") << page;
    }
}

// lintian, the check Debian's archive runs: no error and no warning
// (informational tags are allowed).
TEST_F(DebianPackage, PassesLintian) {
    if (Run("command -v lintian").exitCode != 0)
        GTEST_SKIP() << "lintian is not installed (apt-get install lintian; scripts/setup installs it): "
                        "the package was not checked";
    const CliRun lintian = Run("lintian --no-tag-display-limit " + Quoted(deb_));
    std::string problems;
    std::istringstream lines(lintian.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) problems += line + "\n";
    EXPECT_EQ(problems, "") << lintian.out << lintian.err;
    // 0, or 2 for tags at or above --fail-on; anything else: lintian itself failed.
    EXPECT_TRUE(lintian.exitCode == 0 || lintian.exitCode == 2) << lintian.exitCode << "\n" << lintian.err;
}

}  // namespace
