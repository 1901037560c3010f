// The input layer's machinery: the options of a declared command, one case
// from them or a CSV batch row by row, the stored settings under both, and
// the results through the one writer.

#include "cli/command.h"

#include "cli/csvcolumns.h"
#include "cli/csvreader.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/values.h"
#include "core/common/text.h"
#include "store/setupvalues.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace gu::cli {

namespace {

const char* kSettingsGroup = "Settings (default: the Setup record of Settings.mdb)";

const char* kValuesHelp =
    "Values: amounts and percentages are plain decimal numbers (digits and an optional decimal point; a leading "
    "minus only where the range shown goes below 0; no plus sign, exponent or thousands separator), within the "
    "range shown beside each option; ages and counts are whole numbers; dates are dd/mm/yyyy; flags in a CSV cell "
    "are yes or no.";

const char* kBatchHelp =
    "Batches: --csv FILE reads a header row of input names (the options without their dashes, in any order) and "
    "one case a row; an empty cell takes the option's value. Other columns (id, name, ...) are carried unchanged "
    "into each result line; a column close to an input's name (a letter off, a plural, a word more or less) is refused as a misspelling. A bad row is named by its line and column on standard error and the batch goes on. "
    "--format csv (the default for a batch: the carried columns, then the results, one header row) or json (one "
    "JSON object a line; a single case prints one object). A progress line shows on a terminal.";

const char* kExitHelp =
    "Exit status: 0 every case worked out and written; 1 some rows of a batch were refused, or the output could "
    "not be written; 2 the command could not run (a bad option or value, a file or store that cannot be read, a "
    "case its calculation refuses).";

const char* kListExitHelp =
    "Exit status: 0 worked out and written; 1 the output could not be written; 2 the command could not run (a bad "
    "option, a bad cell of a file, a file or store that cannot be read, a case its calculation refuses).";

std::string SkippingExitHelp(const RecordListOption& list) {
    return "Exit status: 0 every " + list.record + " worked out and everything written; 1 some " + list.record +
           "s were left out (each named on standard error, the others written), or the output or a file asked "
           "for could not be written; 2 the command could not run (a bad option, a file "
           "or store that cannot be read, a misspelt column, more " + list.record + "s than the most).";
}

// What a record list's file holds, for --help: each column with what it
// takes, and what becomes of a bad record.
std::string RecordListHelp(const RecordListDeclaration& list) {
    const RecordListOption& d = list.declaration;
    std::string text = "--" + d.name + " FILE: a CSV file with a header row of column names (in any order, "
                       "letters in any case), then one " + d.record + " a line, " + std::to_string(d.most) +
                       " " + d.record + "s at most. Columns:";
    for (const InputDeclaration& field : list.fields)
        text += "\n  " + field.name + ": " + field.help + " [" + Accepted(field) + "]";
    text += "\nA column left out, or an empty cell, counts as 0, no or the default named. Other columns (a name, "
            "an id, ...) come back unchanged with the " + d.record + "'s results; a column close to a column's "
            "name above (a letter off, a plural, a word more or less) is refused as a misspelling. ";
    if (d.skipRefused)
        text += "A bad " + d.record + ", whatever the reason (a line that cannot be read, a cell that is not what "
                "its column takes" + (d.refusedWhen.empty() ? std::string() : ", " + d.refusedWhen) +
                "), is named by its line on standard error and left out; the others are worked out.";
    else
        text += "A bad cell stops the command, named by its line and column.";
    return text;
}

std::string HelpFooter(const Command& cmd) {
    std::string text = cmd.notesText().empty() ? std::string() : cmd.notesText() + "\n\n";
    text += kValuesHelp;
    if (cmd.recordLists().empty()) {
        text += std::string("\n\n") + kBatchHelp;
    } else {
        for (const RecordListDeclaration& list : cmd.recordLists()) text += "\n\n" + RecordListHelp(list);
    }
    const auto& figures = cmd.figures();
    if (const auto& table = cmd.tableDeclaration();
        table && std::any_of(figures.begin(), figures.end(), [](const FigureDeclaration& f) { return f.total; }))
        text += "\n\nThe results are a list of rows: in JSON under \"" + table->name +
                "\" with the totals after it; in CSV one line a row under one header row, then a closing row "
                "labelled \"" + kTotalLabel + "\" with the totals.";
    const auto& lists = cmd.recordLists();
    const auto skipping = std::find_if(lists.begin(), lists.end(),
                                       [](const RecordListDeclaration& l) { return l.declaration.skipRefused; });
    text += "\n\n" + (lists.empty()               ? std::string(kExitHelp)
                       : skipping != lists.end() ? SkippingExitHelp(skipping->declaration)
                                                 : std::string(kListExitHelp));
    return text;
}

}  // namespace

