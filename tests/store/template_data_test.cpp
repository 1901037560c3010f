// The data a template is filled with holds the entries its tags use, and
// no others: a run's summary of thousands of rows would otherwise hold
// eight formatted entries of every number field.

#include "storetest.h"
#include "store/templatefill.h"

#include <gtest/gtest.h>

#include <kainjow/mustache.hpp>

#include <string>
#include <vector>

namespace gu {
namespace {

namespace mustache = kainjow::mustache;

using test::Exec;
using test::Std;
using test::TempStores;

TEST(TemplateNamesTest, EveryWordOfEveryTagAndNothingOutsideThem) {
    TemplateNames names;
    names.scan("<p>Capital Rate</p>{{Capital}} {{ Rate_dec3 }}{{#Name_set}}{{/Name_set}}{{^Late_set}}{{/Late_set}}"
               "{{> LoanHead}}{{!Noted}}{{Loans.Term_whole}}{{#Amort}}{{Year}}{{/Amort}} {{ Open");
    const struct {
        const char* name;
        bool used;
    } cases[] = {
        {"Capital", true},   {"Rate_dec3", true}, {"Name_set", true},   {"Late_set", true},
        {"LoanHead", true},  {"Noted", true},     {"Loans", true},      {"Term_whole", true},
        {"Amort", true},     {"Year", true},      {"Open", true},       {"Rate", false},
        {"Capital_raw", false}, {"Name", false},  {"p", false},         {"Loans.Term_whole", false},
    };
    for (const auto& c : cases) EXPECT_EQ(names.uses(c.name), c.used) << c.name;
}

class TemplateDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Exec(stores.reportDb(),
             "CREATE TABLE Probe (Capital REAL, Term INTEGER, Name TEXT);"
             "INSERT INTO Probe VALUES (1234.5, 60, 'Thandi'), (100, 12, ' ');");
    }
    // The data of the Probe record set for a template of these tags.
    mustache::data Read(const std::string& tags) {
        TemplateNames names;
        names.scan(tags);
        mustache::data data;
        TableColumns columns;
        std::string error;
        EXPECT_TRUE(ReadTemplateData(Std(stores.reportDb()), {{"Probe", true}}, names, data, columns, error)) << error;
        EXPECT_EQ(columns["Probe"], (std::vector<std::string>{"Capital", "Term", "Name"}));
        return data;
    }
    TempStores stores;
};

// What an entry holds in an object of the data: its text, "true"/"false",
// or "-" when it was not built.
std::string DataEntry(const mustache::data& object, const std::string& name) {
    const mustache::data* entry = object.get(name);
    if (!entry) return "-";
    if (entry->is_string()) return entry->string_value();
    return entry->is_true() ? "true" : "false";
}

TEST_F(TemplateDataTest, OnlyTheEntriesTheTagsUseAreBuilt) {
    const mustache::data data = Read("{{Capital}} {{Capital_dec1}} {{#Name_set}}{{Term_raw}}{{/Name_set}}");
    const mustache::data& rows = *data.get("Probe");
    ASSERT_TRUE(rows.is_list());
    ASSERT_EQ(rows.list_value().size(), 2u);
    const mustache::data& first = rows.list_value()[0];
    const mustache::data& totals = *data.get("Probe_total");
    const struct {
        const mustache::data& object;
        const char* where;
        const char* entry;
        const char* holds;
    } cases[] = {
        // The record, and the main table's first record at the top level.
        {first, "row", "Capital", "1 234.50"},   {data, "top", "Capital", "1 234.50"},
        {first, "row", "Capital_dec1", "1 234.5"}, {data, "top", "Capital_dec1", "1 234.5"},
        {first, "row", "Term_raw", "60"},        {data, "top", "Term_raw", "60"},
        {first, "row", "Name_set", "true"},      {data, "top", "Name_set", "true"},
        {first, "row", "Capital_raw", "-"},      {data, "top", "Capital_raw", "-"},
        {first, "row", "Capital_whole", "-"},    {first, "row", "Capital_rand", "-"},
        {first, "row", "Capital_dec3", "-"},     {first, "row", "Capital_date", "-"},
        {first, "row", "Capital_set", "-"},      {first, "row", "Term", "-"},
        {first, "row", "Term_set", "-"},         {first, "row", "Name", "-"},
        {data, "top", "Name", "-"},
        // The record set's totals: number fields only, the same entries.
        {totals, "totals", "Capital", "1 334.50"}, {totals, "totals", "Capital_dec1", "1 334.5"},
        {totals, "totals", "Term_raw", "72"},    {totals, "totals", "Capital_raw", "-"},
        {totals, "totals", "Term", "-"},         {totals, "totals", "Name_set", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataEntry(c.object, c.entry), c.holds) << c.where << " " << c.entry;
    // A text of blanks is no text, as before.
    EXPECT_EQ(DataEntry(rows.list_value()[1], "Name_set"), "false");
}

TEST_F(TemplateDataTest, AFieldNoTagUsesIsStillCheckedForADamagedFigure) {
    // Capital is printed by no tag, yet a text in it is a damaged record.
    Exec(stores.reportDb(), "INSERT INTO Probe VALUES ('abc', 1, 'x')");
    TemplateNames names;
    names.scan("{{Name}}");
    mustache::data data;
    TableColumns columns;
    std::string error;
    EXPECT_FALSE(ReadTemplateData(Std(stores.reportDb()), {{"Probe", true}}, names, data, columns, error));
    EXPECT_NE(error.find("Field Capital of table Probe"), std::string::npos) << error;
    EXPECT_NE(error.find("holds the text \"abc\", not a number."), std::string::npos) << error;
}

}  // namespace
}  // namespace gu
