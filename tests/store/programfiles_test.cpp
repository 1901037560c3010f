// Where the program finds its files, and an installed program's first and
// later runs: stores copied into the user's folder once, never overwritten,
// upgraded when older.

#include "storetest.h"
#include "store/programfiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace gu {
namespace {

namespace fs = std::filesystem;
using test::Exec;
using test::Number;
using test::Std;
using test::TempStores;

// root stands in for the machine's filesystem, and delivered holds the stores as they are shipped.
// The user folder is always passed in explicitly, so no test touches the real home folder.
class ProgramFilesTest : public ::testing::Test {
protected:
    // Every path below is built under root, so the test stops if it could not be made.
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // An installed program: <root>/usr/bin and <root>/usr/share/grossup2013
    // holding the delivered files; the user's folder under <root>/home.
    ProgramFiles Installed() {
        // The installed layout is a bin folder for the program and a share folder holding a copy
        // of every delivered store.
        const fs::path usr = fs::path(Std(root.path())) / "usr";
        fs::create_directories(usr / "bin");
        fs::create_directories(usr / "share" / "grossup2013");
        for (const std::string& name : StoreFileNames())
            fs::copy_file(Std(delivered.path(QString::fromStdString(name))), usr / "share" / "grossup2013" / name,
                          fs::copy_options::overwrite_existing);
        // The program folder given is the bin folder, so the shared files are found from the
        // program's location.
        return LocateProgramFiles((usr / "bin").string(), userFolder());
    }
    // This folder is never created by the tests themselves; they check whether PrepareStores makes
    // it.
    std::string userFolder() const { return Std(root.path()) + "/home/.local/share/grossup2013"; }
    QString own(const char* name) const { return QString::fromStdString(userFolder() + "/" + name); }

