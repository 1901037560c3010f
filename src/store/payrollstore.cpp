#include "store/payrollstore.h"

#include "store/table.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>

namespace gu {

namespace {

constexpr const char* kEmployeeTable = "Employee";

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The pay columns the store has: a register made before an input was
// declared lacks its column until it is upgraded, and then reads the
// case's default for it.
std::vector<const CaseInput<PayrollCase>*> StoredInputs(Database& db, std::string& error, bool& ok) {
    std::vector<Column> columns;
    ok = db.columns(kEmployeeTable, columns, error);
    std::vector<const CaseInput<PayrollCase>*> stored;
    for (const CaseInput<PayrollCase>* in : EmployeeInputs())
        for (const Column& c : columns)
            if (c.name == in->input.name) stored.push_back(in);
    return stored;
}

}  // namespace

bool LoadRegister(const std::string& payrollDbPath, EmployeeRegister& reg, std::string& error) {
    Database db;
    if (!db.open(payrollDbPath, error)) return false;
    bool ok = false;
    const auto inputs = StoredInputs(db, error, ok);
    if (!ok) return false;
    std::string sql = "SELECT Number, Name, BirthDate";
    for (const auto* in : inputs) sql += ", " + Quoted(in->input.name);
    sql += " FROM " + Quoted(kEmployeeTable) + " ORDER BY rowid";
    try {
        SQLite::Statement query(*db.handle(), sql);
        EmployeeRegister read;
        while (query.executeStep()) {
            Employee e;
            e.Number = query.getColumn(0).getString();
            e.Name = query.getColumn(1).getString();
            e.BirthDate = query.getColumn(2).getInt();
            for (std::size_t i = 0; i < inputs.size(); ++i)
                inputs[i]->write(e.Pay, query.getColumn(static_cast<int>(i) + 3).getDouble());
            read.push_back(std::move(e));
        }
        reg = std::move(read);
        return true;
    } catch (const std::exception& ex) {
        error = "Cannot read the employees of " + payrollDbPath + ": " + ex.what() + ".";
        return false;
    }
}

bool SaveRegister(const std::string& payrollDbPath, const EmployeeRegister& reg, std::string& error) {
    Database db;
    if (!db.open(payrollDbPath, error)) return false;
    bool ok = false;
    const auto inputs = StoredInputs(db, error, ok);
    if (!ok || !db.begin(error)) return false;
    std::string sql = "INSERT INTO " + Quoted(kEmployeeTable) + " (Number, Name, BirthDate";
    std::string marks = "?, ?, ?";
    for (const auto* in : inputs) {
        sql += ", " + Quoted(in->input.name);
        marks += ", ?";
    }
    sql += ") VALUES (" + marks + ")";
    try {
        db.handle()->exec("DELETE FROM " + Quoted(kEmployeeTable));
        SQLite::Statement insert(*db.handle(), sql);
        for (const Employee& e : reg) {
            insert.reset();
            insert.bind(1, e.Number);
            insert.bind(2, e.Name);
            insert.bind(3, e.BirthDate);
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                const double value = inputs[i]->read(e.Pay);
                if (EmployeeColumnType(inputs[i]->input) == "INTEGER")
                    insert.bind(static_cast<int>(i) + 4, static_cast<std::int64_t>(value));
                else
                    insert.bind(static_cast<int>(i) + 4, value);
            }
            insert.exec();
        }
    } catch (const std::exception& ex) {
        db.rollback();
        error = "Cannot write the employees into " + payrollDbPath + ": " + ex.what() + ".";
        return false;
    }
    return db.commit(error);
}

}  // namespace gu
