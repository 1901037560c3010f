#pragma once
// Subcommands of gu2013. Each Add function registers one or more
// subcommands on the app; the subcommand's callback prints its result and
// sets `exitCode` (0 fine, 2 bad input, 1 any other failure).

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace gu::cli {

struct Context {
    std::string programFolder;  // where the stores and templates lie
    int exitCode = 0;
};

// A money figure as a window shows it: rounded to the cent.
double Money(double value);

// Prints a JSON document on standard output, two spaces of indent.
void PrintJson(const nlohmann::json& doc);

// One line on standard error, "gu2013: error: ..." and exit code 2.
void BadInput(Context& ctx, const std::string& message);

void AddTaxCommand(CLI::App& app, Context& ctx);
void AddPayrollCommands(CLI::App& app, Context& ctx);
void AddPackageCommands(CLI::App& app, Context& ctx);
void AddRenderCommand(CLI::App& app, Context& ctx);

}  // namespace gu::cli
