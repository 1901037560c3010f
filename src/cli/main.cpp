// gu2013: the calculators' core from a terminal, for scripting and for
// checking figures.

#include "cli/commands.h"
#include "core/common/rounding.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace gu::cli {

double Money(double value) { return AsShown(value) + 0.0; }

void PrintJson(const nlohmann::json& doc) { std::cout << doc.dump(2) << std::endl; }

void BadInput(Context& ctx, const std::string& message) {
    std::cerr << "gu2013: error: " << message << std::endl;
    ctx.exitCode = 2;
}

}  // namespace gu::cli

namespace {
std::string ProgramFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}
}  // namespace

int main(int argc, char** argv) {
    gu::cli::Context ctx;
    ctx.programFolder = ProgramFolder(argv[0]);

    CLI::App app{"gu2013: South African payroll and salary package figures for the 2012/13 tax year"};
    app.require_subcommand(1);
    gu::cli::AddTaxCommand(app, ctx);
    gu::cli::AddPayrollCommands(app, ctx);
    gu::cli::AddPackageCommands(app, ctx);
    gu::cli::AddRenderCommand(app, ctx);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        // The subcommand that failed knows its own help; keep the error to one line.
        gu::cli::BadInput(ctx, e.what());
        return 2;
    }
    return ctx.exitCode;
}
