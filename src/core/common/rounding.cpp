#include "core/common/rounding.h"

#include <cmath>

namespace gu {

namespace {
double Scale(int decimals) { return std::pow(10.0, decimals); }

// A product such as 4430.965 * 100 may land a hair below or above the half
// it stands for; snap values within a few ulps of a half so that the
// decision is taken on the decimal the user sees.
double Nudge(double scaled) {
    const double nearest = std::round(scaled * 2.0) / 2.0;
    if (std::fabs(scaled - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(scaled))) return nearest;
    return scaled;
}
}  // namespace

double RoundHalfEven(double value, int decimals) {
    const double s = Scale(decimals);
    const double scaled = Nudge(value * s);
    const double floorValue = std::floor(scaled);
    const double diff = scaled - floorValue;
    double result;
    if (diff > 0.5) result = floorValue + 1.0;
    else if (diff < 0.5) result = floorValue;
    else result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    return result / s;
}

double TruncateToCents(double value) {
    const double scaled = value * 100.0;
    // 0.29 * 100 is 28.999999999999996; a value that is a whole number of
    // cents must stay that number of cents.
    const double snapped = std::round(scaled);
    if (std::fabs(scaled - snapped) <= 1e-9 * std::fmax(1.0, std::fabs(scaled))) return snapped / 100.0;
    return std::floor(scaled) / 100.0;
}

double CutToWholeRand(double value) {
    const double snapped = std::round(value);
    if (std::fabs(value - snapped) <= 1e-9 * std::fmax(1.0, std::fabs(value))) return snapped;
    return std::floor(value);
}

double AsShown(double value) { return RoundHalfEven(value, 2); }

}  // namespace gu
