// The employee register in Payroll.mdb: what is written survives closing
// and reopening the store; a CSV file imports its good rows only, once.

#include "storetest.h"
#include "io/staffcsv.h"
#include "core/payroll/payrollinputs.h"
#include "store/payrollstore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

// Fills each kind of value the register keeps: text, a date, amounts with cents and a whole
// number.
Employee RegisterEmployee(const std::string& number, const std::string& name, double salary) {
    Employee e;
    e.Number = number;
    e.Name = name;
    e.BirthDate = ToSerial(1975, 8, 12);
    e.Pay.Salary = salary;
    e.Pay.EmployeeMedical = 1234.56;
    e.Pay.Beneficiaries = 3;
    e.Pay.RAContrib = 0.01;
    return e;
}

// Compares number, name, birth date and every input read through its own accessor, naming the
// input on a mismatch.
void ExpectSameEmployee(const Employee& a, const Employee& b) {
    EXPECT_EQ(a.Number, b.Number);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.BirthDate, b.BirthDate);
    for (const auto* in : EmployeeInputs()) EXPECT_EQ(in->read(a.Pay), in->read(b.Pay)) << in->input.name;
}

TEST(PayrollRegisterStore, DeliveredStoreHasAColumnForEachInputAndNoEmployees) {
    TempStores stores;
    SQLite::Database db(Std(stores.payrollDb()));
    // Each employee input must have exactly one column bearing its name.
    for (const auto* in : EmployeeInputs()) {
        SQLite::Statement q(db, "SELECT COUNT(*) FROM pragma_table_info('Employee') WHERE name = ?");
        q.bind(1, std::string(in->input.name));
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), 1) << in->input.name;
    }
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Employee").getInt(), 0);
    // No age column is stored, although the CSV layout in the import test carries one.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM pragma_table_info('Employee') WHERE name = 'age'").getInt(), 0);
}

// Stores the employees as new rows; their row ids.
std::vector<EmployeeId> Store(const std::string& path, const EmployeeRegister& reg) {
    // Each row goes in with id 0; InsertEmployees sets the id it gave, which is read back into the
    // result.
    std::vector<StoredEmployee> rows;
    for (const Employee& e : reg) rows.push_back({0, e});
    std::string error;
    EXPECT_TRUE(InsertEmployees(path, rows, error)) << error;
    std::vector<EmployeeId> ids;
    for (const StoredEmployee& r : rows) ids.push_back(r.Id);
    return ids;
}

// Loads the register without ids, reporting a failed load through the test.
EmployeeRegister Stored(const std::string& path) {
    EmployeeRegister reg;
    std::string error;
    EXPECT_TRUE(LoadRegister(path, reg, error)) << error;
    return reg;
}

TEST(PayrollRegisterStore, AddEditDeleteSurviveReopening) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    std::string error;
    // Names holding quotes, a comma and a hyphen check that text survives the store exactly as
    // given.
    const EmployeeRegister reg = {RegisterEmployee("100", "Thandi Mokoena", 18500.5),
                                  RegisterEmployee("101", "Pieter \"Piet\" van Wyk, jr", 9100),
                                  RegisterEmployee("102", "Ayesha Patel", 42000)};
    const std::vector<EmployeeId> ids = Store(path, reg);

    EmployeeRegister read;
    std::vector<EmployeeId> readIds;
    ASSERT_TRUE(LoadRegister(path, read, readIds, error)) << error;
    ASSERT_EQ(read.size(), 3u);
    // The ids read back are those the insert handed out, in the same order.
    EXPECT_EQ(readIds, ids);
    for (std::size_t i = 0; i < reg.size(); ++i) ExpectSameEmployee(read[i], reg[i]);

    // Every field of employee 102 edited, the number too, each by itself.
    const Employee edited = RegisterEmployee("103", "Ayesha Patel-Naidoo", 43000.25);
    // number holds the employee's number as the store knows it; once the number field is written
    // it becomes "103", and later calls must identify the row by that.
    std::string number = "102";
    for (int field = 0; field < EmployeeFieldCount(); ++field) {
        ASSERT_TRUE(UpdateEmployeeField(path, ids[2], number, field, edited, error)) << error;
        number = edited.Number;
    }
    // Deletes by id, together with the employee as first read.
    ASSERT_TRUE(DeleteEmployees(path, {{ids[0], reg[0]}}, error)) << error;

    const EmployeeRegister again = Stored(path);
    ASSERT_EQ(again.size(), 2u);
    // Register order follows the rows: 101 first, then the edited 102, now numbered 103.
    EXPECT_EQ(again[0].Number, "101");
    ExpectSameEmployee(again[1], edited);
}

