/*
 * Works out, for each company car in a register, the adjustment to taxable income from its private
 * use, and sums them over all cars. WorkOutRegister first totals the days of use of every car,
 * then works each car in turn, and only then adds up the adjustments stored on the vehicles. A car
 * with neither price nor distance gets zero figures, and any other car goes through WorkOutCar's
 * steps in a fixed order. WorkOutCar writes TotalDistance, BusDistance, FB3802ThisCar,
 * FuelComponent and AdjustTaxableInc back onto the vehicle, so later steps and the register total
 * read those stored values. With a Working, each figure's steps are recorded under "Car N figure"
 * names. CompCarCalculate, NEW_FBCCCALC and PrintCalc are the entry points; they differ only in
 * when a car is handed the whole code 3802 total.
 */
#include "core/vehicle/compcar.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/vehicle/vehiclescales.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gu {

namespace {

// Monthly rates of the price: 3.5 %, or 3.25 % with a maintenance plan.
constexpr double kMonthlyRate = 3.5;
constexpr double kMonthlyRateMaintPlan = 3.25;
// Dividing a yearly percentage by this gives the part of the price per day: 42 % a year over 36500
// is about 0.0011507.
constexpr double kPercentDays = 36500;  // 100 % x 365 days

// The figures of a car gu2013 compcar prints, but for its days and share:
// those an empty car shows as 0.
constexpr const char* kWorkedOutFigures[] = {"PrivateDistance", "TrueInclusion", "FuelComponent", "Arr_FuelClaim",
                                             "TotAddExpense",   "FuelExp",       "AdjustTaxableInc"};

// The Print pass differs from Window only in giving each car the whole code 3802 total when shares
// are typed.
enum class Pass { Window, Print };

// Both end days count, so a car used from a date to the same date has 1 day of use.
int DaysOfUse(const CompCarVehicle& v) { return v.CCEndDate - v.CCStartDate + 1; }

// Neither price nor distance, tested before the readings give a distance:
// nothing to work out.
bool IsEmptyCar(const CompCarVehicle& v) { return v.TotalDistance == 0 && v.CCPrice == 0; }

// The recorder of one car: its figures are named "Car 2 TrueInclusion" in
// the working, the names made only when it records.
class CarSteps {
public:
    CarSteps(Working* working, std::size_t car) : names_(working), car_(car) {}
    // Each call gives the steps of one figure of this car, named through CarFigure.
    Steps of(std::string_view figure) { return names_.of([&] { return CarFigure(car_, figure); }); }

private:
    NamedSteps names_;
    std::size_t car_;
};

double CarDays(CarSteps& s, const CompCarVehicle& v) {
    // The days are narrowed to std::int16_t before recording, so the working shows the same number
    // CompCarFigures keeps in CarDays.
    const std::int16_t days = static_cast<std::int16_t>(DaysOfUse(v));
    return s.of("CarDays").given({"days", static_cast<double>(days)}, [&](double) {
        return "From " + FormatDate(v.CCStartDate) + " to " + FormatDate(v.CCEndDate) + ": " + PlainNumber(days) +
               " days of use";
    });
}

// A share of the code 3802 total the car holds rather than works out.
double HeldShare(CarSteps& s, double share, const char* why) {
    // The share is recorded as given, not computed, and the same value is returned so callers can
    // store it.
    return s.of("FB3802ThisCar").given({"share", share}, [&](double r) { return std::string(why) + ": " + Rand(r); });
}

// An empty car's results are 0, those kept with it too.
CompCarFigures EmptyCarFigures(CompCarVehicle& v, std::size_t car, Working* w) {
    CarSteps s(w, car);
    // The fuel component and the adjustment kept on the vehicle are set to 0, so the register
    // total never adds an earlier run's adjustment for this car.
    v.FuelComponent = 0;
    v.AdjustTaxableInc = 0;
    CompCarFigures f;
    f.empty = true;
    f.CarDays = static_cast<std::int16_t>(CarDays(s, v));
    for (const char* figure : kWorkedOutFigures)
        s.of(figure).rule(0, {{"price", v.CCPrice}, {"total distance", v.TotalDistance}},
                          [] { return "Neither a price nor a distance: nothing to work out, 0"; });
    // The share is not cleared: FB3802ThisCar stays as the vehicle holds it.
    f.FB3802ThisCar = HeldShare(s, v.FB3802ThisCar, "The car keeps the share of the code 3802 total it holds");
    return f;
}

// One car's steps, in order. `sumDays` is the days of use of all cars.
CompCarFigures WorkOutCar(CompCarVehicle& v, const CompCarRegister& r, double sumDays, std::size_t car, Working* w) {
    CarSteps s(w, car);
    CompCarFigures f;
    f.CarDays = static_cast<std::int16_t>(CarDays(s, v));

    const Steps distance = s.of("PrivateDistance");
    // A positive end mileage means readings were entered; their difference then overwrites the
    // stored TotalDistance, otherwise the typed total stands.
    if (v.EndMileage > 0)
        v.TotalDistance =
            distance.difference({"end mileage", v.EndMileage}, {"start mileage", v.StartMileage}, [](double r) {
                return "The end mileage less the start: a total distance of " + KmText(r);
            });
    else
        distance.given({"total distance", v.TotalDistance},
                       [](double r) { return "The total distance as given: " + KmText(r); });
    // Business distance is capped at the total and stored back: 12000 km of business on a 10000 km
    // total becomes 10000, so the private distance is never below 0.
    v.BusDistance = distance.smaller({"business distance", v.BusDistance}, {"total distance", v.TotalDistance},
                                     [](double r) { return "The business distance, not above the total: " + KmText(r); });
    f.PrivateDistance =
        distance.difference({"total distance", v.TotalDistance}, {"business distance", v.BusDistance},
                            [](double r) { return "The total less the business distance: " + KmText(r); });
    // The private share of the distance, worked in the working of each
    // figure that takes it. A car with no distance recorded has no business
    // use to take off: its share is whole.
    const auto privateShare = [&](const Steps& figure) {
        // The share is recorded again in each figure that uses it, so every figure's working is
        // complete on its own; 4000 km private of 20000 km gives 0.2.
        if (v.TotalDistance == 0)
            return figure.rule(1, {{"total distance", v.TotalDistance}},
                               [] { return "No distance recorded: the private share is whole"; });
        return figure.quotient({"private distance", f.PrivateDistance}, {"total distance", v.TotalDistance},
                               [&](double r) {
                                   return "The private share of the distance, " + KmText(f.PrivateDistance) + " of " +
                                          KmText(v.TotalDistance) + ": " + PlainNumber(r);
                               });
    };

    // The 3802 total shared by days of use; no days at all, no share.
    if (r.AutoCalc3802 == 1) {
        const Steps share = s.of("FB3802ThisCar");
        if (sumDays == 0) {
            v.FB3802ThisCar = share.rule(0, {{"days of use of all cars", sumDays}},
                                         [] { return "No days of use at all: no share of the code 3802 total"; });
        } else {
            const double part = share.quotient(
                {"days of use", static_cast<double>(f.CarDays)}, {"days of all cars", sumDays}, [&](double x) {
                    return "The car's " + PlainNumber(f.CarDays) + " of the " + PlainNumber(sumDays) +
                           " days of use of all cars: " + PlainNumber(x);
                });
            v.FB3802ThisCar =
                share.product({"part of the days", part}, {"code 3802 total", r.Actual3802}, [&](double x) {
                    return "That part of the code 3802 total " + Rand(r.Actual3802) + ": " + Rand(x);
                });
        }
    } else {
        // With typed shares the vehicle's share is only recorded here, not changed.
        HeldShare(s, v.FB3802ThisCar, "The split is not automatic: the car keeps the share of the code 3802 total it holds");
    }

    const Steps inclusion = s.of("TrueInclusion");
    // Only a MaintIncluded of exactly 1 selects the lower rate.
    const double R = inclusion.rule(v.MaintIncluded == 1 ? kMonthlyRateMaintPlan : kMonthlyRate,
                                    {{"maintenance plan", static_cast<double>(v.MaintIncluded)}}, [&](double x) {
                                        return std::string(v.MaintIncluded == 1 ? "With" : "Without") +
                                               " a maintenance plan the inclusion is " + Percent(x) +
                                               " of the price a month";
                                    });
    const double yearRate = inclusion.product({"rate a month", R}, {"months", 12},
                                              [](double x) { return "For 12 months: " + Percent(x) + " a year"; });
    const double dayPart =
        inclusion.quotient({"rate a year", yearRate}, {"100 % times 365 days", kPercentDays}, [&](double x) {
            return "A day's part of the price: " + Percent(yearRate) + " over 365 days, " + PlainNumber(x);
        });
    // At 3.5 % the rate is 42 % a year, so a price of R 200000 over 365 days gives R 84000. With a
    // log book (BussMilage 1) this is further taken by the private share, so 0.2 leaves R 16800.
    const double included =
        v.BussMilage == 1
            ? inclusion.product({{"part a day", dayPart}, {"price", v.CCPrice},
                                 {"days of use", static_cast<double>(f.CarDays)}, {"private share", privateShare(inclusion)}},
                                [&](double x) {
                                    return "With a log book, for the price " + Rand(v.CCPrice) + ", the " +
                                           PlainNumber(f.CarDays) + " days of use and the private share: " + Rand(x);
                                })
            : inclusion.product(
                  {{"part a day", dayPart}, {"price", v.CCPrice}, {"days of use", static_cast<double>(f.CarDays)}},
                  [&](double x) {
                      return "Without a log book, for the price " + Rand(v.CCPrice) + " and the " +
                             PlainNumber(f.CarDays) + " days of use: " + Rand(x);
                  });
    f.TrueInclusion =
        inclusion.rounded({"inclusion", included}, [](double x) { return "In whole rand: " + Rand(x); });

    // The fuel the employee bore less what the employer paid back, taken
    // by the private share. A reimbursement above the fuel leaves nothing
    // to claim: the claim reduces the benefit, it never adds to it.
    const auto fuelClaim = [&](const char* fuel, double amount) {
        const Steps claim = s.of("Arr_FuelClaim");
        const double less =
            claim.difference({fuel, amount}, {"reimbursement", v.FuelReimbEmployer}, [&](double x) {
                return std::string("The ") + fuel + " less the employer's reimbursement: " + Rand(x);
            });
        // The clamp comes before the share: fuel of R 5000 against a reimbursement of R 6000 gives
        // 0, not -1000. R 5000 less R 1000 at a share of 0.2 gives R 800.
        const double owed = claim.larger({"fuel less reimbursement", less}, {"nil", 0},
                                         [](double x) { return "A reduction is never below nil: " + Rand(x); });
        const double share = privateShare(claim);
        const double taken = claim.product({"fuel the employee bore", owed}, {"private share", share},
                                           [](double x) { return "Times the private share: " + Rand(x); });
        return claim.rounded({"fuel claim", taken}, [](double x) { return "In whole rand: " + Rand(x); });
    };
    const Steps fuelComponent = s.of("FuelComponent");
    // With the fuel table (SARSTable 1), the component is FUEL_COMPONENT_TABLE's rand per km for
    // the price, times the distance, and the claim works from it. Otherwise there is no component
    // and the claim works from the fuel the employee paid.
    if (v.SARSTable == 1) {
        const double rate = fuelComponent.rule(FUEL_COMPONENT_TABLE(v.CCPrice), {{"price", v.CCPrice}}, [&](double x) {
            return "The price " + Rand(v.CCPrice) + " selects the fuel table's " + VehicleValueBandText(v.CCPrice) +
                   ": R " + PlainNumber(x) + " a km";
        });
        // The whole distance is used here, not the private one; the private share enters only
        // through the fuel claim.
        const double fuel = fuelComponent.product({"total distance", v.TotalDistance}, {"rand a km", rate}, [&](double x) {
            return "For the total distance of " + KmText(v.TotalDistance) + ": " + Rand(x);
        });
        v.FuelComponent = fuelComponent.rounded({"fuel", fuel}, [](double x) { return "In whole rand: " + Rand(x); });
        f.Arr_FuelClaim = fuelClaim("fuel component", v.FuelComponent);
    } else {
        v.FuelComponent = fuelComponent.rule(0, [] { return "The fuel table is not used: no fuel component"; });
        f.Arr_FuelClaim = fuelClaim("fuel paid by the employee", v.ActualExpEmployee);
    }
    const Steps expense = s.of("TotAddExpense");
    // These expenses are taken by the private share whether or not the car has business use; only
    // FuelExp below depends on business distance.
    const double expenses = expense.sum(
        {{"insurance", v.EmpPaidInsurance}, {"licence", v.EmpPaidLicence}, {"maintenance", v.EmpPaidMaintenance}},
        [](double x) { return "The insurance, licence and maintenance the employee paid: " + Rand(x); });
    const double expenseShare = expense.product({"expenses", expenses}, {"private share", privateShare(expense)},
                                                [](double x) { return "Times the private share: " + Rand(x); });
    f.TotAddExpense =
        expense.rounded({"expenses", expenseShare}, [](double x) { return "In whole rand: " + Rand(x); });

    // Fuel and expenses reduce the benefit only of a car with business use.
    const Steps fuelExp = s.of("FuelExp");
    // BusDistance is the capped value stored above.
    if (v.BusDistance > 0) {
        const double reductions = fuelExp.sum({{"fuel claim", f.Arr_FuelClaim}, {"expenses", f.TotAddExpense}},
                                              [](double x) { return "The fuel claim and the expenses: " + Rand(x); });
        f.FuelExp = fuelExp.rounded({"reductions", reductions}, [](double x) { return "In whole rand: " + Rand(x); });
    } else {
        f.FuelExp = fuelExp.rule(0, {{"business distance", v.BusDistance}},
                                 [] { return "No business distance: fuel and expenses reduce nothing"; });
    }

    // The share is read from the vehicle after the code 3802 step, so it is either the automatic
    // split or the held value.
    f.FB3802ThisCar = v.FB3802ThisCar;
    const Steps adjust = s.of("AdjustTaxableInc");
    // With an inclusion of R 16800, fuel and expenses of R 1500 and a share of R 1200, the
    // adjustment is R 14100.
    const double adjustment = adjust.difference(
        {{"inclusion", f.TrueInclusion}, {"fuel and expenses", f.FuelExp}, {"code 3802 share", f.FB3802ThisCar}},
        [](double x) { return "The inclusion less fuel and expenses and the code 3802 share: " + Rand(x); });
    const double rounded =
        adjust.rounded({"adjustment", adjustment}, [](double x) { return "In whole rand: " + Rand(x); });
    // A negative adjustment is kept, but never below minus the code 3802 total: with a total of R
    // 3650, an adjustment of -5000 becomes -3650. This value is what WorkOutRegister sums.
    v.AdjustTaxableInc =
        adjust.larger({"adjustment", rounded}, {"less the code 3802 total", -r.Actual3802}, [&](double x) {
            return "Not below the code 3802 total taken off, " + Rand(-r.Actual3802) + ": " + Rand(x);
        });
    return f;
}

CompCarResults WorkOutRegister(CompCarRegister& r, Pass pass, Working* w) {
    const Steps s(w);
    CompCarResults results;
    results.cars.resize(r.vehicles.size());

    // The days are always summed and passed to every car; their steps are recorded only with the
    // automatic split.
    const Steps totCarDays = s.of("TotCarDays").onlyIf(r.AutoCalc3802 == 1);
    std::vector<StepValue> days;
    double sumDays = 0;
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        // Empty cars' days count in the sum too, so they dilute the other cars' shares of the code
        // 3802 total.
        sumDays += DaysOfUse(r.vehicles[i]);
        totCarDays.tally(days, [i] { return "car " + std::to_string(i + 1); }, DaysOfUse(r.vehicles[i]));
    }
    totCarDays.counted(StepKind::Sum, std::move(days), sumDays, [](double x) {
        return "The days of use of all cars, by which they share the code 3802 total: " + PlainNumber(x);
    });

