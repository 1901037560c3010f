#pragma once
// The daily calculator: tax, UIF, skills levy and medical credit of one
// day's pay, a year being 261 working days.

#include "core/payroll/perioddisplay.h"
#include "core/tax/payrollrules.h"

namespace gu {

// Amounts are for one day.
struct DailyCase : PayrollCase {
    // Results of the last calculation.
    double Tax = 0;        // the day's tax before the credit
    double DayCredit = 0;  // the day's medical credit
    double EmployeeUIFAmount = 0;
    double EmployerUIFAmount = 0;
    double SDLAmount = 0;
};

// Never refuses.
PeriodDisplay DailyCalc(DailyCase& c, const PayrollSettings& settings, Working* working = nullptr);

}  // namespace gu
