// The settings store: the one Setup record shared by the eight tax windows.

#include "storetest.h"
#include "store/settingsstore.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

using test::Exec;
using test::Number;
using test::Std;
using test::TempStores;

// Each test gets its own fixture object, so the stores folder, the Settings store path and the
// error text start fresh for every test.
class SettingsTest : public ::testing::Test {
protected:
    TempStores stores;
    // Members are built in the order they are declared, so stores must stay above path for
    // settingsDb() to be called on a built object.
    std::string path = Std(stores.settingsDb());
    std::string error;

    // Every field different, so a value in the wrong column shows.
    static SetupRecord Distinct(double base) {
        // Each field gets base plus its own offset, so Distinct(100) gives PensionCont 101 up to
        // CompCarFBRate8020 110; the one flag cannot take an offset and is set true.
        SetupRecord r;
        r.PensionCont = base + 1;
        r.EmployerPenCont = base + 2;
        r.EmployeeUIF = base + 3;
        r.EmployerUIF = base + 4;
        r.SkillLevy = base + 5;
        r.ProvCont = base + 6;
        r.EmployerProvCont = base + 7;
        r.UIFLimit = base + 8;
        r.TAIncRate8020 = base + 9;
        r.CompCarFBRate8020 = base + 10;
        r.CompCarMPYesNo = true;
        return r;
    }
};

// Compares all eleven fields with EXPECT_EQ, which goes on after a mismatch, so every field that
// differs is reported at once.
void ExpectSame(const SetupRecord& a, const SetupRecord& b) {
    EXPECT_EQ(a.PensionCont, b.PensionCont);
    EXPECT_EQ(a.EmployerPenCont, b.EmployerPenCont);
    EXPECT_EQ(a.EmployeeUIF, b.EmployeeUIF);
    EXPECT_EQ(a.EmployerUIF, b.EmployerUIF);
    EXPECT_EQ(a.SkillLevy, b.SkillLevy);
    EXPECT_EQ(a.ProvCont, b.ProvCont);
    EXPECT_EQ(a.EmployerProvCont, b.EmployerProvCont);
    EXPECT_EQ(a.UIFLimit, b.UIFLimit);
    EXPECT_EQ(a.TAIncRate8020, b.TAIncRate8020);
    EXPECT_EQ(a.CompCarFBRate8020, b.CompCarFBRate8020);
    EXPECT_EQ(a.CompCarMPYesNo, b.CompCarMPYesNo);
}

// Starting from Distinct(100), any field the payroll load does not read keeps its 101-to-110
// value, so the checks split the record into the five fields read from the store and the six left
// alone.
TEST_F(SettingsTest, PayrollLoadReadsOnlyItsFiveFields) {
    SetupRecord r = Distinct(100);
    ASSERT_TRUE(LoadSettings(path, SetupFields::Payroll, r, error)) << error;
    // The delivered 2012/13 values.
    EXPECT_EQ(r.EmployeeUIF, 1);
    EXPECT_EQ(r.EmployerUIF, 1);
    EXPECT_EQ(r.SkillLevy, 1);
    EXPECT_EQ(r.UIFLimit, 14872);
    EXPECT_EQ(r.TAIncRate8020, 0.8);
    // The package-only values of the window are not the payroll load's business.
    EXPECT_EQ(r.PensionCont, 101);
    EXPECT_EQ(r.EmployerPenCont, 102);
    EXPECT_EQ(r.ProvCont, 106);
    EXPECT_EQ(r.EmployerProvCont, 107);
    EXPECT_EQ(r.CompCarFBRate8020, 110);
    EXPECT_TRUE(r.CompCarMPYesNo);
}

// The package save and load cover all eleven fields; the second save flips only the flag to show
// that the flag column is written and read as well.
TEST_F(SettingsTest, PackageSaveWritesAllElevenAndLoadReadsThemBack) {
    const SetupRecord saved = Distinct(0);
    ASSERT_TRUE(SaveSettings(path, SetupFields::Package, saved, error)) << error;
    SetupRecord loaded;
    ASSERT_TRUE(LoadSettings(path, SetupFields::Package, loaded, error)) << error;
    ExpectSame(loaded, saved);

    SetupRecord noPlan = saved;
    noPlan.CompCarMPYesNo = false;
    ASSERT_TRUE(SaveSettings(path, SetupFields::Package, noPlan, error)) << error;
    ASSERT_TRUE(LoadSettings(path, SetupFields::Package, loaded, error)) << error;
    EXPECT_FALSE(loaded.CompCarMPYesNo);
    // Two saves still leave one Setup record: a save edits the record in place instead of adding
    // one.
    EXPECT_EQ(test::Count(stores.settingsDb(), "Setup"), 1);
}

