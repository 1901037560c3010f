/*
 * Turns a payroll run into report parts: PayrollRunParts gathers PayrollRunPart for each index
 * below PayrollRunPartCount, so the employees' reports come first and the summary comes last.
 */
#include "store/payrollrunparts.h"

#include "core/payroll/payrollrunreport.h"

namespace gu {

ReportPart PayrollRunPart(const PayrollRun& run, Language language, std::size_t index) {
    // With 3 rows, indexes 0 to 2 each edit one monthly report record. Any index from 3 up gives
    // the summary, whose rows table is replaced whole.
    if (index < run.Rows.size())
        return {{{std::string(kMonthlyReport.table), TableWrite::Kind::EditOne,
                  {PayrollRunEmployeeRecord(run.Rows[index], language)}}},
                std::string(kMonthlyReport.templateName)};
    return {{{std::string(kPayrollRunReport.table), TableWrite::Kind::EditOne, {PayrollRunRecord(run, language)}},
             {std::string(kPayrollRunRowsTable), TableWrite::Kind::ReplaceAll, PayrollRunRowRecords(run)}},
            std::string(kPayrollRunReport.templateName)};
}

std::vector<ReportPart> PayrollRunParts(const PayrollRun& run, Language language) {
    std::vector<ReportPart> parts;
    parts.reserve(PayrollRunPartCount(run));
    for (std::size_t i = 0; i < PayrollRunPartCount(run); ++i) parts.push_back(PayrollRunPart(run, language, i));
    return parts;
}

}  // namespace gu
