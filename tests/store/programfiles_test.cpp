// Where the program finds its files, and an installed program's first and
// later runs: stores copied into the user's folder once, never overwritten,
// upgraded when older.

#include "storetest.h"
#include "store/programfiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <unistd.h>

namespace gu {
namespace {

namespace fs = std::filesystem;
using test::Exec;
using test::Number;
using test::Std;
using test::TempStores;

class ProgramFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // An installed program: <root>/usr/bin and <root>/usr/share/grossup2013
    // holding the delivered files; the user's folder under <root>/home.
    ProgramFiles Installed() {
        const fs::path usr = fs::path(Std(root.path())) / "usr";
        fs::create_directories(usr / "bin");
        fs::create_directories(usr / "share" / "grossup2013");
        for (const std::string& name : StoreFileNames())
            fs::copy_file(Std(delivered.path(QString::fromStdString(name))), usr / "share" / "grossup2013" / name,
                          fs::copy_options::overwrite_existing);
        return LocateProgramFiles((usr / "bin").string(), userFolder());
    }
    std::string userFolder() const { return Std(root.path()) + "/home/.local/share/grossup2013"; }
    QString own(const char* name) const { return QString::fromStdString(userFolder() + "/" + name); }

    QTemporaryDir root;
    TempStores delivered;
};

TEST_F(ProgramFilesTest, BuildFolderKeepsEverythingBesideTheProgram) {
    const ProgramFiles files = LocateProgramFiles(Std(delivered.folder()), userFolder());
    EXPECT_FALSE(files.installed);
    EXPECT_EQ(files.storeFolder, Std(delivered.folder()));
    EXPECT_EQ(files.templatesFolder(), Std(delivered.folder()));
    EXPECT_EQ(files.settingsDb(), Std(delivered.settingsDb()));
    EXPECT_EQ(files.reportDb(), Std(delivered.reportDb()));
    EXPECT_EQ(files.stateDb(), Std(delivered.stateDb()));
    EXPECT_EQ(files.manual(), Std(delivered.path("GU2013Help.pdf")));
    EXPECT_EQ(files.picture(), Std(delivered.path("GTax.jpg")));

    // Nothing to prepare, and nothing made in the user's folder.
    EXPECT_TRUE(PrepareStores(files).empty());
    EXPECT_FALSE(fs::exists(userFolder()));
}

TEST_F(ProgramFilesTest, InstalledProgramReadsSharedFilesAndKeepsStoresInTheUserFolder) {
    const ProgramFiles files = Installed();
    EXPECT_TRUE(files.installed);
    const std::string shared = Std(root.path()) + "/usr/share/grossup2013";
    EXPECT_EQ(files.templatesFolder(), shared);
    EXPECT_EQ(files.manual(), shared + "/GU2013Help.pdf");
    EXPECT_EQ(files.picture(), shared + "/GTax.jpg");
    EXPECT_EQ(files.settingsDb(), userFolder() + "/Settings.mdb");
    EXPECT_EQ(files.reportDb(), userFolder() + "/Crysprin.mdb");
    EXPECT_EQ(files.stateDb(), userFolder() + "/bcdv.mdb");
}

TEST_F(ProgramFilesTest, ReadOnlyProgramFolderCountsAsInstalled) {
    if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
    QTemporaryDir folder;
    fs::permissions(Std(folder.path()), fs::perms::owner_read | fs::perms::owner_exec);
    const ProgramFiles files = LocateProgramFiles(Std(folder.path()), userFolder());
    fs::permissions(Std(folder.path()), fs::perms::owner_all);
    EXPECT_TRUE(files.installed);
    EXPECT_EQ(files.sharedFolder, Std(folder.path()));
    EXPECT_EQ(files.storeFolder, userFolder());
}

TEST_F(ProgramFilesTest, FirstRunCopiesTheStoresAndLaterRunsKeepTheUsersChanges) {
    const ProgramFiles files = Installed();
    EXPECT_TRUE(PrepareStores(files).empty());
    for (const char* name : {"Settings.mdb", "Crysprin.mdb", "bcdv.mdb"}) {
        ASSERT_TRUE(fs::exists(Std(own(name)))) << name;
        // Names and salaries in the report store: the user's alone.
        EXPECT_EQ(fs::status(Std(own(name))).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
    EXPECT_FALSE(fs::exists(userFolder() + "/Settings.mdb.part"));

    Exec(own("Settings.mdb"), "UPDATE Setup SET UIFLimit = 12478");
    EXPECT_TRUE(PrepareStores(files).empty());
    EXPECT_EQ(Number(own("Settings.mdb"), "SELECT UIFLimit FROM Setup"), 12478.0);
}

TEST_F(ProgramFilesTest, OlderStoreInTheUserFolderIsUpgradedInPlace) {
    const ProgramFiles files = Installed();
    fs::create_directories(userFolder());
    {
        SQLite::Database old(userFolder() + "/Settings.mdb", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec("CREATE TABLE Setup (EmployeeUIF REAL NOT NULL, UIFLimit REAL NOT NULL);"
                 "INSERT INTO Setup VALUES (1.5, 12478);");
    }
    EXPECT_TRUE(PrepareStores(files).empty());
    EXPECT_EQ(Number(own("Settings.mdb"), "PRAGMA user_version"), 1.0);
    EXPECT_EQ(Number(own("Settings.mdb"), "SELECT EmployeeUIF FROM Setup"), 1.5);
    EXPECT_EQ(Number(own("Settings.mdb"), "SELECT UIFLimit FROM Setup"), 12478.0);
    EXPECT_EQ(Number(own("Settings.mdb"), "SELECT SkillLevy FROM Setup"), 1.0);  // delivered
}

TEST_F(ProgramFilesTest, WhatCannotBeDoneIsToldOnce) {
    const ProgramFiles files = Installed();
    fs::create_directories(userFolder());
    {
        SQLite::Database newer(userFolder() + "/bcdv.mdb", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        newer.exec("CREATE TABLE Demo (ViewAbout INTEGER NOT NULL, Theme TEXT); PRAGMA user_version = 3;");
    }
    fs::remove(fs::path(files.sharedFolder) / "Crysprin.mdb");

    const std::vector<std::string> problems = PrepareStores(files);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "Crysprin.mdb is missing from the program's files in " + files.sharedFolder + ".");
    EXPECT_EQ(problems[1], "bcdv.mdb in " + userFolder() +
                               " was made by a newer Grossup 2013 (layout 3, this program knows layout 1). "
                               "It is left as it is.");
    EXPECT_EQ(Number(own("bcdv.mdb"), "PRAGMA user_version"), 3.0);
    EXPECT_TRUE(fs::exists(Std(own("Settings.mdb"))));
}

TEST_F(ProgramFilesTest, UserFolderThatCannotBeMade) {
    ProgramFiles files = Installed();
    fs::create_directories(Std(root.path()) + "/home");
    test::WriteFile(root.path() + "/home/.local", "a file where the folder should be");
    const std::vector<std::string> problems = PrepareStores(files);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("The folder " + userFolder() + " for your settings and report records could not be made", 0),
              0u)
        << problems[0];
}

}  // namespace
}  // namespace gu
