#pragma once
// The columns of a CSV file the input layer reads (a batch of cases, a
// file of records such as the staff or the cars): which input each header
// names, and a row's cells read into the values of those inputs.
//
// A header names an input by the input's name, letters in any case, white
// space of any kind around it left out. A header close to an input's name
// is refused as a misspelling rather than carried as text while the input
// reads 0: one edit away (a letter added, dropped, changed, or two side by
// side swapped: "salray"), a plural or singular of it ("bonuses",
// "beneficiary", "commision"), a word of a name of several words added,
// dropped, shortened or lengthened ("pension-contribution" for
// "pension-contrib"), or the name but for characters that are not plain
// letters. Every other column is carried through unchanged.

#include "io/inputdeclaration.h"
#include "io/csvreader.h"

#include <string>
#include <vector>

namespace gu::io {

struct Columns {
    // By column of the file: the input's index, -1 for a column carried
    // through, -2 for a column without a name (left out).
    std::vector<long> input;
    std::vector<std::string> carriedNames;
    std::vector<std::size_t> carriedAt;  // by carried column: its column in the file
    std::vector<int> seen;               // by input: columns naming it
};

// Maps a header row onto the inputs, in time linear in its columns; empty
// when it can be read, else the sentence ("FILE line 1: column ..."). A
// column named as one of `results` is refused as a clash.
std::string MapColumns(const CsvRow& header, const std::string& file, const std::vector<InputDeclaration>& declarations,
                       const std::vector<std::string>& results, Columns& columns);

// Reads a row's cells into the values of their inputs (an empty cell
// leaves its input as it was) and collects the carried cells; false with
// "column: refusal", or with `whose` after the column ("salary of
// employee E2: refusal").
bool ReadColumns(const CsvRow& row, const Columns& columns, const std::vector<InputDeclaration>& declarations,
                 std::vector<Value>& values, std::vector<std::string>& carried, std::string& problem,
                 const std::string& whose = {});

// How close a misspelling `header` is of `input` (see above), both in
// small letters: 0 none, else the smaller the closer.
int Misspelling(const std::string& header, const std::string& input);

// A cell as a refusal names a record by it ("employee E2"): its control
// characters shown, cut short when long.
std::string CellShown(std::string_view cell);

// "twice", "3 times".
std::string Times(int n);

}  // namespace gu::io