// ---------------------------------------------------------------- declaration

Input Command::input(InputDeclaration declaration) {
    inputs_.push_back(std::move(declaration));
    return Input{inputs_.size() - 1};
}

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
        settingInputs_.emplace_back(static_cast<std::size_t>(v - all.data()), input(std::move(declaration)));
    }
}

void Command::modes(std::string heading, std::vector<ModeDeclaration> modes) {
    modeHeading_ = std::move(heading);
    modes_ = std::move(modes);
}

Figure Command::figure(std::string name, FigureKind kind) {
    figures_.push_back({std::move(name), kind});
    return Figure{figures_.size() - 1};
}

Figure Command::total(std::string name, const std::string& column) {
    const auto& columns = table_.value().columns;
    const auto under = std::find_if(columns.begin(), columns.end(), [&](const FigureDeclaration& c) { return c.name == column; });
    if (under == columns.end()) throw std::logic_error("no table column " + column + " to total");
    figures_.push_back({std::move(name), FigureKind::Money, true, static_cast<std::size_t>(under - columns.begin())});
    return Figure{figures_.size() - 1};
}

RecordList Command::records(RecordListOption declaration) {
    recordLists_.push_back({std::move(declaration), {}});
    return RecordList{recordLists_.size() - 1};
}

Field Command::field(RecordList list, InputDeclaration declaration) {
    auto& fields = recordLists_[list.index].fields;
    fields.push_back(std::move(declaration));
    return Field{list.index, fields.size() - 1};
}

// ---------------------------------------------------------------- one case's inputs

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

// Fills Inputs from options and cells; the friend of Inputs.
class CaseReader {
public:
    static void Size(Inputs& in, std::size_t count) { in.values_.assign(count, Value{}); }
    static Value& At(Inputs& in, std::size_t i) { return in.values_[i]; }
    static std::vector<Value>& Values(Inputs& in) { return in.values_; }
    static SetupRecord& Setup(Inputs& in) { return in.setup_; }
    static void SetMode(Inputs& in, int mode) { in.mode_ = mode; }
    static std::vector<std::vector<ListRecord>>& Lists(Inputs& in) { return in.lists_; }
    static std::vector<std::vector<std::string>>& CarriedNames(Inputs& in) { return in.carriedNames_; }
    static std::vector<std::string>& Files(Inputs& in) { return in.files_; }
    static std::vector<Value>& Values(ListRecord& r) { return r.values_; }
    static std::vector<std::string>& Carried(ListRecord& r) { return r.carried_; }
    static std::string& Where(ListRecord& r) { return r.where_; }
    static long& Line(ListRecord& r) { return r.line_; }
    static std::string& Who(ListRecord& r) { return r.who_; }
};

