// The installed program as a new user meets it: the build installed into a
// temporary root (DESTDIR, prefix /usr), gu2013 run from there with a fresh
// home folder. The stores go into the user's data folder on the first run,
// keep the user's changes afterwards and are upgraded when older.

#include "shellrun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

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

}  // namespace
