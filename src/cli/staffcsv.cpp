/*
 * Moves an employee register to and from CSV. WriteStaffCsv writes the number, name and birth
 * date, optionally age and start for a run month, then one column per employee input read from the
 * employee's pay. ImportStaffCsv finds columns by header name and checks each row in turn. It adds
 * each valid employee to the register and collects one line-tagged reason per refused row rather
 * than stopping. The birth date is handled as a declaration alongside the inputs, so both pass
 * through ReadValue.
 */
#include "cli/staffcsv.h"

#include "cli/csvreader.h"
#include "cli/values.h"
#include "core/common/numformat.h"

#include <cstdio>
#include <memory>

namespace gu::cli {

namespace {

// This sits first in the import's declaration list, so index 0 means the birth date throughout
// ImportStaffCsv.
InputDeclaration BirthDateDeclaration() {
    return {.name = kBirthDateColumn,
            .kind = ValueKind::Date,
            .help = "Date of birth (dd/mm/yyyy)",
            .required = true,
            .maximum = kTaxYearEnd};
}

}  // namespace

bool WriteStaffCsv(const std::string& path, const EmployeeRegister& reg, std::optional<RunMonth> month,
                   std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "Cannot write " + path + ".";
        return false;
    }
    const auto inputs = EmployeeInputs();
    std::string text = std::string(kNumberColumn) + "," + kNameColumn + "," + kBirthDateColumn;
    // The same condition guards the row cells below, so the header and every row keep the same
    // count.
    if (month) text += ",age,start";
    for (const auto* in : inputs) text += "," + std::string(in->input.name);
    text += "\r\n";
    for (const Employee& e : reg) {
        text += CsvCell(e.Number) + "," + CsvCell(e.Name) + "," + FormatDate(e.BirthDate);
        // Age is MonthCase's age for that month; start is the month's first day, as dd/mm/yyyy.
        if (month) text += "," + std::to_string(MonthCase(e, *month).Age) + "," + FormatDate(month->first());
        // PlainNumber gives the shortest text with no grouping, so reimporting the file reads the
        // same value back.
        for (const auto* in : inputs) text += "," + PlainNumber(in->read(e.Pay));
        text += "\r\n";
    }
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0) {
        error = "Cannot write " + path + ": the disk may be full.";
        return false;
    }
    return true;
}

StaffImport ImportStaffCsv(const std::string& path, EmployeeRegister& reg) {
    StaffImport result;
    CsvReader reader;
    // When the file cannot be opened, the reader's message is returned with nothing imported.
    if (!reader.open(path, result.error)) return result;
    CsvRow row;
    if (!reader.next(row)) {
        // A failed first read with no reader error means the file has no rows at all.
        result.error = reader.error().empty() ? path + ": the file is empty; a header row of column names comes first"
                                              : reader.error();
        return result;
    }
    // Where each column of the register stands in the file.
    const auto inputs = EmployeeInputs();
    // declarations[k] for k of 1 or more stands for inputs[k - 1].
    std::vector<InputDeclaration> declarations{BirthDateDeclaration()};
    for (const auto* in : inputs) declarations.push_back(Declared(in->input));
    // -1 marks a column the header lacks; the name column and the input columns may be missing.
    int number = -1, name = -1;
    std::vector<int> at(declarations.size(), -1);
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const std::string& cell = row.cells[c];
        if (cell == kNumberColumn) number = static_cast<int>(c);
        if (cell == kNameColumn) name = static_cast<int>(c);
        // If a name is repeated in the header, the last matching column wins.
        for (std::size_t k = 0; k < declarations.size(); ++k)
            if (cell == declarations[k].name) at[k] = static_cast<int>(c);
    }
    if (number < 0 || at[0] < 0) {
        result.error = path + ": the header row needs the columns " + kNumberColumn + " and " + kBirthDateColumn;
        return result;
    }
    // Every data row must have exactly this many cells.
    const std::size_t width = row.cells.size();
    while (reader.next(row)) {
        const std::string where = path + " line " + std::to_string(row.line) + ": ";
        if (reader.unclosedQuote()) {
            result.refused.push_back(where + "a quote is not closed");
            continue;
        }
        if (row.cells.size() != width) {
            result.refused.push_back(where + std::to_string(row.cells.size()) + " values for " +
                                     std::to_string(width) + " columns");
            continue;
        }
        Employee e;
        e.Number = row.cells[number];
        if (name >= 0) e.Name = row.cells[name];
        std::string problem;
        // The checks stop at the first problem: once one is set, the loop's condition skips the
        // remaining declarations.
        if (e.Number.empty()) problem = std::string(kNumberColumn) + ": a value is required";
        else if (!ValidUtf8(e.Number) || !ValidUtf8(e.Name)) problem = "the text is not UTF-8";
        for (std::size_t k = 0; k < declarations.size() && problem.empty(); ++k) {
            // For an absent column or an empty cell, a required value refuses the row; otherwise
            // the member keeps the Employee default.
            if (at[k] < 0 || row.cells[at[k]].empty()) {
                if (declarations[k].required) problem = declarations[k].name + ": a value is required";
                continue;
            }
            Value value;
            if (std::string refusal = ReadValue(declarations[k], row.cells[at[k]], value); !refusal.empty()) {
                problem = declarations[k].name + ": " + refusal;
                break;
            }
            // Only the first number ReadValue gives is used; the birth date is stored as its day
            // serial.
            if (k == 0) e.BirthDate = static_cast<DaySerial>(value.numbers.front());
            else inputs[k - 1]->write(e.Pay, value.numbers.front());
        }
        // Rows already added from this file are in reg too, so a number repeated in the file
        // refuses its later rows.
        if (problem.empty() && FindEmployee(reg, e.Number))
            problem = std::string(kNumberColumn) + ": employee " + e.Number + " is already in the register";
        if (!problem.empty()) {
            result.refused.push_back(where + problem);
            continue;
        }
        std::string ignored;
        AddEmployee(reg, std::move(e), ignored);
        ++result.imported;
    }
    // A read error ends the loop; the rows imported and refused so far are returned with it.
    if (!reader.error().empty()) result.error = reader.error();
    return result;
}

}  // namespace gu::cli
