/*
 * Reads and writes the employee register in its SQLite file, and each public call opens its own
 * connection. Reads go through ReadRows inside a read transaction that is always rolled back. Each
 * change goes through Write, which opens and begins a transaction, asks StoredInputs for the pay
 * columns the file has, runs the change, and then commits or rolls back. Rows are addressed by
 * rowid and checked against the number the caller knows, so a row deleted or renumbered meanwhile
 * is refused, not overwritten. ReadStoreStamp reads file metadata and the header's change counter
 * without opening SQLite.
 */
#include "store/payrollstore.h"

#include "core/common/numformat.h"
#include "io/employeechecks.h"
#include "io/values.h"
#include "store/table.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace gu {

namespace {

constexpr const char* kEmployeeTable = "Employee";

std::string Quoted(std::string_view name) { return QuoteIdentifier(std::string(name)); }

// The pay columns the store has: a register made before an input was
// declared lacks its column until it is upgraded, and then reads the
// case's default for it.
std::vector<const CaseInput<PayrollCase>*> StoredInputs(Database& db, std::string& error, bool& ok) {
    // `ok` reports whether the column list could be read, and `error` then holds the reason;
    // callers check `ok` before using the list.
    std::vector<Column> columns;
    ok = db.columns(kEmployeeTable, columns, error);
    std::vector<const CaseInput<PayrollCase>*> stored;
    // The result keeps EmployeeInputs() order, not the table's column order. ReadRows relies on
    // this to find input i at query column i + 4.
    for (const CaseInput<PayrollCase>* in : EmployeeInputs())
        for (const Column& c : columns)
            if (c.name == in->input.name) stored.push_back(in);
    return stored;
}

// A stored number: the refusal after the field's name when the column holds
// something else (text, nothing) or a number `problem` refuses.
template <class Problem>
std::string StoredNumber(const SQLite::Column& column, Problem problem, double& value) {
    // Integers are widened to double. Null, text and other storage classes are refused without a
    // value; `problem` is called with NaN only to word the refusal.
    if (column.isInteger())
        value = static_cast<double>(column.getInt64());
    else if (column.isFloat())
        value = column.getDouble();
    else if (column.isNull())
        return "holds nothing: it " + problem(std::nan(""));
    else if (column.isText())
        return io::Quoted(column.getString(), '"') + " " + problem(std::nan(""));
    else
        return "holds data that " + problem(std::nan(""));
    const std::string refused = problem(value);
    // An empty refusal means the value is accepted, and that empty string is the result.
    if (refused.empty()) return refused;
    // The refused value comes first. NaN and the infinities get fixed spellings and other values
    // PlainNumber's digits, so 1.5 with refusal R reads "1.5 R".
    const std::string shown = std::isnan(value) ? "nan" : std::isinf(value) ? (value > 0 ? "inf" : "-inf") : PlainNumber(value);
    return shown + " " + refused;
}

// The employee's field as text: a number stored as a number reads as its digits.
std::string StoredText(const SQLite::Column& column) { return column.isNull() ? std::string() : column.getString(); }

bool ReadRows(Database& db, const std::string& path, EmployeeRegister& reg, std::vector<EmployeeId>& ids,
              std::string& error) {
    bool ok = false;
    // The query selects rowid, Number, Name and BirthDate, then each stored input in order. Rows
    // collect into locals and reach `reg` and `ids` only after every row has passed, so a refused
    // row leaves both untouched.
    const auto inputs = StoredInputs(db, error, ok);
    if (!ok) return false;
    std::string sql = "SELECT rowid, Number, Name, BirthDate";
    for (const auto* in : inputs) sql += ", " + Quoted(in->input.name);
    sql += " FROM " + Quoted(kEmployeeTable) + " ORDER BY rowid";
    SQLite::Statement query(*db.handle(), sql);
    EmployeeRegister read;
    std::vector<EmployeeId> readIds;
    while (query.executeStep()) {
        Employee e;
        e.Number = StoredText(query.getColumn(1));
        e.Name = StoredText(query.getColumn(2));
        // Fills `error` with the path, the employee and the field, and returns false, which ends
        // the whole read at the first bad row.
        const auto refuse = [&](const std::string& field, const std::string& why) {
            error = path + ": " + EmployeeNamed(e) + ": " + field + " " + why + ".";
            return false;
        };
        // A null or empty Number refuses the row; an empty Name is accepted.
        if (e.Number.empty()) return refuse("number", "is empty: an employee needs a number");
        double birth = 0;
        if (std::string why = StoredNumber(query.getColumn(3), io::BirthDateProblem, birth); !why.empty())
            return refuse(kBirthDateColumn, why);
        // The checked double is truncated toward zero to a DaySerial.
        e.BirthDate = static_cast<DaySerial>(birth);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const CalculatorInput& input = inputs[i]->input;
            double value = 0;
            const auto problem = [&input](double v) { return io::EmployeeValueProblem(input, v); };
            if (std::string why = StoredNumber(query.getColumn(static_cast<int>(i) + 4), problem, value); !why.empty())
                return refuse(std::string(input.name), why);
            // Stores the accepted value into the member of Pay that this input belongs to.
            inputs[i]->write(e.Pay, value);
        }
        readIds.push_back(query.getColumn(0).getInt64());
        read.push_back(std::move(e));
    }
    reg = std::move(read);
    ids = std::move(readIds);
    return true;
}

