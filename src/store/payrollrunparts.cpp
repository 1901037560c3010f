#include "store/payrollrunparts.h"

#include "core/payroll/payrollrunreport.h"

namespace gu {

std::vector<ReportPart> PayrollRunParts(const PayrollRun& run, Language language) {
    std::vector<ReportPart> parts;
    parts.reserve(run.Rows.size() + 1);
    for (const PayrollRunRow& row : run.Rows)
        parts.push_back({{{std::string(kMonthlyReport.table), TableWrite::Kind::EditOne,
                           {PayrollRunEmployeeRecord(row, language)}}},
                         std::string(kMonthlyReport.templateName)});
    parts.push_back({{{std::string(kPayrollRunReport.table), TableWrite::Kind::EditOne, {PayrollRunRecord(run, language)}},
                      {std::string(kPayrollRunRowsTable), TableWrite::Kind::ReplaceAll, PayrollRunRowRecords(run)}},
                     std::string(kPayrollRunReport.templateName)});
    return parts;
}

}  // namespace gu