    // Every car is worked out, every time: an empty car or one without
    // distance leaves no later car with the figures of an earlier run.
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        CompCarVehicle& v = r.vehicles[i];
        // A car with mileage readings but a stored total of 0 and no price is treated as empty,
        // because the readings are not yet turned into a distance.
        if (IsEmptyCar(v)) {
            results.cars[i] = EmptyCarFigures(v, i + 1, w);
            // Callers can tell from emptyCarMet that at least one car was skipped.
            results.emptyCarMet = true;
            continue;
        }
        results.cars[i] = WorkOutCar(v, r, sumDays, i + 1, w);
        // The report's pass leaves each car with the total as its share when
        // the shares are typed.
        if (pass == Pass::Print && r.AutoCalc3802 == 0) {
            CarSteps car(w, i + 1);
            // This runs after the car's adjustment was worked, so that adjustment used the share
            // held before.
            v.FB3802ThisCar = HeldShare(car, r.Actual3802, "The report then gives the car the whole code 3802 total");
        }
    }

    const Steps total = s.of("TotAdjustTaxableInc");
    std::vector<StepValue> adjustments;
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        // The total reads the adjustments stored on the vehicles, including the zeros set for
        // empty cars.
        results.TotAdjustTaxableInc += r.vehicles[i].AdjustTaxableInc;
        total.tally(adjustments, [i] { return "car " + std::to_string(i + 1); }, r.vehicles[i].AdjustTaxableInc);
    }
    total.counted(StepKind::Sum, std::move(adjustments), results.TotAdjustTaxableInc,
                  [](double x) { return "The adjustments of all cars: " + Rand(x); });
    return results;
}

}  // namespace

