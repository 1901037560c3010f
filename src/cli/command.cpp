// A declared command: its inputs, figures and table as they are declared,
// registered with CLI11 as a subcommand of gu2013, and the command line.

#include "cli/command.h"

#include "cli/commandparts.h"
#include "io/values.h"
#include "store/setupvalues.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace gu::cli {

using io::Accepted;
using io::Quoted;
using io::TypeName;

// ---------------------------------------------------------------- declaration

Input Command::input(InputDeclaration declaration) {
    // A handle is just the declaration's position in inputs_. Declarations are only ever appended,
    // so AddCommand can size options->texts, yes and no by inputs().size() and index all three by
    // the same i.
    inputs_.push_back(std::move(declaration));
    return Input{inputs_.size() - 1};
}

// Each Setup value becomes an ordinary input in the settings group. settingInputs_ pairs the
// value's place in SetupValues() with its Input handle. Inclusion-rate values are narrowed to
// kInclusionRates.
void Command::settings(SetupFields which) {
    setup_ = which;
    const std::vector<SetupValue>& all = SetupValues();
    for (const SetupValue* v : SetupValuesOf(which)) {
        InputDeclaration declaration;
        declaration.name = v->option;
        declaration.kind = v->kind;
        declaration.help = v->help;
        declaration.group = kSettingsGroup;
        if (v->inclusionRate()) declaration.only = kInclusionRates;
        // The place is a pointer difference from all.data(), so every pointer that SetupValuesOf
        // returns must point into that same vector.
        settingInputs_.emplace_back(static_cast<std::size_t>(v - all.data()), input(std::move(declaration)));
    }
}

// A later call replaces the heading and the whole list. It does not add to them.
void Command::modes(std::string heading, std::vector<ModeDeclaration> modes) {
    modeHeading_ = std::move(heading);
    modes_ = std::move(modes);
}

// Figures are numbered in declaration order. Results is built with that many slots and indexed by
// the same number.
Figure Command::figure(std::string name, FigureKind kind) {
    figures_.push_back({std::move(name), kind});
    return Figure{figures_.size() - 1};
}

// table() must come first, or table_.value() throws std::bad_optional_access. A column name that
// is not declared throws logic_error. With columns Year, Capital, Interest, total("TotalCapital",
// "Capital") records under = 1.
Figure Command::total(std::string name, const std::string& column) {
    const auto& columns = table_.value().columns;
    const auto under = std::find_if(columns.begin(), columns.end(), [&](const FigureDeclaration& c) { return c.name == column; });
    if (under == columns.end()) throw std::logic_error("no table column " + column + " to total");
    figures_.push_back({std::move(name), FigureKind::Money, true, static_cast<std::size_t>(under - columns.begin())});
    return Figure{figures_.size() - 1};
}

// The list starts with no fields; field() appends them one at a time.
RecordList Command::records(RecordListOption declaration) {
    recordLists_.push_back({std::move(declaration), {}});
    return RecordList{recordLists_.size() - 1};
}

// The Field keeps both the list's index and its own position among that list's fields. `list` must
// come from this command's records().
Field Command::field(RecordList list, InputDeclaration declaration) {
    auto& fields = recordLists_[list.index].fields;
    fields.push_back(std::move(declaration));
    return Field{list.index, fields.size() - 1};
}

// ---------------------------------------------------------------- registration

