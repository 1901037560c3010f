#pragma once
// gu2013's one input layer, shared by every calculation command.
//
// A command declares only its inputs and its results, then says how one
// case is worked out:
//
//     Command travel("travel", "Deduction against a travel allowance");
//     const Input value = travel.input({.name = "vehicle-value", .kind = ValueKind::Amount,
//                                       .help = "Determined value of the vehicle", .required = true});
//     const Input start = travel.input({.name = "start", .kind = ValueKind::Date, .help = "First day of use"});
//     const Input business = travel.input({.name = "business-km", .kind = ValueKind::Count,
//                                          .help = "Business kilometres", .maximum = 999999});
//     travel.settings(SetupFields::Payroll);      // the Setup values it uses, if any
//     const Figure deduction = travel.money("Deduction");
//     const Figure days = travel.whole("Days");
//     travel.calculate([=](const Inputs& in, Results& out) -> std::string {
//         CarAllowanceCase c;
//         c.VehicleValue = in.number(value);
//         c.StartDate = in.date(start).value_or(kTaxYearStart);
//         ...
//         if (!status.ok()) return status.message;  // the case is refused: one line
//         out.set(deduction, c.Deduction);
//         out.set(days, c.Days);
//         return {};
//     });
//     AddCommand(app, ctx, std::move(travel));
//
// Kinds: amount (rand), percentage (0 to 100), fraction (0 to 1, or only
// the listed values: the inclusion rates 0.8 and 0.2), age (whole years 0 to
// 150), count (whole), date (dd/mm/yyyy), flag (yes or no); or one of a list
// of words (--solve rate). A declaration may narrow the range (dates too, as
// day serials) or widen it below 0 (an inflation rate down to -5: only then
// is a leading minus taken), take whole rand only, allow an input several
// times (a list of up to four other expenses), take a list of counts in one
// text (twelve month counts) or a labelled amount ("Cellphone=500"), and
// give the window's own words for a value above (or below) the range. A
// word input, for instance
//
//     const Input solve = loan.input({.name = "solve", .help = "What to work out", .required = true,
//                                     .words = {"rate", "payment", "term", "principal"}});
//
// gives in.number(solve) as 0 to 3.
//
// A case may also give a list of rows (a comparison by term, a year-by-year
// projection, a schedule): declare its columns once,
//
//     cmp.table({.name = "Terms", .columns = {{"Months", FigureKind::Whole}, {"MonRep", FigureKind::Money}}});
//
// and add each row in the calculation with out.addRow({60, 10996.30}). A
// table may be written only when asked for (.option = "by-year").
//
// The command then gets, without a line of its own:
// - options --name for every input (flags as --name / --no-name), with the
//   accepted values in --help; --csv FILE, --format csv|json and, when it
//   uses Setup values, their options and --settings FILE;
// - every value checked the same way whether it comes from an option, a CSV
//   cell or Settings.mdb: plain decimal digits (no sign, exponent, hex, inf
//   or nan, nothing empty or overlong), finite and within the range; whole
//   numbers for ages and counts; required inputs present. A refusal is one
//   line naming the option, the column and line, or the store and field;
// - CSV batches read row by row in constant memory: a byte-order mark, CR LF,
//   quoted cells with commas and doubled quotes, columns in any order; an
//   empty cell takes the option's value; columns that are not inputs (id,
//   name, ...) carried unchanged into each result line; a bad row named by
//   its line and column while the batch goes on; a progress line on a
//   terminal;
// - output through one writer: one JSON object for a single case, CSV
//   (carried columns, then the results, one header row) or JSON lines for a
//   batch; a table as an array of row objects under its name, or in CSV one
//   line a row with the case's columns repeated; a figure that is not
//   finite is refused, never printed;
// - exit statuses: 0 every case worked out and written; 1 some rows of a
//   batch were refused, or the output could not be written; 2 the command
//   could not run (a bad option or value, a file or store that cannot be
//   read, a case refused by its calculation).

#include "cli/commands.h"
#include "core/common/dates.h"
#include "core/common/valuekind.h"
#include "store/settingsstore.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gu::cli {

// What one input takes.
struct InputSpec {
    std::string name;  // the option --name and the CSV column of the same name
    ValueKind kind = ValueKind::Amount;
    std::string help;
    bool required = false;  // the calculation cannot do without it
    // Narrow the kind's own range (KindRange); a minimum below 0 lets the
    // text start with a minus.
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::vector<double> only;  // the only values taken (e.g. kInclusionRates)
    int most = 1;              // how many times it may be given
    int listOf = 0;            // a comma-separated list of this many values in one text
    bool labelled = false;     // "LABEL=AMOUNT": an amount with a description
    bool whole = false;        // an amount in whole rand (a whole-number field)
    std::string group;         // heading of the option in --help
    std::string aboveRange;    // the window's own words for a value above the range
    std::string belowRange;    // and below it, where the window has words for that too
    // One of these words (letters in any case) instead of a number, e.g.
    // --solve rate; the value is the word's place in the list.
    std::vector<std::string> words;
};

// Handles: what a declaration returns and a calculation reads and writes.
struct Input {
    std::size_t index = 0;
};
struct Figure {
    std::size_t index = 0;
};

// One input as given for a case.
struct Value {
    int given = 0;                    // times given; 0: not given
    std::vector<double> numbers;      // the value(s): day serials for dates, 1 / 0 for flags
    std::vector<std::string> labels;  // labelled amounts: each one's description
};

