// The parts of gu2013's input layer on their own: the CSV reader, the
// judging of one value and the result writer.

#include "cli/output.h"
#include "io/csvreader.h"
#include "io/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace gu::cli {

using io::Accepted;
using io::CsvReader;
using io::CsvRow;
using io::kMostRowBytes;
using io::ReadStored;
using io::ReadValue;

namespace {

namespace fs = std::filesystem;

// Writes `text` to a temporary file named by the process id, reads every row back with CsvReader
// and removes the file, so each call in the process can reuse the name. If the file cannot be
// opened, it returns no rows. `unclosed` reports whether any row ended with a quote still open.
std::vector<CsvRow> ReadAll(const std::string& text, bool& unclosed) {
    const fs::path file = fs::temp_directory_path() / ("gu_csv_" + std::to_string(::getpid()) + ".csv");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the reader opens it. Binary mode keeps "\r\n" exactly as written.
    std::ofstream(file, std::ios::binary) << text;
    CsvReader reader;
    std::string error;
    std::vector<CsvRow> rows;
    unclosed = false;
    if (reader.open(file.string(), error)) {
        CsvRow row;
        while (reader.next(row)) {
            rows.push_back(row);
            // The flag is ORed after each row, so a single row with an open quote marks the whole
            // read.
            unclosed = unclosed || reader.unclosedQuote();
        }
    }
    fs::remove(file);
    return rows;
}

// One file covers several cases: a leading byte-order mark is dropped from the first cell, and
// spaces around unquoted cells are trimmed ("name " gives "name"). A doubled quote inside quotes
// becomes one quote, a blank line gives no row, and a last line without a line end still counts.
// Its trailing comma gives an empty third cell.
TEST(CsvReaderTest, ReadsWhatSpreadsheetsWrite) {
    bool unclosed = false;
    const auto rows = ReadAll(
        "\xEF\xBB\xBFid,name , note\r\n"
        "1,\"Dlamini, Thandi\",\"said \"\"yes\"\"\"\r\n"
        "\r\n"
        "2,  Naidoo  ,\"two\nlines\"\n"
        "3,Last,",
        unclosed);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"id", "name", "note"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "Dlamini, Thandi", "said \"yes\""}));
    EXPECT_EQ(rows[2].line, 4);
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"2", "Naidoo", "two\nlines"}));
    EXPECT_EQ(rows[3].line, 6);  // the quoted line end counts
    EXPECT_EQ(rows[3].cells, (std::vector<std::string>{"3", "Last", ""}));
    EXPECT_FALSE(unclosed);
}

TEST(CsvReaderTest, AnUnclosedQuoteIsTold) {
    bool unclosed = false;
    const auto rows = ReadAll("a,b\n1,\"open\n2,3\n", unclosed);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_TRUE(unclosed);
}

TEST(CsvReaderTest, RowsLongerThanItsBuffer) {
    bool unclosed = false;
    // 200000 bytes in one quoted cell is far past a small read buffer but under the 1 MB row
    // limit, so the cell must come back whole and the row after it intact.
    const std::string big(200000, 'x');
    const auto rows = ReadAll("a\n\"" + big + "\"\nb\n", unclosed);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].cells.front().size(), big.size());
    EXPECT_EQ(rows[2].cells.front(), "b");
}

// A quote inside a cell is part of its text; only one at a cell's start
// quotes it, so no row is merged into another.
TEST(CsvReaderTest, AQuoteInsideACellIsText) {
    bool unclosed = false;
    const auto rows =
        ReadAll("name,age,salary\nJoe 5\",40,1000\nAnn 6\",40,2000\nBob,40,3000\n  \"Lee, Z\" ,40,4000\n", unclosed);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"Joe 5\"", "40", "1000"}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"Ann 6\"", "40", "2000"}));
    EXPECT_EQ(rows[3].cells, (std::vector<std::string>{"Bob", "40", "3000"}));
    EXPECT_EQ(rows[4].cells, (std::vector<std::string>{"Lee, Z ", "40", "4000"}));
    EXPECT_FALSE(unclosed);
}