void AddCommand(CLI::App& app, Context& ctx, Command command) {
    // A command the run does not want is never registered, so its declaration is simply dropped.
    if (!ctx.wants(command.name())) return;
    // Both are shared because the callback outlives this function. CLI11 writes parsed values into
    // the storage in options during parse, so that storage must still exist then.
    auto cmd = std::make_shared<Command>(std::move(command));
    auto options = std::make_shared<OptionTexts>();
    const auto& declarations = cmd->inputs();
    options->texts.resize(declarations.size());
    // Every input gets a counter slot, but only Flag inputs bind theirs. Other inputs keep 0
    // there, and Flag inputs leave their texts slot empty.
    options->yes.assign(declarations.size(), 0);
    options->no.assign(declarations.size(), 0);
    options->modes.assign(cmd->modeList().size(), 0);
    options->lists.resize(cmd->recordLists().size());
    options->files.resize(cmd->outputFiles().size());

    CLI::App* sub = app.add_subcommand(cmd->name(), cmd->description());
    sub->footer(HelpFooter(*cmd));
    for (std::size_t m = 0; m < cmd->modeList().size(); ++m)
        sub->add_flag("--" + cmd->modeList()[m].word, options->modes[m], cmd->modeList()[m].help)
            ->group(cmd->modeHeading());
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const InputDeclaration& declaration = declarations[i];
        const std::string group = declaration.group.empty() ? "Inputs" : declaration.group;
        // A flag input gets two counting flags, and both counts are kept for the runner to read.
        if (declaration.kind == ValueKind::Flag) {
            sub->add_flag("--" + declaration.name, options->yes[i], declaration.help)->group(group);
            sub->add_flag("--no-" + declaration.name, options->no[i], "The opposite of --" + declaration.name)->group(group);
            continue;
        }
        // Each occurrence takes exactly one word. TakeAll keeps every occurrence in texts[i], so
        // an input given three times arrives as three texts.
        sub->add_option("--" + declaration.name, options->texts[i], declaration.help + " [" + Accepted(declaration) + "]")
            ->type_name(TypeName(declaration))
            ->expected(1)
            ->allow_extra_args(false)  // a stray word after the value is no second value
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->group(group);
    }
    // Only a command that called settings() takes --settings. Its CLI::Option is kept in
    // options->settingsOption.
    if (cmd->setupFields())
        options->settingsOption =
            sub->add_option("--settings", options->settings,
                            "Settings.mdb to take the settings from (default: the program's own)")
                ->type_name("FILE")
                ->group(kSettingsGroup);
    // The Option of each record list is pushed in list order, so listOptions[l] belongs to
    // recordLists()[l].
    for (std::size_t l = 0; l < cmd->recordLists().size(); ++l) {
        const RecordListOption& list = cmd->recordLists()[l].declaration;
        options->listOptions.push_back(sub->add_option("--" + list.name, options->lists[l], list.help + " (see below)")
                                           ->type_name("FILE")
                                           ->group("Inputs"));
    }
    for (std::size_t f = 0; f < cmd->outputFiles().size(); ++f) {
        const OutputFileOption& file = cmd->outputFiles()[f];
        sub->add_option("--" + file.name, options->files[f], file.help)
            ->type_name(file.typeName)
            ->group("Batch and output");
    }
    // A register is one case: a command with a record list runs no batch.
    if (cmd->recordLists().empty())
        sub->add_option("--csv", options->csv, "Run every case of a CSV file (see below)")
            ->type_name("FILE")
            ->group("Batch and output");
    // IsMember makes CLI11 reject any word other than csv or json as a ParseError, which
    // RunCommandLine turns into one line.
    sub->add_option("--format", options->format,
                    cmd->recordLists().empty() ? "csv or json (default: json for one case, csv for a batch)"
                                               : "csv or json (default: json)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv", "json"}))
        ->group("Batch and output");
    // A table declared with an empty option adds no flag.
    if (const auto& table = cmd->tableDeclaration(); table && !table->option.empty())
        sub->add_flag("--" + table->option, options->tableAsked, table->help)->group("Batch and output");
    if (cmd->explaining())
        sub->add_flag("--explain", options->explain,
                      "Show the working of every figure: its steps, the values each used and its result (in a "
                      "batch, with --format json)")
            ->group("Batch and output");
    // CLI11 runs this after the subcommand is parsed. A command without a calculation still lists
    // its options in --help but runs nothing. ctx is captured by reference, so it must outlive the
    // parse.
    sub->callback([cmd, options, &ctx] {
        if (!cmd->calculation()) return;
        RunCommand(*cmd, ctx, *options);
    });
}

