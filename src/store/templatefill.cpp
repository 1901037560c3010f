#include "store/templatefill.h"

#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "store/reportfield.h"
#include "store/table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace gu {

namespace {

namespace mustache = kainjow::mustache;

double NumberOf(const FieldValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int16_t>(&v)) return *i;
    return 0;
}

// The entries of one field that the template uses (see store/reportengine.h).
struct FieldEntries {
    FieldEntries(const std::string& name, const TemplateNames& used)
        : plain(used.uses(name)),
          raw(used.uses(name + "_raw")),
          whole(used.uses(name + "_whole")),
          dec1(used.uses(name + "_dec1")),
          rand(used.uses(name + "_rand")),
          dec3(used.uses(name + "_dec3")),
          date(used.uses(name + "_date")),
          set(used.uses(name + "_set")) {}
    bool plain, raw, whole, dec1, rand, dec3, date, set;
};

// The entries a template uses of one field.
void AddField(mustache::data& object, const Column& column, const FieldEntries& entries, const FieldValue& value) {
    const std::string& name = column.name;
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (entries.plain) object.set(name, ReportFieldText(*text));
        // A text of blanks is as good as none: a name typed as a space prints no name line.
        const bool set = text->find_first_not_of(" \t") != std::string::npos;
        if (entries.set)
            object.set(name + "_set", set ? mustache::data::type::bool_true : mustache::data::type::bool_false);
        return;
    }
    const double d = NumberOf(value);
    const bool whole = std::isfinite(d) && d == std::floor(d);
    if (entries.plain)
        object.set(name, column.kind == Column::Kind::Integer ? PlainNumber(d) : FormatNumber(d, "### ### ##0.00"));
    if (entries.raw) object.set(name + "_raw", PlainNumber(d));
    if (entries.whole) object.set(name + "_whole", FormatNumber(d, "### ### ##0"));
    if (entries.dec1) object.set(name + "_dec1", FormatNumber(d, "### ### ##0.0"));
    // A field the window shows in whole rand, to the cent like every figure around it.
    if (entries.rand) object.set(name + "_rand", FormatNumber(RoundHalfEven(d), "### ### ##0.00"));
    if (entries.dec3) object.set(name + "_dec3", FormatNumber(d, "### ### ##0.000"));
    // Day serials of real dates: 1 January 1900 up to the year 9999.
    if (entries.date)
        object.set(name + "_date",
                   whole && d >= 2 && d <= 2958465 ? FormatDate(static_cast<DaySerial>(d)) : std::string());
    if (entries.set) object.set(name + "_set", d != 0 ? mustache::data::type::bool_true : mustache::data::type::bool_false);
}

// A number field holds a finite figure of at most fifteen digits before the
// point (beyond them a double no longer holds the cents): a text, an
// infinity or a figure like 1e308 in one is a damaged record, not something
// to print as "R abc" or as 309 digits.
constexpr double kLargestFigure = 1e15;

bool CheckFigures(const Table& table, const Record& record, const std::string& dbPath, std::string& error) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (table.columns()[i].kind == Column::Kind::Text) continue;
        const FieldValue& v = record[i].value;
        const std::string where = "Field " + record[i].name + " of table " + table.name() + " in " + dbPath;
        if (const auto* text = std::get_if<std::string>(&v)) {
            error = where + " holds the text \"" + *text + "\", not a number.";
            return false;
        }
        const double d = NumberOf(v);
        if (!std::isfinite(d) || std::fabs(d) >= kLargestFigure) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%g", d);
            error = where + " holds " + shown + ", not a figure a report can print.";
            return false;
        }
    }
    return true;
}

// The entries a template can use for one field besides its own name.
std::string FieldOf(const std::string& name) {
    for (const char* ending : {"_set", "_raw", "_whole", "_dec1", "_rand", "_dec3", "_date"}) {
        const std::string e = ending;
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return name.substr(0, name.size() - e.size());
    }
    return name;
}

// The usual context, keeping every name it could not find, with the table
// whose record (or totals) was innermost when it was asked for.
class CheckedContext : public mustache::context<std::string> {
public:
    CheckedContext(const mustache::data& root, std::map<const mustache::data*, std::string> owners,
                   const TableColumns& columns, std::vector<MissingField>& missing)
        : context(&root), owners_(std::move(owners)), columns_(columns), missing_(missing) {
        stack_.push_back(&root);
    }
    void push(const mustache::data* data) override {
        context::push(data);
        stack_.push_back(data);
    }
    void pop() override {
        context::pop();
        stack_.pop_back();
    }
    const mustache::data* get(const std::string& name) const override {
        const mustache::data* found = context::get(name);
        if (found || name.rfind("picture_", 0) == 0) return found;
        const std::string table = innermostTable();
        const std::string field = FieldOf(name);
        const auto known = columns_.find(table);
        if (known == columns_.end() || std::find(known->second.begin(), known->second.end(), field) == known->second.end())
            missing_.push_back({table, field});
        return found;
    }

private:
    std::string innermostTable() const {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            if (auto owner = owners_.find(*it); owner != owners_.end()) return owner->second;
        return {};
    }
    std::map<const mustache::data*, std::string> owners_;
    const TableColumns& columns_;
    std::vector<const mustache::data*> stack_;
    std::vector<MissingField>& missing_;
};

}  // namespace

