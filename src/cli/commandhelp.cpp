// What a declared command's --help says after its options.

#include "cli/commandparts.h"
#include "cli/output.h"
#include "io/values.h"

#include <algorithm>

namespace gu::cli {

using io::Accepted;

namespace {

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

}  // namespace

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

}  // namespace gu::cli
