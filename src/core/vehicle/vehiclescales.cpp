#include "core/vehicle/vehiclescales.h"

namespace gu {

int VehicleValueBand(double value) {
    int band = 0;
    // Comparisons as the scale states them: above a top means the next band.
    while (band < static_cast<int>(kVehicleValueBandTops.size()) && value > kVehicleValueBandTops[band]) ++band;
    return band;
}

CarCostScaleRow LookupCostScale(double vehicleValue) { return CarCostScale[VehicleValueBand(vehicleValue)]; }

double FUEL_COMPONENT_TABLE(double price) { return CompCarFuelTable[VehicleValueBand(price)]; }

}  // namespace gu
