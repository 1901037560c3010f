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
constexpr double kPercentDays = 36500;  // 100 % x 365 days

// The figures of a car gu2013 compcar prints, but for its days and share:
// those an empty car shows as 0.
constexpr const char* kWorkedOutFigures[] = {"PrivateDistance", "TrueInclusion", "FuelComponent", "Arr_FuelClaim",
                                             "TotAddExpense",   "FuelExp",       "AdjustTaxableInc"};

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

void CarDaysStep(Working* w, std::size_t car, const CompCarVehicle& v, double days) {
    w->step(CarFigure(car, "CarDays"),
            "From " + FormatDate(v.CCStartDate) + " to " + FormatDate(v.CCEndDate) + ": " + PlainNumber(days) +
                " days of use",
            StepKind::Given, {{"days", days}}, days);
}

// A share of the code 3802 total the car holds rather than works out.
void HeldShareStep(Working* w, std::size_t car, double share, const std::string& why) {
    w->step(CarFigure(car, "FB3802ThisCar"), why + ": " + Rand(share), StepKind::Given, {{"share", share}}, share);
}

// An empty car's results are 0, those kept with it too.
CompCarFigures EmptyCarFigures(CompCarVehicle& v, std::size_t car, Working* w) {
    v.FuelComponent = 0;
    v.AdjustTaxableInc = 0;
    CompCarFigures f;
    f.empty = true;
    f.CarDays = static_cast<std::int16_t>(DaysOfUse(v));
    f.FB3802ThisCar = v.FB3802ThisCar;
    if (w) {
        CarDaysStep(w, car, v, f.CarDays);
        for (const char* figure : kWorkedOutFigures)
            w->step(CarFigure(car, figure), "Neither a price nor a distance: nothing to work out, 0", StepKind::Rule,
                    {{"price", v.CCPrice}, {"total distance", v.TotalDistance}}, 0);
        HeldShareStep(w, car, f.FB3802ThisCar, "The car keeps the share of the code 3802 total it holds");
    }
    return f;
}

