/*
 * Writes the employee register to a CSV file and adds a CSV file's employees to it. WriteStaffCsv
 * puts out the number, name and birth-date, an optional age and start, then one column per
 * EmployeeInputs entry. ImportStaffCsv maps the header with MapColumns against StaffFields: field
 * 0 is the date of birth and field k+1 matches EmployeeInputs()[k]. It then reads each row into a
 * copy of the register. Rows with problems are refused one by one. An unreadable or incomplete
 * header, or a register that would overflow, refuses the whole file.
 */
#include "io/staffcsv.h"

#include "core/common/numformat.h"
#include "core/common/text.h"
#include "io/csvcolumns.h"
#include "io/csvreader.h"
#include "io/csvwriter.h"
#include "io/employeechecks.h"
#include "io/values.h"

#include <cstdio>
#include <memory>
#include <unordered_set>

namespace gu::io {

bool WriteStaffCsv(const std::string& path, const EmployeeRegister& reg, std::optional<RunMonth> month,
                   std::string& error, StaffText text) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "Cannot write " + path + ".";
        return false;
    }
    const auto inputs = EmployeeInputs();
    CsvWriter csv;
    csv.text(kNumberColumn).text(kNameColumn).text(kBirthDateColumn);
    // Age and start are written only for a month; the import treats them as carried columns and
    // leaves them aside.
    if (month) csv.text("age").text("start");
    for (const auto* in : inputs) csv.text(in->input.name);
    csv.endRow();
    for (const Employee& e : reg) {
        // Guarded text shows control characters and defuses formulas; AsStored writes the number
        // and name quoted only where CSV needs it.
        if (text == StaffText::Guarded) csv.text(e.Number).text(e.Name);
        else csv.cell(e.Number).cell(e.Name);
        csv.cell(FormatDate(e.BirthDate));
        if (month) csv.cell(std::to_string(MonthCase(e, *month).Age)).cell(FormatDate(month->first()));
        // Every input is written, including zeros, so each row has as many cells as the header.
        for (const auto* in : inputs) csv.cell(PlainNumber(in->read(e.Pay)));
        csv.endRow();
    }
    const std::string& written = csv.str();
    // The write, flush and close are checked as in the run export, releasing the pointer so the
    // file is closed once.
    if (std::fwrite(written.data(), 1, written.size(), file.get()) != written.size() || std::fflush(file.get()) != 0 ||
        std::fclose(file.release()) != 0) {
        error = "Cannot write " + path + ": the disk may be full.";
        return false;
    }
    return true;
}

std::vector<InputDeclaration> StaffFields() {
    InputDeclaration birth = BirthDateDeclaration();
    // Required is set on this copy only. Field 0 being the birth date is what values[0] and
    // columns.seen[0] rely on below.
    birth.required = true;
    std::vector<InputDeclaration> fields{birth};
    for (const auto* in : EmployeeInputs()) fields.push_back(Declared(in->input));
    return fields;
}