// Each option writes its own slot of the shared vector. Slots that are not given stay empty, and a
// missing required option fails the parse.
void AddTextCommand(CLI::App& app, Context& ctx, TextCommand command) {
    if (!ctx.wants(command.name)) return;
    auto values = std::make_shared<std::vector<std::string>>(command.options.size());
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    sub->footer(command.footer);
    for (std::size_t i = 0; i < command.options.size(); ++i) {
        CLI::Option* option = sub->add_option("--" + command.options[i].name, (*values)[i], command.options[i].help);
        if (command.options[i].required) option->required();
    }
    sub->callback([values, run = std::move(command.run)] { run(*values); });
}

// ---------------------------------------------------------------- the command line

namespace {

// --help or --version on standard output; a full or closed output is told.
int Answer(Context& ctx, const std::string& text) {
    // errno is cleared first, so a failure that sets no errno is reported as a closed stream
    // rather than as a stale error.
    errno = 0;
    // Success returns kExitDone. Otherwise the function returns whatever ctx.exitCode holds once
    // Error has run.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return kExitDone;
    Error(ctx, std::string("cannot write to standard output: ") + (errno ? std::strerror(errno) : "it is closed"),
          kExitSomeFailed);
    return ctx.exitCode;
}

}  // namespace

int RunCommandLine(int argc, char** argv, Context& ctx) {
    // A first word that is no option is the command: only it is built.
    if (argc > 1 && argv[1][0] != '-') ctx.command = argv[1];
    CLI::App app{"gu2013: payroll tax, salary packages, travel allowances and company cars of the South African "
                 "2012/13 tax year; loans, inflation and interest"};
    // Exactly one subcommand must be given; none or a second one fails the parse.
    app.require_subcommand(1);
    app.set_version_flag("--version", "gu2013 " GU_VERSION_TEXT, "Prints the version and exits");
    app.footer("Each command's --help tells what it takes, how CSV batches run and what the exit statuses mean.");
    AddTaxCommand(app, ctx);
    AddPayrollCommands(app, ctx);
    AddPayrollRunCommand(app, ctx);
    AddPackageCommands(app, ctx);
    AddVehicleCommands(app, ctx);
    AddLoanCommands(app, ctx);
    AddLoanCompareCommand(app, ctx);
    AddInflationCommand(app, ctx);
    AddInterestCommand(app, ctx);
    AddRenderCommand(app, ctx);

    // A first word that is no command is a mistyped command.
    if (!ctx.command.empty() && std::find(ctx.known.begin(), ctx.known.end(), ctx.command) == ctx.known.end()) {
        Error(ctx, "unknown command " + Quoted(ctx.command) + " (gu2013 --help lists the commands)");
        return ctx.exitCode;
    }

    try {
        // The chosen subcommand's callback, and so its calculation, runs inside parse. The exit
        // status is read from ctx afterwards.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Answer(ctx, app.help());
    } catch (const CLI::CallForAllHelp&) {
        return Answer(ctx, app.help("", CLI::AppFormatMode::All));
    } catch (const CLI::CallForVersion& e) {
        return Answer(ctx, std::string(e.what()) + "\n");
    } catch (const CLI::ExtrasError& e) {
        // "The following arguments were not expected: extra"
        std::string words = e.what();
        // For "...not expected: a b", words becomes "a b". The space in it selects "unexpected
        // arguments".
        if (const auto colon = words.find(": "); colon != std::string::npos) words.erase(0, colon + 2);
        const bool several = words.find(' ') != std::string::npos;
        Error(ctx, std::string(several ? "unexpected arguments " : "unexpected argument ") + Quoted(words));
        return ctx.exitCode;
    } catch (const CLI::ParseError& e) {
        // The subcommand that failed knows its own help; keep the error to
        // one line, whatever the option's value held.
        std::string message;
        // A newline becomes a space, and other control bytes and DEL become '?', so "a\tb" shows
        // as "a?b". Bytes from 0x80 up are kept, so UTF-8 text passes through.
        for (const char c : std::string(e.what())) {
            const auto byte = static_cast<unsigned char>(c);
            message += byte == '\n' ? std::string(" ") : (byte < 0x20 || byte == 0x7f) ? std::string("?") : std::string(1, c);
        }
        Error(ctx, message);
        return ctx.exitCode;
    }
    // On a normal parse, the status is whatever the run left in ctx.exitCode.
    return ctx.exitCode;
}

}  // namespace gu::cli
