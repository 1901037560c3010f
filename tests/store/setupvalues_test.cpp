// The table of the eleven Setup values, and the settings read from the
// store as they stand for a caller that judges them itself.

#include "storetest.h"
#include "store/settingsstore.h"
#include "store/setupvalues.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace gu {
namespace {

using test::Exec;
using test::Std;
using test::TempStores;

// Walks the delivered Setup columns and the SetupValues table side by side, so the table must list
// the fields in the store's column order.
TEST(SetupValuesTest, FollowTheColumnsOfTheDeliveredTable) {
    TempStores stores;
    std::string error;
    Database db;
    ASSERT_TRUE(db.open(Std(stores.settingsDb()), error)) << error;
    std::vector<Column> columns;
    ASSERT_TRUE(db.columns("Setup", columns, error)) << error;
    // Equal sizes first, so a column with no table entry, or an entry with no column, fails here
    // before the index loop reads past either end.
    ASSERT_EQ(columns.size(), SetupValues().size());
    std::set<std::string> options;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SetupValue& v = SetupValues()[i];
        EXPECT_EQ(columns[i].name, v.field);
        // FindSetupValue returns a pointer into the same table, so comparing addresses checks that
        // it finds this very entry.
        EXPECT_EQ(FindSetupValue(columns[i].name), &v);
        // Exactly one member of the record, and a name and words of its own.
        EXPECT_NE(v.number == nullptr, v.flag == nullptr) << v.field;
        // insert reports false in second for a name already in the set, which flags a duplicate
        // option.
        EXPECT_TRUE(options.insert(v.option).second) << v.option;
        EXPECT_NE(std::string(v.help), "") << v.field;
    }
    EXPECT_EQ(FindSetupValue("uiflimit"), FindSetupValue("UIFLimit"));
    EXPECT_EQ(FindSetupValue("NoSuchField"), nullptr);
}

TEST(SetupValuesTest, KindsAndRanges) {
    const struct {
        const char* field;
        ValueKind kind;
        double most;
        bool payroll;
    } cases[] = {
        {"PensionCont", ValueKind::Percentage, 100, false},
        {"EmployeeUIF", ValueKind::Percentage, 100, true},
        {"SkillLevy", ValueKind::Percentage, 100, true},
        {"UIFLimit", ValueKind::Amount, kMostAmount, true},
        {"TAIncRate8020", ValueKind::Fraction, 1, true},
        {"CompCarFBRate8020", ValueKind::Fraction, 1, false},
        {"CompCarMPYesNo", ValueKind::Flag, 1, false},
    };
    for (const auto& k : cases) {
        const SetupValue* v = FindSetupValue(k.field);
        ASSERT_NE(v, nullptr) << k.field;
        EXPECT_EQ(v->kind, k.kind) << k.field;
        // Every listed value ranges from zero; only the top differs: 100 for a percentage, 1 for a
        // fraction or flag, kMostAmount for an amount.
        EXPECT_EQ(v->range().minimum, 0) << k.field;
        EXPECT_EQ(v->range().maximum, k.most) << k.field;
        EXPECT_EQ(v->payrollToo(), k.payroll) << k.field;
    }
    std::vector<std::string> payroll;
    // The payroll list keeps table order, and the package list takes all eleven.
    for (const SetupValue* v : SetupValuesOf(SetupFields::Payroll)) payroll.push_back(v->field);
    EXPECT_EQ(payroll, (std::vector<std::string>{"EmployeeUIF", "EmployerUIF", "SkillLevy", "UIFLimit", "TAIncRate8020"}));
    EXPECT_EQ(SetupValuesOf(SetupFields::Package).size(), 11u);
}

TEST(SetupValuesTest, PayrollWindowsTakeEachOfTheFiveFromItsOwnField) {
    TempStores stores;
    std::string error;
    SetupRecord r;
    r.EmployeeUIF = 1.5;
    r.EmployerUIF = 2.5;
    r.SkillLevy = 3.5;
    r.UIFLimit = 12478;
    // Each payroll field gets its own value, so a field read from a neighbour's column would show.
    r.TAIncRate8020 = 0.2;
    r.PensionCont = 99;
    ASSERT_TRUE(SaveSettings(Std(stores.settingsDb()), SetupFields::Package, r, error)) << error;
    SetupRecord s;
    ASSERT_TRUE(LoadSettings(Std(stores.settingsDb()), SetupFields::Payroll, s, error)) << error;
    EXPECT_EQ(s.EmployeeUIF, 1.5);
    EXPECT_EQ(s.EmployerUIF, 2.5);
    EXPECT_EQ(s.SkillLevy, 3.5);
    EXPECT_EQ(s.UIFLimit, 12478);
    EXPECT_EQ(s.TAIncRate8020, 0.2);
}

// A Setup table without the delivered NOT NULL rules, so a field can be empty.
void LooseSetupTable(const QString& db) {
    // One Exec call runs the whole script; the row leaves EmployeeUIF NULL and puts the text
    // 'lots' in SkillLevy, which the delivered rules would refuse.
    Exec(db,
         "DROP TABLE Setup; CREATE TABLE Setup (PensionCont REAL, EmployerPenCont REAL, EmployeeUIF REAL, "
         "EmployerUIF REAL, SkillLevy REAL, ProvCont REAL, EmployerProvCont REAL, UIFLimit REAL, "
         "TAIncRate8020 REAL, CompCarFBRate8020 REAL, CompCarMPYesNo INTEGER); "
         "INSERT INTO Setup VALUES (7.5, 0, NULL, 1, 'lots', 0, 0, 14872, 0.8, 0.8, 0)");
}

TEST(SetupValuesTest, StoredSettingsComeAsTheRecordHoldsThem) {
    TempStores stores;
    LooseSetupTable(stores.settingsDb());
    const std::string path = Std(stores.settingsDb());
    std::string error;
    std::vector<StoredSetting> stored;
    ASSERT_TRUE(ReadStoredSettings(path, SetupFields::Payroll, stored, error)) << error;
    // The payroll five come in table order: EmployeeUIF, EmployerUIF, SkillLevy, UIFLimit,
    // TAIncRate8020, so index 2 is the text and index 3 the limit.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_STREQ(stored[0].value->field, "EmployeeUIF");
    EXPECT_TRUE(stored[0].null);
    EXPECT_FALSE(stored[1].null);
    EXPECT_EQ(std::get<double>(stored[1].stored), 1.0);
    // The text comes back as a string, neither converted nor refused: the caller judges each
    // value.
    EXPECT_EQ(std::get<std::string>(stored[2].stored), "lots");
    EXPECT_EQ(std::get<double>(stored[3].stored), 14872.0);

    ASSERT_TRUE(ReadStoredSettings(path, SetupFields::Package, stored, error)) << error;
    // The same vector now holds 11, not 5 plus 11, so each read replaces its contents.
    EXPECT_EQ(stored.size(), 11u);

    Exec(stores.settingsDb(), "ALTER TABLE Setup DROP COLUMN SkillLevy");
    EXPECT_FALSE(ReadStoredSettings(path, SetupFields::Payroll, stored, error));
    EXPECT_EQ(error, "Field SkillLevy is missing from table Setup in " + path + ".");
}

}  // namespace
}  // namespace gu
