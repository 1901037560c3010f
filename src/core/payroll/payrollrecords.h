#pragma once
// The report records of the four payroll calculators, in the order the
// print routines write them: IRP5Ann, IRP5Mon, IRP5Week, IRP5Day. Each takes
// the case as it stands (inputs possibly changed since the last Calculate)
// and what the window showed after its last Calculate.

#include "core/common/recordfield.h"
#include "core/payroll/annualcalc.h"
#include "core/payroll/dailycalc.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/weeklycalc.h"

#include <string_view>

namespace gu {

struct PayrollReport {
    std::string_view table;         // in Crysprin.mdb
    std::string_view templateName;  // beside the program
    std::string_view previewTitle;
};

inline constexpr PayrollReport kAnnualReport{
    "IRP5Ann", "\\Annual.rpt", "Annual - To export printout click on the suitcase button or goto Help"};
inline constexpr PayrollReport kMonthlyReport{
    "IRP5Mon", "\\Monthly.rpt", "Monthly - To export printout click on the suitcase button or goto Help"};
inline constexpr PayrollReport kWeeklyReport{
    "IRP5Week", "\\Weekly.rpt", "Weekly - To export printout click on the suitcase button or goto Help"};
inline constexpr PayrollReport kDailyReport{
    "IRP5Day", "\\Daily.rpt", "Daily - To export printout click on the suitcase button or goto Help"};

// `name` is the employee's name as typed in the print panel; the Employee
// field is " For : name" ("Vir : name"), empty when no name was typed.
Record AnnualRecord(const AnnualCase& c, const AnnualDisplay& shown, std::string_view name, Language language);
Record MonthlyRecord(const MonthlyCase& c, const PeriodDisplay& shown, std::string_view name, Language language);
Record WeeklyRecord(const WeeklyCase& c, const PeriodDisplay& shown, std::string_view name, Language language);
Record DailyRecord(const DailyCase& c, const PeriodDisplay& shown, std::string_view name, Language language);

}  // namespace gu
