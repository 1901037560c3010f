#pragma once
// The parts of the input layer behind Command: what CLI11 collects of a
// command's options, the help it shows, and the run of one command.

#include "cli/command.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace gu::cli {

// The heading of the Setup values' options in --help.
inline constexpr const char* kSettingsGroup = "Settings (default: the Setup record of Settings.mdb)";

// What CLI11 collects: the texts of each option as typed.
struct OptionTexts {
    std::vector<std::vector<std::string>> texts;  // by input
    std::vector<int> yes, no;                     // flags: --name, --no-name
    std::vector<int> modes;
    std::vector<std::string> lists;               // by record list: its file
    std::vector<std::string> files;               // by output file: its path
    std::vector<CLI::Option*> listOptions;
    std::string csv;
    std::string format;
    std::string settings;
    CLI::Option* settingsOption = nullptr;
    int tableAsked = 0;  // the table's own flag, when it has one
    int explain = 0;     // --explain
};

// What --help says after the options: the values, batches or record
// files, tables and exit statuses.
std::string HelpFooter(const Command& cmd);

// Runs the command with the options given: one case, a batch or a list
// of records; the exit status in ctx.
void RunCommand(const Command& cmd, Context& ctx, const OptionTexts& options);

}  // namespace gu::cli
