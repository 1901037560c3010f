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

namespace {

void MakeReady(Context& ctx, const std::string& name) {
    for (const std::string& done : ctx.prepared)
        if (done == name) return;
    ctx.prepared.push_back(name);
    if (const std::string problem = PrepareStore(ctx.files, name); !problem.empty())
        std::fputs(("gu2013: note: " + problem + "\n").c_str(), stderr);
}

}  // namespace

std::string SettingsStorePath(Context& ctx) {
    MakeReady(ctx, "Settings.mdb");
    return ctx.files.settingsDb();
}
std::string ReportStorePath(Context& ctx) {
    MakeReady(ctx, "Crysprin.mdb");
    return ctx.files.reportDb();
}

std::string PayrollStorePath(Context& ctx) {
    MakeReady(ctx, "Payroll.mdb");
    return ctx.files.payrollDb();
}

std::string FileProblem(const std::string& option, const std::string& path) {
    std::error_code ec;
    if (path.empty()) return option + ": no file named";
    if (std::filesystem::is_directory(path, ec)) return option + ": " + path + " is a folder, not a file";
    return {};
}

}  // namespace gu::cli