StaffImport ImportStaffCsv(const std::string& path, EmployeeRegister& reg) {
    StaffImport result;
    CsvReader reader;
    if (!reader.open(path, result.error)) return result;
    CsvRow row;
    if (!reader.next(row)) {
        // No first row and no error means the file holds nothing. Otherwise the reader's own error
        // is passed on.
        result.error = reader.error().empty() ? path + ": the file is empty; a header row of column names comes first"
                                              : reader.error();
        return result;
    }
    if (reader.unclosedQuote()) {
        result.error = path + " line " + std::to_string(row.line) + ": a quote is not closed";
        return result;
    }
    // The header as gu2013 run reads it: the number and the name are
    // columns carried beside the fields.
    const auto inputs = EmployeeInputs();
    const std::vector<InputDeclaration> fields = StaffFields();
    Columns columns;
    if (result.error = MapColumns(row, path, fields, {}, columns); !result.error.empty()) return result;
    // row.cells.size() marks a column not found. A missing number refuses the file, while a
    // missing name leaves names empty.
    std::size_t number = row.cells.size(), name = row.cells.size();
    for (std::size_t k = 0; k < columns.carriedNames.size(); ++k) {
        if (SameLetters(columns.carriedNames[k], kNumberColumn)) number = columns.carriedAt[k];
        if (SameLetters(columns.carriedNames[k], kNameColumn)) name = columns.carriedAt[k];
    }
    // seen[0] counts the birth-date column in the header, so the file needs both it and the
    // number.
    if (number == row.cells.size() || columns.seen[0] == 0) {
        result.error = path + ": the header row needs the columns " + kNumberColumn + " and " + kBirthDateColumn;
        return result;
    }
    const std::size_t width = row.cells.size();
    // Added to a copy: a file refused whole leaves the register as it was.
    EmployeeRegister added = reg;
    // The set starts with the register's numbers and grows with each added row, so duplicates
    // within the file are refused too.
    std::unordered_set<std::string> numbers;
    for (const Employee& e : reg) numbers.insert(e.Number);
    while (reader.next(row)) {
        const std::string where = path + " line " + std::to_string(row.line) + ": ";
        if (reader.unclosedQuote()) {
            result.refused.push_back(where + "a quote is not closed");
            continue;
        }
        // A row with a different cell count than the header is refused rather than read against
        // shifted columns.
        if (row.cells.size() != width) {
            result.refused.push_back(where + std::to_string(row.cells.size()) + " values for " +
                                     std::to_string(width) + " columns");
            continue;
        }
        Employee e;
        e.Number = row.cells[number];
        if (name < width) e.Name = row.cells[name];
        std::vector<Value> values(fields.size());
        std::vector<std::string> carried;
        std::string problem;
        const std::string whose = e.Number.empty() ? std::string() : " of employee " + CellShown(e.Number);
        // An empty or non-UTF-8 number stops the row before its other cells are read.
        if (e.Number.empty()) problem = std::string(kNumberColumn) + ": a value is required";
        else if (!ValidUtf8(e.Number)) problem = std::string(kNumberColumn) + ": not UTF-8 text";
        else ReadColumns(row, columns, fields, values, carried, problem, whose);
        // When ReadColumns left the date of birth ungiven, it is still required per row.
        if (problem.empty() && values[0].given == 0) problem = std::string(kBirthDateColumn) + whose + ": a value is required";
        if (problem.empty()) {
            e.BirthDate = static_cast<DaySerial>(values[0].numbers.front());
            // values[k] belongs to inputs[k-1], since StaffFields put the birth date first. An
            // input not given keeps the Employee's default in Pay.
            for (std::size_t k = 1; k < fields.size(); ++k)
                if (values[k].given > 0) inputs[k - 1]->write(e.Pay, values[k].numbers.front());
            // The duplicate check comes after the cells, so a row's cell problems are reported
            // first.
            if (numbers.count(e.Number) > 0)
                problem = std::string(kNumberColumn) + " " + e.Number + " is already in the register";
        }
        if (!problem.empty()) {
            result.refused.push_back(where + problem);
            continue;
        }
        // This is checked only for rows about to be added, so refused rows do not count. If the
        // register already holds 32767 employees, the first good row resets the result, dropping
        // earlier refusals and the count. reg is left as it was, since only the copy grew.
        if (static_cast<long>(added.size()) >= kMostEmployees) {
            result = StaffImport{};
            result.error = path + ": the register would hold more than " + std::to_string(kMostEmployees) +
                           " employees, the most it holds; nothing is imported";
            return result;
        }
        numbers.insert(e.Number);
        added.push_back(std::move(e));
        ++result.imported;
    }
    if (!reader.error().empty()) result.error = reader.error();
    // The register takes the copy only here, after the whole file was read.
    reg = std::move(added);
    return result;
}

}  // namespace gu::io