// The column of a field, or empty when the store has none for it.
std::string FieldColumn(int field, const std::vector<const CaseInput<PayrollCase>*>& stored) {
    // Fixed fields always have their own columns. An input field maps to its name only when
    // StoredInputs found a column of that name, so an older file that lacks it gives empty.
    switch (field) {
    case kNumberField: return "Number";
    case kNameField: return "Name";
    case kBirthDateField: return "BirthDate";
    default: {
        const std::string name = EmployeeFieldName(field);
        for (const auto* in : stored)
            if (in->input.name == name) return name;
        return {};
    }
    }
}

void BindField(SQLite::Statement& statement, int at, int field, const Employee& e) {
    switch (field) {
    case kNumberField: statement.bind(at, e.Number); return;
    case kNameField: statement.bind(at, e.Name); return;
    case kBirthDateField: statement.bind(at, static_cast<std::int64_t>(e.BirthDate)); return;
    default: {
        const CaseInput<PayrollCase>* in = EmployeeInputs()[static_cast<std::size_t>(field - kFirstInputField)];
        const double value = in->read(e.Pay);
        // An input is read back from Pay and bound by its column type: for an INTEGER column the
        // double is truncated, so 12.9 binds as 12.
        if (EmployeeColumnType(in->input) == "INTEGER")
            statement.bind(at, static_cast<std::int64_t>(value));
        else
            statement.bind(at, value);
    }
    }
}

// The number the row holds now, none when the row is gone.
std::optional<std::string> NumberOfRow(Database& db, EmployeeId id) {
    // Callers use this to detect a concurrent change: a missing row gives nullopt, and a null
    // Number reads as empty.
    SQLite::Statement q(*db.handle(), "SELECT Number FROM " + Quoted(kEmployeeTable) + " WHERE rowid = ?");
    q.bind(1, id);
    if (!q.executeStep()) return std::nullopt;
    return StoredText(q.getColumn(0));
}

// `except` leaves the row being renumbered out of the search; InsertEmployees passes 0, the Id of
// a row not stored yet.
bool NumberTaken(Database& db, const std::string& number, EmployeeId except) {
    SQLite::Statement q(*db.handle(),
                        "SELECT 1 FROM " + Quoted(kEmployeeTable) + " WHERE Number = ? AND rowid <> ?");
    q.bind(1, number);
    q.bind(2, except);
    return q.executeStep();
}

std::string Taken(const std::string& number) { return "Employee number " + number + " is already in the register."; }

std::string Gone(const std::string& number, const std::string& path) {
    return "Employee " + number + " is no longer in the register of " + path +
           " as this window knew it: another window or program has deleted or renumbered it.";
}