// A record list's file read whole: every record, or the one line that
// says what is wrong where.
std::string ReadRecordList(const RecordListDeclaration& list, const std::string& file,
                           const std::vector<std::string>& results, std::vector<ListRecord>& records,
                           std::vector<std::string>& carriedNames, std::vector<RefusedLine>& skipped) {
    if (const std::string problem = FileProblem("--" + list.declaration.name, file); !problem.empty()) return problem;
    CsvReader reader;
    std::string error;
    if (!reader.open(file, error)) return error;
    CsvRow row;
    if (!reader.next(row))
        return reader.error().empty() ? file + ": the file is empty; a header row of column names comes first"
                                      : reader.error();
    if (reader.unclosedQuote()) return file + " line " + std::to_string(row.line) + ": a quote is not closed";
    Columns columns;
    if (std::string problem = MapColumns(row, file, list.fields, results, columns); !problem.empty()) return problem;
    carriedNames = columns.carriedNames;
    const std::size_t width = row.cells.size();
    // The column that names a record ("number"), if the file has it.
    std::size_t keyAt = width;
    for (std::size_t k = 0; k < columns.carriedNames.size(); ++k)
        if (!list.declaration.key.empty() && SameLetters(columns.carriedNames[k], list.declaration.key))
            keyAt = columns.carriedAt[k];
    while (reader.next(row)) {
        const std::string where = file + " line " + std::to_string(row.line);
        std::string who;
        if (keyAt < row.cells.size() && !row.cells[keyAt].empty())
            who = list.declaration.record + " " + CellShown(row.cells[keyAt]);
        std::string problem;
        if (reader.unclosedQuote()) {
            problem = "a quote is not closed";
        } else if (row.cells.size() != width) {
            problem = std::to_string(row.cells.size()) + " values for " + std::to_string(width) + " columns";
        }
        if (problem.empty() && static_cast<long>(records.size()) >= list.declaration.most)
            return file + ": more than " + std::to_string(list.declaration.most) + " " + list.declaration.record + "s";
        ListRecord record;
        CaseReader::Values(record).assign(list.fields.size(), Value{});
        CaseReader::Where(record) = where;
        CaseReader::Line(record) = row.line;
        CaseReader::Who(record) = who;
        if (problem.empty())
            ReadColumns(row, columns, list.fields, CaseReader::Values(record), CaseReader::Carried(record), problem,
                        who.empty() ? std::string() : " of " + who);
        if (!problem.empty()) {
            if (!list.declaration.skipRefused) return where + ": " + problem;
            skipped.push_back({row.line, where + ": " + problem});
            continue;
        }
        records.push_back(std::move(record));
    }
    if (!reader.error().empty()) return reader.error();
    // Every record refused is a run with each of them named, not a file without records.
    if (records.empty() && skipped.empty())
        return file + ": the header row has no " + list.declaration.record + "s under it";
    return {};
}

// The Setup values of Settings.mdb, read and judged once, when a case
// first needs one that no option or cell gives.
class StoredSettings {
public:
    // `path` names the store when it is first needed.
    StoredSettings(const Command& cmd, std::function<std::string()> path) : cmd_(cmd), where_(std::move(path)) {}

    // False with the one-line reason when the store cannot be read or a
    // value in it is not what its field takes.
    bool Fill(Inputs& in, std::string& error) {
        SetupRecord& record = CaseReader::Setup(in);
        const std::vector<SetupValue>& all = SetupValues();
        for (const auto& [valueIndex, input] : cmd_.settingInputs()) {
            const SetupValue& v = all[valueIndex];
            double number = 0;
            if (in.given(input)) {
                number = in.number(input);
            } else {
                if (!Load(error)) return false;
                number = stored_[valueIndex];
            }
            if (v.flag) record.*(v.flag) = number != 0;
            else record.*(v.number) = number;
        }
        return true;
    }

private:
    bool Load(std::string& error) {
        if (loaded_) return true;
        if (!error_.empty()) {
            error = error_;
            return false;
        }
        if (path_.empty()) path_ = where_();
        std::vector<StoredSetting> stored;
        if (!ReadStoredSettings(path_, *cmd_.setupFields(), stored, error_)) {
            error = error_;
            return false;
        }
        const std::vector<SetupValue>& all = SetupValues();
        stored_.assign(all.size(), 0);
        for (const StoredSetting& s : stored) {
            const std::size_t valueIndex = static_cast<std::size_t>(s.value - all.data());
            const InputDeclaration* declaration = nullptr;
            for (const auto& [index, input] : cmd_.settingInputs())
                if (index == valueIndex) declaration = &cmd_.inputs()[input.index];
            const std::string problem = ReadStored(*declaration, s.stored, s.null, stored_[valueIndex]);
            if (!problem.empty()) {
                error_ = path_ + ": field " + s.value->field + " of table Setup " + problem;
                error = error_;
                return false;
            }
        }
        loaded_ = true;
        return true;
    }

