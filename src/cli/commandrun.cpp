// The run of a declared command: one case from its options, or a CSV
// batch row by row, the stored settings under both, and the results through
// the one writer.

#include "cli/commandparts.h"

#include "cli/output.h"
#include "cli/progress.h"
#include "core/common/text.h"
#include "io/csvcolumns.h"
#include "io/csvreader.h"
#include "io/values.h"
#include "store/setupvalues.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace gu::cli {

using io::CellShown;
using io::Columns;
using io::CsvReader;
using io::CsvRow;
using io::MapColumns;
using io::ReadColumns;
using io::ReadStored;
using io::ReadValue;
using io::Times;

// ---------------------------------------------------------------- one case's inputs

// Fills Inputs from options and cells; the friend of Inputs.
class CaseReader {
public:
    // Resizes the values to one default Value per declared input and drops any earlier ones; At
    // and Values index into this vector, so a reader sizes it before filling any value.
    static void Size(Inputs& in, std::size_t count) { in.values_.assign(count, Value{}); }
    static Value& At(Inputs& in, std::size_t i) { return in.values_[i]; }
    static std::vector<Value>& Values(Inputs& in) { return in.values_; }
    static SetupRecord& SetupOf(Inputs& in) { return in.setup_; }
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
    // The path is checked before opening, so a folder or a path that cannot be used is reported
    // under the list's own option, such as "--" plus the list's name.
    if (const std::string problem = FileProblem("--" + list.declaration.name, file); !problem.empty()) return problem;
    CsvReader reader;
    std::string error;
    if (!reader.open(file, error)) return error;
    CsvRow row;
    // A first row that cannot be read is either a read error, which is passed on as it stands, or
    // an empty file, where the header row is what is missing.
    if (!reader.next(row))
        return reader.error().empty() ? file + ": the file is empty; a header row of column names comes first"
                                      : reader.error();
    // The header's quotes must close before its cells are taken as column names.
    if (reader.unclosedQuote()) return file + " line " + std::to_string(row.line) + ": a quote is not closed";
    Columns columns;
    // MapColumns matches the header cells to the list's fields and keeps the other columns as
    // carried ones; the results' names are passed so that no column may take one of them.
    if (std::string problem = MapColumns(row, file, list.fields, results, columns); !problem.empty()) return problem;
    carriedNames = columns.carriedNames;
    // Every record line is held to the header's width: with 4 header cells, a line of 3 or 5 cells
    // is refused as "3 values for 4 columns".
    const std::size_t width = row.cells.size();
    // The column that names a record ("number"), if the file has it.
    std::size_t keyAt = width;
    // keyAt stays at width, past every cell, when the list declares no key or no carried column
    // matches it under SameLetters; the bound check below then leaves `who` empty for every line.
    for (std::size_t k = 0; k < columns.carriedNames.size(); ++k)
        if (!list.declaration.key.empty() && SameLetters(columns.carriedNames[k], list.declaration.key))
            keyAt = columns.carriedAt[k];
    while (reader.next(row)) {
        const std::string where = file + " line " + std::to_string(row.line);
        std::string who;
        // `who` names the record by its key cell, such as the record word and the cell shown, so
        // messages can say which record as well as which line; an empty key cell leaves it empty.
        if (keyAt < row.cells.size() && !row.cells[keyAt].empty())
            who = list.declaration.record + " " + CellShown(row.cells[keyAt]);
        std::string problem;
        if (reader.unclosedQuote()) {
            problem = "a quote is not closed";
        } else if (row.cells.size() != width) {
            problem = std::to_string(row.cells.size()) + " values for " + std::to_string(width) + " columns";
        }
        // Only well-formed lines meet the limit, and records counts accepted ones alone: with most
        // at 500, a 501st good line ends the whole read with an error, even for a list that skips
        // refused records.
        if (problem.empty() && static_cast<long>(records.size()) >= list.declaration.most)
            return file + ": more than " + std::to_string(list.declaration.most) + " " + list.declaration.record + "s";
        // The record's place (where, line, who) is set before its cells are read, so a record that
        // passes carries them into the run.
        ListRecord record;
        CaseReader::Values(record).assign(list.fields.size(), Value{});
        CaseReader::Where(record) = where;
        CaseReader::Line(record) = row.line;
        CaseReader::Who(record) = who;
        // Cells are read only from a line whose shape is right; the " of ..." suffix lets
        // ReadColumns's problem name the record as well.
        if (problem.empty())
            ReadColumns(row, columns, list.fields, CaseReader::Values(record), CaseReader::Carried(record), problem,
                        who.empty() ? std::string() : " of " + who);
        if (!problem.empty()) {
            // Without skipRefused the first bad line ends the read with its full message; with it,
            // the line and message go to `skipped` and the reading goes on.
            if (!list.declaration.skipRefused) return where + ": " + problem;
            skipped.push_back({row.line, where + ": " + problem});
            continue;
        }
        records.push_back(std::move(record));
    }
    // A read error part-way through outweighs the records read so far.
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
        // Writes each setting the command uses into the Setup record of `in`: the option's or
        // cell's value when one was given, the stored value otherwise.
        SetupRecord& record = CaseReader::SetupOf(in);
        const std::vector<SetupValue>& all = SetupValues();
        // settingInputs pairs a value's place in SetupValues() with the input that can override
        // it.
        for (const auto& [valueIndex, input] : cmd_.settingInputs()) {
            const SetupValue& v = all[valueIndex];
            double number = 0;
            if (in.given(input)) {
                number = in.number(input);
            } else {
                // The store is touched only for a setting that nothing gave; when every setting is
                // given, Fill never reads it.
                if (!Load(error)) return false;
                number = stored_[valueIndex];
            }
            // Through the member pointers SetupValue holds: a flag becomes true for any non-zero
            // number, and any other value takes the number itself.
            if (v.flag) record.*(v.flag) = number != 0;
            else record.*(v.number) = number;
        }
        return true;
    }

