/*
 * Fills the four store paths from the program's files and puts every remembering calculator back
 * to its reset values. Each section resets itself, and the paths are left untouched.
 */
#include "ui/context/globalstate.h"

namespace gu {

void SetDatabasePaths(GlobalState& state, const ProgramFiles& files) {
    state.ReportDbPath = files.reportDb();
    state.StateDbPath = files.stateDb();
    state.SettingsDbPath = files.settingsDb();
    state.PayrollDbPath = files.payrollDb();
}

void ResetGlobalState(GlobalState& state) {
    state.SharedLoan.Reset();
    state.Loan.Reset();
    state.LoanBuster.Reset();
    state.CarAllowance.Reset();
    state.CompCars.Reset();
    state.LoanComparison.Reset();
    state.Inflation.Reset();
    state.DailyBalance.Reset();
}

}  // namespace gu