    const Command& cmd_;
    std::function<std::string()> where_;
    std::string path_;
    bool loaded_ = false;
    std::string error_;
    std::vector<double> stored_;  // by the value's place in SetupValues()
};

// ---------------------------------------------------------------- the run

class CommandRunner {
public:
    CommandRunner(const Command& cmd, Context& ctx, const OptionTexts& options)
        : cmd_(cmd), ctx_(ctx), options_(options) {}

    void Run() {
        Inputs base;
        if (!ReadOptions(base)) return;
        const bool batch = !options_.csv.empty();
        format_ = options_.format.empty() ? (batch ? Format::Csv : Format::Json)
                                          : (options_.format == "csv" ? Format::Csv : Format::Json);
        std::function<std::string()> settingsPath = [this] { return SettingsStorePath(ctx_); };
        if (options_.settingsOption && options_.settingsOption->count() > 0) {
            if (const std::string problem = FileProblem("--settings", options_.settings); !problem.empty())
                return Fail(problem);
            settingsPath = [path = options_.settings] { return path; };
        }
        stored_ = std::make_unique<StoredSettings>(cmd_, std::move(settingsPath));
        const auto& table = cmd_.tableDeclaration();
        if (table && (table->option.empty() || options_.tableAsked > 0)) table_ = &*table;
        results_ = Results(cmd_.figures().size());
        results_.explain(options_.explain > 0);
        // A CSV line has no room for the steps of its figures.
        if (options_.explain > 0 && batch && format_ == Format::Csv)
            return Fail("--explain in a batch needs --format json: a CSV line has no room for the working");
        if (!ReadRecordLists(base)) return;
        if (batch) RunBatch(base);
        else RunOne(base);
    }

private:
    void Line(const std::string& message) {
        progress_.Clear();
        std::fputs(("gu2013: error: " + message + "\n").c_str(), stderr);
    }
    void Fail(const std::string& message, int exitCode = kExitCannotRun) {
        Line(message);
        ctx_.exitCode = exitCode;
    }

