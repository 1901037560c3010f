#pragma once
// An input as the checks of its values see it: its kind, its range and
// the words said of a value outside it. gu2013 declares each option and
// CSV column with one; the windows judge a register's cells with the same.

#include "core/common/calculatorinput.h"
#include "core/common/valuekind.h"

#include <optional>
#include <string>
#include <vector>

namespace gu::io {

// What one input takes.
struct InputDeclaration {
    std::string name;  // the option --name and the CSV column of the same name
    ValueKind kind = ValueKind::Amount;
    std::string help;
    bool required = false;  // the calculation cannot do without it
    // Narrow the kind's own range (KindRange); a minimum below 0 lets the
    // text start with a minus.
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::vector<double> only;  // the only values taken (e.g. kInclusionRates)
    int most = 1;              // how many times it may be given
    int listOf = 0;            // a comma-separated list of this many values in one text
    bool labelled = false;     // "LABEL=AMOUNT": an amount with a description
    // An amount typed into a whole-number field: whole rand (or km), as
    // many digits as the field takes; "1000.00" is read as 1000.
    bool whole = false;
    std::string group;         // heading of the option in --help
    std::string aboveRange;    // the window's own words for a value above the range
    std::string belowRange;    // and below it, where the window has words for that too
    // One of these words (letters in any case) instead of a number, e.g.
    // --solve rate; the value is the word's place in the list.
    std::vector<std::string> words;
    std::string typeName;  // the word --help shows for the value, when not the kind's (KM)
};

// An input declared beside its calculation, as its option and column: its
// limits, and its window's words for a value outside them.
InputDeclaration Declared(const CalculatorInput& input, bool required = false);

// One input as given for a case.
struct Value {
    int given = 0;                    // times given; 0: not given
    std::vector<double> numbers;      // the value(s): day serials for dates, 1 / 0 for flags
    std::vector<std::string> labels;  // labelled amounts: each one's description
};

}  // namespace gu::io
