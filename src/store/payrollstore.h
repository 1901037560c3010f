#pragma once
// The employee register in Payroll.mdb: table Employee, one record an
// employee, a column for each monthly input an employee keeps.
//
// Every change is a change of its own rows in one transaction: an employee
// added (or several, for an import), one field of one employee edited,
// employees deleted. Nothing writes the register as a whole, so two windows
// and gu2013 working on one file never undo each other's changes. A row is
// known by its row id, which stays the same while the employee is there
// whatever is edited (the number too); the number stays unique.
//
// Every value read passes the checks of the input it belongs to: a row
// holding a value no input takes (text in an amount, NaN, a text date) fails
// the whole read, naming the file, the employee and the field, and is never
// read as 0.

#include "core/payroll/payrollrun.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gu {

// An employee's row in the store.
using EmployeeId = std::int64_t;

struct StoredEmployee {
    EmployeeId Id = 0;  // 0: not stored (yet)
    Employee Data;
};

// The register in the order the employees were stored, read in one
// transaction. On failure false with one sentence naming the file, and
// the outputs untouched.
bool LoadRegister(const std::string& payrollDbPath, EmployeeRegister& reg, std::string& error);
// The same with each employee's row id, in the register's order.
bool LoadRegister(const std::string& payrollDbPath, EmployeeRegister& reg, std::vector<EmployeeId>& ids,
                  std::string& error);

// Adds the employees, all of them or none, in one transaction. A row with
// an Id goes back to that row id (and so to where it stood) when the id is
// free; each row's Id is then the one it was given. Refused: a number
// already in the register (or twice among the rows), a value its input does
// not take.
bool InsertEmployees(const std::string& payrollDbPath, std::vector<StoredEmployee>& rows, std::string& error);

// Sets one field (kNumberField, ... as in payrollrun.h) of row `id` to the
// value it has in `value`. `knownNumber` is the number the caller knows the
// employee by: a row that no longer holds it (deleted, or renumbered by
// someone else meanwhile) is refused, and so is a number another employee
// has or a value the field does not take.
bool UpdateEmployeeField(const std::string& payrollDbPath, EmployeeId id, const std::string& knownNumber, int field,
                         const Employee& value, std::string& error);

// Deletes the rows, each known by its Id and its employee's number, all of
// them or none; a row that is no longer there as known is refused.
bool DeleteEmployees(const std::string& payrollDbPath, const std::vector<StoredEmployee>& rows,
                     std::string& error);

// What tells that another connection or program changed the file: its
// change counter, size and time of change. Cheap: no SQLite, no lock.
struct StoreStamp {
    std::uint32_t changeCounter = 0;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds of the file's time
    bool present = false;
    bool operator==(const StoreStamp&) const = default;
};
StoreStamp ReadStoreStamp(const std::string& path);

}  // namespace gu