// The inputs of one case: the options, with a batch row's cells over them.
class Inputs {
public:
    bool given(Input in) const { return values_[in.index].given > 0; }
    // The (first) value, or `otherwise` when not given.
    double number(Input in, double otherwise = 0) const {
        return given(in) ? values_[in.index].numbers.front() : otherwise;
    }
    std::optional<double> optional(Input in) const {
        return given(in) ? std::optional<double>(values_[in.index].numbers.front()) : std::nullopt;
    }
    bool flag(Input in, bool otherwise = false) const { return given(in) ? number(in) != 0 : otherwise; }
    std::optional<DaySerial> date(Input in) const {
        return given(in) ? std::optional<DaySerial>(static_cast<DaySerial>(number(in))) : std::nullopt;
    }
    // Every value given: a list's elements or each time a repeated input was given.
    const std::vector<double>& numbers(Input in) const { return values_[in.index].numbers; }
    const std::vector<std::string>& labels(Input in) const { return values_[in.index].labels; }
    // The Setup values the command uses: options and cells over the store.
    const SetupRecord& setup() const { return setup_; }
    // The mode chosen (e.g. 0 annual, 1 monthly), -1 when the command has none.
    int mode() const { return mode_; }

private:
    friend class CaseReader;
    std::vector<Value> values_;
    SetupRecord setup_;
    int mode_ = -1;
};

enum class FigureKind {
    Money,   // rounded to the cent as a result field shows it; CSV with two decimals
    Whole,   // a whole number
    Counts,  // a list of whole numbers (CSV: one cell, comma-separated)
    Flag,    // yes (any number but 0) or no: JSON true or false, CSV yes or no
};

// The results of one case, in the order they were declared.
class Results {
public:
    explicit Results(std::size_t figures = 0) : values_(figures) {}
    void set(Figure f, double value) { values_[f.index].assign(1, value); }
    void set(Figure f, std::vector<double> values) { values_[f.index] = std::move(values); }
    const std::vector<double>& value(std::size_t i) const { return values_[i]; }
    // One row of the command's table: a value for each column, in order.
    void addRow(std::vector<double> row) { rows_.push_back(std::move(row)); }
    const std::vector<std::vector<double>>& rows() const { return rows_; }
    void clear() {
        for (auto& v : values_) v.clear();
        rows_.clear();
    }

private:
    std::vector<std::vector<double>> values_;
    std::vector<std::vector<double>> rows_;
};

// Works out one case; empty when it did, else the refusal's sentence.
using Calculation = std::function<std::string(const Inputs&, Results&)>;

struct FigureSpec {
    std::string name;
    FigureKind kind;
};

// The rows a case gives besides its figures; one table a command, as CSV
// has one header row.
struct TableSpec {
    std::string name;                 // the JSON key of the array
    std::vector<FigureSpec> columns;  // each row's values; Counts is not a column
    std::string option;               // when set, written only with the flag --option
    std::string help;                 // that flag's help
};

struct ModeSpec {
    std::string word;  // the flag --word
    std::string help;
};

class Command {
public:
    Command(std::string name, std::string description) : name_(std::move(name)), description_(std::move(description)) {}

    Input input(InputSpec spec);
    // The Setup values of the payroll windows (five) or the package windows
    // (all eleven): each an option and a column, and from the program's
    // Settings.mdb (or --settings FILE) when neither gives it.
    void settings(SetupFields which);
    // One of these flags is given on the command line for the whole run
    // (e.g. --annual or --monthly); Inputs::mode() tells which.
    void modes(std::string heading, std::vector<ModeSpec> modes);

    Figure money(std::string name) { return figure(std::move(name), FigureKind::Money); }
    Figure whole(std::string name) { return figure(std::move(name), FigureKind::Whole); }
    Figure counts(std::string name) { return figure(std::move(name), FigureKind::Counts); }
    Figure flag(std::string name) { return figure(std::move(name), FigureKind::Flag); }
    void table(TableSpec spec) { table_ = std::move(spec); }
    // Said in --help before what every command shares: what the figures
    // mean, the checks made across inputs.
    void notes(std::string text) { notes_ = std::move(text); }

    void calculate(Calculation calculation) { calculation_ = std::move(calculation); }

    // Read by the runner.
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const std::vector<InputSpec>& inputs() const { return inputs_; }
    const std::vector<FigureSpec>& figures() const { return figures_; }
    const std::optional<TableSpec>& tableSpec() const { return table_; }
    const std::string& notesText() const { return notes_; }
    const std::optional<SetupFields>& setupFields() const { return setup_; }
    // The input of each Setup value used, by the value's place in SetupValues().
    const std::vector<std::pair<std::size_t, Input>>& settingInputs() const { return settingInputs_; }
    const std::string& modeHeading() const { return modeHeading_; }
    const std::vector<ModeSpec>& modeList() const { return modes_; }
    const Calculation& calculation() const { return calculation_; }

private:
    Figure figure(std::string name, FigureKind kind);

    std::string name_;
    std::string description_;
    std::vector<InputSpec> inputs_;
    std::vector<FigureSpec> figures_;
    std::optional<TableSpec> table_;
    std::string notes_;
    std::optional<SetupFields> setup_;
    std::vector<std::pair<std::size_t, Input>> settingInputs_;
    std::string modeHeading_;
    std::vector<ModeSpec> modes_;
    Calculation calculation_;
};

// Registers the command as a subcommand of gu2013.
void AddCommand(CLI::App& app, Context& ctx, Command command);

}  // namespace gu::cli
