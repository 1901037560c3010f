// A user's store brought up to the delivered layout: settings and records
// kept, new tables and columns added, all or nothing.

#include "storetest.h"
#include "store/settingsstore.h"
#include "store/storeupgrade.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace gu {
namespace {

using test::Count;
using test::Exec;
using test::Number;
using test::Std;
using test::TempStores;
using test::Text;
using UpgradeStatus = StoreUpgrade::Status;

// The settings store before the maintenance plan came in, as version 0
// (stores made before they carried a version).
const char* kOldSettings = R"(
CREATE TABLE Setup (
  EmployeeUIF REAL NOT NULL, EmployerUIF REAL NOT NULL, SkillLevy REAL NOT NULL, UIFLimit REAL NOT NULL,
  PensionCont REAL NOT NULL, EmployerPenCont REAL NOT NULL, ProvCont REAL NOT NULL, EmployerProvCont REAL NOT NULL,
  TAIncRate8020 REAL NOT NULL, CompCarFBRate8020 REAL NOT NULL);
INSERT INTO Setup VALUES (1.5, 2, 0.5, 12478, 6, 4, 3, 2, 0.2, 0.2);
PRAGMA user_version = 0;
)";

std::vector<std::string> ColumnNames(const QString& db, const std::string& table) {
    SQLite::Database d(Std(db), SQLite::OPEN_READONLY);
    SQLite::Statement info(d, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, table);
    std::vector<std::string> names;
    while (info.executeStep()) names.push_back(info.getColumn(0).getString());
    return names;
}

int Version(const QString& db) { return static_cast<int>(Number(db, "PRAGMA user_version")); }

class StoreUpgradeTest : public ::testing::Test {
protected:
    // The delivered stores lie in `delivered`; the user's own go into `user`.
    TempStores delivered;
    TempStores user;

