#pragma once
// The employee register as a CSV file: the file gu2013 monthly --csv reads
// (one employee a line, the age and the first day of a month beside the
// inputs) and gu2013 run --staff takes. Its columns: number, name,
// birth-date, age, start and each input an employee keeps (EmployeeInputs),
// by the input's name.

#include "core/payroll/payrollrun.h"

#include <optional>
#include <string>
#include <vector>

namespace gu::io {

inline constexpr const char* kNumberColumn = "number";
inline constexpr const char* kNameColumn = "name";

// The most employees a register holds, read from a file or imported (a
// 16-bit count, as the run's records).
inline constexpr int kMostEmployees = 32767;

// How the number and name are written. An export for a person is guarded
// as every CSV export is (io/csvwriter.h: no formula, no control character
// sent); the file gu2013 run makes of the register for itself keeps them
// exactly as stored.
enum class StaffText { Guarded, AsStored };

// Writes the register; for a `month`, with each employee's age on its last
// day and its first day as the start, so that gu2013 monthly works out that
// month.
bool WriteStaffCsv(const std::string& path, const EmployeeRegister& reg, std::optional<RunMonth> month,
                   std::string& error, StaffText text = StaffText::Guarded);

struct StaffImport {
    std::string error;                  // the file could not be read at all: nothing imported
    int imported = 0;                   // employees added to the register
    std::vector<std::string> refused;   // one line a row left out: "FILE line N: column: why"
};

// Adds the employees of a CSV file to the register. The header is read as
// gu2013 reads a staff file (a misspelt column refuses the file); each cell
// passes the checks of gu2013's options; a bad row is named by its line,
// the employee and the column ("line 3: salary of employee E2: ...") and
// left out, as is an employee whose number the register (or an earlier
// row) already has. Columns other than the register's (age, start, id) are
// left aside: the age follows from the date of birth. A file that would
// take the register over kMostEmployees is refused whole.
StaffImport ImportStaffCsv(const std::string& path, EmployeeRegister& reg);

}  // namespace gu::io
