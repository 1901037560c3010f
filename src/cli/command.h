#pragma once
// gu2013's one input layer, shared by every calculation command.
//
// A command declares only its inputs and its results, then says how one
// case is worked out:
//
//     Command travel("travel", "Deduction against a travel allowance");
//     const Input value = travel.input({.name = "vehicle-value", .kind = ValueKind::Amount,
//                                       .help = "Original value of the vehicle", .whole = true});
//     const Input start = travel.input({.name = "start", .kind = ValueKind::Date, .help = "Start date"});
//     ...
//     travel.settings(SetupFields::Payroll);      // the Setup values it uses, if any
//     travel.notes("Without --records-kept the deemed cost method applies ...");  // said in --help
//     const Figure claim = travel.money("DeductionClaim");
//     const Figure days = travel.whole("PeriodDays");
//     travel.calculate([=](const Inputs& in, Results& out) -> std::string {
//         CarAllowanceCase c;
//         c.VehicleValue = in.number(value);
//         const DaySerial first = in.date(start).value_or(kTaxYearStart);
//         ...
//         if (!status.ok()) return status.message;  // the case is refused: one line
//         CarAllCalc(c, first, last);
//         out.set(claim, c.DeductionClaim);
//         out.set(days, c.PeriodDays);
//         return {};
//     });
//     AddCommand(app, ctx, std::move(travel));
//
// Kinds: amount (rand), percentage (0 to 100), fraction (0 to 1, or only
// the listed values: the inclusion rates 0.8 and 0.2), age (whole years 0 to
// 150), count (whole), date (dd/mm/yyyy), flag (yes or no); or one of a list
// of words (--solve rate). A declaration may narrow the range (dates too, as
// day serials) or widen it below 0 (an inflation rate down to -5: only then
// is a leading minus taken), take an amount whole as a whole-number field
// does (whole rand, or whole km with .typeName = "KM"), allow an input several
// times (a list of up to four other expenses), take a list of counts in one
// text (twelve month counts) or a labelled amount ("Cellphone=500"), and
// give the window's own words for a value above (or below) the range. A
// word input, for instance
//
//     const Input solve = loan.input({.name = "solve", .help = "What to work out", .required = true,
//                                     .words = {"repayment", "principal", "period", "rate"}});
//
// gives in.number(solve) as 0 to 3. Figures are money (to the cent), whole
// numbers, lists of counts, rates (to three decimals) or yes/no flags.
//
// A case may also give a list of rows, its table (a comparison by term, a
// year-by-year projection, a loan's schedule, a register's cars): declare
// the columns once, and any totals of the whole case by the column they
// total,
//
//     schedule.table({.name = "rows", .columns = {{"Year", FigureKind::Whole}, {"Capital", FigureKind::Money},
//                                                 {"Interest", FigureKind::Money}}});
//     const Figure totalCapital = schedule.total("TotalCapital", "Capital");
//
// then add each row in the calculation and set the totals as figures:
//
//     for (const ScheduleRow& row : rows) out.addRow({row.Year, row.Capital, row.Interest});
//     out.set(totalCapital, totals.Capital);
//
// JSON gives the case's figures, the rows as an array of objects under the
// table's name, then the totals. CSV has one header row and a line a row,
// the case's own cells (carried columns, figures) repeated on each; with
// totals a closing row labelled "Total" follows, each total under its
// column. A table may be written only when asked for (.option = "by-year").
//
// An input may itself be a file of records (the cars of a register):
// records() declares the option --cars FILE and field() each of its
// columns; every cell passes the checks of an option, a bad one named by
// its line and column; in.records(cars) gives the records in file order. A
// table whose rows are those records (.records = cars) carries each one's
// other columns (CCRegNumber, ...): out.addRow({...}, car.carried()).
// A list may leave out its refused records (.skipRefused: the staff of a
// payroll run) and come from a store when its option is not given
// (.otherwise).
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
#include "core/common/calculatorinput.h"
#include "core/common/dates.h"
#include "core/common/valuekind.h"
#include "core/common/working.h"
#include "io/inputdeclaration.h"
#include "store/settingsstore.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gu::cli {

using io::Declared;
using io::InputDeclaration;
using io::Value;

// Handles: what a declaration returns and a calculation reads and writes.
struct Input {
    std::size_t index = 0;
};
struct Figure {
    std::size_t index = 0;
};