// One car's steps, in order. `sumDays` is the days of use of all cars.
CompCarFigures WorkOutCar(CompCarVehicle& v, const CompCarRegister& r, double sumDays, std::size_t car, Working* w) {
    const auto name = [car](std::string_view figure) { return CarFigure(car, figure); };
    CompCarFigures f;
    f.CarDays = static_cast<std::int16_t>(DaysOfUse(v));
    if (w) CarDaysStep(w, car, v, f.CarDays);

    const double busDistance = v.BusDistance;
    if (v.EndMileage > 0) v.TotalDistance = v.EndMileage - v.StartMileage;
    if (v.BusDistance > v.TotalDistance) v.BusDistance = v.TotalDistance;
    f.PrivateDistance = v.TotalDistance - v.BusDistance;
    const double share = PrivateShare(f.PrivateDistance, v.TotalDistance);
    if (w) {
        const std::string figure = name("PrivateDistance");
        if (v.EndMileage > 0)
            w->step(figure, "The end mileage less the start: a total distance of " + KmText(v.TotalDistance),
                    StepKind::Difference, {{"end mileage", v.EndMileage}, {"start mileage", v.StartMileage}},
                    v.TotalDistance);
        else
            w->step(figure, "The total distance as given: " + KmText(v.TotalDistance), StepKind::Given,
                    {{"total distance", v.TotalDistance}}, v.TotalDistance);
        w->step(figure, "The business distance, not above the total: " + KmText(v.BusDistance), StepKind::Smaller,
                {{"business distance", busDistance}, {"total distance", v.TotalDistance}}, v.BusDistance);
        w->step(figure, "The total less the business distance: " + KmText(f.PrivateDistance), StepKind::Difference,
                {{"total distance", v.TotalDistance}, {"business distance", v.BusDistance}}, f.PrivateDistance);
    }
    // The private share, told in the working of each figure that takes it.
    const auto shareStep = [&](const std::string& figure) {
        if (v.TotalDistance == 0)
            w->step(figure, "No distance recorded: the private share is whole", StepKind::Rule,
                    {{"total distance", v.TotalDistance}}, share);
        else
            w->step(figure,
                    "The private share of the distance, " + KmText(f.PrivateDistance) + " of " +
                        KmText(v.TotalDistance) + ": " + PlainNumber(share),
                    StepKind::Quotient, {{"private distance", f.PrivateDistance}, {"total distance", v.TotalDistance}},
                    share);
    };

    // The 3802 total shared by days of use; no days at all, no share.
    if (r.AutoCalc3802 == 1) {
        const double part = sumDays == 0 ? 0 : f.CarDays / sumDays;
        v.FB3802ThisCar = sumDays == 0 ? 0 : part * r.Actual3802;
        if (w) {
            const std::string figure = name("FB3802ThisCar");
            if (sumDays == 0) {
                w->step(figure, "No days of use at all: no share of the code 3802 total", StepKind::Rule,
                        {{"days of use of all cars", sumDays}}, 0);
            } else {
                w->step(figure,
                        "The car's " + PlainNumber(f.CarDays) + " of the " + PlainNumber(sumDays) +
                            " days of use of all cars: " + PlainNumber(part),
                        StepKind::Quotient,
                        {{"days of use", static_cast<double>(f.CarDays)}, {"days of all cars", sumDays}}, part);
                w->step(figure, "That part of the code 3802 total " + Rand(r.Actual3802) + ": " + Rand(v.FB3802ThisCar),
                        StepKind::Product, {{"part of the days", part}, {"code 3802 total", r.Actual3802}},
                        v.FB3802ThisCar);
            }
        }
    } else if (w) {
        HeldShareStep(w, car, v.FB3802ThisCar,
                      "The split is not automatic: the car keeps the share of the code 3802 total it holds");
    }

    const double R = v.MaintIncluded == 1 ? kMonthlyRateMaintPlan : kMonthlyRate;
    const double yearRate = R * 12;
    const double dayPart = yearRate / kPercentDays;
    const double inclusion =
        v.BussMilage == 1 ? dayPart * v.CCPrice * f.CarDays * share : dayPart * v.CCPrice * f.CarDays;
    f.TrueInclusion = RoundHalfEven(inclusion);
    if (w) {
        const std::string figure = name("TrueInclusion");
        w->step(figure,
                std::string(v.MaintIncluded == 1 ? "With" : "Without") + " a maintenance plan the inclusion is " +
                    Percent(R) + " of the price a month",
                StepKind::Rule, {{"maintenance plan", static_cast<double>(v.MaintIncluded)}}, R);
        w->step(figure, "For 12 months: " + Percent(yearRate) + " a year", StepKind::Product,
                {{"rate a month", R}, {"months", 12}}, yearRate);
        w->step(figure, "A day's part of the price: " + Percent(yearRate) + " over 365 days, " + PlainNumber(dayPart),
                StepKind::Quotient, {{"rate a year", yearRate}, {"100 % times 365 days", kPercentDays}}, dayPart);
        if (v.BussMilage == 1) {
            shareStep(figure);
            w->step(figure,
                    "With a log book, for the price " + Rand(v.CCPrice) + ", the " + PlainNumber(f.CarDays) +
                        " days of use and the private share: " + Rand(inclusion),
                    StepKind::Product,
                    {{"part a day", dayPart}, {"price", v.CCPrice}, {"days of use", static_cast<double>(f.CarDays)},
                     {"private share", share}},
                    inclusion);
        } else {
            w->step(figure,
                    "Without a log book, for the price " + Rand(v.CCPrice) + " and the " + PlainNumber(f.CarDays) +
                        " days of use: " + Rand(inclusion),
                    StepKind::Product,
                    {{"part a day", dayPart}, {"price", v.CCPrice}, {"days of use", static_cast<double>(f.CarDays)}},
                    inclusion);
        }
        w->step(figure, "In whole rand: " + Rand(f.TrueInclusion), StepKind::Rounded, {{"inclusion", inclusion}},
                f.TrueInclusion);
    }

    // The fuel the employee bore less what the employer paid back, taken
    // by the private share. A reimbursement above the fuel leaves nothing
    // to claim: the claim reduces the benefit, it never adds to it.
    const auto fuelClaimSteps = [&](const char* fuel, double amount, double less, double owed, double claim,
                                    double rounded) {
        const std::string figure = name("Arr_FuelClaim");
        w->step(figure, std::string("The ") + fuel + " less the employer's reimbursement: " + Rand(less),
                StepKind::Difference, {{fuel, amount}, {"reimbursement", v.FuelReimbEmployer}}, less);
        w->step(figure, "A reduction is never below nil: " + Rand(owed), StepKind::Larger,
                {{"fuel less reimbursement", less}, {"nil", 0}}, owed);
        shareStep(figure);
        w->step(figure, "Times the private share: " + Rand(claim), StepKind::Product,
                {{"fuel the employee bore", owed}, {"private share", share}}, claim);
        w->step(figure, "In whole rand: " + Rand(rounded), StepKind::Rounded, {{"fuel claim", claim}}, rounded);
    };
    if (v.SARSTable == 1) {
        const double rate = FUEL_COMPONENT_TABLE(v.CCPrice);
        const double fuel = v.TotalDistance * rate;
        v.FuelComponent = RoundHalfEven(fuel);
        const double less = v.FuelComponent - v.FuelReimbEmployer;
        const double owed = std::max(less, 0.0);
        const double claim = owed * share;
        f.Arr_FuelClaim = RoundHalfEven(claim);
        if (w) {
            const std::string figure = name("FuelComponent");
            w->step(figure,
                    "The price " + Rand(v.CCPrice) + " selects the fuel table's " + VehicleValueBandText(v.CCPrice) +
                        ": R " + PlainNumber(rate) + " a km",
                    StepKind::Rule, {{"price", v.CCPrice}}, rate);
            w->step(figure, "For the total distance of " + KmText(v.TotalDistance) + ": " + Rand(fuel),
                    StepKind::Product, {{"total distance", v.TotalDistance}, {"rand a km", rate}}, fuel);
            w->step(figure, "In whole rand: " + Rand(v.FuelComponent), StepKind::Rounded, {{"fuel", fuel}},
                    v.FuelComponent);
            fuelClaimSteps("fuel component", v.FuelComponent, less, owed, claim, f.Arr_FuelClaim);
        }
    } else {
        v.FuelComponent = 0;
        const double less = v.ActualExpEmployee - v.FuelReimbEmployer;
        const double owed = std::max(less, 0.0);
        const double claim = owed * share;
        f.Arr_FuelClaim = RoundHalfEven(claim);
        if (w) {
            w->step(name("FuelComponent"), "The fuel table is not used: no fuel component", StepKind::Rule, {}, 0);
            fuelClaimSteps("fuel paid by the employee", v.ActualExpEmployee, less, owed, claim, f.Arr_FuelClaim);
        }
    }
    const double expenses = v.EmpPaidInsurance + v.EmpPaidLicence + v.EmpPaidMaintenance;
    const double expenseShare = expenses * share;
    f.TotAddExpense = RoundHalfEven(expenseShare);
    if (w) {
        const std::string figure = name("TotAddExpense");
        w->step(
            figure, "The insurance, licence and maintenance the employee paid: " + Rand(expenses), StepKind::Sum,
            {{"insurance", v.EmpPaidInsurance}, {"licence", v.EmpPaidLicence}, {"maintenance", v.EmpPaidMaintenance}},
            expenses);
        shareStep(figure);
        w->step(figure, "Times the private share: " + Rand(expenseShare), StepKind::Product,
                {{"expenses", expenses}, {"private share", share}}, expenseShare);
        w->step(figure, "In whole rand: " + Rand(f.TotAddExpense), StepKind::Rounded, {{"expenses", expenseShare}},
                f.TotAddExpense);
    }

    // Fuel and expenses reduce the benefit only of a car with business use.
    const double reductions = f.Arr_FuelClaim + f.TotAddExpense;
    f.FuelExp = v.BusDistance > 0 ? RoundHalfEven(reductions) : 0;
    if (w) {
        const std::string figure = name("FuelExp");
        if (v.BusDistance > 0) {
            w->step(figure, "The fuel claim and the expenses: " + Rand(reductions), StepKind::Sum,
                    {{"fuel claim", f.Arr_FuelClaim}, {"expenses", f.TotAddExpense}}, reductions);
            w->step(figure, "In whole rand: " + Rand(f.FuelExp), StepKind::Rounded, {{"reductions", reductions}},
                    f.FuelExp);
        } else {
            w->step(figure, "No business distance: fuel and expenses reduce nothing", StepKind::Rule,
                    {{"business distance", v.BusDistance}}, 0);
        }
    }

    f.FB3802ThisCar = v.FB3802ThisCar;
    const double adjustment = f.TrueInclusion - f.FuelExp - v.FB3802ThisCar;
    v.AdjustTaxableInc = RoundHalfEven(adjustment);
    const double rounded = v.AdjustTaxableInc;
    if (v.AdjustTaxableInc < -r.Actual3802) v.AdjustTaxableInc = -r.Actual3802;
    if (w) {
        const std::string figure = name("AdjustTaxableInc");
        w->step(
            figure, "The inclusion less fuel and expenses and the code 3802 share: " + Rand(adjustment),
            StepKind::Difference,
            {{"inclusion", f.TrueInclusion}, {"fuel and expenses", f.FuelExp}, {"code 3802 share", f.FB3802ThisCar}},
            adjustment);
        w->step(figure, "In whole rand: " + Rand(rounded), StepKind::Rounded, {{"adjustment", adjustment}}, rounded);
        w->step(figure,
                "Not below the code 3802 total taken off, " + Rand(-r.Actual3802) + ": " + Rand(v.AdjustTaxableInc),
                StepKind::Larger, {{"adjustment", rounded}, {"less the code 3802 total", -r.Actual3802}},
                v.AdjustTaxableInc);
    }
    return f;
}

