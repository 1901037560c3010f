#pragma once
// The 2012/13 vehicle scales, compiled in: the cost scale of the travel
// allowance and the fuel table of the company car. Both are chosen by the
// value (price) of the vehicle in the same nine bands; a value on a band's
// upper boundary belongs to that band, a value of 0 or below to the first.

#include <array>
#include <string>

namespace gu {

// Upper boundaries of bands 1 to 8; band 9 is everything above 480000.
inline constexpr std::array<double, 8> kVehicleValueBandTops = {60000,  120000, 180000, 240000,
                                                                300000, 360000, 420000, 480000};

// Index 0 to 8 of the band that holds `value`.
int VehicleValueBand(double value);

// "row 2 (values above R 60 000.00 up to R 120 000.00)": the band of a
// value as the working names it.
std::string VehicleValueBandText(double value);

// "20 000 km", "3 835.61 km", "3 835.6164 km": a distance as the working
// writes it, to at most four decimals.
std::string KmText(double km);

struct CarCostScaleRow {
    double FixedCost = 0;    // rand per year
    double Fuel = 0;         // rand per km
    double Maintenance = 0;  // rand per km
};

// Row 9 repeats row 8.
inline constexpr std::array<CarCostScaleRow, 9> CarCostScale = {{
    {19492, 0.737, 0.257},
    {38726, 0.776, 0.290},
    {52594, 0.815, 0.323},
    {66440, 0.896, 0.369},
    {79185, 1.027, 0.452},
    {91873, 1.171, 0.537},
    {105809, 1.193, 0.652},
    {119683, 1.336, 0.683},
    {119683, 1.336, 0.683},
}};

// Fuel cost in rand per km by the price of a company car.
inline constexpr std::array<double, 9> CompCarFuelTable = {0.646, 0.680, 0.713, 0.777, 0.870,
                                                           0.939, 1.009, 1.131, 1.131};

// The cost scale row of a vehicle value (travel allowance, deemed cost method).
CarCostScaleRow LookupCostScale(double vehicleValue);

// The fuel rate of a company car's price; the window's and the print's
// calculation use the same lookup.
double FUEL_COMPONENT_TABLE(double price);

}  // namespace gu