// A line with no end (a device, a damaged file) is refused by its line
// before it fills the memory.
TEST(CsvReaderTest, ARowLongerThanTheLimitIsRefused) {
    // Two sources: /dev/zero, an endless stream with no line end, and, when the path is empty, a
    // temporary file whose third line is one byte over kMostRowBytes.
    for (const std::string& path : {std::string("/dev/zero"), std::string()}) {
        std::string file = path;
        if (file.empty()) {
            file = (fs::temp_directory_path() / ("gu_csv_long_" + std::to_string(::getpid()) + ".csv")).string();
            std::ofstream(file, std::ios::binary) << "a,b\n1,2\n" << std::string(kMostRowBytes + 1, 'x') << "\n3,4\n";
        }
        CsvReader reader;
        std::string error;
        ASSERT_TRUE(reader.open(file, error)) << error;
        CsvRow row;
        std::vector<CsvRow> rows;
        while (reader.next(row)) rows.push_back(row);
        // The error names the file and the line where the long row began: 1 for /dev/zero, 3 for
        // the file. Rows before it are kept, and reading stops there, so "3,4" is never returned.
        EXPECT_EQ(reader.error(), file + " line " + (path.empty() ? "3" : "1") + ": longer than 1 MB, not a row of cases");
        EXPECT_EQ(rows.size(), path.empty() ? 2u : 0u);
        if (path.empty()) fs::remove(file);
    }
}

// Only the name and kind are set, so each test starts from the kind's own default range, format
// and messages.
InputDeclaration Spec(ValueKind kind) {
    InputDeclaration s;
    s.name = "x";
    s.kind = kind;
    return s;
}

// An empty problem means the text was taken. Amounts are digits with at most one decimal point,
// without sign, exponent, space or words, and capped at 99999999999.99. Percentages go up to 100,
// ages must be whole and counts stop at 32767. 29/02/2013 is refused because 2013 has no such day.
// Flags take yes/no words regardless of case.
TEST(ReadValueTest, TakesPlainValuesOnly) {
    const struct {
        ValueKind kind;
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {ValueKind::Amount, "20000", true, 20000},     {ValueKind::Amount, "0.5", true, 0.5},
        {ValueKind::Amount, ".5", true, 0.5},          {ValueKind::Amount, "99999999999.99", true, 99999999999.99},
        {ValueKind::Amount, "100000000000", false, 0}, {ValueKind::Amount, "1e3", false, 0},
        {ValueKind::Amount, "-1", false, 0},           {ValueKind::Amount, "+1", false, 0},
        {ValueKind::Amount, ".", false, 0},            {ValueKind::Amount, "1.2.3", false, 0},
        {ValueKind::Amount, " 1", false, 0},           {ValueKind::Amount, "infinity", false, 0},
        {ValueKind::Percentage, "100", true, 100},     {ValueKind::Percentage, "100.001", false, 0},
        {ValueKind::Age, "150", true, 150},            {ValueKind::Age, "15.0", false, 0},
        {ValueKind::Count, "32767", true, 32767},      {ValueKind::Count, "32768", false, 0},
        {ValueKind::Date, "1/3/2012", true, 40969},    {ValueKind::Date, "29/02/2013", false, 0},
        {ValueKind::Flag, "Yes", true, 1},             {ValueKind::Flag, "n", true, 0},
        {ValueKind::Flag, "maybe", false, 0},
    };
    for (const auto& k : cases) {
        Value v;
        const std::string problem = ReadValue(Spec(k.kind), k.text, v);
        EXPECT_EQ(problem.empty(), k.taken) << k.text << ": " << problem;
        if (k.taken) {
            // Only the first number is checked; a single value fills one.
            EXPECT_EQ(v.numbers.front(), k.value) << k.text;
        }
    }
}

TEST(ReadValueTest, RatesListsAndLabels) {
    InputDeclaration rate = Spec(ValueKind::Fraction);
    // `only` limits the value to the listed numbers. "0.80" is taken because it is compared as the
    // number 0.8, not as text.
    rate.only = {0.8, 0.2};
    Value v;
    EXPECT_EQ(ReadValue(rate, "0.80", v), "");
    EXPECT_EQ(ReadValue(rate, "0.5", v), "'0.5' is not a rate: 0.8 or 0.2");

    InputDeclaration months = Spec(ValueKind::Count);
    // `listOf` asks for exactly three comma-separated values, with spaces around each allowed.
    // Each is checked against `maximum`, and `aboveRange` replaces the default message after the
    // offending value in quotes.
    months.listOf = 3;
    months.maximum = 24;
    months.aboveRange = "Only a maximum of 24 are allowed";
    Value list;
    EXPECT_EQ(ReadValue(months, "1, 2 ,3", list), "");
    EXPECT_EQ(list.numbers, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ReadValue(months, "1,2", list), "2 values given; 3 are needed");
    EXPECT_EQ(ReadValue(months, "1,25,2", list), "'25': Only a maximum of 24 are allowed");

    InputDeclaration expense = Spec(ValueKind::Amount);
    // A labelled value splits at the last '=', so "Cell=phone=500" gives the label "Cell=phone".
    // Text without '=' gets an empty label. Reading again into the same Value appends, so labels
    // and numbers grow and `given` counts both reads.
    expense.labelled = true;
    Value e;
    EXPECT_EQ(ReadValue(expense, "Cell=phone=500", e), "");
    EXPECT_EQ(ReadValue(expense, "75.5", e), "");
    EXPECT_EQ(e.labels, (std::vector<std::string>{"Cell=phone", ""}));
    EXPECT_EQ(e.numbers, (std::vector<double>{500, 75.5}));
    EXPECT_EQ(e.given, 2);
}

