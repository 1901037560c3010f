// gu2013: the calculators' core from a terminal, for scripting, for payroll
// batches and for checking figures.

#include "cli/commands.h"
#include "store/programfiles.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    // Beside gu2013 in the build folder; installed, the stores in the user's
    // data folder and the templates in the shared folder. Nothing is opened
    // here: a command makes ready only the store it reads.
    gu::cli::Context ctx;
    ctx.programFolder = ProgramFolder(argv[0]);
    ctx.files = gu::LocateProgramFiles(ctx.programFolder, gu::UserDataFolder());
    // A first word that is no option is the command: only it is built.
    if (argc > 1 && argv[1][0] != '-') ctx.command = argv[1];

    CLI::App app{"gu2013: payroll tax, salary packages, travel allowances and company cars of the South African "
                 "2012/13 tax year; loans, inflation and interest"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "gu2013 " GU_VERSION_TEXT, "Prints the version and exits");
    app.footer("Each command's --help tells what it takes, how CSV batches run and what the exit statuses mean.");
    gu::cli::AddTaxCommand(app, ctx);
    gu::cli::AddPayrollCommands(app, ctx);
    gu::cli::AddPackageCommands(app, ctx);
    gu::cli::AddVehicleCommands(app, ctx);
    gu::cli::AddLoanCommands(app, ctx);
    gu::cli::AddLoanCompareCommand(app, ctx);
    gu::cli::AddInflationCommand(app, ctx);
    gu::cli::AddInterestCommand(app, ctx);
    gu::cli::AddRenderCommand(app, ctx);

    // A first word that is no command is a mistyped command.
    if (!ctx.command.empty() && std::find(ctx.known.begin(), ctx.known.end(), ctx.command) == ctx.known.end()) {
        gu::cli::Error(ctx, "unknown command '" + ctx.command + "' (gu2013 --help lists the commands)");
        return ctx.exitCode;
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::cout.flush() ? 0 : gu::cli::kExitSomeFailed;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return std::cout.flush() ? 0 : gu::cli::kExitSomeFailed;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return std::cout.flush() ? 0 : gu::cli::kExitSomeFailed;
    } catch (const CLI::ParseError& e) {
        // The subcommand that failed knows its own help; keep the error to one line.
        std::string message = e.what();
        for (char& c : message)
            if (c == '\n') c = ' ';
        gu::cli::Error(ctx, message);
        return ctx.exitCode;
    }
    return ctx.exitCode;
}
