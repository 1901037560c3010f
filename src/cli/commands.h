#pragma once
// Subcommands of gu2013. Each Add function registers one or more
// subcommands on the app; the subcommand's callback prints its result and
// sets `exitCode` (see command.h for what each status means).

#include <CLI/CLI.hpp>

#include <string>

namespace gu::cli {

// Exit statuses of every command.
inline constexpr int kExitDone = 0;         // every case worked out and written
inline constexpr int kExitSomeFailed = 1;   // rows of a batch refused, or the output not written
inline constexpr int kExitCannotRun = 2;    // a bad option, file, store or case

struct Context {
    std::string programFolder;    // where the stores lie
    std::string templatesFolder;  // where the report templates lie
    int exitCode = kExitDone;
};

// One line on standard error, "gu2013: error: ...", and the exit status.
void Error(Context& ctx, const std::string& message, int exitCode = kExitCannotRun);

// The program's three stores: beside it, or installed, in the user's data folder.
std::string SettingsStorePath(const Context& ctx);
std::string ReportStorePath(const Context& ctx);
std::string StateStorePath(const Context& ctx);

// A path given where a file is expected: empty when it may be used, else
// the sentence for the option (e.g. "--csv: /tmp is a folder, not a file").
std::string FileProblem(const std::string& option, const std::string& path);

void AddTaxCommand(CLI::App& app, Context& ctx);
void AddPayrollCommands(CLI::App& app, Context& ctx);
void AddPackageCommands(CLI::App& app, Context& ctx);
void AddVehicleCommands(CLI::App& app, Context& ctx);
void AddLoanCommands(CLI::App& app, Context& ctx);
void AddLoanCompareCommand(CLI::App& app, Context& ctx);
void AddInflationCommand(CLI::App& app, Context& ctx);
void AddInterestCommand(CLI::App& app, Context& ctx);
void AddRenderCommand(CLI::App& app, Context& ctx);

}  // namespace gu::cli