TEST(ReadValueTest, WordsAndDateRanges) {
    InputDeclaration solve = Spec(ValueKind::Count);
    // A value given in `words` is matched without regard to case and stored as its place in the
    // list, so "Payment" gives 1. A bare digit is not taken in its place.
    solve.words = {"rate", "payment", "term"};
    Value v;
    EXPECT_EQ(ReadValue(solve, "Payment", v), "");
    EXPECT_EQ(v.numbers.front(), 1);
    EXPECT_EQ(ReadValue(solve, "1", v), "'1' is not one of rate, payment or term");
    EXPECT_EQ(Accepted(solve), "rate, payment or term");

    InputDeclaration start = Spec(ValueKind::Date);
    // The tax-year bounds make 28/02/2013 the last date taken; the message for a later date
    // repeats both bounds in dd/mm/yyyy form.
    start.minimum = kTaxYearStart;
    start.maximum = kTaxYearEnd;
    Value d;
    EXPECT_EQ(ReadValue(start, "28/02/2013", d), "");
    EXPECT_EQ(ReadValue(start, "01/03/2013", d), "'01/03/2013' is not a date (dd/mm/yyyy) from 01/03/2012 to 28/02/2013");
}

// A minus is allowed only when the range goes below zero, and then only as one leading sign before
// a plain number, so "-.5" is taken. Out-of-range values get `belowRange`, while badly formed text
// gets the generic message with the range. The default percentage range of 0 to 100 refuses even
// "-0".
TEST(ReadValueTest, AMinusOnlyWhereTheRangeGoesBelowZero) {
    InputDeclaration rate = Spec(ValueKind::Percentage);
    rate.minimum = -5;
    rate.maximum = 40;
    rate.belowRange = "The range of the Inflation Rate is between -5% and 40%";
    const struct {
        const InputDeclaration spec;
        const char* text;
        const char* problem;  // empty: taken
        double value;
    } cases[] = {
        {rate, "-5", "", -5},
        {rate, "-0.25", "", -0.25},
        {rate, "-.5", "", -0.5},
        {rate, "40", "", 40},
        {rate, "-5.25", "'-5.25': The range of the Inflation Rate is between -5% and 40%", 0},
        {rate, "+5", "'+5' is not a percentage: a plain number from -5 to 40", 0},
        {rate, "-", "'-' is not a percentage: a plain number from -5 to 40", 0},
        {rate, "--5", "'--5' is not a percentage: a plain number from -5 to 40", 0},
        {rate, "5-", "'5-' is not a percentage: a plain number from -5 to 40", 0},
        {rate, "-1e1", "'-1e1' is not a percentage: a plain number from -5 to 40", 0},
        {Spec(ValueKind::Percentage), "-5", "'-5' is not a percentage: a plain number from 0 to 100", 0},
        {Spec(ValueKind::Percentage), "-0", "'-0' is not a percentage: a plain number from 0 to 100", 0},
    };
    for (const auto& k : cases) {
        Value v;
        EXPECT_EQ(ReadValue(k.spec, k.text, v), k.problem) << k.text;
        if (*k.problem == '\0') {
            EXPECT_EQ(v.numbers.front(), k.value) << k.text;
        }
    }
    // Accepted gives a range as its bounds followed by the unit.
    EXPECT_EQ(Accepted(rate), "-5 to 40 %");
}

