/*
 * Turns a payroll run into report records. The summary record holds captions in English or
 * Afrikaans, the month's name, the employee count and each money column's total. Each row record
 * holds one employee's columns in kRunColumns order: text for the number and name, and figures
 * rounded as the window shows them. An employee's full record reuses the monthly calculator's
 * record, built from the row's case and shown figures.
 */
#include "core/payroll/payrollrunreport.h"

#include "core/common/rounding.h"

namespace gu {

std::string RunText(const PayrollRunRow& row, RunColumnId column) {
    switch (column) {
        case RunColumnId::Number: return row.Number;
        case RunColumnId::Name: return row.Name;
        // Money columns have no text, so they give an empty string.
        default: return {};
    }
}

namespace {

// The figure as the calculator leaves it, before its field rounds it.
double RunValue(const PayrollRunRow& row, RunColumnId column) {
    switch (column) {
        case RunColumnId::Liability: return row.Shown.TaxLiability;
        case RunColumnId::Credit: return row.Shown.TaxCredit;
        case RunColumnId::Tax: return row.Shown.TotalTaxDeduction;
        case RunColumnId::EmployeeUIF: return row.Shown.EmployeeUIF;
        case RunColumnId::EmployerUIF: return row.Shown.EmployerUIF;
        case RunColumnId::SDL: return row.Shown.SDL;
        // The amount paid over is not stored on the row. It is worked out here again, with a
        // default Steps.
        case RunColumnId::ToPay: return row.ToPay();
        default: return 0;
    }
}

}  // namespace

double RunFigure(const PayrollRunRow& row, RunColumnId column) {
    // Row figures are rounded here, while RunTotal returns the totals exactly as RunPayroll summed
    // them.
    return AsShown(RunValue(row, column));
}

std::optional<double> RunTotal(const PayrollRunTotals& totals, RunColumnId column) {
    switch (column) {
        case RunColumnId::Liability: return totals.Liability;
        case RunColumnId::Credit: return totals.Credit;
        case RunColumnId::Tax: return totals.Tax;
        case RunColumnId::EmployeeUIF: return totals.EmployeeUIF;
        case RunColumnId::EmployerUIF: return totals.EmployerUIF;
        case RunColumnId::SDL: return totals.SDL;
        case RunColumnId::ToPay: return totals.ToPay;
        // Text columns have no total. The nullopt makes PayrollRunRecord skip their Total fields.
        default: return std::nullopt;
    }
}

std::string RunMonthName(RunMonth month, Language language) {
    static constexpr std::string_view kEnglish[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
    static constexpr std::string_view kAfrikaans[12] = {"Januarie", "Februarie", "Maart",     "April",   "Mei",      "Junie",
                                                        "Julie",    "Augustus",  "September", "Oktober", "November", "Desember"};
    // A month outside 1..12 falls back to FormatRunMonth's digits rather than indexing past the
    // tables.
    if (month.month < 1 || month.month > 12) return FormatRunMonth(month);
    // Any language other than English gets the Afrikaans names.
    const auto& names = language == Language::English ? kEnglish : kAfrikaans;
    return std::string(names[month.month - 1]) + " " + std::to_string(month.year);
}

Record PayrollRunRecord(const PayrollRun& run, Language language) {
    const bool english = language == Language::English;
    const auto caption = [english](std::string_view e, std::string_view a) { return std::string(english ? e : a); };
    Record r;
    r.push_back({"Title", caption("Payroll run", "Betaalstaat")});
    r.push_back({"Month", RunMonthName(run.Month, language)});
    for (const RunColumn& c : kRunColumns)
        r.push_back({std::string(c.field) + "Cap", caption(c.english, c.afrikaans)});
    r.push_back({"TotalCap", caption(kRunTotalsEnglish, kRunTotalsAfrikaans)});
    r.push_back({"EmployeesCap", caption("Employees", "Werknemers")});
    r.push_back({"Employees", static_cast<double>(run.Rows.size())});
    // The totals row: every money column's total, in the columns' order.
    for (const RunColumn& c : kRunColumns)
        if (const std::optional<double> total = RunTotal(run.Totals, c.id))
            r.push_back({"Total" + std::string(c.field), *total});
    r.push_back({"EOE", caption("(E.& O.E.)", "(B.& F.W.)")});
    return r;
}

std::vector<Record> PayrollRunRowRecords(const PayrollRun& run) {
    std::vector<Record> records;
    records.reserve(run.Rows.size());
    for (const PayrollRunRow& row : run.Rows) {
        Record r;
        for (const RunColumn& c : kRunColumns) {
            // `c.figure` decides whether the column gets a rounded number or the row's text.
            if (c.figure) r.push_back({std::string(c.field), RunFigure(row, c.id)});
            else r.push_back({std::string(c.field), RunText(row, c.id)});
        }
        records.push_back(std::move(r));
    }
    return records;
}

Record PayrollRunEmployeeRecord(const PayrollRunRow& row, Language language) {
    // The row's Case and Shown take the place of the case and the window's fields, so an
    // employee's page matches what the monthly calculator would report for that month.
    return MonthlyRecord(row.Case, row.Shown, row.Name, language);
}

}  // namespace gu
