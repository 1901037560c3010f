/*
 * Sorts a vehicle's value into one of nine bands by counting the band tops it lies above, then
 * uses that band to index the cost scale and the fuel table and to name the row in the working.
 * KmText picks the fewest decimals of 0, 2 or 4 that show the distance.
 */
#include "core/vehicle/vehiclescales.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/common/working.h"

#include <cmath>

namespace gu {

// Counts the tops the value is above: 120000 gives 1, and 120000.01 gives 2. Anything above 480000
// stops at 8, the last index of the nine-entry tables.
int VehicleValueBand(double value) {
    int band = 0;
    // Comparisons as the scale states them: above a top means the next band.
    while (band < static_cast<int>(kVehicleValueBandTops.size()) && value > kVehicleValueBandTops[band]) ++band;
    return band;
}

std::string VehicleValueBandText(double value) {
    const int band = VehicleValueBand(value);
    const int last = static_cast<int>(kVehicleValueBandTops.size());
    std::string text = "row " + std::to_string(band + 1) + " (values ";
    // Band 0 has no lower bound and the last band has no upper bound, so a value of 500000 gives
    // "row 9 (values above " followed by Rand(480000) and ")".
    if (band > 0) text += "above " + Rand(kVehicleValueBandTops[band - 1]);
    if (band > 0 && band < last) text += " ";
    if (band < last) text += "up to " + Rand(kVehicleValueBandTops[band]);
    return text + ")";
}

std::string KmText(double km) {
    // A whole number gets no decimals, and one unchanged by half-even rounding to 2 places gets
    // two: 3835.61 takes two decimals, 3835.6164 takes four.
    const char* pattern = km == std::floor(km)         ? "# ### ### ### ##0"
                          : RoundHalfEven(km, 2) == km ? "# ### ### ### ##0.00"
                                                       : "# ### ### ### ##0.0000";
    return FormatNumber(km, pattern) + " km";
}

// The band is always from 0 to 8, so both lookups stay inside their nine entries.
CarCostScaleRow LookupCostScale(double vehicleValue) { return CarCostScale[VehicleValueBand(vehicleValue)]; }

double FUEL_COMPONENT_TABLE(double price) { return CompCarFuelTable[VehicleValueBand(price)]; }

}  // namespace gu
