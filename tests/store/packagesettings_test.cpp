// The package settings as the Setup record stores them: every setting goes
// into its own field and comes back from it, through Settings.mdb.

#include "storetest.h"
#include "store/settingsstore.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

// One save and one load of a SetupRecord with every package setting set, through the temporary
// copy of Settings.mdb.
TEST(PackageSettingsTest, EverySettingRoundTripsThroughItsOwnSetupField) {
    test::TempStores stores;
    const std::string path = test::Std(stores.settingsDb());
    std::string error;

    SetupRecord p;  // every value different, so a swapped field shows
    p.PensionCont = 1.5;
    p.EmployerPenCont = 2.5;
    p.EmployeeUIF = 3.5;
    p.EmployerUIF = 4.5;
    p.UIFLimit = 12478;
    p.SkillLevy = 5.5;
    p.ProvCont = 6.5;
    p.EmployerProvCont = 7.5;
    p.TAIncRate8020 = 0.2;
    p.CompCarFBRate8020 = 0.8;
    p.CompCarMPYesNo = true;

    // The copy is checked first, so a failure further down points at the store and not at the
    // record.
    const SetupRecord r = p;
    EXPECT_EQ(r.PensionCont, 1.5);
    EXPECT_EQ(r.EmployerPenCont, 2.5);
    EXPECT_EQ(r.EmployeeUIF, 3.5);
    EXPECT_EQ(r.EmployerUIF, 4.5);
    EXPECT_EQ(r.UIFLimit, 12478);
    EXPECT_EQ(r.SkillLevy, 5.5);
    EXPECT_EQ(r.ProvCont, 6.5);
    EXPECT_EQ(r.EmployerProvCont, 7.5);
    EXPECT_EQ(r.TAIncRate8020, 0.2);
    EXPECT_EQ(r.CompCarFBRate8020, 0.8);
    EXPECT_TRUE(r.CompCarMPYesNo);

    // Saved and loaded with the Package fields; each value must come back in the field it went out
    // from.
    ASSERT_TRUE(SaveSettings(path, SetupFields::Package, r, error)) << error;
    SetupRecord loaded;
    ASSERT_TRUE(LoadSettings(path, SetupFields::Package, loaded, error)) << error;
    const SetupRecord back = loaded;
    EXPECT_EQ(back.PensionCont, p.PensionCont);
    EXPECT_EQ(back.EmployerPenCont, p.EmployerPenCont);
    EXPECT_EQ(back.EmployeeUIF, p.EmployeeUIF);
    EXPECT_EQ(back.EmployerUIF, p.EmployerUIF);
    EXPECT_EQ(back.UIFLimit, p.UIFLimit);
    EXPECT_EQ(back.SkillLevy, p.SkillLevy);
    EXPECT_EQ(back.ProvCont, p.ProvCont);
    EXPECT_EQ(back.EmployerProvCont, p.EmployerProvCont);
    EXPECT_EQ(back.TAIncRate8020, p.TAIncRate8020);
    EXPECT_EQ(back.CompCarFBRate8020, p.CompCarFBRate8020);
    EXPECT_EQ(back.CompCarMPYesNo, p.CompCarMPYesNo);
}

}  // namespace
}  // namespace gu