// A file of records that is one input of a case, declared by
// Command::records(): the option --name FILE.
struct RecordListOption {
    std::string name;             // the option
    std::string help;
    std::string record = "record";  // what one line of the file is: "car"
    // The column whose cell names a record in a refusal ("salary of
    // employee E2"); none: the line alone names it.
    std::string key;
    bool required = false;
    int most = 32767;  // records at most (a 16-bit count)
    // A refused record is named by its line and column and left out while
    // the others are worked out, as a batch's refused rows are; the run
    // then ends with status 1.
    bool skipRefused = false;
    // What else refuses a record besides a row that cannot be read and a
    // bad cell, for --help ("born after the month run"): the calculation
    // refuses it with Results::refuse.
    std::string refusedWhen;
    // Where the records come from when the option is not given (a store):
    // writes them into a file of the same columns and gives its path in
    // `file`, or a refusal. The file is removed once read.
    std::function<std::string(std::string& file)> otherwise;
};
struct RecordList {
    std::size_t index = 0;
};
// A column of a record list's file.
struct Field {
    std::size_t list = 0;
    std::size_t index = 0;
};

// A file the command writes besides its results (gu2013 run --reports
// FILE), declared by Command::outputFile(): the option --name FILE.
struct OutputFileOption {
    std::string name;
    std::string help;
    std::string typeName = "FILE";
};
struct OutputFile {
    std::size_t index;
};

// One record of a list, as read from its line.
class ListRecord {
public:
    bool given(Field f) const { return values_[f.index].given > 0; }
    double number(Field f, double otherwise = 0) const {
        return given(f) ? values_[f.index].numbers.front() : otherwise;
    }
    bool flag(Field f, bool otherwise = false) const { return given(f) ? number(f) != 0 : otherwise; }
    std::optional<DaySerial> date(Field f) const {
        return given(f) ? std::optional<DaySerial>(static_cast<DaySerial>(number(f))) : std::nullopt;
    }
    // The cells of the columns that are not fields (CCRegNumber, id, ...).
    const std::vector<std::string>& carried() const { return carried_; }
    // "cars.csv line 3": where a refusal of this record points.
    const std::string& where() const { return where_; }
    long line() const { return line_; }  // the line of the file it starts on
    // "employee E1": the record named by its key column's cell; empty
    // without one.
    const std::string& who() const { return who_; }

private:
    friend class CaseReader;
    std::vector<Value> values_;
    std::vector<std::string> carried_;
    std::string where_;
    std::string who_;
    long line_ = 0;
};

// A record left out, as said on standard error, by the line it starts on.
struct RefusedLine {
    long line = 0;
    std::string text;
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
    // The records of a list, in the order of the file; none when not given.
    const std::vector<ListRecord>& records(RecordList list) const { return lists_[list.index]; }
    // The names of the columns its records carry (ListRecord::carried).
    const std::vector<std::string>& carriedNames(RecordList list) const { return carriedNames_[list.index]; }
    // The path given for an output file; empty when not given.
    const std::string& file(OutputFile f) const { return files_[f.index]; }

private:
    friend class CaseReader;
    std::vector<Value> values_;
    SetupRecord setup_;
    int mode_ = -1;
    std::vector<std::vector<ListRecord>> lists_;
    std::vector<std::vector<std::string>> carriedNames_;
    std::vector<std::string> files_;
};

enum class FigureKind {
    Money,   // rounded to the cent as a result field shows it; CSV with two decimals
    Whole,   // a whole number
    Counts,  // a list of whole numbers (CSV: one cell, comma-separated)
    Rate,    // a rate as its field shows it: rounded to three decimals
    Flag,    // yes (any number but 0) or no: JSON true or false, CSV yes or no
};