// One write: opened, begun, done by `work` and committed, or rolled back
// with the reason.
template <class Work>
bool Write(const std::string& path, const char* doing, Work work, std::string& error) {
    Database db;
    // If StoredInputs fails, the error from reading the columns stands. If `work` refuses, its own
    // error stands. An exception from either is rolled back and worded as one StoreFailure
    // sentence. The commit itself can still fail last.
    if (!db.open(path, error) || !db.begin(error)) return false;
    try {
        bool ok = false;
        const auto stored = StoredInputs(db, error, ok);
        if (!ok || !work(db, stored)) {
            db.rollback();
            return false;
        }
    } catch (const std::exception& ex) {
        db.rollback();
        error = StoreFailure(std::string("Cannot ") + doing + " " + path, path, ex);
        return false;
    }
    return db.commit(error);
}

}  // namespace

bool LoadRegister(const std::string& payrollDbPath, EmployeeRegister& reg, std::vector<EmployeeId>& ids,
                  std::string& error) {
    Database db;
    // beginRead gives one consistent view of the file, and the transaction is rolled back
    // afterwards because nothing was written.
    if (!db.open(payrollDbPath, error) || !db.beginRead(error)) return false;
    try {
        const bool read = ReadRows(db, payrollDbPath, reg, ids, error);
        db.rollback();
        return read;
    } catch (const std::exception& ex) {
        db.rollback();
        error = StoreFailure("Cannot read the employees of " + payrollDbPath, payrollDbPath, ex);
        return false;
    }
}

// For callers that need no row ids; the ids are read and then dropped.
bool LoadRegister(const std::string& payrollDbPath, EmployeeRegister& reg, std::string& error) {
    std::vector<EmployeeId> ids;
    return LoadRegister(payrollDbPath, reg, ids, error);
}

bool InsertEmployees(const std::string& payrollDbPath, std::vector<StoredEmployee>& rows, std::string& error) {
    // `given` collects the row ids used, in the order of `rows`. The Ids in `rows` are rewritten
    // only after the commit succeeds, so a refused batch leaves them as they were.
    std::vector<EmployeeId> given;
    const auto work = [&](Database& db, const std::vector<const CaseInput<PayrollCase>*>& stored) {
        // The column list is built once for the whole batch: the fixed fields plus every input
        // field the file has a column for. rowid binds at position 1 and the fields from 2 on.
        std::vector<int> fields = {kNumberField, kNameField, kBirthDateField};
        for (int f = kFirstInputField; f < EmployeeFieldCount(); ++f)
            if (!FieldColumn(f, stored).empty()) fields.push_back(f);
        std::string columns = "rowid";
        std::string marks = "?";
        for (int f : fields) {
            columns += ", " + Quoted(FieldColumn(f, stored));
            marks += ", ?";
        }
        SQLite::Statement insert(*db.handle(),
                                 "INSERT INTO " + Quoted(kEmployeeTable) + " (" + columns + ") VALUES (" + marks + ")");
        for (const StoredEmployee& row : rows) {
            if (const std::string problem = io::EmployeeProblem(row.Data); !problem.empty()) {
                error = "Cannot add " + EmployeeNamed(row.Data) + " to " + payrollDbPath + ": " + problem + ".";
                return false;
            }
            // This runs in the same transaction as the earlier inserts, so a number repeated
            // within the batch is found on its second row.
            if (NumberTaken(db, row.Data.Number, 0)) {
                error = Taken(row.Data.Number);
                return false;
            }
            // Reset lets the one prepared statement run again for each row. Binding nothing (NULL)
            // to rowid lets SQLite choose the next id.
            insert.reset();
            // Back to its own row id where that is free; else the next one.
            if (row.Id != 0 && !NumberOfRow(db, row.Id))
                insert.bind(1, row.Id);
            else
                insert.bind(1);
            for (std::size_t i = 0; i < fields.size(); ++i)
                BindField(insert, static_cast<int>(i) + 2, fields[i], row.Data);
            insert.exec();
            // The id actually used, whether restored or chosen by SQLite.
            given.push_back(db.handle()->getLastInsertRowid());
        }
        return true;
    };
    if (!Write(payrollDbPath, "add employees to", work, error)) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Id = given[i];
    return true;
}

