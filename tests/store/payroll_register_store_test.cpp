// The employee register in Payroll.mdb: what is written survives closing
// and reopening the store; a CSV file imports its good rows only, once.

#include "storetest.h"
#include "cli/staffcsv.h"
#include "core/payroll/payrollinputs.h"
#include "store/payrollstore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace gu {
namespace {

using test::Std;
using test::TempStores;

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

void ExpectSameEmployee(const Employee& a, const Employee& b) {
    EXPECT_EQ(a.Number, b.Number);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.BirthDate, b.BirthDate);
    for (const auto* in : EmployeeInputs()) EXPECT_EQ(in->read(a.Pay), in->read(b.Pay)) << in->input.name;
}

TEST(PayrollRegisterStore, DeliveredStoreHasAColumnForEachInputAndNoEmployees) {
    TempStores stores;
    SQLite::Database db(Std(stores.payrollDb()));
    for (const auto* in : EmployeeInputs()) {
        SQLite::Statement q(db, "SELECT COUNT(*) FROM pragma_table_info('Employee') WHERE name = ?");
        q.bind(1, std::string(in->input.name));
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), 1) << in->input.name;
    }
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Employee").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM pragma_table_info('Employee') WHERE name = 'age'").getInt(), 0);
}

TEST(PayrollRegisterStore, AddEditDeleteSurviveReopening) {
    TempStores stores;
    const std::string path = Std(stores.payrollDb());
    std::string error;
    EmployeeRegister reg;
    ASSERT_TRUE(AddEmployee(reg, RegisterEmployee("100", "Thandi Mokoena", 18500.5), error));
    ASSERT_TRUE(AddEmployee(reg, RegisterEmployee("101", "Pieter \"Piet\" van Wyk, jr", 9100), error));
    ASSERT_TRUE(AddEmployee(reg, RegisterEmployee("102", "Ayesha Patel", 42000), error));
    ASSERT_TRUE(SaveRegister(path, reg, error)) << error;

    EmployeeRegister read;
    ASSERT_TRUE(LoadRegister(path, read, error)) << error;
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < reg.size(); ++i) ExpectSameEmployee(read[i], reg[i]);

    Employee edited = RegisterEmployee("103", "Ayesha Patel-Naidoo", 43000.25);
    ASSERT_TRUE(EditEmployee(read, "102", edited, error)) << error;
    ASSERT_TRUE(DeleteEmployee(read, "100", error)) << error;
    ASSERT_TRUE(SaveRegister(path, read, error)) << error;

    EmployeeRegister again;
    ASSERT_TRUE(LoadRegister(path, again, error)) << error;
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].Number, "101");
    ExpectSameEmployee(again[1], edited);
}

TEST(PayrollRegisterStore, AMissingStoreIsNamed) {
    EmployeeRegister reg;
    std::string error;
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
    const cli::StaffImport first = cli::ImportStaffCsv(csv, reg);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.imported, 1);
    ASSERT_EQ(first.refused.size(), 6u);
    const std::pair<const char*, const char*> refusals[] = {
        {"line 3: ", "salary"}, {"line 4: ", "birth-date"}, {"line 5: ", "number"},
        {"line 6: ", "number"}, {"line 7: ", "number"},     {"line 8: ", "birth-date"}};
    for (std::size_t i = 0; i < first.refused.size(); ++i) {
        EXPECT_NE(first.refused[i].find(refusals[i].first + std::string(refusals[i].second)), std::string::npos)
            << first.refused[i];
    }
    ASSERT_EQ(reg.size(), 2u);
    EXPECT_EQ(reg[1].Name, "Good One");
    EXPECT_EQ(reg[1].Pay.Salary, 10000.50);
    EXPECT_EQ(reg[1].Pay.Beneficiaries, 2);
    EXPECT_EQ(reg[1].BirthDate, ToSerial(1970, 2, 1));

    // Once more: every good row is there already.
    const cli::StaffImport second = cli::ImportStaffCsv(csv, reg);
    EXPECT_EQ(second.imported, 0);
    EXPECT_EQ(reg.size(), 2u);

    // What is exported imports as it was, through the store.
    const std::string out = Std(stores.path("out.csv"));
    ASSERT_TRUE(cli::WriteStaffCsv(out, reg, RunMonth{2012, 7}, error)) << error;
    EmployeeRegister back;
    EXPECT_EQ(cli::ImportStaffCsv(out, back).imported, 2);
    ASSERT_TRUE(SaveRegister(Std(stores.payrollDb()), back, error)) << error;
    EmployeeRegister stored;
    ASSERT_TRUE(LoadRegister(Std(stores.payrollDb()), stored, error)) << error;
    ASSERT_EQ(stored.size(), 2u);
    for (std::size_t i = 0; i < reg.size(); ++i) ExpectSameEmployee(stored[i], reg[i]);
}

}  // namespace
}  // namespace gu