// Two windows that read the register once and then change it each from
// what it read: every change of both is in the store, none undone.
TEST(PayrollRegisterStore, TwoWritersKeepEachOthersChanges) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    std::string error;
    // The two windows are played one after the other against one store, each acting on its stale
    // copy of the first read.
    const std::vector<EmployeeId> ids =
        Store(path, {RegisterEmployee("1", "One", 1000), RegisterEmployee("2", "Two", 2000)});
    // Both read the same two; the first adds and deletes, the second edits and adds.
    std::vector<StoredEmployee> added = {{0, RegisterEmployee("3", "Three", 3000)}};
    ASSERT_TRUE(InsertEmployees(path, added, error)) << error;
    ASSERT_TRUE(DeleteEmployees(path, {{ids[0], RegisterEmployee("1", "One", 1000)}}, error)) << error;
    Employee raised = RegisterEmployee("2", "Two", 2500);
    ASSERT_TRUE(UpdateEmployeeField(path, ids[1], "2", kFirstInputField, raised, error)) << error;
    std::vector<StoredEmployee> more = {{0, RegisterEmployee("4", "Four", 4000)}};
    ASSERT_TRUE(InsertEmployees(path, more, error)) << error;

    const EmployeeRegister now = Stored(path);
    ASSERT_EQ(now.size(), 3u);
    // Employee 1's delete, employee 2's raise and both additions all survive.
    EXPECT_EQ(now[0].Number, "2");
    EXPECT_EQ(now[0].Pay.Salary, 2500);
    EXPECT_EQ(now[1].Number, "3");
    EXPECT_EQ(now[2].Number, "4");
    // The deleted employee is not edited back into being, nor deleted twice.
    EXPECT_FALSE(UpdateEmployeeField(path, ids[0], "1", kNameField, raised, error));
    EXPECT_NE(error.find("no longer in the register"), std::string::npos) << error;
    // A second delete of the same row fails.
    EXPECT_FALSE(DeleteEmployees(path, {{ids[0], RegisterEmployee("1", "One", 1000)}}, error));
    EXPECT_EQ(Stored(path).size(), 3u);
}

// A number stays unique; a renumbered employee keeps its row, and one who
// was renumbered meanwhile by someone else is not taken for another.
TEST(PayrollRegisterStore, NumbersStayUniqueAndRowsKeepTheirIdentity) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    std::string error;
    const std::vector<EmployeeId> ids =
        Store(path, {RegisterEmployee("1", "One", 1000), RegisterEmployee("2", "Two", 2000)});
    Employee renumbered = RegisterEmployee("2", "One", 1000);
    // Renumbering employee 1 to 2 clashes with the existing employee 2, and the message names that
    // number.
    EXPECT_FALSE(UpdateEmployeeField(path, ids[0], "1", kNumberField, renumbered, error));
    EXPECT_EQ(error, "Employee number 2 is already in the register.");
    std::vector<StoredEmployee> twice = {{0, RegisterEmployee("1", "Again", 5)}};
    // Inserting a new row with an existing number is refused with the same message.
    EXPECT_FALSE(InsertEmployees(path, twice, error));
    EXPECT_EQ(error, "Employee number 1 is already in the register.");

    renumbered.Number = "E1";
    ASSERT_TRUE(UpdateEmployeeField(path, ids[0], "1", kNumberField, renumbered, error)) << error;
    renumbered.Pay.Salary = 1100;
    // Edits after the renumber identify the row by its new number, E1.
    ASSERT_TRUE(UpdateEmployeeField(path, ids[0], "E1", kFirstInputField, renumbered, error)) << error;
    // Known by its old number: renumbered since, so refused.
    EXPECT_FALSE(UpdateEmployeeField(path, ids[0], "1", kFirstInputField, renumbered, error));
    // Only the accepted edits took effect: number E1 and salary 1100.
    const EmployeeRegister now = Stored(path);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].Number, "E1");
    EXPECT_EQ(now[0].Pay.Salary, 1100);
}