    bool ReadOptions(Inputs& in) {
        const auto& declarations = cmd_.inputs();
        CaseReader::Size(in, declarations.size());
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            const InputDeclaration& declaration = declarations[i];
            const std::string option = "--" + declaration.name;
            Value& value = CaseReader::At(in, i);
            if (declaration.kind == ValueKind::Flag) {
                if (options_.yes[i] > 0 && options_.no[i] > 0) {
                    Fail(option + " and --no-" + declaration.name + " are both given");
                    return false;
                }
                if (options_.yes[i] + options_.no[i] > 0) {
                    value.numbers.assign(1, options_.yes[i] > 0 ? 1 : 0);
                    value.given = 1;
                }
                continue;
            }
            const auto& texts = options_.texts[i];
            if (static_cast<int>(texts.size()) > declaration.most) {
                Fail(option + " may be given " + (declaration.most == 1 ? "only once" : "at most " + Times(declaration.most)));
                return false;
            }
            for (const std::string& text : texts) {
                const std::string problem = ReadValue(declaration, text, value);
                if (!problem.empty()) {
                    Fail(option + ": " + problem);
                    return false;
                }
            }
        }
        const auto& modes = cmd_.modeList();
        if (!modes.empty()) {
            std::string words;
            int chosen = -1, count = 0;
            for (std::size_t m = 0; m < modes.size(); ++m) {
                words += (m == 0 ? "--" : m + 1 == modes.size() ? " or --" : ", --") + modes[m].word;
                if (options_.modes[m] > 0) {
                    chosen = static_cast<int>(m);
                    count += options_.modes[m];
                }
            }
            if (count != 1) {
                Fail(count == 0 ? "one of " + words + " is required" : "only one of " + words + " may be given");
                return false;
            }
            CaseReader::SetMode(in, chosen);
        }
        return true;
    }

    // The files of the record lists, read whole before the case is worked out.
    bool ReadRecordLists(Inputs& in) {
        const auto& lists = cmd_.recordLists();
        auto& read = CaseReader::Lists(in);
        read.assign(lists.size(), {});
        auto& carriedNames = CaseReader::CarriedNames(in);
        carriedNames.assign(lists.size(), {});
        CaseReader::Files(in) = options_.files;
        for (std::size_t l = 0; l < lists.size(); ++l) {
            const std::string option = "--" + lists[l].declaration.name;
            std::string file = options_.lists[l];
            bool madeFile = false;
            if (options_.listOptions[l]->count() == 0) {
                if (lists[l].declaration.otherwise) {
                    if (const std::string problem = lists[l].declaration.otherwise(file); !problem.empty()) {
                        Fail(problem);
                        return false;
                    }
                    madeFile = true;
                } else if (!lists[l].declaration.required) {
                    continue;
                } else {
                    Fail(option + " is required");
                    return false;
                }
            }
            std::vector<std::string> carried;
            std::vector<RefusedLine> skipped;
            const std::string problem = ReadRecordList(lists[l], file, ResultNames(), read[l], carried, skipped);
            if (madeFile) {
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
            }
            skipped_.insert(skipped_.end(), skipped.begin(), skipped.end());
            if (!problem.empty()) {
                Fail(problem);
                return false;
            }
            carriedNames[l] = carried;
            // The table's rows stand for these records: they carry their other columns.
            if (table_ && table_->records && table_->records->index == l) rowCarried_ = std::move(carried);
        }
        return true;
    }

    // The names a column of an input file may not take: the results'.
    std::vector<std::string> ResultNames() const {
        std::vector<std::string> names;
        for (const FigureDeclaration& f : cmd_.figures()) names.push_back(f.name);
        if (table_) {
            // The table's own key in JSON ("rows", "Terms") is a result's name too.
            names.push_back(table_->name);
            for (const FigureDeclaration& c : table_->columns) names.push_back(c.name);
        }
        return names;
    }

    // The values the calculation cannot do without, from the options or,
    // in a batch, from a row's cells.
    bool Complete(const Inputs& in, bool row, std::string& problem) const {
        const auto& declarations = cmd_.inputs();
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            if (!declarations[i].required || in.given(Input{i})) continue;
            problem = !row ? "--" + declarations[i].name + " is required"
                           : declarations[i].name + ": a value is required (the cell is empty and no option --" +
                                 declarations[i].name + " gives one)";
            return false;
        }
        return true;
    }

    // Works the case out into results_; false with the refusal's sentence.
    bool Calculate(Inputs& in, std::string& refusal, bool& storeFailed) {
        storeFailed = false;
        if (cmd_.setupFields() && !stored_->Fill(in, refusal)) {
            storeFailed = true;
            return false;
        }
        results_.clear();
        refusal = cmd_.calculation()(in, results_);
        return refusal.empty();
    }

    void RunOne(Inputs& in) {
        std::string problem;
        bool storeFailed = false;
        const bool worked = Complete(in, false, problem) && Calculate(in, problem, storeFailed);
        // The records left out, those refused as the file was read and those
        // the calculation refused, in the order of their lines.
        std::vector<RefusedLine> left = skipped_;
        left.insert(left.end(), results_.refused().begin(), results_.refused().end());
        std::stable_sort(left.begin(), left.end(),
                         [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
        for (const RefusedLine& r : left) Line(r.text);
        const long skippedRecords = static_cast<long>(left.size());
        if (!worked) return Fail(problem);
        ResultWriter writer(stdout, format_, false);
        writer.begin({}, cmd_.figures(), table_, rowCarried_);
        std::string refused;
        if (!writer.write({}, results_, refused)) return Fail("the result " + refused + " is not a finite number");
        if (!writer.finish(problem)) return Fail(problem, kExitSomeFailed);
        if (cmd_.afterwardsStep()) {
            int exitCode = kExitSomeFailed;
            if (problem = cmd_.afterwardsStep()(in, exitCode); !problem.empty()) return Fail(problem, exitCode);
        }
        ctx_.exitCode = skippedRecords > 0 ? kExitSomeFailed : kExitDone;
    }

    // ---- batches

    bool MapHeader(const CsvRow& header, const std::string& file, Columns& columns) {
        const auto& declarations = cmd_.inputs();
        if (const std::string problem = MapColumns(header, file, declarations, ResultNames(), columns); !problem.empty()) {
            Fail(problem);
            return false;
        }
        for (std::size_t i = 0; i < declarations.size(); ++i)
            if (declarations[i].required && columns.seen[i] == 0 && !baseGiven_[i]) {
                Fail("--" + declarations[i].name + " is required: give it as an option or as a column of " + file);
                return false;
            }
        return true;
    }

    void RunBatch(const Inputs& base) {
        const std::string& file = options_.csv;
        if (const std::string problem = FileProblem("--csv", file); !problem.empty()) return Fail(problem);
        CsvReader reader;
        std::string error;
        if (!reader.open(file, error)) return Fail(error);
        CsvRow row;
        if (!reader.next(row)) {
            return Fail(reader.error().empty() ? file + ": the file is empty; a header row of input names comes first"
                                               : reader.error());
        }
        if (reader.unclosedQuote()) return Fail(file + " line " + std::to_string(row.line) + ": a quote is not closed");
        baseGiven_.clear();
        for (std::size_t i = 0; i < cmd_.inputs().size(); ++i) baseGiven_.push_back(base.given(Input{i}));
        Columns columns;
        if (!MapHeader(row, file, columns)) return;
        const std::size_t width = row.cells.size();

        ResultWriter writer(stdout, format_, true);
        Inputs in;
        std::vector<std::string> carried;
        long rows = 0, refused = 0;
        progress_.Start();
        while (reader.next(row)) {
            if (++rows == 1) writer.begin(columns.carriedNames, cmd_.figures(), table_, rowCarried_);
            std::string problem;
            bool storeFailed = false;
            if (reader.unclosedQuote()) {
                problem = "a quote is not closed";
            } else if (row.cells.size() != width) {
                problem = std::to_string(row.cells.size()) + " values for " + std::to_string(width) + " columns";
            } else {
                in = base;
                carried.clear();
                std::string figure;
                if (ReadColumns(row, columns, cmd_.inputs(), CaseReader::Values(in), carried, problem) &&
                    Complete(in, true, problem) &&
                    Calculate(in, problem, storeFailed) && !writer.write(carried, results_, figure))
                    problem = "the result " + figure + " is not a finite number";
            }
            // The store is the command's, not the row's: the batch cannot go
            // on. The rows worked out before are written all the same.
            if (storeFailed) {
                progress_.Clear();
                if (rows > refused + 1) writer.finish(error);  // not a header alone
                return Fail(file + " line " + std::to_string(row.line) + ": " + problem);
            }
            if (!problem.empty()) {
                ++refused;
                Line(file + " line " + std::to_string(row.line) + ": " + problem);
            }
            if (writer.failed()) break;
            progress_.Tick(rows, refused);
        }
        progress_.Clear();
        if (!writer.finish(error)) return Fail(error, kExitSomeFailed);
        if (!reader.error().empty()) return Fail(reader.error());
        if (rows == 0) return Fail(file + ": the header row has no rows of cases under it");
        ctx_.exitCode = refused > 0 ? kExitSomeFailed : kExitDone;
    }

    const Command& cmd_;
    Context& ctx_;
    const OptionTexts& options_;
    Format format_ = Format::Json;
    const TableDeclaration* table_ = nullptr;  // the table, when it is written
    std::unique_ptr<StoredSettings> stored_;
    std::vector<RefusedLine> skipped_;  // records of the lists refused as read, left out
    std::vector<bool> baseGiven_;
    std::vector<std::string> rowCarried_;  // the columns each row of the table carries
    Results results_;
    Progress progress_;
};

// ---------------------------------------------------------------- registration

InputDeclaration Declared(const CalculatorInput& input, bool required) {
    InputDeclaration declared{.name = std::string(input.name),
                              .kind = input.kind,
                              .help = std::string(input.help),
                              .required = required,
                              .whole = input.whole && input.kind == ValueKind::Amount,
                              .group = std::string(input.group),
                              .aboveRange = std::string(input.message),
                              .typeName = std::string(input.unit)};
    const ValueRange own = KindRange(input.kind);
    if (input.minimum != own.minimum) declared.minimum = input.minimum;
    if (input.maximum != own.maximum) declared.maximum = input.maximum;
    if (input.minimum < 0) declared.belowRange = std::string(input.message);
    return declared;
}

void AddCommand(CLI::App& app, Context& ctx, Command command) {
    if (!ctx.wants(command.name())) return;
    auto cmd = std::make_shared<Command>(std::move(command));
    auto options = std::make_shared<OptionTexts>();
    const auto& declarations = cmd->inputs();
    options->texts.resize(declarations.size());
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
        if (declaration.kind == ValueKind::Flag) {
            sub->add_flag("--" + declaration.name, options->yes[i], declaration.help)->group(group);
            sub->add_flag("--no-" + declaration.name, options->no[i], "The opposite of --" + declaration.name)->group(group);
            continue;
        }
        sub->add_option("--" + declaration.name, options->texts[i], declaration.help + " [" + Accepted(declaration) + "]")
            ->type_name(TypeName(declaration))
            ->expected(1)
            ->allow_extra_args(false)  // a stray word after the value is no second value
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
            ->group(group);
    }
    if (cmd->setupFields())
        options->settingsOption =
            sub->add_option("--settings", options->settings,
                            "Settings.mdb to take the settings from (default: the program's own)")
                ->type_name("FILE")
                ->group(kSettingsGroup);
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
    sub->add_option("--format", options->format,
                    cmd->recordLists().empty() ? "csv or json (default: json for one case, csv for a batch)"
                                               : "csv or json (default: json)")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"csv", "json"}))
        ->group("Batch and output");
    if (const auto& table = cmd->tableDeclaration(); table && !table->option.empty())
        sub->add_flag("--" + table->option, options->tableAsked, table->help)->group("Batch and output");
    if (cmd->explaining())
        sub->add_flag("--explain", options->explain,
                      "Show the working of every figure: its steps, the values each used and its result (in a "
                      "batch, with --format json)")
            ->group("Batch and output");
    sub->callback([cmd, options, &ctx] {
        if (!cmd->calculation()) return;
        CommandRunner(*cmd, ctx, *options).Run();
    });
}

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
    errno = 0;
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
        if (const auto colon = words.find(": "); colon != std::string::npos) words.erase(0, colon + 2);
        const bool several = words.find(' ') != std::string::npos;
        Error(ctx, std::string(several ? "unexpected arguments " : "unexpected argument ") + Quoted(words));
        return ctx.exitCode;
    } catch (const CLI::ParseError& e) {
        // The subcommand that failed knows its own help; keep the error to
        // one line, whatever the option's value held.
        std::string message;
        for (const char c : std::string(e.what())) {
            const auto byte = static_cast<unsigned char>(c);
            message += byte == '\n' ? std::string(" ") : (byte < 0x20 || byte == 0x7f) ? std::string("?") : std::string(1, c);
        }
        Error(ctx, message);
        return ctx.exitCode;
    }
    return ctx.exitCode;
}

}  // namespace gu::cli