// The results of one case, in the order they were declared.
class Results {
public:
    explicit Results(std::size_t figures = 0) : values_(figures) {}
    void set(Figure f, double value) { values_[f.index].assign(1, value); }
    void set(Figure f, std::vector<double> values) { values_[f.index] = std::move(values); }
    const std::vector<double>& value(std::size_t i) const { return values_[i]; }
    // One row of the command's table: a value for each column, in order,
    // and the texts of the record it stands for (a car's CCRegNumber, ...).
    void addRow(std::vector<double> row, std::vector<std::string> carried = {}) {
        rows_.push_back(std::move(row));
        rowCarried_.push_back(std::move(carried));
    }
    const std::vector<std::vector<double>>& rows() const { return rows_; }
    const std::vector<std::string>& rowCarried(std::size_t row) const { return rowCarried_[row]; }
    // A record of a list that skips its refused ones (.skipRefused) left
    // out by the calculation itself ("staff.csv line 4: employee E2 ..."):
    // named on standard error as a refused line of the file is, and the
    // run ends with status 1.
    void refuse(const ListRecord& record, const std::string& why) {
        refused_.push_back({record.line(), record.where() + ": " + why});
    }
    const std::vector<RefusedLine>& refused() const { return refused_; }
    void clear() {
        for (auto& v : values_) v.clear();
        rows_.clear();
        rowCarried_.clear();
        refused_.clear();
        if (working_) *working_ = Working{};
    }
    // The working the calculation records, when --explain asks for it;
    // nullptr otherwise (and the calculation records nothing).
    Working* working() { return working_ ? &*working_ : nullptr; }
    const Working* working() const { return working_ ? &*working_ : nullptr; }
    void explain(bool on) {
        if (on) working_.emplace();
        else working_.reset();
    }

private:
    std::optional<Working> working_;
    std::vector<std::vector<double>> values_;
    std::vector<std::vector<double>> rows_;
    std::vector<std::vector<std::string>> rowCarried_;
    std::vector<RefusedLine> refused_;
};

// Works out one case; empty when it did, else the refusal's sentence.
using Calculation = std::function<std::string(const Inputs&, Results&)>;
// Writes the command's files once its results are written (run --reports);
// empty when written, else the one-line reason, with the exit status in
// `exitCode` (kExitSomeFailed unless it says otherwise).
using Afterwards = std::function<std::string(const Inputs&, int& exitCode)>;

struct FigureDeclaration {
    std::string name;
    FigureKind kind;
    // A total of the case's table: in CSV it stands in a closing row under
    // the table's column `under`.
    bool total = false;
    std::size_t under = 0;
};

// A record list and the fields of its records.
struct RecordListDeclaration {
    RecordListOption declaration;
    std::vector<InputDeclaration> fields;  // each named as its column
};

// The rows a case gives besides its figures; one table a command, as CSV
// has one header row.
struct TableDeclaration {
    std::string name;                 // the JSON key of the array
    std::vector<FigureDeclaration> columns;  // each row's values; Counts is not a column
    std::string option;               // when set, written only with the flag --option
    std::string help;                 // that flag's help
    // The rows stand for the records of this list (cars): each carries
    // the record's columns that are not fields.
    std::optional<RecordList> records;
    // The CSV header of the columns, by the run's mode, where a spreadsheet
    // is given other words than the JSON keys (a schedule's "Month" or
    // "Year" and "Balance"): one a column; none, the columns' names.
    std::function<std::vector<std::string>(int mode)> csvHeaders;
};

struct ModeDeclaration {
    std::string word;  // the flag --word
    std::string help;
};

class Command {
public:
    Command(std::string name, std::string description) : name_(std::move(name)), description_(std::move(description)) {}

    Input input(InputDeclaration declaration);
    // The Setup values of the payroll windows (five) or the package windows
    // (all eleven): each an option and a column, and from the program's
    // Settings.mdb (or --settings FILE) when neither gives it.
    void settings(SetupFields which);
    // One of these flags is given on the command line for the whole run
    // (e.g. --annual or --monthly); Inputs::mode() tells which.
    void modes(std::string heading, std::vector<ModeDeclaration> modes);

    Figure money(std::string name) { return figure(std::move(name), FigureKind::Money); }
    Figure whole(std::string name) { return figure(std::move(name), FigureKind::Whole); }
    Figure counts(std::string name) { return figure(std::move(name), FigureKind::Counts); }
    Figure rate(std::string name) { return figure(std::move(name), FigureKind::Rate); }
    Figure flag(std::string name) { return figure(std::move(name), FigureKind::Flag); }
    void table(TableDeclaration declaration) { table_ = std::move(declaration); }
    // A money total of the table's `column`, set as a figure of the case.
    Figure total(std::string name, const std::string& column);
    // Said in --help before what every command shares: what the figures
    // mean, the checks made across inputs.
    void notes(std::string text) { notes_ = std::move(text); }
    // A file of records given as one option (--cars FILE), and its columns.
    // A command with a record list works out one case: it takes no --csv.
    RecordList records(RecordListOption declaration);
    Field field(RecordList list, InputDeclaration declaration);