TEST(ReadValueTest, WholeRand) {
    InputDeclaration cost = Spec(ValueKind::Amount);
    // With `whole` set, a decimal point is allowed only before zeros, so "1000.00" reads as 1000
    // and "1000.5" is refused. `maximum` replaces the default cap on amounts in both the check and
    // the message.
    cost.whole = true;
    cost.maximum = 2147483647;
    Value v;
    EXPECT_EQ(ReadValue(cost, "1000", v), "");
    EXPECT_EQ(ReadValue(cost, "1000.00", v), "");
    EXPECT_EQ(v.numbers, (std::vector<double>{1000, 1000}));
    EXPECT_EQ(ReadValue(cost, "1000.5", v), "'1000.5' is not an amount in whole rand: 0 to 2147483647");
    EXPECT_EQ(Accepted(cost), "whole rand, 0 to 2147483647");
}

// ReadStored puts a stored field of any held type through the checks ReadValue makes. A null field
// is reported as empty, and a bad one as "holds" with the value printed, or the quoted text for a
// string. 1e308 fails only the amount cap. For flags, both the int16 -1 and the word "No" pass.
TEST(ReadStoredTest, StoredValuesPassTheSameChecks) {
    const struct {
        ValueKind kind;
        FieldValue stored;
        bool null;
        std::string problem;
    } cases[] = {
        {ValueKind::Percentage, 7.5, false, ""},
        {ValueKind::Percentage, -1.0, false, "holds -1, not a percentage: a plain number from 0 to 100"},
        {ValueKind::Percentage, 0.0, true, "is empty, not a percentage: a plain number from 0 to 100"},
        {ValueKind::Percentage, std::numeric_limits<double>::infinity(), false,
         "holds inf, not a percentage: a plain number from 0 to 100"},
        {ValueKind::Amount, 1e308, false, "holds 1e+308, not an amount: plain digits with an optional decimal "
                                          "point, 0 to 99999999999.99"},
        {ValueKind::Amount, std::string("abc"), false, "holds the text 'abc', not an amount: plain digits with an "
                                                      "optional decimal point, 0 to 99999999999.99"},
        {ValueKind::Flag, std::int16_t{-1}, false, ""},
        {ValueKind::Flag, std::string("No"), false, ""},
    };
    for (const auto& k : cases) {
        double number = -5;
        EXPECT_EQ(ReadStored(Spec(k.kind), k.stored, k.null, number), k.problem);
    }
}

// Everything the writer put out to `out`, which it closes.
std::string Finished(ResultWriter& writer, std::FILE* out) {
    std::string error;
    // finish must succeed before the output is read. The stream is then rewound to read from its
    // start, and only the first 4096 bytes are returned.
    EXPECT_TRUE(writer.finish(error)) << error;
    std::rewind(out);
    char buffer[4096];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, out);
    std::fclose(out);
    return std::string(buffer, n);
}

// What the writer puts out for one case of three figures.
struct Writing {
    // This is the result of write; on false, `refused` names what stopped the case.
    bool written = false;
    std::string refused;
    std::string text;
};

// Declares two carried columns and three figures of kinds Money, Whole and Counts, fills them by
// index in Results, and writes one case with them.
Writing Write(Format format, bool lines, const std::vector<std::string>& carried, double tax) {
    std::FILE* out = std::tmpfile();
    ResultWriter writer(out, format, lines);
    writer.begin({"id", "note"}, {{"Tax", FigureKind::Money}, {"Days", FigureKind::Whole}, {"Months", FigureKind::Counts}});
    Results results(3);
    results.set(Figure{0}, tax);
    results.set(Figure{1}, 31);
    results.set(Figure{2}, std::vector<double>{2, 0, 1});
    Writing w;
    w.written = writer.write(carried, results, w.refused);
    w.text = Finished(writer, out);
    return w;
}

// CSV prints money with two decimals, so 3113.325 reads 3113.32, quotes a cell holding a comma or
// quote, and puts the Counts list in one quoted cell. JSON lines show -0.001 as 0 and the list as
// an array. The indented form uses two spaces, ": " and ", ".
TEST(ResultWriterTest, CsvJsonLinesAndOneObject) {
    const std::vector<std::string> carried = {"E1", "Smith, \"Jr\""};
    EXPECT_EQ(Write(Format::Csv, true, carried, 3113.325).text,
              "id,note,Tax,Days,Months\nE1,\"Smith, \"\"Jr\"\"\",3113.32,31,\"2,0,1\"\n");
    EXPECT_EQ(Write(Format::Json, true, carried, -0.001).text,
              "{\"id\":\"E1\",\"note\":\"Smith, \\\"Jr\\\"\",\"Tax\":0,\"Days\":31,\"Months\":[2,0,1]}\n");
    EXPECT_EQ(Write(Format::Json, false, carried, 20000.03).text,
              "{\n  \"id\": \"E1\",\n  \"note\": \"Smith, \\\"Jr\\\"\",\n  \"Tax\": 20000.03,\n  \"Days\": 31,\n"
              "  \"Months\": [2, 0, 1]\n}\n");
}