bool UpdateEmployeeField(const std::string& payrollDbPath, EmployeeId id, const std::string& knownNumber, int field,
                         const Employee& value, std::string& error) {
    const auto work = [&](Database& db, const std::vector<const CaseInput<PayrollCase>*>& stored) {
        // The row must still hold the number the caller knows; a row deleted or renumbered by
        // another writer is refused with Gone.
        const std::optional<std::string> now = NumberOfRow(db, id);
        if (!now || *now != knownNumber) {
            error = Gone(knownNumber, payrollDbPath);
            return false;
        }
        const std::string column = FieldColumn(field, stored);
        // An input the file has no column for cannot be edited until the file is upgraded.
        if (column.empty()) {
            error = payrollDbPath + " has no column for " + EmployeeFieldName(field) + ".";
            return false;
        }
        // The whole employee passes the checks, as it will stand.
        Employee checked = value;
        // The new number is checked only when the number itself is the field being edited;
        // otherwise the number still stored is checked with the new values.
        checked.Number = field == kNumberField ? value.Number : knownNumber;
        if (const std::string problem = io::EmployeeProblem(checked); !problem.empty()) {
            error = "Cannot change " + EmployeeNamed(checked) + " in " + payrollDbPath + ": " + problem + ".";
            return false;
        }
        // The row itself is left out of the search, so setting a number to the one it already has
        // passes.
        if (field == kNumberField && NumberTaken(db, value.Number, id)) {
            error = Taken(value.Number);
            return false;
        }
        // Only the one column is written, so concurrent edits of other fields of the same row
        // survive.
        SQLite::Statement update(*db.handle(),
                                 "UPDATE " + Quoted(kEmployeeTable) + " SET " + Quoted(column) + " = ? WHERE rowid = ?");
        BindField(update, 1, field, value);
        update.bind(2, id);
        update.exec();
        return true;
    };
    return Write(payrollDbPath, "change an employee in", work, error);
}

bool DeleteEmployees(const std::string& payrollDbPath, const std::vector<StoredEmployee>& rows,
                     std::string& error) {
    const auto work = [&](Database& db, const std::vector<const CaseInput<PayrollCase>*>&) {
        SQLite::Statement remove(*db.handle(), "DELETE FROM " + Quoted(kEmployeeTable) + " WHERE rowid = ?");
        for (const StoredEmployee& row : rows) {
            // Each row is verified just before its delete. A mismatch on any row rolls back every
            // delete before it, so all rows go or none.
            const std::optional<std::string> now = NumberOfRow(db, row.Id);
            if (!now || *now != row.Data.Number) {
                error = Gone(row.Data.Number, payrollDbPath);
                return false;
            }
            remove.reset();
            remove.bind(1, row.Id);
            remove.exec();
        }
        return true;
    };
    return Write(payrollDbPath, "delete employees from", work, error);
}

StoreStamp ReadStoreStamp(const std::string& path) {
    namespace fs = std::filesystem;
    StoreStamp stamp;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // If the size or the time cannot be read, the result is a default stamp with `present` false.
    if (ec) return stamp;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return stamp;
    stamp.present = true;
    stamp.size = size;
    // Counted from the file clock's own epoch, so it serves to tell stamps apart, not as a
    // calendar time.
    stamp.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    // The file change counter of the SQLite header (bytes 24 to 27, big
    // endian): every commit of another connection moves it on.
    std::ifstream file(path, std::ios::binary);
    unsigned char bytes[4] = {};
    // The counter stays 0 when the header cannot be read, as in a file shorter than 28 bytes.
    // Header bytes 00 00 01 02 give 258.
    if (file.seekg(24) && file.read(reinterpret_cast<char*>(bytes), 4))
        stamp.changeCounter = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                              (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    return stamp;
}

}  // namespace gu