// An import's rows land together or not at all, and a deleted row put
// back goes where it stood.
TEST(PayrollRegisterStore, SeveralRowsInOneTransaction) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    std::string error;
    const std::vector<EmployeeId> ids = Store(
        path, {RegisterEmployee("1", "One", 1), RegisterEmployee("2", "Two", 2), RegisterEmployee("3", "Three", 3)});
    std::vector<StoredEmployee> import = {{0, RegisterEmployee("4", "Four", 4)},
                                          {0, RegisterEmployee("5", "Five", 5)},
                                          {0, RegisterEmployee("4", "Four again", 4)}};
    // The batch holds number 4 twice, so the whole insert fails and none of its rows remain, not
    // even 4 or 5.
    EXPECT_FALSE(InsertEmployees(path, import, error));
    EXPECT_EQ(Stored(path).size(), 3u);
    import.pop_back();
    // Without the duplicate the two rows go in, and InsertEmployees sets their ids, which the
    // delete below relies on.
    ASSERT_TRUE(InsertEmployees(path, import, error)) << error;
    EXPECT_EQ(Stored(path).size(), 5u);
    ASSERT_TRUE(DeleteEmployees(path, import, error)) << error;

    const std::vector<StoredEmployee> middle = {{ids[1], RegisterEmployee("2", "Two", 2)}};
    ASSERT_TRUE(DeleteEmployees(path, middle, error)) << error;
    std::vector<StoredEmployee> back = middle;
    // The row deleted from the middle is inserted again with its old id and keeps it.
    ASSERT_TRUE(InsertEmployees(path, back, error)) << error;
    EXPECT_EQ(back[0].Id, ids[1]);
    const EmployeeRegister now = Stored(path);
    ASSERT_EQ(now.size(), 3u);
    // Back under its old id, employee 2 sits between 1 and 3 again.
    EXPECT_EQ(now[1].Name, "Two");
}

// What the store is never given: a value no input takes.
TEST(PayrollRegisterStore, RefusesToWriteAValueNoInputTakes) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    std::string error;
    // A NaN salary is refused on insert, with the salary named in the message.
    Employee bad = RegisterEmployee("7", "Jo Smith", std::nan(""));
    std::vector<StoredEmployee> rows = {{0, bad}};
    EXPECT_FALSE(InsertEmployees(path, rows, error));
    EXPECT_NE(error.find("salary"), std::string::npos) << error;
    bad.Pay.Salary = 10;
    rows = {{0, bad}};
    ASSERT_TRUE(InsertEmployees(path, rows, error)) << error;
    // NaN, infinity, a negative amount and 1e12 are each refused as a salary edit.
    for (const double value : {std::nan(""), HUGE_VAL, -1.0, 1e12}) {
        Employee changed = bad;
        changed.Pay.Salary = value;
        EXPECT_FALSE(UpdateEmployeeField(path, rows[0].Id, "7", kFirstInputField, changed, error)) << value;
    }
    Employee unborn = bad;
    // A birth date one day after kTaxYearEnd is refused.
    unborn.BirthDate = kTaxYearEnd + 1;
    EXPECT_FALSE(UpdateEmployeeField(path, rows[0].Id, "7", kBirthDateField, unborn, error));
    // None of the refused edits reached the store.
    EXPECT_EQ(Stored(path).at(0).Pay.Salary, 10);
}