void TemplateNames::scan(std::string_view text) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t open = text.find("{{"); open != std::string_view::npos; open = text.find("{{", open)) {
        const std::size_t close = text.find("}}", open + 2);
        const std::string_view tag = text.substr(open + 2, close == std::string_view::npos ? std::string_view::npos
                                                                                              : close - open - 2);
        for (std::size_t i = 0; i < tag.size();) {
            if (!word(tag[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < tag.size() && word(tag[end])) ++end;
            names_.emplace(tag.substr(i, end - i));
            i = end;
        }
        if (close == std::string_view::npos) break;
        open = close + 2;
    }
}

bool ReadTemplateData(Database& db, const std::vector<TemplateTable>& tables, const TemplateNames& used,
                      mustache::data& data, TableColumns& columns, std::string& error) {
    const std::string& dbPath = db.path();
    data = mustache::data(mustache::data::type::object);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        Table table;
        if (!table.open(db, tables[t].name, error)) return false;
        std::vector<FieldEntries> entries;
        for (const Column& c : table.columns()) {
            columns[tables[t].name].push_back(c.name);
            entries.emplace_back(c.name, used);
        }
        if (!tables[t].recordSet && !table.hasRecord()) {
            error = "Table " + tables[t].name + " in " + dbPath + " holds no record.";
            return false;
        }
        mustache::data rows(mustache::data::type::list);
        // The totals of a record set: every number field summed.
        std::vector<double> sums(table.columns().size(), 0.0);
        while (table.hasRecord()) {
            Record record;
            if (!table.readRecord(record, error) || !CheckFigures(table, record, dbPath, error) || !table.moveNext(error))
                return false;
            const bool topLevel = t == 0 && rows.is_empty_list();
            mustache::data row(mustache::data::type::object);
            for (std::size_t i = 0; i < record.size(); ++i) {
                AddField(row, table.columns()[i], entries[i], record[i].value);
                if (topLevel) AddField(data, table.columns()[i], entries[i], record[i].value);
                if (i < sums.size() && !std::holds_alternative<std::string>(record[i].value))
                    sums[i] += NumberOf(record[i].value);
            }
            rows.push_back(row);
        }
        // Moved in: a copy of thousands of records would double the memory they take.
        data[tables[t].name] = std::move(rows);
        if (tables[t].recordSet) {
            mustache::data totals(mustache::data::type::object);
            for (std::size_t i = 0; i < sums.size(); ++i)
                if (table.columns()[i].kind != Column::Kind::Text)
                    AddField(totals, table.columns()[i], entries[i], sums[i]);
            data.set(tables[t].name + "_total", totals);
        }
    }
    return true;
}

bool ReadTemplateData(const std::string& dbPath, const std::vector<TemplateTable>& tables, const TemplateNames& used,
                      mustache::data& data, TableColumns& columns, std::string& error) {
    Database db;
    if (!db.open(dbPath, error)) return false;
    // Every table read in one transaction: a print that rewrites the
    // tables meanwhile (a loan and its schedule) is seen whole or not at
    // all, never a header of one over rows of another. Nothing is written;
    // closing the store ends it.
    if (!db.beginRead(error)) return false;
    return ReadTemplateData(db, tables, used, data, columns, error);
}

std::string HtmlEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string FillTemplate(mustache::mustache& tmpl, const mustache::data& data, const std::vector<std::string>& tables,
                         const TableColumns& columns, std::vector<MissingField>& missing) {
    // Which table each record and each totals object is of.
    std::map<const mustache::data*, std::string> owners;
    if (!tables.empty()) owners[&data] = tables.front();
    for (const std::string& table : tables) {
        if (const mustache::data* rows = data.get(table); rows && rows->is_list())
            for (const mustache::data& row : rows->list_value()) owners[&row] = table;
        if (const mustache::data* totals = data.get(table + "_total")) owners[totals] = table;
    }
    CheckedContext context(data, std::move(owners), columns, missing);
    return tmpl.render(context);
}

}  // namespace gu
