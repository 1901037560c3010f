#pragma once
// The weekly calculator: tax, UIF, skills levy and medical credit of one
// week's pay for the days worked.

#include "core/payroll/perioddisplay.h"
#include "core/tax/payrollrules.h"

namespace gu {

// Amounts are for the days worked this week.
struct WeeklyCase : PayrollCase {
    int NormalDays = 7;  // N: days of a normal work week
    int ThisDays = 7;    // T: days worked this week, 1 to N

    // Results of the last calculation.
    double Tax = 0;         // the week's tax before the credit
    double WeekCredit = 0;  // a full week's medical credit
    double EmployeeUIFAmount = 0;
    double EmployerUIFAmount = 0;
    double SDLAmount = 0;
};

// Refuses more days worked than a normal week has, and a week of no day
// worked, which cannot be annualised; otherwise fills the results.
PeriodDisplay WeeklyCalc(WeeklyCase& c, const PayrollSettings& settings, Working* working = nullptr);

}  // namespace gu