TEST_F(SettingsTest, PayrollSaveLeavesThePackageOnlyFieldsAlone) {
    const SetupRecord package = Distinct(0);
    ASSERT_TRUE(SaveSettings(path, SetupFields::Package, package, error)) << error;

    // With base 50 the payroll fields are 53, 54, 55, 58 and 59, and the package-only ones 51, 52,
    // 56, 57 and 60, none equal to the package save's 1 to 10.
    const SetupRecord payroll = Distinct(50);  // its six package-only values must not land
    ASSERT_TRUE(SaveSettings(path, SetupFields::Payroll, payroll, error)) << error;

    SetupRecord loaded;
    ASSERT_TRUE(LoadSettings(path, SetupFields::Package, loaded, error)) << error;
    EXPECT_EQ(loaded.EmployeeUIF, payroll.EmployeeUIF);
    EXPECT_EQ(loaded.EmployerUIF, payroll.EmployerUIF);
    EXPECT_EQ(loaded.SkillLevy, payroll.SkillLevy);
    EXPECT_EQ(loaded.UIFLimit, payroll.UIFLimit);
    EXPECT_EQ(loaded.TAIncRate8020, payroll.TAIncRate8020);
    EXPECT_EQ(loaded.PensionCont, package.PensionCont);
    EXPECT_EQ(loaded.EmployerPenCont, package.EmployerPenCont);
    EXPECT_EQ(loaded.ProvCont, package.ProvCont);
    EXPECT_EQ(loaded.EmployerProvCont, package.EmployerProvCont);
    EXPECT_EQ(loaded.CompCarFBRate8020, package.CompCarFBRate8020);
    EXPECT_EQ(loaded.CompCarMPYesNo, package.CompCarMPYesNo);
}

TEST_F(SettingsTest, AFailedLoadLeavesTheWindowsValuesAndAFailedSaveTheStore) {
    // Dropping the flag column leaves ten of the eleven package fields, so any package load or
    // save must fail on the one that is gone.
    Exec(stores.settingsDb(), "ALTER TABLE Setup DROP COLUMN CompCarMPYesNo");
    const double limitBefore = Number(stores.settingsDb(), "SELECT UIFLimit FROM Setup");

    SetupRecord held = Distinct(200);
    EXPECT_FALSE(LoadSettings(path, SetupFields::Package, held, error));
    EXPECT_EQ(error, "Field CompCarMPYesNo is missing from table Setup in " + path + ".");
    // The record passed in keeps every Distinct(200) value: a failed load fills in nothing, not
    // even the fields read before the missing one.
    ExpectSame(held, Distinct(200));

    // The ten fields before the missing one are not written either.
    EXPECT_FALSE(SaveSettings(path, SetupFields::Package, Distinct(300), error));
    EXPECT_EQ(error, "Field CompCarMPYesNo is missing from table Setup in " + path + ".");
    EXPECT_EQ(Number(stores.settingsDb(), "SELECT UIFLimit FROM Setup"), limitBefore);

    // The payroll windows do not use that field and go on working.
    EXPECT_TRUE(SaveSettings(path, SetupFields::Payroll, Distinct(300), error)) << error;
    // 308 is Distinct(300)'s UIFLimit, 300 plus 8, so this payroll save reached the store while
    // the package save before it did not.
    EXPECT_EQ(Number(stores.settingsDb(), "SELECT UIFLimit FROM Setup"), 308);
}

TEST_F(SettingsTest, MissingStoreFailsWithItsName) {
    stores.remove("Settings.mdb");
    SetupRecord r;
    EXPECT_FALSE(LoadSettings(path, SetupFields::Payroll, r, error));
    EXPECT_EQ(error, "Cannot open " + path + ": the file is missing.");
    EXPECT_FALSE(SaveSettings(path, SetupFields::Payroll, r, error));
    EXPECT_EQ(error, "Cannot open " + path + ": the file is missing.");
}

}  // namespace
}  // namespace gu
