#include "ui/shell/globalstate.h"

#include <filesystem>

namespace gu {

void SetDatabasePaths(GlobalState& state, const std::string& programFolder) {
    const std::filesystem::path folder(programFolder);
    state.ReportDbPath = (folder / "Crysprin.mdb").string();
    state.StateDbPath = (folder / "bcdv.mdb").string();
    state.SettingsDbPath = (folder / "Settings.mdb").string();
}

void ResetGlobalState(GlobalState& state) {
    state.LoanRepayment = 0;
    state.LoanSearchPrincipal = 0;
}

}  // namespace gu