    void calculate(Calculation calculation) { calculation_ = std::move(calculation); }
    // A file the command may be asked to write (one case only), and what
    // writes it once the results are out.
    OutputFile outputFile(OutputFileOption declaration) {
        outputFiles_.push_back(std::move(declaration));
        return OutputFile{outputFiles_.size() - 1};
    }
    void afterwards(Afterwards step) { afterwards_ = std::move(step); }
    // The calculation records its working (Results::working): the command
    // takes --explain.
    void explains() { explains_ = true; }
    bool explaining() const { return explains_; }

    // Read by the runner.
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const std::vector<InputDeclaration>& inputs() const { return inputs_; }
    const std::vector<FigureDeclaration>& figures() const { return figures_; }
    const std::optional<TableDeclaration>& tableDeclaration() const { return table_; }
    const std::string& notesText() const { return notes_; }
    const std::optional<SetupFields>& setupFields() const { return setup_; }
    // The input of each Setup value used, by the value's place in SetupValues().
    const std::vector<std::pair<std::size_t, Input>>& settingInputs() const { return settingInputs_; }
    const std::string& modeHeading() const { return modeHeading_; }
    const std::vector<ModeDeclaration>& modeList() const { return modes_; }
    const Calculation& calculation() const { return calculation_; }
    const std::vector<RecordListDeclaration>& recordLists() const { return recordLists_; }
    const std::vector<OutputFileOption>& outputFiles() const { return outputFiles_; }
    const Afterwards& afterwardsStep() const { return afterwards_; }

private:
    Figure figure(std::string name, FigureKind kind);

    std::string name_;
    std::string description_;
    std::vector<InputDeclaration> inputs_;
    std::vector<FigureDeclaration> figures_;
    std::optional<TableDeclaration> table_;
    std::string notes_;
    std::optional<SetupFields> setup_;
    std::vector<std::pair<std::size_t, Input>> settingInputs_;
    std::string modeHeading_;
    std::vector<ModeDeclaration> modes_;
    Calculation calculation_;
    bool explains_ = false;
    std::vector<RecordListDeclaration> recordLists_;
    std::vector<OutputFileOption> outputFiles_;
    Afterwards afterwards_;
};

// Registers the command as a subcommand of gu2013 (when the run asks for it).
void AddCommand(CLI::App& app, Context& ctx, Command command);

// A command outside the input layer, of text options only (render): each
// --name takes one text; `run` gets them in the order declared, empty where
// not given.
struct TextOption {
    std::string name;
    std::string help;
    bool required = false;
};
struct TextCommand {
    std::string name;
    std::string description;
    std::vector<TextOption> options;
    std::string footer;
    std::function<void(const std::vector<std::string>&)> run;
};
void AddTextCommand(CLI::App& app, Context& ctx, TextCommand command);

// The inputs of a case declared in the core (CaseInput) as the command's
// options and columns (Handle Input), or as the fields of a file of
// records (Handle Field); fill() puts the given ones into a case, leaving
// the case's own value where one is not given.
template <class Case, class Handle = Input>
class CaseOptions {
public:
    using Names = std::initializer_list<std::string_view>;

    CaseOptions(Command& cmd, std::span<const CaseInput<Case>> declared, Names required = {}, Names leftOut = {}) {
        for (const CaseInput<Case>& d : declared)
            if (!Among(leftOut, d.input.name))
                bound_.emplace_back(cmd.input(Declared(d.input, Among(required, d.input.name))), &d);
    }
    CaseOptions(Command& cmd, RecordList list, std::span<const CaseInput<Case>> declared) {
        for (const CaseInput<Case>& d : declared) bound_.emplace_back(cmd.field(list, Declared(d.input)), &d);
    }

    // `in`: the Inputs of a case, or one ListRecord of a file.
    template <class Source, class Target>
    void fill(const Source& in, Target& c) const {
        for (const auto& [handle, declared] : bound_) declared->write(c, in.number(handle, declared->read(c)));
    }

private:
    static bool Among(Names names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<std::pair<Handle, const CaseInput<Case>*>> bound_;
};

}  // namespace gu::cli
