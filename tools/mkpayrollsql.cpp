// Build-time helper: Payroll.sql with a column for each monthly input an
// employee keeps (kPayrollInputs, the age aside: it follows from the date
// of birth). Reads the template on its first argument, writes the SQL to
// its second.

#include "core/payroll/payrollrun.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkpayrollsql TEMPLATE.sql OUT.sql\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string sql = text.str();
    const std::string mark = "@PAY_COLUMNS@";
    const std::size_t at = sql.find(mark);
    if (!in || at == std::string::npos) {
        std::cerr << argv[1] << ": no " << mark << " to put the columns at\n";
        return 1;
    }
    std::string columns;
    for (const gu::CaseInput<gu::PayrollCase>* input : gu::EmployeeInputs()) {
        if (!columns.empty()) columns += ",\n";
        columns += "  \"" + std::string(input->input.name) + "\" " + gu::EmployeeColumnType(input->input) +
                   " NOT NULL DEFAULT 0";
    }
    sql.replace(at, mark.size(), columns);
    std::ofstream out(argv[2]);
    out << sql;
    return out ? 0 : 1;
}
