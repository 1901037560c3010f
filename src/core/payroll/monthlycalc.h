#pragma once
// The monthly calculator: tax, UIF, skills levy and medical credit of a
// month, or of a run of days within one month, of the 2012/13 tax year.

#include "core/common/dates.h"
#include "core/payroll/perioddisplay.h"
#include "core/tax/payrollrules.h"

namespace gu {

// Amounts are for the period's days.
struct MonthlyCase : PayrollCase {
    DaySerial StartDate = kTaxYearStart;  // 01/03/2012
    DaySerial EndDate = 40999;            // 31/03/2012

    // Results of the last calculation.
    double TaxablePart = 0;  // taxable share of the travel allowance, not rounded
    double Tax = 0;          // the period's tax before the credit
    double MonthCredit = 0;  // a full month's medical credit
    double EmployeeUIFAmount = 0;
    double EmployerUIFAmount = 0;
    double SDLAmount = 0;
};

// The month lengths the calculator goes by (February 28: 2013 is no leap year).
int MonthDays(int month);

// Refuses dates outside the tax year, a period that spans two months
// (focus on the end date) and a start day after the end day (focus on the
// start date); otherwise fills the results. With `working`, the steps of
// every figure gu2013 monthly prints are recorded, under its names.
PeriodDisplay MonthlyCalc(MonthlyCase& c, const PayrollSettings& settings, Working* working = nullptr);

}  // namespace gu
