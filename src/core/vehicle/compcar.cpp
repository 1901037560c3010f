#include "core/vehicle/compcar.h"

#include "core/common/rounding.h"
#include "core/vehicle/vehiclescales.h"

namespace gu {

namespace {

// Monthly rates of the price: 3.5 %, or 3.25 % with a maintenance plan.
constexpr double kMonthlyRate = 3.5;
constexpr double kMonthlyRateMaintPlan = 3.25;
constexpr double kPercentDays = 36500;  // 100 % x 365 days

enum class Pass { Window, Print };

int DaysOfUse(const CompCarVehicle& v) { return v.CCEndDate - v.CCStartDate + 1; }

// The private share of the distance. A car with no distance recorded has no
// business use to take off: its share is whole.
double PrivateShare(double privateDistance, double totalDistance) {
    return totalDistance == 0 ? 1 : privateDistance / totalDistance;
}

// Neither price nor distance, tested before the readings give a distance:
// nothing to work out.
bool IsEmptyCar(const CompCarVehicle& v) { return v.TotalDistance == 0 && v.CCPrice == 0; }

// An empty car's results are 0, those kept with it too.
CompCarFigures EmptyCarFigures(CompCarVehicle& v) {
    v.FuelComponent = 0;
    v.AdjustTaxableInc = 0;
    CompCarFigures f;
    f.empty = true;
    f.CarDays = static_cast<std::int16_t>(DaysOfUse(v));
    f.FB3802ThisCar = v.FB3802ThisCar;
    return f;
}

// One car's steps, in order. `sumDays` is the days of use of all cars.
CompCarFigures WorkOutCar(CompCarVehicle& v, const CompCarRegister& r, double sumDays) {
    CompCarFigures f;
    f.CarDays = static_cast<std::int16_t>(DaysOfUse(v));

    if (v.EndMileage > 0) v.TotalDistance = v.EndMileage - v.StartMileage;
    if (v.BusDistance > v.TotalDistance) v.BusDistance = v.TotalDistance;
    f.PrivateDistance = v.TotalDistance - v.BusDistance;
    const double share = PrivateShare(f.PrivateDistance, v.TotalDistance);

    // The 3802 total shared by days of use; no days at all, no share.
    if (r.AutoCalc3802 == 1) v.FB3802ThisCar = sumDays == 0 ? 0 : f.CarDays / sumDays * r.Actual3802;

    const double R = v.MaintIncluded == 1 ? kMonthlyRateMaintPlan : kMonthlyRate;
    if (v.BussMilage == 1)
        f.TrueInclusion = RoundHalfEven(R * 12 / kPercentDays * v.CCPrice * f.CarDays * share);
    else
        f.TrueInclusion = RoundHalfEven(R * 12 / kPercentDays * v.CCPrice * f.CarDays);

    if (v.SARSTable == 1) {
        v.FuelComponent = RoundHalfEven(v.TotalDistance * FUEL_COMPONENT_TABLE(v.CCPrice));
        f.Arr_FuelClaim = RoundHalfEven((v.FuelComponent - v.FuelReimbEmployer) * share);
    } else {
        v.FuelComponent = 0;
        f.Arr_FuelClaim = RoundHalfEven((v.ActualExpEmployee - v.FuelReimbEmployer) * share);
    }
    f.TotAddExpense = RoundHalfEven((v.EmpPaidInsurance + v.EmpPaidLicence + v.EmpPaidMaintenance) * share);

    // Fuel and expenses reduce the benefit only of a car with business use.
    f.FuelExp = v.BusDistance > 0 ? RoundHalfEven(f.Arr_FuelClaim + f.TotAddExpense) : 0;

    f.FB3802ThisCar = v.FB3802ThisCar;
    v.AdjustTaxableInc = RoundHalfEven(f.TrueInclusion - f.FuelExp - v.FB3802ThisCar);
    if (v.AdjustTaxableInc < -r.Actual3802) v.AdjustTaxableInc = -r.Actual3802;
    return f;
}

CompCarResults WorkOutRegister(CompCarRegister& r, Pass pass) {
    CompCarResults results;
    results.cars.resize(r.vehicles.size());

    double sumDays = 0;
    for (const CompCarVehicle& v : r.vehicles) sumDays += DaysOfUse(v);

    // Every car is worked out, every time: an empty car or one without
    // distance leaves no later car with the figures of an earlier run.
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        CompCarVehicle& v = r.vehicles[i];
        if (IsEmptyCar(v)) {
            results.cars[i] = EmptyCarFigures(v);
            results.emptyCarMet = true;
            continue;
        }
        results.cars[i] = WorkOutCar(v, r, sumDays);
        // The report's pass leaves each car with the total as its share when
        // the shares are typed.
        if (pass == Pass::Print && r.AutoCalc3802 == 0) v.FB3802ThisCar = r.Actual3802;
    }

    for (const CompCarVehicle& v : r.vehicles) results.TotAdjustTaxableInc += v.AdjustTaxableInc;
    return results;
}

}  // namespace

CompCarResults NEW_FBCCCALC(CompCarRegister& r) {
    CompCarResults results = WorkOutRegister(r, Pass::Window);
    // With typed shares the field of the car on display shows the total,
    // and the car takes it as its share.
    if (r.AutoCalc3802 == 0 && r.HasCurrentCar()) r.Current().FB3802ThisCar = r.Actual3802;
    return results;
}

CompCarResults PrintCalc(CompCarRegister& r) { return WorkOutRegister(r, Pass::Print); }

CompCarResults CompCarCalculate(CompCarRegister& r) {
    if (r.CMVMaxNum() == 1) r.vehicles[0].FB3802ThisCar = r.Actual3802;
    return NEW_FBCCCALC(r);
}

}  // namespace gu
