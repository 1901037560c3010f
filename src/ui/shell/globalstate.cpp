/*
 * Sets the three database paths inside the given program folder, and resets each calculator's part
 * of the global state by calling its Reset.
 */
#include "ui/shell/globalstate.h"

#include <filesystem>

namespace gu {

void SetDatabasePaths(GlobalState& state, const std::string& programFolder) {
    // Joined with std::filesystem, so the folder may end with a separator or not.
    const std::filesystem::path folder(programFolder);
    state.ReportDbPath = (folder / "Crysprin.mdb").string();
    state.StateDbPath = (folder / "bcdv.mdb").string();
    state.SettingsDbPath = (folder / "Settings.mdb").string();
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