// A row holding a value no input takes is refused with the file, the
// employee and the field named: never read as 0 or as 30/12/1899.
TEST(PayrollRegisterStore, BadStoredValuesAreRefusedByName) {
    const struct {
        const char* set;
        const char* message;
    } cases[] = {
        {"salary = 'abc'", "Payroll.mdb: employee 7 (Jo Smith): salary \"abc\" is not an amount"},
        {"salary = X'0102'", "Payroll.mdb: employee 7 (Jo Smith): salary holds data that is not an amount"},
        {"salary = 9e999", "Payroll.mdb: employee 7 (Jo Smith): salary inf is not an amount"},
        {"salary = -5", "Payroll.mdb: employee 7 (Jo Smith): salary -5 is not an amount"},
        {"bonus = '12x'", "Payroll.mdb: employee 7 (Jo Smith): bonus \"12x\" is not an amount"},
        {"beneficiaries = 2.5", "Payroll.mdb: employee 7 (Jo Smith): beneficiaries 2.5 is not a whole number"},
        {"BirthDate = '15/06/1990'", "Payroll.mdb: employee 7 (Jo Smith): birth-date \"15/06/1990\" is not a date"},
        {"BirthDate = 50000", "Payroll.mdb: employee 7 (Jo Smith): birth-date 50000 is not a date"},
    };
    // Each case gets a fresh store, so one bad value never hides another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        TempStores stores;
        const std::string path = Std(stores.payrollDb());
        Store(path, {RegisterEmployee("1", "Fine", 100), RegisterEmployee("7", "Jo Smith", 100)});
        {
            // The bad value goes in through plain SQL, without passing the register's own writers;
            // the connection closes at the end of the block, before the load.
            SQLite::Database db(path, SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE Employee SET ") + c.set + " WHERE Number = '7'");
        }
        // The register is filled beforehand to prove that a failed load leaves it as it was.
        EmployeeRegister reg = {RegisterEmployee("kept", "Kept", 1)};
        std::string error;
        EXPECT_FALSE(LoadRegister(path, reg, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The message begins with the store's full path.
        EXPECT_EQ(error.find(path), 0u) << error;
        ASSERT_EQ(reg.size(), 1u);
        EXPECT_EQ(reg[0].Number, "kept");
    }
}

// Another program holding the store locked: the read fails naming the
// file, and so does a write, which then changes nothing.
TEST(PayrollRegisterStore, ALockedStoreIsNeitherReadNorWritten) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    Store(path, {RegisterEmployee("1", "One", 1)});
    std::string error;
    {
        SQLite::Database other(path, SQLite::OPEN_READWRITE);
        // Another connection holding an exclusive transaction keeps the register from both reading
        // and writing until it rolls back.
        other.exec("BEGIN EXCLUSIVE");
        EmployeeRegister reg;
        EXPECT_FALSE(LoadRegister(path, reg, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        std::vector<StoredEmployee> rows = {{0, RegisterEmployee("2", "Two", 2)}};
        EXPECT_FALSE(InsertEmployees(path, rows, error));
        // The lock is released before the check below, which must find only employee 1.
        other.exec("ROLLBACK");
    }
    const EmployeeRegister now = Stored(path);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].Number, "1");
}

// The stamp moves with every change another connection commits.
TEST(PayrollRegisterStore, StampFollowsEveryCommit) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    // The delivered store already carries a stamp, and reading it twice with no change in between
    // gives the same stamp.
    StoreStamp before = ReadStoreStamp(path);
    EXPECT_TRUE(before.present);
    EXPECT_EQ(ReadStoreStamp(path), before);
    for (int i = 0; i < 5; ++i) {
        // Each Store commits one insert, and the stamp must then differ from the one read before
        // it.
        Store(path, {RegisterEmployee(std::to_string(i), "E", i)});
        const StoreStamp after = ReadStoreStamp(path);
        EXPECT_NE(after, before) << i;
        before = after;
    }
    // A file that does not exist has no stamp.
    EXPECT_FALSE(ReadStoreStamp(Std(stores.path("none.mdb"))).present);
}

