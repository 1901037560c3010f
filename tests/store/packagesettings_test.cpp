// The package settings as the Setup record stores them: every setting goes
// into its own field and comes back from it, through Settings.mdb.

#include "storetest.h"
#include "store/settingsmapping.h"
#include "store/settingsstore.h"

#include <gtest/gtest.h>

namespace gu {
namespace {

TEST(PackageSettingsTest, EverySettingRoundTripsThroughItsOwnSetupField) {
    test::TempStores stores;
    const std::string path = test::Std(stores.settingsDb());
    std::string error;

    PackageSettings p;  // every value different, so a swapped field shows
    p.pEE = 1.5;
    p.pER = 2.5;
    p.uEE = 3.5;
    p.uER = 4.5;
    p.L = 12478;
    p.sdl = 5.5;
    p.vEE = 6.5;
    p.vER = 7.5;
    p.tr = 0.2;
    p.cr = 0.8;
    p.mp = true;

    const SetupRecord r = SetupFromPackageSettings(p);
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

    ASSERT_TRUE(SaveSettings(path, SetupFields::Package, r, error)) << error;
    SetupRecord loaded;
    ASSERT_TRUE(LoadSettings(path, SetupFields::Package, loaded, error)) << error;
    const PackageSettings back = PackageSettingsFromSetup(loaded);
    EXPECT_EQ(back.pEE, p.pEE);
    EXPECT_EQ(back.pER, p.pER);
    EXPECT_EQ(back.uEE, p.uEE);
    EXPECT_EQ(back.uER, p.uER);
    EXPECT_EQ(back.L, p.L);
    EXPECT_EQ(back.sdl, p.sdl);
    EXPECT_EQ(back.vEE, p.vEE);
    EXPECT_EQ(back.vER, p.vER);
    EXPECT_EQ(back.tr, p.tr);
    EXPECT_EQ(back.cr, p.cr);
    EXPECT_EQ(back.mp, p.mp);
}

}  // namespace
}  // namespace gu
