#pragma once
// The rounding words of the program, one helper each.

namespace gu {

// Rounded: to the nearest, a half going to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);

// Truncated to cents: the largest whole number of cents not above the value.
double TruncateToCents(double value);
// The same to any number of decimals: 6 truncates to a millionth.
double TruncateTo(double value, int decimals);

// Cut down to whole rand: the largest whole number not above the value.
double CutToWholeRand(double value);

// The value a two-decimal result field shows, read back as a number
// ("as shown" in the report records).
double AsShown(double value);

}  // namespace gu