    QString Own(const QString& name, const std::string& sql) {
        const QString path = user.path(name);
        QFile::remove(path);
        SQLite::Database d(Std(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        d.exec(sql);
        return path;
    }
    StoreUpgrade Upgrade(const QString& own, const QString& name) {
        return UpgradeStore(Std(own), Std(delivered.path(name)));
    }
};

TEST_F(StoreUpgradeTest, OlderSettingsLayoutKeepsEverySettingAndTakesTheNewOne) {
    const QString own = Own("Settings.mdb", kOldSettings);
    const StoreUpgrade upgrade = Upgrade(own, "Settings.mdb");
    ASSERT_EQ(upgrade.status, UpgradeStatus::Upgraded) << upgrade.error;
    EXPECT_EQ(upgrade.userVersion, 0);
    EXPECT_EQ(upgrade.deliveredVersion, 1);
    EXPECT_EQ(Version(own), 1);
    EXPECT_EQ(ColumnNames(own, "Setup"), ColumnNames(delivered.settingsDb(), "Setup"));
    EXPECT_EQ(Count(own, "Setup"), 1);

    // Read back through the settings store, as the windows read it.
    SetupRecord s;
    std::string error;
    ASSERT_TRUE(LoadSettings(Std(own), SetupFields::Package, s, error)) << error;
    EXPECT_EQ(s.EmployeeUIF, 1.5);
    EXPECT_EQ(s.EmployerUIF, 2.0);
    EXPECT_EQ(s.SkillLevy, 0.5);
    EXPECT_EQ(s.UIFLimit, 12478.0);
    EXPECT_EQ(s.PensionCont, 6.0);
    EXPECT_EQ(s.EmployerPenCont, 4.0);
    EXPECT_EQ(s.ProvCont, 3.0);
    EXPECT_EQ(s.EmployerProvCont, 2.0);
    EXPECT_EQ(s.TAIncRate8020, 0.2);
    EXPECT_EQ(s.CompCarFBRate8020, 0.2);
    // The new column takes the delivered record's value.
    EXPECT_EQ(Number(own, "SELECT CompCarMPYesNo FROM Setup"),
              Number(delivered.settingsDb(), "SELECT CompCarMPYesNo FROM Setup"));

    // Once upgraded, a second look changes nothing.
    EXPECT_EQ(Upgrade(own, "Settings.mdb").status, UpgradeStatus::Current);
}

TEST_F(StoreUpgradeTest, OlderReportStoreGetsMissingTablesAndKeepsItsRecords) {
    // A copy of the delivered report store as an older program left it:
    // no Loans table nor the payroll run's two, Amort without its Required
    // column and holding a schedule, the monthly record printed, a table of
    // its own.
    const QString own = user.reportDb();
    Exec(own, "DROP TABLE Loans; DROP TABLE Amort; DROP TABLE PayRun; DROP TABLE PayRunRows;"
              "CREATE TABLE Amort (Year INTEGER NOT NULL DEFAULT 0, Capital REAL NOT NULL DEFAULT 0,"
              " Interest REAL NOT NULL DEFAULT 0);"
              "INSERT INTO Amort VALUES (1, 900, 90), (2, 800, 80), (3, 700, 70);"
              "UPDATE IRP5Mon SET Employee = 'J Smith', SalNum = 20000;"
              "CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('mine');"
              "PRAGMA user_version = 0;");

    const StoreUpgrade upgrade = Upgrade(own, "Crysprin.mdb");
    ASSERT_EQ(upgrade.status, UpgradeStatus::Upgraded) << upgrade.error;
    EXPECT_EQ(Version(own), 3);
    EXPECT_EQ(ColumnNames(own, "Loans"), ColumnNames(delivered.reportDb(), "Loans"));
    EXPECT_EQ(Count(own, "Loans"), 1);  // its blank delivered record
    EXPECT_EQ(ColumnNames(own, "PayRun"), ColumnNames(delivered.reportDb(), "PayRun"));
    EXPECT_EQ(Count(own, "PayRun"), 1);
    EXPECT_EQ(ColumnNames(own, "PayRunRows"), ColumnNames(delivered.reportDb(), "PayRunRows"));
    EXPECT_EQ(Count(own, "PayRunRows"), 0);
    EXPECT_EQ(ColumnNames(own, "Amort"), ColumnNames(delivered.reportDb(), "Amort"));
    ASSERT_EQ(Count(own, "Amort"), 3);
    // In their order; the delivered table has no record to take the new
    // column's value from: its default.
    EXPECT_EQ(Text(own, "SELECT group_concat(Year || ':' || Capital || ':' || Required, ' ') FROM Amort"),
              "1:900.0:0.0 2:800.0:0.0 3:700.0:0.0");
    EXPECT_EQ(Text(own, "SELECT Employee FROM IRP5Mon"), "J Smith");
    EXPECT_EQ(Number(own, "SELECT SalNum FROM IRP5Mon"), 20000.0);
    EXPECT_EQ(Text(own, "SELECT Text FROM Notes"), "mine");
}

TEST_F(StoreUpgradeTest, StoreOfTheDeliveredVersionIsLeftAsItIs) {
    const QString own = Own("Settings.mdb", std::string(kOldSettings) + "PRAGMA user_version = 1;");
    EXPECT_EQ(Upgrade(own, "Settings.mdb").status, UpgradeStatus::Current);
    EXPECT_EQ(ColumnNames(own, "Setup").size(), 10u);
}

TEST_F(StoreUpgradeTest, StoreOfANewerProgramIsLeftAlone) {
    const QString own = Own("Settings.mdb", std::string(kOldSettings) + "PRAGMA user_version = 7;");
    const StoreUpgrade upgrade = Upgrade(own, "Settings.mdb");
    EXPECT_EQ(upgrade.status, UpgradeStatus::Newer);
    EXPECT_EQ(upgrade.userVersion, 7);
    EXPECT_EQ(upgrade.deliveredVersion, 1);
    EXPECT_EQ(Version(own), 7);
    EXPECT_EQ(ColumnNames(own, "Setup").size(), 10u);
}

TEST_F(StoreUpgradeTest, FailedUpgradeLeavesTheStoreAsItWas) {
    // Setup upgrades well; the table after it holds a record the new
    // layout cannot take (an empty amount where a number is wanted), so
    // nothing of the upgrade may stay, Setup's included.
    Exec(delivered.settingsDb(), "CREATE TABLE Later (B REAL NOT NULL); INSERT INTO Later VALUES (1);");
    const QString own = Own("Settings.mdb", std::string(kOldSettings) +
                                                "CREATE TABLE Later (A REAL, B REAL); INSERT INTO Later VALUES (1, NULL);");

    const StoreUpgrade upgrade = Upgrade(own, "Settings.mdb");
    EXPECT_EQ(upgrade.status, UpgradeStatus::Failed);
    EXPECT_NE(upgrade.error.find("Settings.mdb"), std::string::npos) << upgrade.error;
    EXPECT_EQ(Version(own), 0);
    EXPECT_EQ(ColumnNames(own, "Setup").size(), 10u);
    EXPECT_EQ(Number(own, "SELECT UIFLimit FROM Setup"), 12478.0);
    EXPECT_EQ(ColumnNames(own, "Later"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Number(own, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%before_upgrade%'"), 0.0);
}

TEST_F(StoreUpgradeTest, FileThatIsNoStoreFails) {
    const QString own = user.path("Settings.mdb");
    test::WriteFile(own, "not a store at all, just some text that is long enough to have a header");
    const StoreUpgrade upgrade = Upgrade(own, "Settings.mdb");
    EXPECT_EQ(upgrade.status, UpgradeStatus::Failed);
    EXPECT_FALSE(upgrade.error.empty());
}

}  // namespace
}  // namespace gu
