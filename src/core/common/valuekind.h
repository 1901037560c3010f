#pragma once
// The kinds of value the calculators take, and the range a field of each
// kind holds. The settings store's table of Setup values and the command
// line's input layer both judge a value by them, so a setting typed as an
// option and the same setting read from Settings.mdb pass the same checks.

#include <initializer_list>

namespace gu {

enum class ValueKind {
    Amount,      // rand, a plain decimal number
    Percentage,  // whole percents: 7.5 means 7.5 %
    Fraction,    // a part of the whole, 0 to 1 (the inclusion rates: 0.8 or 0.2)
    Age,         // whole years
    Count,       // a whole number of things or days
    Date,        // dd/mm/yyyy, held as a day serial
    Flag,        // yes or no
};

// The most an amount field holds (the number fields' maximum).
inline constexpr double kMostAmount = 999'999'999'999.99;
inline constexpr double kMostAge = 150;
// A count held in a 16-bit whole number.
inline constexpr double kMostCount = 32767;

// The two inclusion rates of the travel allowance and the company car.
inline constexpr std::initializer_list<double> kInclusionRates = {0.8, 0.2};

struct ValueRange {
    double minimum = 0;
    double maximum = 0;
};

// The range of a kind before an input narrows it: 0 up to the most its
// fields hold. Dates and flags have none of their own.
constexpr ValueRange KindRange(ValueKind kind) {
    switch (kind) {
    case ValueKind::Amount: return {0, kMostAmount};
    case ValueKind::Percentage: return {0, 100};
    case ValueKind::Fraction: return {0, 1};
    case ValueKind::Age: return {0, kMostAge};
    case ValueKind::Count: return {0, kMostCount};
    case ValueKind::Date: return {0, 2958465};  // 31/12/9999
    case ValueKind::Flag: return {0, 1};
    }
    return {};
}

}  // namespace gu