TEST(PayrollRegisterStore, AMissingStoreIsNamed) {
    EmployeeRegister reg;
    std::string error;
    // A store that cannot be opened fails with its file name in the message.
    EXPECT_FALSE(LoadRegister("/nonexistent/Payroll.mdb", reg, error));
    EXPECT_NE(error.find("Payroll.mdb"), std::string::npos);
}

TEST(PayrollRegisterStore, ImportTakesGoodRowsOnceAndNamesBadOnes) {
    TempStores stores;
    const std::string csv = Std(stores.path("staff.csv"));
    std::ofstream(csv) << "number,name,birth-date,age,salary,beneficiaries,bonus\n"
                          "1,Good One,01/02/1970,42,10000.50,2,\n"
                          "2,Bad Salary,01/02/1970,42,12x,0,0\n"
                          "3,Bad Date,31/02/1970,42,5000,0,0\n"
                          "1,Same Number,01/02/1980,32,7000,0,0\n"
                          "4,\"Good, Two\",15/06/1990,21,7000,0,100\n"
                          ",No Number,15/06/1990,21,7000,0,0\n"
                          "5,No Birth,,21,7000,0,0\n";
    EmployeeRegister reg;
    std::string error;
    ASSERT_TRUE(AddEmployee(reg, RegisterEmployee("4", "Already There", 1), error));
    const io::StaffImport first = io::ImportStaffCsv(csv, reg);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.imported, 1);
    ASSERT_EQ(first.refused.size(), 6u);
    const std::pair<const char*, const char*> refusals[] = {
        {"line 3: ", "salary"}, {"line 4: ", "birth-date"}, {"line 5: ", "number"},
        {"line 6: ", "number"}, {"line 7: ", "number"},     {"line 8: ", "birth-date"}};
    // Each refusal names its line and the field at fault, in file order.
    for (std::size_t i = 0; i < first.refused.size(); ++i) {
        EXPECT_NE(first.refused[i].find(refusals[i].first + std::string(refusals[i].second)), std::string::npos)
            << first.refused[i];
    }
    // The one good row is appended after the employee who was already there.
    ASSERT_EQ(reg.size(), 2u);
    EXPECT_EQ(reg[1].Name, "Good One");
    EXPECT_EQ(reg[1].Pay.Salary, 10000.50);
    EXPECT_EQ(reg[1].Pay.Beneficiaries, 2);
    EXPECT_EQ(reg[1].BirthDate, ToSerial(1970, 2, 1));

    // Once more: every good row is there already.
    const io::StaffImport second = io::ImportStaffCsv(csv, reg);
    EXPECT_EQ(second.imported, 0);
    EXPECT_EQ(reg.size(), 2u);

    // What is exported imports as it was, through the store.
    const std::string out = Std(stores.path("out.csv"));
    // Exports both employees, then imports them into an empty register and stores them, so every
    // field passes through the file format and the store.
    ASSERT_TRUE(io::WriteStaffCsv(out, reg, RunMonth{2012, 7}, error)) << error;
    EmployeeRegister back;
    EXPECT_EQ(io::ImportStaffCsv(out, back).imported, 2);
    Store(Std(stores.payrollDb()), back);
    const EmployeeRegister stored = Stored(Std(stores.payrollDb()));
    ASSERT_EQ(stored.size(), 2u);
    // Compared in order with the register that was exported.
    for (std::size_t i = 0; i < reg.size(); ++i) ExpectSameEmployee(stored[i], reg[i]);
}

}  // namespace
}  // namespace gu
