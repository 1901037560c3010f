#pragma once
// The annual calculator: the employees' tax and medical credit of the
// 2012/13 tax year or of a part of it, month by month.

#include "core/common/dates.h"
#include "core/payroll/calcstatus.h"
#include "core/tax/payrollrules.h"

#include <array>
#include <cstdint>

namespace gu {

// One count per calendar month, indexed 1 (January) to 12 (December) as the
// window's boxes numAnnCalcBens(1..12) are.
struct MonthCounts {
    std::array<std::int16_t, 12> byMonth{};

    std::int16_t& operator[](int month) { return byMonth.at(month - 1); }
    std::int16_t operator[](int month) const { return byMonth.at(month - 1); }
};

// The months in tax-year order, as the window's boxes and the report show them.
inline constexpr std::array<int, 12> kTaxYearMonths = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2};

// Amounts are for the whole period. `Beneficiaries` is the window's
// "Medical aid fund beneficiaries" count, which the calculation does not
// use; the credit goes by `MonthBeneficiaries`.
struct AnnualCase : PayrollCase {
    DaySerial StartDate = kTaxYearStart;
    DaySerial EndDate = kTaxYearEnd;
    MonthCounts MonthBeneficiaries;
    double MedicalExpenses = 0;  // never entered; reported as 0

    // Results of the last calculation.
    double MedicalCredit = 0;
    double SITE = 0;
    double PAYE = 0;
    double TotalTax = 0;
};

// What the annual window shows after Calculate. When the status refuses the
// period only MedicalDeduction is new; the case's results are untouched.
struct AnnualDisplay {
    CalcStatus status;
    double MedicalDeduction = 0;     // silgEdit15, whole rand
    bool ClearBeneficiaries = false;  // from 65: numMedAidBens shows 0 and is disabled
    double TaxLiability = 0;         // numMAns: TotalTax
    double TaxCredit = 0;            // numTaxCredit: MedicalCredit
    double TotalTaxDeduction = 0;    // numTaxLiability: tax less credit, not below 0
    double PAYE = 0;                 // numAns(1): PAYE less credit, not below 0
    double SITE = 0;                 // numAns(0)
    double Total = 0;                // numAns(2): TotalTax
};

// A month of the tax year lies in the period when, in tax-year order (March
// first, February last), it is neither before the start's month nor after
// the end's month. Both dates must lie in the tax year.
bool MonthInPeriod(int month, DaySerial start, DaySerial end);

// Fills MedicalCredit, SITE, PAYE and TotalTax, sets the counts of months
// outside the period to 0 (when a credit is due at all) and, from 65,
// clears Beneficiaries. Refuses a start outside the tax year or an end
// before the start or after the year end, as the date fields would. With
// `working`, the steps of every figure gu2013 annual prints are recorded,
// under its names.
AnnualDisplay AnnualCalc(AnnualCase& c, const PayrollSettings& settings, Working* working = nullptr);

}  // namespace gu
