#pragma once
// Filling a report template with its records, and knowing when the records
// lack a field the template prints: a report table made with other columns
// (a damaged store) would otherwise print as a blank report.

#include <kainjow/mustache.hpp>

#include <map>
#include <string>
#include <vector>

namespace gu {

// A name the template asked for that its records do not hold.
struct MissingField {
    std::string table;  // the table whose records were being printed
    std::string field;  // the field, without the entry's ending (_raw, _set, ...)
};

// The columns of each table, by its name.
using TableColumns = std::map<std::string, std::vector<std::string>>;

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

}  // namespace gu
