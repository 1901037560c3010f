// gu2013: the calculators' core from a terminal, for scripting, for payroll
// batches and for checking figures.

#include "cli/commands.h"
#include "store/programfiles.h"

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

// Beside gu2013 in the build folder; installed, the stores in the user's
// data folder (made on the first run, upgraded by a newer program) and the
// templates in the shared folder.
gu::ProgramFiles PreparedFiles(const char* argv0) {
    gu::SetProgramNames();
    const gu::ProgramFiles files = gu::LocateProgramFiles(ProgramFolder(argv0), gu::UserDataFolder());
    for (const std::string& problem : gu::PrepareStores(files)) std::cerr << "gu2013: note: " << problem << std::endl;
    return files;
}
}  // namespace

int main(int argc, char** argv) {
    gu::cli::Context ctx;
    const gu::ProgramFiles files = PreparedFiles(argv[0]);
    ctx.programFolder = files.storeFolder;
    ctx.templatesFolder = files.templatesFolder();

    CLI::App app{"gu2013: payroll tax, salary packages, travel allowances and company cars of the South African "
                 "2012/13 tax year; loans, inflation and interest"};
    app.require_subcommand(1);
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

    // A first word that is no option and no command is a mistyped command.
    if (argc > 1 && argv[1][0] != '-') {
        bool known = false;
        for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
            known = known || sub->get_name() == argv[1];
        if (!known) {
            gu::cli::Error(ctx, std::string("unknown command '") + argv[1] + "' (gu2013 --help lists the commands)");
            return ctx.exitCode;
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::cout.flush() ? 0 : gu::cli::kExitSomeFailed;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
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
