// A user's store that exists is never replaced or refilled: an installed
// program copies a store only where nothing stands under its name, and
// tells of anything there that is no store of its own, leaving it alone.

#include "storetest.h"
#include "store/programfiles.h"
#include "store/storeupgrade.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace gu {
namespace {

namespace fs = std::filesystem;
using test::Std;
using test::TempStores;

// What stands under the store's name, as lstat sees it, with the link's
// target and the file's bytes: a store left alone keeps all of it.
struct Entry {
    mode_t type = 0;
    std::string target;
    QByteArray bytes;
    bool operator==(const Entry&) const = default;
};

Entry Look(const std::string& path) {
    Entry e;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return e;
    e.type = st.st_mode & S_IFMT;
    std::error_code ec;
    if (S_ISLNK(st.st_mode)) e.target = fs::read_symlink(path, ec).string();
    if (S_ISREG(st.st_mode)) {
        QFile f(QString::fromStdString(path));
        if (f.open(QIODevice::ReadOnly)) e.bytes = f.readAll();
    }
    return e;
}

struct InPlace {
    const char* what;
    std::function<void(const std::string& own)> make;  // puts it under the store's name
    const char* told;                                   // in what PrepareStore says
};

const InPlace kInPlace[] = {
    {"EmptyFile", [](const std::string& own) { test::WriteFile(QString::fromStdString(own), ""); },
     "the file is empty"},
    {"LinkToADiskNotThere",
     [](const std::string& own) { fs::create_symlink("/media/no-such-disk/grossup2013/store.mdb", own); },
     "which cannot be reached"},
    {"Folder", [](const std::string& own) { fs::create_directory(own); }, "it is a folder, not a store"},
    {"NamedPipe", [](const std::string& own) { ASSERT_EQ(::mkfifo(own.c_str(), 0600), 0); },
     "it is a named pipe, not a store"},
    {"LinkToDevNull", [](const std::string& own) { fs::create_symlink("/dev/null", own); },
     "which is a device, not a store"},
    {"OtherProgramsDatabase",
     [](const std::string& own) {
         SQLite::Database d(own, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
         d.exec("CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('mine');");
     },
     "it is no store of this program"},
};

// A table each store has, which the program opens to use it.
std::string OwnTable(const std::string& store) {
    if (store == "Settings.mdb") return "Setup";
    if (store == "Crysprin.mdb") return "IRP5Ann";
    if (store == "bcdv.mdb") return "Demo";
    return "Employee";
}

struct Case {
    InPlace inPlace;
    std::string store;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const InPlace& p : kInPlace)
        for (const std::string& store : StoreFileNames()) cases.push_back({p, store});
    return cases;
}

class UserStoreInPlaceTest : public ::testing::TestWithParam<Case> {
protected:
    // An installed program: <root>/usr/bin with the delivered stores in
    // <root>/usr/share/grossup2013; the user's stores under <root>/home.
    ProgramFiles Installed() {
        const fs::path usr = fs::path(Std(root.path())) / "usr";
        fs::create_directories(usr / "bin");
        fs::create_directories(usr / "share" / "grossup2013");
        for (const std::string& name : StoreFileNames())
            fs::copy_file(Std(delivered.path(QString::fromStdString(name))), usr / "share" / "grossup2013" / name);
        ProgramFiles files = LocateProgramFiles((usr / "bin").string(), Std(root.path()) + "/home/grossup2013");
        fs::create_directories(files.storeFolder);
        return files;
    }
    QTemporaryDir root;
    TempStores delivered;
};

TEST_P(UserStoreInPlaceTest, IsToldAndLeftAsItIs) {
    const Case& c = GetParam();
    const ProgramFiles files = Installed();
    const std::string own = files.storeFolder + "/" + c.store;
    c.inPlace.make(own);
    const Entry before = Look(own);

    const std::string told = PrepareStore(files, c.store);
    EXPECT_NE(told.find(c.store), std::string::npos) << told;
    EXPECT_NE(told.find(files.storeFolder), std::string::npos) << told;
    EXPECT_NE(told.find(c.inPlace.told), std::string::npos) << told;
    EXPECT_TRUE(Look(own) == before);
    EXPECT_FALSE(fs::exists(own + ".part"));

    // All four at once say the same, and a later run finds it as it was.
    bool toldAgain = false;
    for (const std::string& problem : PrepareStores(files)) toldAgain = toldAgain || problem == told;
    EXPECT_TRUE(toldAgain);
    EXPECT_TRUE(Look(own) == before);

    // Opening it for use fails at once with its name, and changes nothing.
    Database db;
    std::string error;
    Table table;
    EXPECT_FALSE(db.open(own, error) && table.open(db, OwnTable(c.store), error));
    EXPECT_NE(error.find(own), std::string::npos) << error;
    db.close();
    EXPECT_TRUE(Look(own) == before);
}

INSTANTIATE_TEST_SUITE_P(EveryStore, UserStoreInPlaceTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name = std::string(info.param.inPlace.what) + "_" + info.param.store;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(UserStoreUpgrade, NamedPipeIsNeverOpened) {
    QTemporaryDir dir;
    TempStores delivered;
    const std::string own = Std(dir.path()) + "/Settings.mdb";
    ASSERT_EQ(::mkfifo(own.c_str(), 0600), 0);
    const StoreUpgrade upgrade = UpgradeStore(own, Std(delivered.settingsDb()));
    EXPECT_EQ(upgrade.status, StoreUpgrade::Status::Failed);
    EXPECT_EQ(upgrade.error, "Cannot use " + own + ": it is a named pipe, not a store.");
}

}  // namespace
}  // namespace gu
