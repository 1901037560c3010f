#pragma once
// Filling a report template with its records: the template's data read
// from the report store, and knowing when the records lack a field the
// template prints: a report table made with other columns (a damaged
// store) would otherwise print as a blank report.

#include <kainjow/mustache.hpp>

#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace gu {

class Database;

// A table a template reads, as its tables comment names it.
struct TemplateTable {
    std::string name;
    bool recordSet = false;  // may hold any number of records, none included
};

// A name the template asked for that its records do not hold.
struct MissingField {
    std::string table;  // the table whose records were being printed
    std::string field;  // the field, without the entry's ending (_raw, _set, ...)
};

// The columns of each table, by its name.
using TableColumns = std::map<std::string, std::vector<std::string>>;

// The names a template's tags use, its parts' included: of the entries of
// a field (F, F_raw, F_set, ...) only these are built. A record set of
// thousands of records (a run's summary) would otherwise hold eight
// formatted entries of every number field, most of them never printed.
class TemplateNames {
public:
    // Takes in every word of every tag of `text` ({{F}}, {{#F_set}},
    // {{/F_set}}, {{^F}}, {{> part}}, the parts of a dotted name): a word
    // too many builds an entry too many, never one too few.
    void scan(std::string_view text);
    bool uses(const std::string& name) const { return names_.count(name) != 0; }

private:
    std::unordered_set<std::string> names_;
};

// The template's data (the entries of each field, see
// store/reportengine.h), with the entries `used` names: every named table
// as a list of records, and the main table's first record at the top
// level; `columns` gets each table's columns. False with the reason when a
// table is missing, a table that must hold a record holds none, or a number
// field holds no figure (whether the template prints it or not).
bool ReadTemplateData(Database& db, const std::vector<TemplateTable>& tables, const TemplateNames& used,
                      kainjow::mustache::data& data, TableColumns& columns, std::string& error);
// The same from the store at `dbPath`, all tables in one read transaction.
bool ReadTemplateData(const std::string& dbPath, const std::vector<TemplateTable>& tables, const TemplateNames& used,
                      kainjow::mustache::data& data, TableColumns& columns, std::string& error);

// The template rendered with `data`, the records of `tables` (the first
// being the main table, whose first record is at the top level; each table a
// list of records under its name, a record set's totals under name_total).
// A name the template asks for while printing a table's record that is no
// field of that table (no column in `columns`) goes into `missing`, in the
// order the template reached them. Pictures the print does not carry
// (picture_*) are no fault, nor is a field of a table that holds no record.
std::string FillTemplate(kainjow::mustache::mustache& tmpl, const kainjow::mustache::data& data,
                         const std::vector<std::string>& tables, const TableColumns& columns,
                         std::vector<MissingField>& missing);

// Text made safe for HTML: every field's output, and the working's words.
std::string HtmlEscape(const std::string& s);

}  // namespace gu
