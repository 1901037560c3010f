#pragma once
// The process-wide record of the running program. It is owned by the main
// window and handed by reference to every window that needs it; it is never
// saved. Calculators that remember their case between two openings add a
// section of their own: a struct with a Reset() and one line in
// ResetGlobalState.

#include "core/finance/daybalance.h"
#include "core/finance/inflation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loancalc.h"
#include "core/finance/loancompare.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/compcar.h"
#include "store/programfiles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gu {

struct GlobalState {
    // Fixed at start-up; the reset leaves them alone.
    std::string ReportDbPath;    // Crysprin.mdb
    std::string StateDbPath;     // bcdv.mdb
    std::string SettingsDbPath;  // Settings.mdb
    std::string PayrollDbPath;   // Payroll.mdb: the employee register

    std::int16_t PrintDestination = 0;  // 0 preview, 1 printer
    std::optional<bool> ViewAbout;  // unset when reading the preference failed

    // LoanRepayment and LoanSearchPrincipal, shared by the loan calculator
    // and the loan buster.
    LoanShared SharedLoan;

    // The sections of the calculators that remember their case between two
    // openings.
    LoanSection Loan;
    BustSection LoanBuster;
    CarAllowanceCase CarAllowance;
    CompCarRegister CompCars;
    LoanCompSection LoanComparison;
    InflationSection Inflation;
    DayBalSection DailyBalance;
};

// The four store paths: the store folder joined with each file name.
void SetDatabasePaths(GlobalState& state, const ProgramFiles& files);

// Sets every field that has a reset value, in every section; touches
// nothing else. The caller shows the busy pointer (see ResetGlobalStateBusy).
void ResetGlobalState(GlobalState& state);

}  // namespace gu