private:
    // Reads the store at most once per run: success is kept in loaded_ and failure in error_, so
    // every later case gets the same sentence without a second read.
    bool Load(std::string& error) {
        if (loaded_) return true;
        if (!error_.empty()) {
            error = error_;
            return false;
        }
        // The path is asked of `where_` only on the first load, so finding the default store runs
        // only when a value is actually needed.
        if (path_.empty()) path_ = where_();
        std::vector<StoredSetting> stored;
        if (!ReadStoredSettings(path_, *cmd_.setupFields(), stored, error_)) {
            error = error_;
            return false;
        }
        const std::vector<SetupValue>& all = SetupValues();
        // stored_ is laid out like SetupValues(); a value the store does not hold stays 0.
        stored_.assign(all.size(), 0);
        for (const StoredSetting& s : stored) {
            // Each stored entry points into SetupValues(), so its distance from data() is its
            // index there.
            const std::size_t valueIndex = static_cast<std::size_t>(s.value - all.data());
            const InputDeclaration* declaration = nullptr;
            // A stored value is judged by the declaration of the input paired with it, so it meets
            // the same rules as the option that would give it.
            for (const auto& [index, input] : cmd_.settingInputs())
                if (index == valueIndex) declaration = &cmd_.inputs()[input.index];
            const std::string problem = ReadStored(*declaration, s.stored, s.null, stored_[valueIndex]);
            if (!problem.empty()) {
                // The sentence names the store's path and the Setup field; it is kept in error_,
                // so the failure is repeated and not retried.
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

    // The steps run in order: options, format, settings store, table, results, record lists, then
    // one case or a batch. The table is settled before the lists are read because ResultNames and
    // rowCarried_ depend on it.
    void Run() {
        Inputs base;
        if (!ReadOptions(base)) return;
        const bool batch = !options_.csv.empty();
        // Without --format a batch writes CSV and a single case writes JSON; with --format, "csv"
        // gives CSV and any other text gives JSON.
        format_ = options_.format.empty() ? (batch ? Format::Csv : Format::Json)
                                          : (options_.format == "csv" ? Format::Csv : Format::Json);
        // By default the store's path is found only when a case first needs a stored value, since
        // SettingsStorePath may have to make the store ready.
        std::function<std::string()> settingsPath = [this] { return SettingsStorePath(ctx_); };
        // A --settings path is checked at once, before any case is worked out, and from then on it
        // fixes the store's path.
        if (options_.settingsOption && options_.settingsOption->count() > 0) {
            if (const std::string problem = FileProblem("--settings", options_.settings); !problem.empty())
                return Fail(problem);
            settingsPath = [path = options_.settings] { return path; };
        }
        stored_ = std::make_unique<StoredSettings>(cmd_, std::move(settingsPath));
        const auto& table = cmd_.tableDeclaration();
        // A table with no option of its own is always written; one with an option is written only
        // when that flag was given.
        if (table && (table->option.empty() || options_.tableAsked > 0)) table_ = &*table;
        // For CSV output, a table with csvHeaders is written from a copy whose column names are
        // the headers for the chosen mode; columns past the end of the headers keep their names.
        if (table_ && table_->csvHeaders && format_ == Format::Csv) {
            csvTable_ = *table_;
            const std::vector<std::string> headers = table_->csvHeaders(base.mode());
            for (std::size_t c = 0; c < csvTable_.columns.size() && c < headers.size(); ++c)
                csvTable_.columns[c].name = headers[c];
            table_ = &csvTable_;
        }
        // One result slot per declared figure; --explain asks the results to keep their working as
        // well.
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
    // The progress line is cleared first, so on a terminal the message does not run into it.
    void Line(const std::string& message) {
        progress_.Clear();
        std::fputs(("gu2013: error: " + message + "\n").c_str(), stderr);
    }
    // Prints the message and sets the exit status; each caller returns straight after it, which
    // stops the run.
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
                // A flag given both ways is refused; either way alone gives the single number 1 or
                // 0 and marks it given; neither leaves it not given, for a cell or the store to
                // fill.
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
            // Too many texts are refused before any is read: with most at 1, two texts give "may
            // be given only once".
            if (static_cast<int>(texts.size()) > declaration.most) {
                Fail(option + " may be given " + (declaration.most == 1 ? "only once" : "at most " + Times(declaration.most)));
                return false;
            }
            for (const std::string& text : texts) {
                // Each text is read into the same value; the first bad one stops the run, named by
                // its option.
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
                // Builds the mode options' list for the messages: three modes read "--a, --b or
                // --c".
                words += (m == 0 ? "--" : m + 1 == modes.size() ? " or --" : ", --") + modes[m].word;
                if (options_.modes[m] > 0) {
                    chosen = static_cast<int>(m);
                    // count adds up every use of every mode option, so one mode given twice counts
                    // 2 and is refused like two different modes.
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
        // Both vectors get one entry per declared list, even for optional lists that were left
        // out, so their indexes stay those of cmd_.recordLists().
        read.assign(lists.size(), {});
        auto& carriedNames = CaseReader::CarriedNames(in);
        carriedNames.assign(lists.size(), {});
        CaseReader::Files(in) = options_.files;
        for (std::size_t l = 0; l < lists.size(); ++l) {
            const std::string option = "--" + lists[l].declaration.name;
            std::string file = options_.lists[l];
            bool madeFile = false;
            // For a list option that was not given, an `otherwise` step makes a file in `file`
            // that is read as if it had been given; failing that, an optional list is passed over
            // and a required one stops the run.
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
            // A file made by `otherwise` is removed once it has been read, whether or not the read
            // worked; a failed removal is ignored.
            if (madeFile) {
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
            }
            // Lines refused by every list read so far are gathered here, so RunOne can report them
            // all.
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
        // Besides the figures and the table's columns, a table written with CSV headers adds the
        // declared columns' JSON keys, so a column may take neither the header nor the key.
        std::vector<std::string> names;
        for (const FigureDeclaration& f : cmd_.figures()) names.push_back(f.name);
        if (table_) {
            // The table's own key in JSON ("rows", "Terms") is a result's name too.
            names.push_back(table_->name);
            for (const FigureDeclaration& c : table_->columns) names.push_back(c.name);
            // A column's JSON key, where its CSV header is other words.
            if (table_ == &csvTable_)
                for (const FigureDeclaration& c : cmd_.tableDeclaration()->columns) names.push_back(c.name);
        }
        return names;
    }

    // The values the calculation cannot do without, from the options or,
    // in a batch, from a row's cells.
    bool Complete(const Inputs& in, bool row, std::string& problem) const {
        const auto& declarations = cmd_.inputs();
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            // Only the first missing required input is reported; `row` picks the wording for an
            // empty cell in place of a missing option.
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
        // The store is filled before the results are cleared, and storeFailed marks a failure as
        // the store's and not the case's, because a batch stops for it.
        if (cmd_.setupFields() && !stored_->Fill(in, refusal)) {
            storeFailed = true;
            return false;
        }
        // Cleared for each case, so a batch row cannot keep the figures of the row before.
        results_.clear();
        refusal = cmd_.calculation()(in, results_);
        return refusal.empty();
    }

    void RunOne(Inputs& in) {
        std::string problem;
        bool storeFailed = false;
        // The calculation runs only when every required input has a value.
        const bool worked = Complete(in, false, problem) && Calculate(in, problem, storeFailed);
        // The records left out, those refused as the file was read and those
        // the calculation refused, in the order of their lines.
        std::vector<RefusedLine> left = skipped_;
        left.insert(left.end(), results_.refused().begin(), results_.refused().end());
        // stable_sort keeps records refused on the same line in the order they were gathered: read
        // refusals first, then the calculation's.
        std::stable_sort(left.begin(), left.end(),
                         [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
        // Refused records are named even when the case itself then fails.
        for (const RefusedLine& r : left) Line(r.text);
        // Counted before the outcome: one record left out turns an otherwise complete run into
        // status 1.
        const long skippedRecords = static_cast<long>(left.size());
        if (!worked) return Fail(problem);
        ResultWriter writer(stdout, format_, false);
        writer.begin({}, cmd_.figures(), table_, rowCarried_);
        std::string refused;
        if (!writer.write({}, results_, refused)) return Fail("the result " + refused + " is not a finite number");
        // Output that could not be finished is status 1, not 2: the case itself was worked out.
        if (!writer.finish(problem)) return Fail(problem, kExitSomeFailed);
        if (cmd_.afterwardsStep()) {
            // The afterwards step may set its own status; a failure that leaves it unset ends with
            // 1.
            int exitCode = kExitSomeFailed;
            if (problem = cmd_.afterwardsStep()(in, exitCode); !problem.empty()) return Fail(problem, exitCode);
        }
        ctx_.exitCode = skippedRecords > 0 ? kExitSomeFailed : kExitDone;
    }

    // ---- batches

    bool MapHeader(const CsvRow& header, const std::string& file, Columns& columns) {
        // Maps the batch's header to the command's inputs; a required input must have either a
        // column or an option value.
        const auto& declarations = cmd_.inputs();
        if (const std::string problem = MapColumns(header, file, declarations, ResultNames(), columns); !problem.empty()) {
            Fail(problem);
            return false;
        }
        // Checked once at the header, so a missing required input stops the batch before any row
        // instead of refusing every row.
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
        // baseGiven_ records which inputs the options gave, one entry per input, for MapHeader to
        // check.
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
            // The writer begins at the first data row, so a file with a header alone writes
            // nothing and ends with its own error.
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
                // Each step runs only when the one before it worked; a figure that is not finite
                // refuses the row, naming that figure.
                if (ReadColumns(row, columns, cmd_.inputs(), CaseReader::Values(in), carried, problem) &&
                    Complete(in, true, problem) &&
                    Calculate(in, problem, storeFailed) && !writer.write(carried, results_, figure))
                    problem = "the result " + figure + " is not a finite number";
            }
            // The store is the command's, not the row's: the batch cannot go
            // on. The rows worked out before are written all the same.
            if (storeFailed) {
                progress_.Clear();
                // rows counts the current row and refused counts only the rows before it: at row 5
                // with one refused, three rows were written, so the output is finished; at row 1
                // it is not.
                if (rows > refused + 1) writer.finish(error);  // not a header alone
                return Fail(file + " line " + std::to_string(row.line) + ": " + problem);
            }
            if (!problem.empty()) {
                ++refused;
                Line(file + " line " + std::to_string(row.line) + ": " + problem);
            }
            // A writer that has failed ends the loop; finish below then reports it with status 1.
            if (writer.failed()) break;
            progress_.Tick(rows, refused);
        }
        progress_.Clear();
        // Checks run in order: a write failure gives 1, a read error 2, and a file with no cases
        // 2.
        if (!writer.finish(error)) return Fail(error, kExitSomeFailed);
        if (!reader.error().empty()) return Fail(reader.error());
        if (rows == 0) return Fail(file + ": the header row has no rows of cases under it");
        // Any refused row gives status 1 once everything else was written.
        ctx_.exitCode = refused > 0 ? kExitSomeFailed : kExitDone;
    }

    const Command& cmd_;
    Context& ctx_;
    const OptionTexts& options_;
    Format format_ = Format::Json;
    const TableDeclaration* table_ = nullptr;  // the table, when it is written
    TableDeclaration csvTable_;  // the table with its CSV headers, when it has its own
    std::unique_ptr<StoredSettings> stored_;
    std::vector<RefusedLine> skipped_;  // records of the lists refused as read, left out
    std::vector<bool> baseGiven_;
    // Filled only from the list whose records the table's rows stand for.
    std::vector<std::string> rowCarried_;  // the columns each row of the table carries
    Results results_;
    Progress progress_;
};

void RunCommand(const Command& cmd, Context& ctx, const OptionTexts& options) {
    CommandRunner(cmd, ctx, options).Run();
}

}  // namespace gu::cli
