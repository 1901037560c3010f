// What every command of gu2013 shares: its error line, the stores beside
// the program, and the check of a path given for a file.

#include "cli/commands.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gu::cli {

void Error(Context& ctx, const std::string& message, int exitCode) {
    std::fputs(("gu2013: error: " + message + "\n").c_str(), stderr);
    ctx.exitCode = exitCode;
}

std::string SettingsStorePath(const Context& ctx) {
    return (std::filesystem::path(ctx.programFolder) / "Settings.mdb").string();
}
std::string ReportStorePath(const Context& ctx) {
    return (std::filesystem::path(ctx.programFolder) / "Crysprin.mdb").string();
}
std::string StateStorePath(const Context& ctx) { return (std::filesystem::path(ctx.programFolder) / "bcdv.mdb").string(); }

std::string FileProblem(const std::string& option, const std::string& path) {
    std::error_code ec;
    if (path.empty()) return option + ": no file named";
    if (std::filesystem::is_directory(path, ec)) return option + ": " + path + " is a folder, not a file";
    return {};
}

}  // namespace gu::cli