// WorkOutRegister passes car numbers from 1, as i + 1.
std::string CarFigure(std::size_t car, std::string_view figure) {
    return "Car " + std::to_string(car) + " " + std::string(figure);
}

CompCarResults NEW_FBCCCALC(CompCarRegister& r, Working* w) {
    CompCarResults results = WorkOutRegister(r, Pass::Window, w);
    // With typed shares the field of the car on display shows the total,
    // and the car takes it as its share.
    if (r.AutoCalc3802 == 0 && r.HasCurrentCar()) {
        // The share is set after the whole calculation, so the adjustment just worked for this car
        // used the share it held before.
        CarSteps car(w, static_cast<std::size_t>(r.CurrentCar));
        r.Current().FB3802ThisCar =
            HeldShare(car, r.Actual3802, "The shares being typed, the car on display then shows the whole code 3802 total");
    }
    return results;
}

CompCarResults PrintCalc(CompCarRegister& r, Working* w) { return WorkOutRegister(r, Pass::Print, w); }

CompCarResults CompCarCalculate(CompCarRegister& r, Working* w) {
    // With a single car, its share is set to the whole total before calculating, so its adjustment
    // takes that share into account.
    if (r.CMVMaxNum() == 1) {
        CarSteps car(w, 1);
        r.vehicles[0].FB3802ThisCar =
            HeldShare(car, r.Actual3802, "The only car takes the whole code 3802 total as its share");
    }
    return NEW_FBCCCALC(r, w);
}

}  // namespace gu