    QTemporaryDir root;
    TempStores delivered;
};

TEST_F(ProgramFilesTest, BuildFolderKeepsEverythingBesideTheProgram) {
    // A program folder that already holds the delivered files, like a build folder, counts as not
    // installed.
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
    // Installed, the read-only files come from the shared folder and the three stores from the
    // user folder.
    EXPECT_EQ(files.templatesFolder(), shared);
    EXPECT_EQ(files.manual(), shared + "/GU2013Help.pdf");
    EXPECT_EQ(files.picture(), shared + "/GTax.jpg");
    EXPECT_EQ(files.settingsDb(), userFolder() + "/Settings.mdb");
    EXPECT_EQ(files.reportDb(), userFolder() + "/Crysprin.mdb");
    EXPECT_EQ(files.stateDb(), userFolder() + "/bcdv.mdb");
}

TEST_F(ProgramFilesTest, ReadOnlyProgramFolderCountsAsInstalled) {
    // Root can write into a read-only folder, so the case cannot be shown and the test is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
    QTemporaryDir folder;
    // Owner read and execute only, so the folder cannot be written.
    fs::permissions(Std(folder.path()), fs::perms::owner_read | fs::perms::owner_exec);
    const ProgramFiles files = LocateProgramFiles(Std(folder.path()), userFolder());
    // Write access is given back before any check, so the temporary folder can still be removed.
    fs::permissions(Std(folder.path()), fs::perms::owner_all);
    EXPECT_TRUE(files.installed);
    // The unwritable program folder itself serves as the shared folder.
    EXPECT_EQ(files.sharedFolder, Std(folder.path()));
    EXPECT_EQ(files.storeFolder, userFolder());
}

TEST_F(ProgramFilesTest, FirstRunCopiesTheStoresAndLaterRunsKeepTheUsersChanges) {
    const ProgramFiles files = Installed();
    // The first run copies all three stores, each with mode 0600.
    EXPECT_TRUE(PrepareStores(files).empty());
    for (const char* name : {"Settings.mdb", "Crysprin.mdb", "bcdv.mdb"}) {
        ASSERT_TRUE(fs::exists(Std(own(name)))) << name;
        // Names and salaries in the report store: the user's alone.
        EXPECT_EQ(fs::status(Std(own(name))).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
    // No partial copy is left behind under the .part name.
    EXPECT_FALSE(fs::exists(userFolder() + "/Settings.mdb.part"));

    Exec(own("Settings.mdb"), "UPDATE Setup SET UIFLimit = 12478");
    // A second run finds the store already there and keeps the user's changed UIF limit.
    EXPECT_TRUE(PrepareStores(files).empty());
    EXPECT_EQ(Number(own("Settings.mdb"), "SELECT UIFLimit FROM Setup"), 12478.0);
}

TEST_F(ProgramFilesTest, OlderStoreInTheUserFolderIsUpgradedInPlace) {
    const ProgramFiles files = Installed();
    fs::create_directories(userFolder());
    {
        // This store has two columns and the SQLite default user_version of 0, so it is older than
        // layout 1.
        SQLite::Database old(userFolder() + "/Settings.mdb", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec("CREATE TABLE Setup (EmployeeUIF REAL NOT NULL, UIFLimit REAL NOT NULL);"
                 "INSERT INTO Setup VALUES (1.5, 12478);");
    }
    EXPECT_TRUE(PrepareStores(files).empty());
    // After the upgrade the layout is 1, the user's two values are kept, and the missing SkillLevy
    // column takes the delivered value of 1.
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
        // Layout 3 is newer than the layout 1 this program knows.
        newer.exec("CREATE TABLE Demo (ViewAbout INTEGER NOT NULL, Theme TEXT); PRAGMA user_version = 3;");
    }
    // Removing Crysprin.mdb from the shared folder leaves nothing to copy for that store.
    fs::remove(fs::path(files.sharedFolder) / "Crysprin.mdb");

    const std::vector<std::string> problems = PrepareStores(files);
    // Each problem is reported exactly once: first the missing delivered store, then the newer
    // user store.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "Crysprin.mdb is missing from the program's files in " + files.sharedFolder + ".");
    EXPECT_EQ(problems[1], "bcdv.mdb in " + userFolder() +
                               " was made by a newer Grossup 2013 (layout 3, this program knows layout 1). "
                               "It is left as it is.");
    // The newer store is left unchanged, and Settings.mdb is still prepared despite both problems.
    EXPECT_EQ(Number(own("bcdv.mdb"), "PRAGMA user_version"), 3.0);
    EXPECT_TRUE(fs::exists(Std(own("Settings.mdb"))));
}

TEST_F(ProgramFilesTest, UserFolderThatCannotBeMade) {
    ProgramFiles files = Installed();
    fs::create_directories(Std(root.path()) + "/home");
    // A file where a folder is needed makes creating the user folder fail.
    test::WriteFile(root.path() + "/home/.local", "a file where the folder should be");
    const std::vector<std::string> problems = PrepareStores(files);
    ASSERT_EQ(problems.size(), 1u);
    // rfind at position 0 returning 0 means the message starts with this text, whatever detail
    // follows it.
    EXPECT_EQ(problems[0].rfind("The folder " + userFolder() + " for your settings and report records could not be made", 0),
              0u)
        << problems[0];
}

// Sets an environment variable (or unsets it) for one test.
class EnvironmentVariable {
public:
    // The previous value is copied before setenv or unsetenv, because those may invalidate the
    // pointer getenv returned. The destructor restores that value, or unsets the variable if it
    // had none.
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Copying is deleted, so the variable is restored exactly once.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> was_;
};

// The umask a user commonly has, which would leave a folder readable by all.
class CommonUmask {
public:
    // umask sets 022 and returns the previous mask, which the destructor restores. Under 022 a
    // folder made without an explicit mode would be 0755, so the 0700 checks below only pass if
    // the program sets the mode itself.
    CommonUmask() : was_(::umask(022)) {}
    ~CommonUmask() { ::umask(was_); }
    CommonUmask(const CommonUmask&) = delete;
    CommonUmask& operator=(const CommonUmask&) = delete;

private:
    mode_t was_;
};

// fs::perms::mask also keeps the setuid, setgid and sticky bits, so the whole mode is compared.
fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; }

// The XDG base directory rules: the folders the program makes for the
// user's data are the user's alone (0700); the user's own folders keep the
// modes they have.
class UserDataFolderTest : public ProgramFilesTest {
protected:
    // The installed program with the stores going into UserDataFolder().
    ProgramFiles InstalledForThisUser() {
        ProgramFiles files = Installed();
        // The tests set HOME and XDG_DATA_HOME before calling this, and the folder it gives
        // follows them.
        files.storeFolder = UserDataFolder();
        return files;
    }
    std::string under(const char* relative) const { return Std(root.path()) + "/" + relative; }

    // As a member, the umask is in force from fixture construction through each test body and is
    // restored afterwards.
    CommonUmask umask;
};

TEST_F(UserDataFolderTest, FolderUnderXdgDataHomeIsMadeForTheUserAlone) {
    EnvironmentVariable home("HOME", under("home"));
    EnvironmentVariable dataHome("XDG_DATA_HOME", under("data"));
    const ProgramFiles files = InstalledForThisUser();
    // With XDG_DATA_HOME set, the store folder goes under it and HOME is not used.
    EXPECT_EQ(files.storeFolder, under("data/grossup2013"));

    EXPECT_TRUE(PrepareStores(files).empty());
    EXPECT_TRUE(fs::is_regular_file(under("data/grossup2013/Settings.mdb")));
    EXPECT_EQ(Mode(under("data")), fs::perms::owner_all);
    EXPECT_EQ(Mode(under("data/grossup2013")), fs::perms::owner_all);
    // The home folder is never created when XDG_DATA_HOME decides the place.
    EXPECT_FALSE(fs::exists(under("home")));
}

TEST_F(UserDataFolderTest, FoldersUnderTheHomeFolderAreMadeForTheUserAlone) {
    fs::create_directories(under("home"));
    fs::permissions(under("home"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    EnvironmentVariable home("HOME", under("home"));
    // With XDG_DATA_HOME unset, the stores go under HOME/.local/share.
    EnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
    const ProgramFiles files = InstalledForThisUser();
    EXPECT_EQ(files.storeFolder, under("home/.local/share/grossup2013"));

    EXPECT_TRUE(PrepareStores(files).empty());
    for (const char* made : {"home/.local", "home/.local/share", "home/.local/share/grossup2013"})
        EXPECT_EQ(Mode(under(made)), fs::perms::owner_all) << made;
    // The home folder was there: left as it was.
    EXPECT_EQ(Mode(under("home")), fs::perms(0755));
}

TEST_F(UserDataFolderTest, FoldersTheUserHasAlreadyKeepTheirModes) {
    const fs::perms open = fs::perms(0755);
    fs::create_directories(under("home/.local/share"));
    for (const char* own : {"home", "home/.local", "home/.local/share"}) fs::permissions(under(own), open);
    EnvironmentVariable home("HOME", under("home"));
    EnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
    const ProgramFiles files = InstalledForThisUser();

    EXPECT_TRUE(PrepareStores(files).empty());
    // Only the folder the program made is 0700; the three existing ones keep 0755.
    EXPECT_EQ(Mode(under("home/.local/share/grossup2013")), fs::perms::owner_all);
    for (const char* own : {"home", "home/.local", "home/.local/share"}) EXPECT_EQ(Mode(under(own)), open) << own;

    // A store folder of the user's own, opened up by the user, stays so on
    // the next run.
    fs::permissions(under("home/.local/share/grossup2013"), open);
    EXPECT_TRUE(PrepareStores(files).empty());
    // An existing store folder is left with whatever mode the user gave it.
    EXPECT_EQ(Mode(under("home/.local/share/grossup2013")), open);
}

}  // namespace
}  // namespace gu
