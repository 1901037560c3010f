// The table interface on copies of the delivered stores.

#include "storetest.h"
#include "store/settingsstore.h"
#include "store/storeupgrade.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace gu {
namespace {

using test::Count;
using test::Exec;
using test::Number;
using test::Std;
using test::TempStores;
using test::Text;

// Each test works on its own copies of the delivered stores; report holds the report store's path
// as the functions under test take it.
class TableTest : public ::testing::Test {
protected:
    TempStores stores;
    std::string report = Std(stores.reportDb());
    std::string error;
};

// Builds one Amort row from a year and a capital: AmortRow(2, 20) gives Year 2, Capital 20,
// Interest 2 and Required 980. Year is int16_t so it goes in as a whole number.
Record AmortRow(std::int16_t year, double capital) {
    return {{"Year", year}, {"Capital", capital}, {"Interest", capital / 10}, {"Required", 1000 - capital}};
}

// ------------------------------------------------------------ delivered stores

TEST_F(TableTest, DeliveredReportStoreHasItsTablesAndRecords) {
    Database db;
    ASSERT_TRUE(db.open(report, error)) << error;
    int version = 0;
    ASSERT_TRUE(db.schemaVersion(version, error)) << error;
    EXPECT_EQ(version, 3);
    db.close();

    // The one-record tables come with their record; the three record sets empty.
    const std::pair<const char*, int> tables[] = {
        {"SalPackage", 1}, {"IRP5Ann", 1}, {"IRP5Mon", 1}, {"IRP5Week", 1}, {"IRP5Day", 1},
        {"traveldeduction", 1}, {"compcar", 0}, {"BondBust", 1}, {"BondComp", 1}, {"Inflation", 1},
        {"DailyBal", 1}, {"Loans", 1}, {"Amort", 0}, {"PayRun", 1}, {"PayRunRows", 0}};
    for (const auto& [table, records] : tables) {
        // count starts at -1 so a call that leaves it untouched cannot pass for an empty table.
        int count = -1;
        EXPECT_TRUE(CountRecords(report, table, count, error)) << error;
        EXPECT_EQ(count, records) << table;
    }
    // The delivered record is blank: empty texts and zeros.
    Record r;
    ASSERT_TRUE(ReadOneRecord(report, "IRP5Ann", r, error)) << error;
    ASSERT_EQ(r.size(), 64u);
    // Each field holds one of three kinds, text, a double or a 16-bit whole number; std::get in
    // the last branch throws, failing the test, if a field is none of these.
    for (const RecordField& f : r) {
        if (const auto* s = std::get_if<std::string>(&f.value))
            EXPECT_EQ(*s, "") << f.name;
        else if (const auto* d = std::get_if<double>(&f.value))
            EXPECT_EQ(*d, 0.0) << f.name;
        else
            EXPECT_EQ(std::get<std::int16_t>(f.value), 0) << f.name;
    }
}

// ------------------------------------------------------------ one-record tables

TEST_F(TableTest, OneRecordWritesEditInPlaceAndLeaveOneRecord) {
    const Record first = {{"TypeAM", std::string("Monthly Check")}, {"AgeNum", std::int16_t{40}},
                          {"SalNum", 20000.0}, {"SDateNum", std::string("01/03/2012")}};
    const Record second = {{"TypeAM", std::string("Maandelikse Inkomste")}, {"AgeNum", std::int16_t{65}},
                           {"SalNum", 12345.67}};
    // The second write leaves SDateNum out, so it shows whether a write touches only the fields it
    // names.
    ASSERT_TRUE(WriteOneRecord(report, "IRP5Mon", first, error)) << error;
    ASSERT_TRUE(WriteOneRecord(report, "IRP5Mon", second, error)) << error;

    EXPECT_EQ(Count(stores.reportDb(), "IRP5Mon"), 1);
    EXPECT_EQ(Text(stores.reportDb(), "SELECT TypeAM FROM IRP5Mon"), "Maandelikse Inkomste");
    EXPECT_EQ(Number(stores.reportDb(), "SELECT AgeNum FROM IRP5Mon"), 65);
    EXPECT_DOUBLE_EQ(Number(stores.reportDb(), "SELECT SalNum FROM IRP5Mon"), 12345.67);
    // A field the second print did not write keeps the first print's value.
    EXPECT_EQ(Text(stores.reportDb(), "SELECT SDateNum FROM IRP5Mon"), "01/03/2012");
}

TEST_F(TableTest, ReadsComeBackAsTheColumnHoldsThem) {
    ASSERT_TRUE(WriteOneRecord(report, "DailyBal",
                               {{"CapAmount", 1000.5}, {"StartDate", 40969.0}, {"EndDate", 41333.0},
                                {"ANS2", std::int16_t{364}}},
                               error))
        << error;
    // ReadField picks the variant's alternative from the column: CapAmount comes back as a double
    // and ANS2 as int16_t.
    FieldValue v;
    ASSERT_TRUE(ReadField(report, "DailyBal", "CapAmount", v, error)) << error;
    EXPECT_EQ(std::get<double>(v), 1000.5);
    ASSERT_TRUE(ReadField(report, "DailyBal", "ANS2", v, error)) << error;
    EXPECT_EQ(std::get<std::int16_t>(v), 364);
    // Day serials do not fit 16 bits: they come back as doubles.
    ASSERT_TRUE(ReadField(report, "DailyBal", "StartDate", v, error)) << error;
    EXPECT_EQ(std::get<double>(v), 40969.0);
    // Field names match in any case.
    ASSERT_TRUE(ReadField(report, "dailybal", "enddate", v, error)) << error;
    EXPECT_EQ(std::get<double>(v), 41333.0);
}

TEST_F(TableTest, CursorEditsAddsAndMovesLikeTheOldInterface) {
    Database db;
    ASSERT_TRUE(db.open(report, error)) << error;
    Table amort;
    ASSERT_TRUE(amort.open(db, "Amort", error)) << error;
    // Amort is delivered empty, so there is no current record: reads and edit fail, and the read
    // names the table and store.
    EXPECT_FALSE(amort.hasRecord());
    double d = 0;
    EXPECT_FALSE(amort.readDouble("Capital", d, error));
    EXPECT_EQ(error, "Table Amort in " + report + " holds no record.");
    EXPECT_FALSE(amort.edit(error));

    for (std::int16_t year = 1; year <= 3; ++year) {
        // Each pass adds a record with only Year and Capital set; update stores it, giving years 1
        // to 3 with capital 100, 200 and 300.
        amort.addNew();
        ASSERT_TRUE(amort.write("Year", FieldValue{year}, error)) << error;
        ASSERT_TRUE(amort.write("Capital", FieldValue{year * 100.0}, error)) << error;
        ASSERT_TRUE(amort.update(error)) << error;
    }
    // Closing and opening again reads the records back from the store and puts the cursor on the
    // first.
    amort.close();

    ASSERT_TRUE(amort.open(db, "Amort", error)) << error;
    ASSERT_EQ(amort.recordCount(), 3);
    int year = 0;
    ASSERT_TRUE(amort.readInt("Year", year, error)) << error;
    EXPECT_EQ(year, 1);
    ASSERT_TRUE(amort.moveNext(error)) << error;
    ASSERT_TRUE(amort.readDouble("Capital", d, error)) << error;
    EXPECT_EQ(d, 200.0);
    // A field not written takes its default.
    ASSERT_TRUE(amort.readDouble("Interest", d, error)) << error;
    EXPECT_EQ(d, 0.0);
    ASSERT_TRUE(amort.moveNext(error)) << error;
    EXPECT_TRUE(amort.hasRecord());
    // Stepping past the third record succeeds with no current record, and stepping again stays
    // there: the end of the set is not an error.
    ASSERT_TRUE(amort.moveNext(error)) << error;
    EXPECT_FALSE(amort.hasRecord());
    ASSERT_TRUE(amort.moveNext(error)) << error;
    EXPECT_FALSE(amort.hasRecord());

    // Demo lives in the state store, whose delivered record has ViewAbout set.
    Table demo;
    Database state;
    ASSERT_TRUE(state.open(Std(stores.stateDb()), error)) << error;
    ASSERT_TRUE(demo.open(state, "Demo", error)) << error;
    bool view = false;
    ASSERT_TRUE(demo.readBool("ViewAbout", view, error)) << error;
    EXPECT_TRUE(view);
    // edit, write and update change the current record in place, and the next read already gives
    // the new value.
    ASSERT_TRUE(demo.edit(error)) << error;
    ASSERT_TRUE(demo.write("ViewAbout", false, error)) << error;
    ASSERT_TRUE(demo.update(error)) << error;
    ASSERT_TRUE(demo.readBool("ViewAbout", view, error)) << error;
    EXPECT_FALSE(view);
}

// ------------------------------------------------------------ record sets

TEST_F(TableTest, ReplaceAllWritesExactlyTheNewRowsInOrder) {
    ASSERT_TRUE(ReplaceAllRecords(report, "Amort", {AmortRow(1, 10), AmortRow(2, 20), AmortRow(3, 30)}, error))
        << error;
    // The second set is shorter, so the check on two rows shows the third row of the first set is
    // removed, not kept.
    ASSERT_TRUE(ReplaceAllRecords(report, "Amort", {AmortRow(1, 111), AmortRow(2, 222)}, error)) << error;

    std::vector<Record> rows;
    ASSERT_TRUE(ReadAllRecords(report, "Amort", rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    // Fields come in column order, so index 0 is Year and index 1 Capital.
    EXPECT_EQ(std::get<std::int16_t>(rows[0][0].value), 1);
    EXPECT_EQ(std::get<double>(rows[0][1].value), 111.0);
    EXPECT_EQ(std::get<std::int16_t>(rows[1][0].value), 2);
    EXPECT_EQ(std::get<double>(rows[1][1].value), 222.0);

    // An empty set empties the table.
    ASSERT_TRUE(ReplaceAllRecords(report, "Amort", {}, error)) << error;
    EXPECT_EQ(Count(stores.reportDb(), "Amort"), 0);
}

TEST_F(TableTest, RegressionRecordLostHalfWayIsAFailureNotTheEndOfTheSet) {
    ASSERT_TRUE(ReplaceAllRecords(report, "Amort", {AmortRow(1, 10), AmortRow(2, 20), AmortRow(3, 30)}, error))
        << error;
    Database db;
    ASSERT_TRUE(db.open(report, error)) << error;
    Table amort;
    ASSERT_TRUE(amort.open(db, "Amort", error)) << error;
    // Another program takes the second record away while the first is read.
    Exec(stores.reportDb(), "DELETE FROM Amort WHERE Year = 2");
    // moveNext fails with a message instead of reporting the end of the set, which would look like
    // a shorter schedule.
    EXPECT_FALSE(amort.moveNext(error));
    EXPECT_EQ(error, "Table Amort in " + report + " lost its record while it was read.");
}

TEST_F(TableTest, NullFieldsReadAsZeroAndSayTheyAreEmpty) {
    // The delivered tables refuse NULL; a store made elsewhere may not.
    Exec(stores.reportDb(),
         "CREATE TABLE Loose (TypeAM TEXT, SalNum REAL, BonusNum REAL); INSERT INTO Loose VALUES (NULL, NULL, 5)");
    Database db;
    ASSERT_TRUE(db.open(report, error)) << error;
    Table mon;
    ASSERT_TRUE(mon.open(db, "Loose", error)) << error;
    const struct {
        const char* field;
        bool null;
    } cases[] = {{"SalNum", true}, {"TypeAM", true}, {"BonusNum", false}, {"salnum", true}};
    for (const auto& k : cases) {
        // null starts as the opposite of the expected answer, so a call that does not set it fails
        // the check.
        bool null = !k.null;
        ASSERT_TRUE(mon.isNull(k.field, null, error)) << error;
        EXPECT_EQ(null, k.null) << k.field;
    }
    double d = -1;
    ASSERT_TRUE(mon.readDouble("SalNum", d, error)) << error;
    // A NULL number reads as 0, while isNull above tells the caller it is empty.
    EXPECT_EQ(d, 0.0);
    bool null = false;
    EXPECT_FALSE(mon.isNull("NoSuchField", null, error));
}

// ------------------------------------------------------------ a busy store

// Another program holds the store's write lock for `holdMs`.
class LockHolder {
public:
    // The constructor takes the exclusive lock on the calling thread, then a second thread sleeps
    // holdMs and commits, which releases it.
    LockHolder(const std::string& path, int holdMs) : db_(path, SQLite::OPEN_READWRITE) {
        db_.exec("BEGIN EXCLUSIVE");
        thread_ = std::thread([this, holdMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            db_.exec("COMMIT");
        });
    }
    // Joining before the members are destroyed keeps the thread from committing on a closed
    // connection, and makes the end of a LockHolder's scope the point where the lock is surely
    // gone.
    ~LockHolder() { thread_.join(); }

private:
    // Declared before thread_, so the connection exists before the thread that uses it starts.
    SQLite::Database db_;
    std::thread thread_;
};

TEST_F(TableTest, BusyStoreIsWaitedForBriefly) {
    {
        // Held for a fifth of the wait, the lock ends while the write is still waiting, so both
        // the write and the read succeed.
        LockHolder busy(report, kBusyWaitMs / 5);
        EXPECT_TRUE(WriteOneRecord(report, "IRP5Mon", {{"SalNum", 123.0}}, error)) << error;
        FieldValue v;
        EXPECT_TRUE(ReadField(report, "IRP5Mon", "SalNum", v, error)) << error;
    }
    // After the block, the holder has committed and been joined, so the direct read sees the
    // written 123.
    EXPECT_EQ(Number(stores.reportDb(), "SELECT SalNum FROM IRP5Mon"), 123.0);

    // Held for longer than the wait: a failure that names the store.
    LockHolder busy(report, kBusyWaitMs + 1000);
    EXPECT_FALSE(WriteOneRecord(report, "IRP5Mon", {{"SalNum", 456.0}}, error));
    EXPECT_EQ(error, report + " is in use by another program; try again.");
}

// Kept locked by another program beyond the wait, a store is said to be in
// use, for reads as for writes and for an upgrade: never taken for an empty
// one, never reported in SQLite's words.
TEST_F(TableTest, StoreLockedBeyondTheWaitIsInUseByAnotherProgram) {
    const std::string settings = Std(stores.settingsDb());
    const std::string inUse = " is in use by another program; try again.";
    const struct {
        const char* what;
        std::string path;
        // Each case wraps one use of a store as a call that fills the error text and reports
        // success.
        std::function<bool(std::string&)> use;
    } cases[] = {
        {"records read", report,
         [&](std::string& e) {
             std::vector<Record> records;
             return ReadAllRecords(report, "Amort", records, e);
         }},
        {"settings read", settings,
         [&](std::string& e) {
             SetupRecord r;
             return LoadSettings(settings, SetupFields::Package, r, e);
         }},
        {"upgrade", settings,
         [&](std::string& e) {
             // A newer program's delivered store, which the locked one would be brought up to.
             const std::string delivered = Std(stores.path("Delivered.mdb"));
             // The temporary connection creates the newer delivered store and closes at the end of
             // the statement; its version 2 is above the settings store's, so the upgrade must
             // open the locked store.
             SQLite::Database(delivered, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE Setup (EmployeeUIF REAL); PRAGMA user_version = 2;");
             const StoreUpgrade upgrade = UpgradeStore(settings, delivered);
             e = upgrade.error;
             // Any status but Failed counts as success, so the expectation below asks for Failed.
             return upgrade.status != StoreUpgrade::Status::Failed;
         }},
    };
    for (const auto& c : cases) {
        SQLite::Database other(c.path, SQLite::OPEN_READWRITE);
        // A second connection holds the exclusive lock for each case and rolls back after it, so
        // the next case starts unlocked.
        other.exec("BEGIN EXCLUSIVE");
        std::string e;
        EXPECT_FALSE(c.use(e)) << c.what;
        EXPECT_EQ(e, c.path + inUse) << c.what;
        other.exec("ROLLBACK");
    }
}

// ------------------------------------------------------------ nothing half-written

struct BadWrite {
    const char* what;
    Record badRecord;
    const char* message;  // {where} stands for "table Amort in <file>"
};

// Inheriting TableTest gives each parameter fresh store copies, so one bad record's run cannot
// affect another.
class FailedWriteTest : public TableTest, public ::testing::WithParamInterface<BadWrite> {};

TEST_P(FailedWriteTest, LeavesTheStoreAsItWas) {
    // The state to be kept: two Amort rows with capital 10 and 20, and a Loans heading with Num1
    // left at its delivered 0.
    ASSERT_TRUE(ReplaceAllRecords(report, "Amort", {AmortRow(1, 10), AmortRow(2, 20)}, error)) << error;
    ASSERT_TRUE(WriteOneRecord(report, "Loans", {{"Heading", std::string("Monthly repayment")}}, error)) << error;

    // The Loans record and the schedule rows go in together; the third row is bad.
    const std::vector<TableWrite> writes = {
        {"Loans", TableWrite::Kind::EditOne, {{{"Heading", std::string("Interest rate")}, {"Num1", 5.0}}}},
        {"Amort", TableWrite::Kind::ReplaceAll, {AmortRow(1, 1), AmortRow(2, 2), GetParam().badRecord}}};
    // The Loans edit comes first and the bad record is the third Amort row, so both earlier writes
    // are under way when the failure comes.
    EXPECT_FALSE(WriteTables(report, writes, error));
    std::string expected = GetParam().message;
    // 7 is the length of {where}, which is swapped for the table and store the message names.
    expected.replace(expected.find("{where}"), 7, "table Amort in " + report);
    EXPECT_EQ(error, expected) << GetParam().what;

    // The sum 10 plus 20 is 30 only if the original rows are back, and the Loans heading and Num1
    // show the first write was undone too.
    EXPECT_EQ(Count(stores.reportDb(), "Amort"), 2);
    EXPECT_EQ(Number(stores.reportDb(), "SELECT sum(Capital) FROM Amort"), 30.0);
    EXPECT_EQ(Text(stores.reportDb(), "SELECT Heading FROM Loans"), "Monthly repayment");
    EXPECT_EQ(Number(stores.reportDb(), "SELECT Num1 FROM Loans"), 0.0);
}

// The three bad rows are a field Amort lacks, text for a number and a fraction for a whole-number
// field; tests are named by index, 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedWriteTest,
    ::testing::Values(
        BadWrite{"missing field", {{"Year", std::int16_t{3}}, {"Balance", 5.0}}, "Field Balance is missing from {where}."},
        BadWrite{"text into a number", {{"Capital", std::string("12")}},
                 "Field Capital of {where} takes a number, not the text \"12\"."},
        BadWrite{"fraction into a count", {{"Year", 2.5}}, "Field Year of {where} takes whole numbers, not 2.5."}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(TableTest, WrongKindOfValueIsRefusedBeforeAnythingIsWritten) {
    ASSERT_TRUE(WriteOneRecord(report, "IRP5Ann", {{"SalNum", 100.0}}, error)) << error;
    // SDateNum holds the date as text; the salary is written before the bad field.
    EXPECT_FALSE(WriteOneRecord(report, "IRP5Ann", {{"SalNum", 200.0}, {"SDateNum", 40969.0}}, error));
    EXPECT_EQ(error, "Field SDateNum of table IRP5Ann in " + report + " takes text, not the number 40969.");
    // SalNum stays 100: the bad SDateNum is refused before the SalNum of the same write reaches
    // the store.
    EXPECT_EQ(Number(stores.reportDb(), "SELECT SalNum FROM IRP5Ann"), 100.0);
    EXPECT_EQ(Count(stores.reportDb(), "IRP5Ann"), 1);
}

// ------------------------------------------------------------ missing things

TEST_F(TableTest, MissingThingsGiveOneClearMessage) {
    FieldValue v;
    const std::string settings = Std(stores.settingsDb());

    // Missing field and missing table give different messages, each naming the store.
    EXPECT_FALSE(ReadField(settings, "Setup", "NoSuchField", v, error));
    EXPECT_EQ(error, "Field NoSuchField is missing from table Setup in " + settings + ".");

    EXPECT_FALSE(ReadField(settings, "NoSuchTable", "UIFLimit", v, error));
    EXPECT_EQ(error, "Table NoSuchTable is missing from " + settings + ".");

    // With the Setup record deleted, reads and a one-record write both fail; the write does not
    // add a record, as the count of 0 shows.
    Exec(stores.settingsDb(), "DELETE FROM Setup");
    EXPECT_FALSE(ReadField(settings, "Setup", "UIFLimit", v, error));
    EXPECT_EQ(error, "Table Setup in " + settings + " holds no record.");
    EXPECT_FALSE(WriteOneRecord(settings, "Setup", {{"UIFLimit", 1.0}}, error));
    EXPECT_EQ(error, "Table Setup in " + settings + " holds no record.");
    EXPECT_EQ(Count(stores.settingsDb(), "Setup"), 0);
}

TEST_F(TableTest, MissingStoreIsNeverCreatedByOpeningIt) {
    stores.remove("Crysprin.mdb");
    EXPECT_FALSE(WriteOneRecord(report, "IRP5Ann", {{"SalNum", 1.0}}, error));
    EXPECT_EQ(error, "Cannot open " + report + ": the file is missing.");
    // Opening the store for the write does not create it: the file is still absent afterwards.
    EXPECT_FALSE(QFileInfo::exists(stores.reportDb()));

    test::WriteFile(stores.reportDb(), "this is no database at all, just some text in a file");
    FieldValue v;
    EXPECT_FALSE(ReadField(report, "IRP5Ann", "SalNum", v, error));
    // rfind from position 0 finds the text only at the start, so this checks the message opens
    // with Cannot open and the path.
    EXPECT_EQ(error.rfind("Cannot open " + report + ": ", 0), 0u) << error;
}

TEST_F(TableTest, NamesAreCheckedAgainstTheStoreAndNeverRunAsSql) {
    // A table name carrying a quote and a second statement is looked up as a name and reported
    // missing.
    const std::string table = "IRP5Ann\"; DROP TABLE IRP5Mon; --";
    EXPECT_FALSE(WriteOneRecord(report, table, {{"SalNum", 1.0}}, error));
    EXPECT_EQ(error, "Table " + table + " is missing from " + report + ".");
    EXPECT_FALSE(ReplaceAllRecords(report, table, {}, error));

    // The field name tries to close its quote and add a second assignment; it too is reported
    // missing.
    const std::string field = "SalNum\" = 1, \"BonusNum";
    EXPECT_FALSE(WriteOneRecord(report, "IRP5Ann", {{field, 5.0}}, error));
    EXPECT_EQ(error, "Field " + field + " is missing from table IRP5Ann in " + report + ".");

    // IRP5Mon still has its one record and IRP5Ann's SalNum plus BonusNum is still 0, so neither
    // name ran as SQL.
    EXPECT_EQ(Count(stores.reportDb(), "IRP5Mon"), 1);
    EXPECT_EQ(Number(stores.reportDb(), "SELECT SalNum + BonusNum FROM IRP5Ann"), 0.0);
}

}  // namespace
}  // namespace gu
