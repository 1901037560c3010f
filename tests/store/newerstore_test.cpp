// A store made by a newer program (its user_version above the delivered
// one) is read where it can be, and left byte for byte by every kind of
// write: settings, report records, the About preference, the register.

#include "storetest.h"
#include "core/payroll/payrollinputs.h"
#include "store/aboutpreference.h"
#include "store/payrollstore.h"
#include "store/settingsstore.h"
#include "store/storefile.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace gu {
namespace {

using test::Exec;
using test::Number;
using test::Std;
using test::TempStores;

// Reads the whole file so a later comparison can tell whether any byte changed; a file that cannot
// be opened gives a fixed marker in place of its content.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// What a newer program might have done: a column of its own, filled, and
// a higher layout.
void MakeNewer(const QString& db, const std::string& table) {
    // Adds the column Later, sets it to 42 in every row and raises user_version to 99; the writer
    // test later checks that Later is still there.
    Exec(db, "ALTER TABLE " + table + " ADD COLUMN Later REAL NOT NULL DEFAULT 7; UPDATE " + table +
                 " SET Later = 42; PRAGMA user_version = 99;");
}

// One kind of write, the store file it targets and the table made newer before it runs.
struct NewerWrite {
    const char* what;
    const char* store;  // file name in the temporary folder
    const char* table;  // the table the newer program changed
    // The write attempted; its result and the error it gave.
    std::function<bool(const std::string& path, std::string& error)> write;
};

// An employee with a number, name, birth date and salary, which is all InsertEmployees is given
// here.
Employee Someone() {
    Employee e;
    e.Number = "7";
    e.Name = "Nomsa Dlamini";
    e.BirthDate = ToSerial(1980, 3, 1);
    e.Pay.Salary = 12000;
    return e;
}

// Inserts Someone as a new row, passing id 0 in.
bool AddSomeone(const std::string& path, std::string& error) {
    std::vector<StoredEmployee> rows{{0, Someone()}};
    return InsertEmployees(path, rows, error);
}

// One entry per writer, named by its what for the test instance; every entry must be refused on a
// newer store.
const NewerWrite kNewerWrites[] = {
    {"SettingsSavedFromASetupFrame", "Settings.mdb", "Setup",
     [](const std::string& path, std::string& error) {
         SetupRecord r;
         r.EmployeeUIF = 2.5;
         return SaveSettings(path, SetupFields::Package, r, error);
     }},
    {"ReportRecordWrittenBeforeAPrint", "Crysprin.mdb", "IRP5Mon",
     [](const std::string& path, std::string& error) {
         return WriteOneRecord(path, "IRP5Mon", {{"SalNum", 123.0}}, error);
     }},
    {"ReportRecordSetEmptiedAndRefilled", "Crysprin.mdb", "Amort",
     [](const std::string& path, std::string& error) {
         return ReplaceAllRecords(path, "Amort", {{{"Year", std::int16_t{1}}, {"Capital", 10.0}}}, error);
     }},
    {"ReportTableEmptiedAlone", "Crysprin.mdb", "Amort",
     [](const std::string& path, std::string& error) {
         // Opens the store and empties Amort directly, without the record helpers.
         Database db;
         return db.open(path, error) && db.deleteAll("Amort", error);
     }},
    {"RecordUpdatedThroughACursorWithoutBegin", "Crysprin.mdb", "IRP5Mon",
     [](const std::string& path, std::string& error) {
         // Edits a row through a Table cursor with no transaction begun first.
         Database db;
         Table t;
         return db.open(path, error) && t.open(db, "IRP5Mon", error) && t.edit(error) &&
                t.write("SalNum", FieldValue{5.0}, error) && t.update(error);
     }},
    {"AboutPreferenceSaved", "bcdv.mdb", "Demo",
     [](const std::string& path, std::string& error) { return SaveViewAbout(path, false, error); }},
    {"EmployeeAdded", "Payroll.mdb", "Employee", AddSomeone},
    {"EmployeeChanged", "Payroll.mdb", "Employee",
     [](const std::string& path, std::string& error) {
         EmployeeRegister reg;
         std::vector<EmployeeId> ids;
         // Needs the employee the test added before the store was made newer; an empty register
         // fails the write outright.
         if (!LoadRegister(path, reg, ids, error) || ids.empty()) return false;
         Employee changed = reg.front();
         changed.Pay.Salary = 13000;
         return UpdateEmployeeField(path, ids.front(), reg.front().Number, kFirstInputField, changed, error);
     }},
    {"EmployeeDeleted", "Payroll.mdb", "Employee",
     [](const std::string& path, std::string& error) {
         EmployeeRegister reg;
         std::vector<EmployeeId> ids;
         if (!LoadRegister(path, reg, ids, error) || ids.empty()) return false;
         return DeleteEmployees(path, {{ids.front(), reg.front()}}, error);
     }},
    {"StoreUnderAnotherNameKnownByItsTable", "Copy of settings.mdb", "Setup",
     [](const std::string& path, std::string& error) {
         // Named unlike any delivered store, so the store must be recognised by the Setup table it
         // holds.
         return SaveSettings(path, SetupFields::Payroll, SetupRecord{}, error);
     }},
};

class NewerStoreTest : public ::testing::TestWithParam<NewerWrite> {};

TEST_P(NewerStoreTest, IsLeftByteForByteAndTheWriteIsRefused) {
    const NewerWrite& w = GetParam();
    TempStores stores;
    const QString path = stores.path(QString::fromUtf8(w.store));
    // Stores that are not among the temporary copies, such as "Copy of settings.mdb", are made
    // from the settings store.
    if (!QFile::exists(path)) ASSERT_TRUE(QFile::copy(stores.settingsDb(), path));
    // Employee writers need a row to change or delete, and it has to go in while the store is
    // still writable, before MakeNewer.
    if (std::string(w.table) == "Employee") {
        std::string error;
        ASSERT_TRUE(AddSomeone(Std(path), error)) << error;
    }
    MakeNewer(path, w.table);
    // The snapshot is taken after the newer program's changes, so any write that touches the file
    // shows as a difference.
    const QByteArray before = Bytes(path);

    std::string error;
    EXPECT_FALSE(w.write(Std(path), error));
    // The refusal must be exactly NewerStoreRefusal for this path.
    EXPECT_EQ(error, NewerStoreRefusal(Std(path)));
    EXPECT_EQ(Bytes(path), before);
    // No journal file may remain after the refused write.
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    // The newer program's column is still in its table.
    EXPECT_EQ(Number(path, "SELECT count(*) FROM pragma_table_info('" + std::string(w.table) + "') WHERE name = 'Later'"),
              1.0);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, NewerStoreTest, ::testing::ValuesIn(kNewerWrites),
                         [](const auto& info) { return std::string(info.param.what); });

// Each of the four stores is made newer, then its own reader must still return what it holds.
TEST(NewerStore, IsStillRead) {
    TempStores stores;
    std::string error;
    ASSERT_TRUE(AddSomeone(Std(stores.payrollDb()), error)) << error;
    // EmployeeUIF is set before MakeNewer, so the load below must return 2.5 from the newer store.
    Exec(stores.settingsDb(), "UPDATE Setup SET EmployeeUIF = 2.5");
    MakeNewer(stores.settingsDb(), "Setup");
    MakeNewer(stores.stateDb(), "Demo");
    MakeNewer(stores.payrollDb(), "Employee");
    MakeNewer(stores.reportDb(), "IRP5Mon");

    SetupRecord settings;
    ASSERT_TRUE(LoadSettings(Std(stores.settingsDb()), SetupFields::Package, settings, error)) << error;
    EXPECT_EQ(settings.EmployeeUIF, 2.5);
    bool view = false;
    EXPECT_TRUE(ReadViewAbout(Std(stores.stateDb()), view, error)) << error;
    EmployeeRegister reg;
    ASSERT_TRUE(LoadRegister(Std(stores.payrollDb()), reg, error)) << error;
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].Name, "Nomsa Dlamini");
    Record record;
    EXPECT_TRUE(ReadOneRecord(Std(stores.reportDb()), "IRP5Mon", record, error)) << error;

    Database db;
    ASSERT_TRUE(db.open(Std(stores.reportDb()), error)) << error;
    // The report store still opens and reports itself newer, but refuses to be written, with the
    // same message the writers give.
    EXPECT_TRUE(db.newer());
    EXPECT_FALSE(db.writable(error));
    EXPECT_EQ(error, NewerStoreRefusal(Std(stores.reportDb())));
}

TEST(NewerStore, DeliveredLayoutsAreThoseOfTheDeliveredStores) {
    TempStores stores;
    for (const char* name : {"Settings.mdb", "Crysprin.mdb", "bcdv.mdb", "Payroll.mdb"}) {
        // Each delivered store's layout number equals its user_version, and a freshly opened copy
        // of it is writable.
        EXPECT_EQ(DeliveredLayout(name), Number(stores.path(name), "PRAGMA user_version")) << name;
        // Written as a store of this program's layout always is.
        Database db;
        std::string error;
        ASSERT_TRUE(db.open(Std(stores.path(name)), error)) << error;
        EXPECT_TRUE(db.writable(error)) << error;
    }
    // The lookup ignores case in the file name; a name that is not a delivered store gives -1.
    EXPECT_EQ(DeliveredLayout("settings.MDB"), DeliveredLayout("Settings.mdb"));
    EXPECT_EQ(DeliveredLayout("Other.mdb"), -1);
}

}  // namespace
}  // namespace gu
