#pragma once
// Subcommands of gu2013. Each Add function registers one or more
// subcommands on the app; the subcommand's callback prints its result and
// sets `exitCode` (see command.h for what each status means).

#include "store/programfiles.h"

#include <string>
#include <vector>

// CLI11 is a large header: only the files that build the command table
// include it.
namespace CLI {
class App;
}

namespace gu::cli {

// Exit statuses of every command.
inline constexpr int kExitDone = 0;         // every case worked out and written
inline constexpr int kExitSomeFailed = 1;   // rows of a batch refused, or the output not written
inline constexpr int kExitCannotRun = 2;    // a bad option, file, store or case

struct Context {
    std::string programFolder;  // where gu2013 lies
    ProgramFiles files;         // where the stores and the report templates lie
    int exitCode = kExitDone;
    std::vector<std::string> prepared;  // the stores made ready in this run
    // The command this run asks for (its first word), or empty (--help,
    // --version): only that command's options are built.
    std::string command;
    std::vector<std::string> known;  // the name of every command declared
    // Notes the command's name; false when this run does not ask for it.
    bool wants(const std::string& name) {
        known.push_back(name);
        return command.empty() || command == name;
    }
};

// One line on standard error, "gu2013: error: ...", and the exit status.
void Error(Context& ctx, const std::string& message, int exitCode = kExitCannotRun);

// The program's stores: beside it, or installed, in the user's data folder.
// A command asks only for the store it reads: an installed program makes
// that one ready on first use (copied from the delivered one, or upgraded),
// with a note on standard error for anything the user should know.
std::string SettingsStorePath(Context& ctx);
std::string ReportStorePath(Context& ctx);
std::string PayrollStorePath(Context& ctx);  // the employee register

// A path given where a file is expected: empty when it may be used, else
// the sentence for the option (e.g. "--csv: /tmp is a folder, not a file").
std::string FileProblem(const std::string& option, const std::string& path);

// A PDF file a command is to write (render --out, run --reports): empty
// when it may be written, else the sentence for the option. Never a
// folder, one of the stores (`store`, the report store the command uses,
// among them) or one of the program's own files.
std::string PdfOutProblem(Context& ctx, const std::string& option, const std::string& path,
                          const std::string& store);

// The report module's entry point of that name (rendermodule.h); nullptr
// with the reason in `error` when the module or the entry is missing.
void* RenderModuleEntry(const std::string& programFolder, const char* entry, std::string& error);

// gu2013's command line: the command its first word names, or --help and
// --version; returns the exit status.
int RunCommandLine(int argc, char** argv, Context& ctx);

void AddTaxCommand(CLI::App& app, Context& ctx);
void AddPayrollCommands(CLI::App& app, Context& ctx);
void AddPayrollRunCommand(CLI::App& app, Context& ctx);
void AddPackageCommands(CLI::App& app, Context& ctx);
void AddVehicleCommands(CLI::App& app, Context& ctx);
void AddLoanCommands(CLI::App& app, Context& ctx);
void AddLoanCompareCommand(CLI::App& app, Context& ctx);
void AddInflationCommand(CLI::App& app, Context& ctx);
void AddInterestCommand(CLI::App& app, Context& ctx);
void AddRenderCommand(CLI::App& app, Context& ctx);

}  // namespace gu::cli
