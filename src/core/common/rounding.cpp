#include "core/common/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace gu {

namespace {

// Every rounding word decides on the decimal a value stands for: the
// shortest decimal text that reads back as the same double. 4430.965 is
// stored a hair below the half it was typed as, yet stands for the half;
// 1234567.894 stands for .894 and never for a half, however large the
// amount.

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
                                   1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxDecimals = 22;

// A value with more than this many significant digits is arithmetic noise
// around a shorter decimal (0.1 + 0.2 is 0.30000000000000004).
constexpr int kNoisyDigits = 16;
// How far, in units in the last place, a computed value may lie from the
// decimal it stands for.
constexpr int kNoiseUlps = 4;

struct Decimal {
    char digits[24];  // significant digits, no leading zero
    int count = 0;
    int exponent = 0;  // the value is 0.d1d2d3... x 10^exponent
};

Decimal ShortestDecimal(double magnitude) {
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    Decimal d;
    const char* p = text;
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    // "d.ddde+XX": the point stands after the first digit.
    const char* e = p + 1;
    if (e != result.ptr && *e == '+') ++e;
    int exponent = 0;
    std::from_chars(e, result.ptr, exponent);
    d.exponent = exponent + 1;
    return d;
}

// The decimal a positive finite value stands for: its own shortest text, or
// that of a neighbour a few ulps away when its own is only noise.
Decimal StandsFor(double magnitude) {
    Decimal best = ShortestDecimal(magnitude);
    if (best.count < kNoisyDigits) return best;
    double down = magnitude;
    double up = magnitude;
    for (int step = 0; step < kNoiseUlps; ++step) {
        down = std::nextafter(down, 0.0);
        up = std::nextafter(up, HUGE_VAL);
        for (double neighbour : {down, up}) {
            const Decimal d = ShortestDecimal(neighbour);
            if (d.count < best.count) best = d;
        }
        if (best.count < kNoisyDigits) break;
    }
    return best;
}

enum class Direction { HalfEven, Floor };

struct Units {
    std::uint64_t kept = 0;  // whole units of 10^-decimals, towards zero
    bool dropped = false;    // digits were dropped (the shortest text has no trailing zeros)
    bool aboveHalf = false;  // what was dropped is more than half a unit
    bool half = false;       // what was dropped is exactly half a unit
};

// Splits a decimal at `decimals` places.
Units Split(const Decimal& d, int decimals) {
    Units u;
    const int keep = d.exponent + decimals;  // digits before the cut
    for (int i = 0; i < keep; ++i)
        u.kept = u.kept * 10 + (i < d.count ? static_cast<std::uint64_t>(d.digits[i] - '0') : 0);
    if (keep >= d.count) return u;
    u.dropped = true;
    if (keep < 0) return u;  // less than a tenth of a unit
    const int first = d.digits[keep] - '0';
    const bool more = d.count > keep + 1;
    u.aboveHalf = first > 5 || (first == 5 && more);
    u.half = first == 5 && !more;
    return u;
}

// The magnitude's whole units after rounding in the given direction; a
// negative value floors away from zero.
double RoundedUnits(const Units& u, Direction direction, bool negative) {
    bool away;
    if (direction == Direction::Floor) away = negative && u.dropped;
    else away = u.aboveHalf || (u.half && u.kept % 2 == 1);
    return static_cast<double>(u.kept + (away ? 1 : 0));
}

// Clear of every decision point by far more than the noise a value may
// carry: the units follow from the scaled double directly.
bool ClearOfBoundary(double scaled, Direction direction, double& units, bool negative) {
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    const double margin = 64.0 * scaled * 2.220446049250313e-16;
    if (fraction <= margin || fraction >= 1.0 - margin) return false;
    if (direction == Direction::Floor) {
        units = whole + (negative ? 1.0 : 0.0);
        return true;
    }
    if (std::fabs(fraction - 0.5) <= margin) return false;
    units = fraction < 0.5 ? whole : whole + 1.0;
    return true;
}

double Round(double value, int decimals, Direction direction) {
    if (!std::isfinite(value) || value == 0.0) return value;
    if (decimals < 0 || decimals > kMaxDecimals) return value;
    const double scale = kPowersOfTen[decimals];
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * scale;
    // Beyond 2^53 units every double is already whole in those units.
    if (scaled >= 9007199254740992.0) return value;

    const bool negative = value < 0;
    double units;
    if (!ClearOfBoundary(scaled, direction, units, negative))
        units = RoundedUnits(Split(StandsFor(magnitude), decimals), direction, negative);
    const double result = units / scale;
    return negative ? -result : result;
}

}  // namespace

double RoundHalfEven(double value, int decimals) { return Round(value, decimals, Direction::HalfEven); }

double TruncateToCents(double value) { return TruncateTo(value, 2); }

double TruncateTo(double value, int decimals) { return Round(value, decimals, Direction::Floor); }

double CutToWholeRand(double value) { return Round(value, 0, Direction::Floor); }

double AsShown(double value) { return RoundHalfEven(value, 2); }

}  // namespace gu