CompCarResults WorkOutRegister(CompCarRegister& r, Pass pass, Working* w) {
    CompCarResults results;
    results.cars.resize(r.vehicles.size());

    double sumDays = 0;
    for (const CompCarVehicle& v : r.vehicles) sumDays += DaysOfUse(v);
    if (w && r.AutoCalc3802 == 1) {
        std::vector<StepValue> days;
        days.reserve(r.vehicles.size());
        for (std::size_t i = 0; i < r.vehicles.size(); ++i)
            days.push_back({"car " + std::to_string(i + 1), static_cast<double>(DaysOfUse(r.vehicles[i]))});
        w->step("TotCarDays", "The days of use of all cars, by which they share the code 3802 total: " +
                                  PlainNumber(sumDays),
                StepKind::Sum, std::move(days), sumDays);
    }

    // Every car is worked out, every time: an empty car or one without
    // distance leaves no later car with the figures of an earlier run.
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        CompCarVehicle& v = r.vehicles[i];
        if (IsEmptyCar(v)) {
            results.cars[i] = EmptyCarFigures(v, i + 1, w);
            results.emptyCarMet = true;
            continue;
        }
        results.cars[i] = WorkOutCar(v, r, sumDays, i + 1, w);
        // The report's pass leaves each car with the total as its share when
        // the shares are typed.
        if (pass == Pass::Print && r.AutoCalc3802 == 0) {
            v.FB3802ThisCar = r.Actual3802;
            if (w) HeldShareStep(w, i + 1, v.FB3802ThisCar, "The report then gives the car the whole code 3802 total");
        }
    }

    for (const CompCarVehicle& v : r.vehicles) results.TotAdjustTaxableInc += v.AdjustTaxableInc;
    if (w) {
        std::vector<StepValue> adjustments;
        adjustments.reserve(r.vehicles.size());
        for (std::size_t i = 0; i < r.vehicles.size(); ++i)
            adjustments.push_back({"car " + std::to_string(i + 1), r.vehicles[i].AdjustTaxableInc});
        w->step("TotAdjustTaxableInc", "The adjustments of all cars: " + Rand(results.TotAdjustTaxableInc),
                StepKind::Sum, std::move(adjustments), results.TotAdjustTaxableInc);
    }
    return results;
}

}  // namespace

std::string CarFigure(std::size_t car, std::string_view figure) {
    return "Car " + std::to_string(car) + " " + std::string(figure);
}

CompCarResults NEW_FBCCCALC(CompCarRegister& r, Working* w) {
    CompCarResults results = WorkOutRegister(r, Pass::Window, w);
    // With typed shares the field of the car on display shows the total,
    // and the car takes it as its share.
    if (r.AutoCalc3802 == 0 && r.HasCurrentCar()) {
        r.Current().FB3802ThisCar = r.Actual3802;
        if (w)
            HeldShareStep(w, static_cast<std::size_t>(r.CurrentCar), r.Actual3802,
                          "The shares being typed, the car on display then shows the whole code 3802 total");
    }
    return results;
}

CompCarResults PrintCalc(CompCarRegister& r, Working* w) { return WorkOutRegister(r, Pass::Print, w); }

CompCarResults CompCarCalculate(CompCarRegister& r, Working* w) {
    if (r.CMVMaxNum() == 1) {
        r.vehicles[0].FB3802ThisCar = r.Actual3802;
        if (w) HeldShareStep(w, 1, r.Actual3802, "The only car takes the whole code 3802 total as its share");
    }
    return NEW_FBCCCALC(r, w);
}

}  // namespace gu