// Round amounts came out as 1e+05, valid JSON but not what a reader of
// amounts expects.
TEST(ResultWriterTest, JsonAmountsNeverInExponentForm) {
    // The trailing comma in the searched text pins the whole number, since Days always follows
    // Tax.
    for (const auto& [tax, text] : {std::pair{100000.0, "100000"}, std::pair{99999999999.99, "99999999999.99"},
                                    std::pair{1e11, "100000000000"}, std::pair{0.05, "0.05"}})
        EXPECT_NE(Write(Format::Json, true, {"E1", ""}, tax).text.find(std::string("\"Tax\":") + text + ","),
                  std::string::npos)
            << text;
}

TEST(ResultWriterTest, RefusesAFigureThatIsNotFinite) {
    // NaN and both infinities are refused in both formats, with the figure's name in `refused`.
    // CSV still shows the header written by begin, while JSON has no header, so its output is
    // empty.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        for (Format format : {Format::Csv, Format::Json}) {
            const Writing w = Write(format, true, {"E1", ""}, bad);
            EXPECT_FALSE(w.written);
            EXPECT_EQ(w.refused, "Tax");
            // Only the CSV header row, no line for the case.
            EXPECT_EQ(w.text, format == Format::Csv ? "id,note,Tax,Days,Months\n" : "");
        }
}

// A case of two rows and a total: CSV lines under one header with a
// closing row, JSON lines, and one indented object.
std::string WriteList(Format format, bool lines, const std::vector<std::string>& rowCarried) {
    std::FILE* out = std::tmpfile();
    ResultWriter writer(out, format, lines);
    // Rows carry their own cell under "reg" only when rowCarried is given; otherwise that column
    // is absent.
    const TableDeclaration table{.name = "rows",
                          .columns = {{"Year", FigureKind::Whole}, {"Capital", FigureKind::Money},
                                      {"Rate", FigureKind::Rate}}};
    writer.begin({"id"}, {{"TotalCapital", FigureKind::Money, true, 1}}, &table,
                 rowCarried.empty() ? std::vector<std::string>{} : std::vector<std::string>{"reg"});
    Results results(1);
    for (int year : {1, 2})
        results.addRow({static_cast<double>(year), 100.005 * year, 10.5195},
                       rowCarried.empty() ? std::vector<std::string>{} : std::vector<std::string>{rowCarried[year - 1]});
    results.set(Figure{0}, 300.01);
    std::string refused;
    EXPECT_TRUE(writer.write({"L1"}, results, refused)) << refused;
    return Finished(writer, out);
}

// What the writer puts out for one case with a table of rows.
std::string WriteRows(Format format, bool lines, const std::vector<std::string>& carried,
                      const std::vector<std::vector<double>>& rows, bool& written) {
    // Names carried columns c0, c1 and so on, declares one Flag figure and a two-column table, and
    // adds the given rows. A refusal must name the table, the 1-based row and the column.
    std::FILE* out = std::tmpfile();
    ResultWriter writer(out, format, lines);
    const TableDeclaration table{.name = "Terms", .columns = {{"Months", FigureKind::Whole}, {"MonRep", FigureKind::Money}}};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < carried.size(); ++i) names.push_back("c" + std::to_string(i));
    writer.begin(names, {{"Large", FigureKind::Flag}}, &table);
    Results results(1);
    results.set(Figure{0}, 1);
    for (const auto& row : rows) results.addRow(row);
    std::string refused;
    written = writer.write(carried, results, refused);
    if (!written) {
        EXPECT_EQ(refused, "Terms row 2 MonRep");
    }
    return Finished(writer, out);
}

TEST(ResultWriterTest, ListsOfRowsWithTheirTotal) {
    // In CSV each row repeats the case's cells, and the total closes with a row marked "Total" in
    // the first column after them. Its figure falls under Capital. In JSON the total follows the
    // rows array.
    EXPECT_EQ(WriteList(Format::Csv, true, {}),
              "id,Year,Capital,Rate\nL1,1,100.00,10.520\nL1,2,200.01,10.520\nL1,Total,300.01,\n");
    EXPECT_EQ(WriteList(Format::Csv, false, {"CA 1", "CA, 2"}),
              "id,reg,Year,Capital,Rate\nL1,CA 1,1,100.00,10.520\nL1,\"CA, 2\",2,200.01,10.520\nL1,Total,,300.01,\n");
    EXPECT_EQ(WriteList(Format::Json, true, {}),
              "{\"id\":\"L1\",\"rows\":[{\"Year\":1,\"Capital\":100,\"Rate\":10.52},"
              "{\"Year\":2,\"Capital\":200.01,\"Rate\":10.52}],\"TotalCapital\":300.01}\n");
    EXPECT_EQ(WriteList(Format::Json, false, {"A", "B"}),
              "{\n  \"id\": \"L1\",\n  \"rows\": [\n"
              "    {\"reg\": \"A\", \"Year\": 1, \"Capital\": 100, \"Rate\": 10.52},\n"
              "    {\"reg\": \"B\", \"Year\": 2, \"Capital\": 200.01, \"Rate\": 10.52}\n  ],\n"
              "  \"TotalCapital\": 300.01\n}\n");
}

TEST(ResultWriterTest, RowsOfOneCase) {
    // Money is rounded to cents in both formats; JSON then drops a trailing zero, so 10996.304
    // gives 10996.3 and 7029.7749 gives 7029.77.
    const std::vector<std::vector<double>> rows = {{60, 10996.304}, {120, 7029.7749}};
    bool written = false;
    EXPECT_EQ(WriteRows(Format::Json, false, {}, rows, written),
              "{\n  \"Large\": true,\n  \"Terms\": [\n    {\"Months\": 60, \"MonRep\": 10996.3},\n"
              "    {\"Months\": 120, \"MonRep\": 7029.77}\n  ]\n}\n");
    EXPECT_EQ(WriteRows(Format::Json, true, {"A"}, rows, written),
              "{\"c0\":\"A\",\"Large\":true,\"Terms\":[{\"Months\":60,\"MonRep\":10996.3},"
              "{\"Months\":120,\"MonRep\":7029.77}]}\n");
    // One header row; each row's line repeats the case's own cells.
    EXPECT_EQ(WriteRows(Format::Csv, true, {"A, B"}, rows, written),
              "c0,Large,Months,MonRep\n\"A, B\",yes,60,10996.30\n\"A, B\",yes,120,7029.77\n");
    // A case without rows keeps its line, the table's cells empty.
    EXPECT_EQ(WriteRows(Format::Csv, true, {"A"}, {}, written), "c0,Large,Months,MonRep\nA,yes,,\n");
    EXPECT_EQ(WriteRows(Format::Json, true, {"A"}, {}, written), "{\"c0\":\"A\",\"Large\":true,\"Terms\":[]}\n");
}

// The infinity sits in the second row, yet the first row is not written either: the whole case is
// withheld, leaving only the CSV header.
TEST(ResultWriterTest, RefusesARowThatIsNotFinite) {
    for (Format format : {Format::Csv, Format::Json}) {
        bool written = true;
        const std::string text =
            WriteRows(format, true, {"A"}, {{60, 1}, {120, std::numeric_limits<double>::infinity()}}, written);
        EXPECT_FALSE(written);
        EXPECT_EQ(text, format == Format::Csv ? "c0,Large,Months,MonRep\n" : "");
    }
}

TEST(ResultWriterTest, JsonStringsAreValidUtf8) {
    EXPECT_EQ(JsonString("Müller"), "\"Müller\"");
    EXPECT_EQ(JsonString("M\xFCller"), "\"M\xC3\xBCller\"");  // Latin-1 ü
    EXPECT_EQ(JsonString("tab\there"), "\"tab\\u0009here\"");
}

// write succeeds because the output is still buffered. The full device shows up only when finish
// flushes, and the error ends with the system's message.
TEST(ResultWriterTest, AFullDiskIsAFailure) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    ResultWriter writer(full, Format::Csv, true);
    writer.begin({}, {{"Tax", FigureKind::Money}});
    Results results(1);
    results.set(Figure{0}, 1);
    std::string refused, error;
    EXPECT_TRUE(writer.write({}, results, refused));
    EXPECT_FALSE(writer.finish(error));
    EXPECT_EQ(error, "cannot write the results: No space left on device");
    std::fclose(full);
}

}  // namespace
}  // namespace gu::cli
