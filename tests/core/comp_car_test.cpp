/*
 * Checks the company car benefit calculation and the register window's logic over a list of cars.
 * Each case builds cars with Car and the With helpers and runs CompCarCalculate, NEW_FBCCCALC or
 * PrintCalc. It then checks both the per-car figures returned in CompCarResults and the fields
 * written back into the register's vehicles, such as the 3802 share and the taxable adjustment.
 * The register cases step through adding, naming, moving, deleting and closing cars. After each
 * event they compare the controls RegisterControls reports as usable, which Usable renders as
 * words so a failure shows both sets.
 */
#include "core/common/dates.h"
#include "core/vehicle/compcar.h"
#include "core/vehicle/compcarscreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

namespace gu {
namespace {


// Only the registration and price are set. The cases rely on the remaining defaults giving a car
// used over the whole tax year (365 days in OneCar).
CompCarVehicle Car(std::string reg, double price) {
    CompCarVehicle v;
    v.CCRegNumber = std::move(reg);
    v.CCPrice = price;
    return v;
}

// --- One car --------------------------------------------------------------

struct OneCarCase {
    const char* name;
    CompCarVehicle car;
    double actual3802;
    double trueInclusion, fuelExp, adjustment;
};

// gtest calls this overload to print a parameter, so a failing case shows its name.
void PrintTo(const OneCarCase& c, std::ostream* os) { *os << c.name; }

// In the cases below, a maintenance plan lowers the full-year inclusion of a 300000 car from
// 126000 to 117000.
CompCarVehicle WithPlan(CompCarVehicle v) {
    v.MaintIncluded = 1;
    return v;
}
// Turns on the business-mileage reduction, which scales the inclusion by private over total
// distance: 126000 × 30000 / 40000 = 94500.
CompCarVehicle WithLogBook(CompCarVehicle v, double total, double business) {
    v.BussMilage = 1;
    v.TotalDistance = total;
    v.BusDistance = business;
    return v;
}
// Insurance paid by the employee reaches FuelExp scaled by the private share; in the floor case
// that is 55200 × 20000 / 40000 = 27600.
CompCarVehicle WithInsurance(CompCarVehicle v, double insurance) {
    v.EmpPaidInsurance = insurance;
    return v;
}

class OneCar : public testing::TestWithParam<OneCarCase> {};

// With one car, Calculate makes its share the whole 3802 total.
TEST_P(OneCar, InclusionAndAdjustment) {
    const OneCarCase& c = GetParam();
    CompCarRegister r;
    r.vehicles = {c.car};
    r.CurrentCar = 1;
    r.Actual3802 = c.actual3802;
    const CompCarResults res = CompCarCalculate(r);
    ASSERT_EQ(res.cars.size(), 1u);
    EXPECT_EQ(res.cars[0].CarDays, 365);
    EXPECT_EQ(res.cars[0].TrueInclusion, c.trueInclusion);
    EXPECT_EQ(res.cars[0].FuelExp, c.fuelExp);
    // The only car's share comes back as the whole total, written into the register.
    EXPECT_EQ(r.vehicles[0].FB3802ThisCar, c.actual3802);
    // The expected adjustment is TrueInclusion less FuelExp less the car's 3802 share, held no
    // lower than minus that share. For example, 126000 − 0 − 120000 = 6000, 117000 − 120000 =
    // −3000 and 94500 − 120000 = −25500.
    EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, c.adjustment);
    EXPECT_EQ(res.TotAdjustTaxableInc, c.adjustment);
}

INSTANTIATE_TEST_SUITE_P(
    Benefit, OneCar,
    testing::Values(
        // 3.5 x 12 / 36500 x 300000 x 365 = 126000.
        OneCarCase{"full year", Car("A", 300000), 120000, 126000, 0, 6000},
        OneCarCase{"maintenance plan", WithPlan(Car("A", 300000)), 120000, 117000, 0, -3000},
        OneCarCase{"log book", WithLogBook(Car("A", 300000), 40000, 10000), 120000, 94500, 0, -25500},
        // 25200 x 1/2 - 27600 - 10000 = -25000, raised to -10000.
        OneCarCase{"floor at minus the 3802 total",
                   WithInsurance(WithLogBook(Car("A", 60000), 40000, 20000), 55200), 10000, 12600, 27600, -10000},
        // No business distance: no reduction, whatever the employee paid.
        OneCarCase{"no business distance", WithInsurance(WithLogBook(Car("A", 300000), 40000, 0), 8000), 0, 126000,
                   0, 126000},
        // Business distance above the total is cut back: nothing private.
        OneCarCase{"business above total", WithLogBook(Car("A", 300000), 40000, 50000), 0, 0, 0, 0}));

// Only the second car has an end reading, so 52000 − 12000 = 40000 replaces its typed 30000, and
// its business distance of 50000 is cut back to that 40000. The first car keeps its typed
// distance.
TEST(CompCar, ReadingsReplaceTheTypedDistanceOnlyWithAnEndReading) {
    CompCarRegister r;
    CompCarVehicle typed = Car("A", 300000);
    typed.TotalDistance = 30000;
    CompCarVehicle read = typed;
    read.EndMileage = 52000;
    read.StartMileage = 12000;
    read.BusDistance = 50000;
    r.vehicles = {typed, read};
    NEW_FBCCCALC(r);
    EXPECT_EQ(r.vehicles[0].TotalDistance, 30000);
    EXPECT_EQ(r.vehicles[1].TotalDistance, 40000);
    EXPECT_EQ(r.vehicles[1].BusDistance, 40000);
}

// Both cars use the fuel table with the same distances and reimbursement; only the price differs,
// and it alone must change the fuel component.
TEST(CompCar, FuelComesFromEachCarsOwnPrice) {
    CompCarRegister r;
    for (double price : {100000.0, 500000.0}) {
        CompCarVehicle v = Car("A", price);
        v.SARSTable = 1;
        v.BussMilage = 1;
        v.TotalDistance = 40000;
        v.BusDistance = 10000;
        v.FuelReimbEmployer = 2000;
        r.vehicles.push_back(v);
    }
    const CompCarResults res = NEW_FBCCCALC(r);
    // 40000 x 0.680 and 40000 x 1.131.
    EXPECT_EQ(r.vehicles[0].FuelComponent, 27200);
    EXPECT_EQ(r.vehicles[1].FuelComponent, 45240);
    // (27200 - 2000) x 30000 / 40000.
    EXPECT_EQ(res.cars[0].Arr_FuelClaim, 18900);
    // The second car's claim follows the same route: (45240 − 2000) × 30000 / 40000 = 32430.
    EXPECT_EQ(res.cars[1].Arr_FuelClaim, 32430);
    EXPECT_EQ(res.cars[0].FuelExp, 18900);
}

// Without the fuel table, the claim is built from the employee's own fuel expense, and the
// FuelComponent left from an earlier table run is cleared.
TEST(CompCar, OwnFuelExpenseWithoutTheTable) {
    CompCarRegister r;
    CompCarVehicle v = WithLogBook(Car("A", 100000), 40000, 10000);
    v.ActualExpEmployee = 10000;
    v.FuelReimbEmployer = 2000;
    v.EmpPaidLicence = 1000;
    v.FuelComponent = 77;  // left from the table
    r.vehicles = {v};
    const CompCarResults res = NEW_FBCCCALC(r);
    EXPECT_EQ(r.vehicles[0].FuelComponent, 0);
    // The claim is (10000 − 2000) × 30000 / 40000 = 6000 and the licence adds 1000 × 30000 / 40000
    // = 750. FuelExp is their sum, 6750.
    EXPECT_EQ(res.cars[0].Arr_FuelClaim, 6000);
    EXPECT_EQ(res.cars[0].TotAddExpense, 750);
    EXPECT_EQ(res.cars[0].FuelExp, 6750);
    EXPECT_EQ(res.cars[0].PrivateDistance, 30000);
}

// A reimbursement above the fuel the employee bore made the fuel claim
// negative, and the "reduction" raised the taxable value (84000 to 86000).
struct FuelClaimCase {
    // sarsTable picks the fuel source. claim, fuelExp and adjustment are the expected
    // Arr_FuelClaim, FuelExp and AdjustTaxableInc.
    const char* name;
    int sarsTable;
    double employeeFuel, reimbursement;
    double claim, fuelExp, adjustment;
};

void PrintTo(const FuelClaimCase& c, std::ostream* os) { *os << c.name; }

class FuelClaim : public testing::TestWithParam<FuelClaimCase> {};

TEST_P(FuelClaim, NeverBelowNil) {
    const FuelClaimCase& c = GetParam();
    // 3.5 x 12 / 36500 x 300000 x 365 x 20000 / 30000 = 84000.
    CompCarVehicle v = WithLogBook(Car("A", 300000), 30000, 10000);
    v.SARSTable = c.sarsTable;
    v.ActualExpEmployee = c.employeeFuel;
    v.FuelReimbEmployer = c.reimbursement;
    v.EmpPaidLicence = 600;  // 400 of it private
    CompCarRegister r;
    r.vehicles = {v};
    r.CurrentCar = 1;
    const CompCarResults res = CompCarCalculate(r);
    ASSERT_EQ(res.cars.size(), 1u);
    EXPECT_EQ(res.cars[0].TrueInclusion, 84000);
    EXPECT_EQ(res.cars[0].Arr_FuelClaim, c.claim);
    // FuelExp is the claim plus the 400 private licence share. With no 3802 total, the adjustment
    // is 84000 less FuelExp, so it is 84000 − 400 = 83600 whenever the claim is held at nil.
    EXPECT_EQ(res.cars[0].FuelExp, c.fuelExp);
    EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, c.adjustment);
    // The print works it out alike.
    CompCarRegister printed;
    printed.vehicles = {v};
    const CompCarResults print = PrintCalc(printed);
    EXPECT_EQ(print.cars[0].Arr_FuelClaim, c.claim);
    EXPECT_EQ(printed.vehicles[0].AdjustTaxableInc, c.adjustment);
}

INSTANTIATE_TEST_SUITE_P(
    Reimbursed, FuelClaim,
    testing::Values(
        FuelClaimCase{"no fuel paid, 3000 reimbursed", 0, 0, 3000, 0, 400, 83600},
        FuelClaimCase{"reimbursed more than paid", 0, 2000, 5000, 0, 400, 83600},
        FuelClaimCase{"reimbursed what was paid", 0, 3000, 3000, 0, 400, 83600},
        // (6000 - 3000) x 2/3.
        FuelClaimCase{"reimbursed less than paid", 0, 6000, 3000, 2000, 2400, 81600},
        // The table's fuel for 300000 over 30000 km is far below 99999.
        FuelClaimCase{"reimbursed more than the table's fuel", 1, 0, 99999, 0, 400, 83600}));

// --- Sharing the 3802 total -----------------------------------------------

TEST(CompCarSplit, SharedByDaysOfUse) {
    CompCarRegister r;
    CompCarVehicle first = Car("A", 100000);
    // An end date of kTaxYearStart + 199 counts both ends, giving 200 days; the second car runs
    // from day 200 to the year end, 165 days.
    first.CCEndDate = kTaxYearStart + 199;  // 200 days
    CompCarVehicle second = Car("B", 100000);
    second.CCStartDate = kTaxYearStart + 200;  // 165 days
    r.vehicles = {first, second};
    r.CurrentCar = 1;
    r.Actual3802 = 36500;
    r.AutoCalc3802 = 1;
    const CompCarResults res = CompCarCalculate(r);
    EXPECT_EQ(res.cars[0].CarDays, 200);
    EXPECT_EQ(res.cars[1].CarDays, 165);
    // With AutoCalc3802 set, the total is split by days of use: 36500 × 200 / 365 = 20000 and
    // 36500 × 165 / 365 = 16500. EXPECT_NEAR allows for the division, and both the register and
    // the results must carry the share.
    EXPECT_NEAR(r.vehicles[0].FB3802ThisCar, 20000, 1e-9);
    EXPECT_NEAR(r.vehicles[1].FB3802ThisCar, 16500, 1e-9);
    EXPECT_NEAR(res.cars[0].FB3802ThisCar, 20000, 1e-9);
    EXPECT_NEAR(res.cars[1].FB3802ThisCar, 16500, 1e-9);
}

// With typed shares, each calculation uses them, then the car on display
// takes the total.
TEST(CompCarSplit, TypedSharesAndTheCarOnDisplay) {
    // AutoCalc3802 is not set here, so the typed shares stand: 126000 − 20000 = 106000 and 126000
    // − 16500 = 109500, totalling 215500. Afterwards only car 2, the car on display, holds the
    // whole 36500 in the register.
    CompCarRegister r;
    r.vehicles = {Car("A", 300000), Car("B", 300000)};
    r.vehicles[0].FB3802ThisCar = 20000;
    r.vehicles[1].FB3802ThisCar = 16500;
    r.CurrentCar = 2;
    r.Actual3802 = 36500;
    const CompCarResults res = NEW_FBCCCALC(r);
    EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, 106000);
    EXPECT_EQ(r.vehicles[1].AdjustTaxableInc, 109500);
    EXPECT_EQ(res.TotAdjustTaxableInc, 215500);
    EXPECT_EQ(r.vehicles[0].FB3802ThisCar, 20000);
    EXPECT_EQ(r.vehicles[1].FB3802ThisCar, 36500);
}

// PrintCalc writes the total into every car's register share, but only after working out each
// adjustment on its typed share.
TEST(CompCarSplit, PrintGivesEveryCarTheTotalAfterItsAdjustment) {
    CompCarRegister r;
    r.vehicles = {Car("A", 300000), Car("B", 300000)};
    r.vehicles[0].FB3802ThisCar = 20000;
    r.vehicles[1].FB3802ThisCar = 16500;
    r.CurrentCar = 1;
    r.Actual3802 = 36500;
    const CompCarResults res = PrintCalc(r);
    EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, 106000);
    EXPECT_EQ(r.vehicles[1].AdjustTaxableInc, 109500);
    EXPECT_EQ(res.TotAdjustTaxableInc, 215500);
    EXPECT_EQ(r.vehicles[0].FB3802ThisCar, 36500);
    EXPECT_EQ(r.vehicles[1].FB3802ThisCar, 36500);
    // The figures keep the shares the adjustments were worked out with.
    EXPECT_EQ(res.cars[0].FB3802ThisCar, 20000);
    EXPECT_EQ(res.cars[1].FB3802ThisCar, 16500);
}

// The start date lies after the end date, so the car has no days of use: no share of the 5000, no
// inclusion and no adjustment.
TEST(CompCarSplit, NoDaysOfUseGiveNoShare) {
    CompCarRegister r;
    CompCarVehicle v = Car("A", 100000);
    v.CCStartDate = 41000;
    v.CCEndDate = 40999;
    r.vehicles = {v};
    r.Actual3802 = 5000;
    r.AutoCalc3802 = 1;
    const CompCarResults res = NEW_FBCCCALC(r);
    EXPECT_EQ(r.vehicles[0].FB3802ThisCar, 0);
    EXPECT_EQ(res.cars[0].TrueInclusion, 0);
    EXPECT_EQ(res.TotAdjustTaxableInc, 0);
}

// --- Cars the calculation once stopped at ---------------------------------

// A car with a price but no distance used to end the calculation at 0 / 0,
// leaving the cars after it with the figures of an earlier run.
TEST(CompCarRegression, PriceWithoutDistanceKeepsItsInclusionAndLaterCarsAreWorkedOut) {
    // Both calculations face the same checks, each called through a pointer with nullptr as its
    // second argument.
    for (auto calc : {&NEW_FBCCCALC, &PrintCalc}) {
        CompCarRegister r;
        CompCarVehicle noDistance = Car("A", 300000);
        noDistance.BussMilage = 1;
        noDistance.SARSTable = 1;
        noDistance.FuelReimbEmployer = 1000;
        noDistance.EmpPaidInsurance = 4000;
        CompCarVehicle later = Car("B", 300000);
        later.AdjustTaxableInc = 999;  // left from an earlier run
        r.vehicles = {noDistance, later};
        r.CurrentCar = 1;
        r.Actual3802 = 100000;
        r.AutoCalc3802 = 1;
        const CompCarResults res = calc(r, nullptr);

        // The business-mileage box is on but there are no distances. Private distance is 0, yet
        // the inclusion stays the full 126000, and nothing is claimed against the 1000
        // reimbursement.
        EXPECT_EQ(res.cars[0].PrivateDistance, 0);
        EXPECT_EQ(res.cars[0].TrueInclusion, 126000);
        EXPECT_EQ(r.vehicles[0].FuelComponent, 0);
        EXPECT_EQ(res.cars[0].Arr_FuelClaim, 0);  // a reimbursement without fuel: nothing to claim
        EXPECT_EQ(res.cars[0].TotAddExpense, 4000);
        EXPECT_EQ(res.cars[0].FuelExp, 0);
        // The 100000 total is split between two full-year cars, 50000 each, so both get 126000 −
        // 50000 = 76000, which replaces the stale 999 on the later car. FuelExp stays 0 even
        // though TotAddExpense is 4000.
        EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, 76000);
        EXPECT_EQ(r.vehicles[1].AdjustTaxableInc, 76000);
        EXPECT_EQ(res.TotAdjustTaxableInc, 152000);
        // A car with a price is not empty, so emptyCarMet stays false.
        EXPECT_FALSE(res.emptyCarMet);
    }
}

// An empty car (neither price nor distance) gets zero results; it no longer
// stops the calculation of the cars after it.
TEST(CompCarRegression, EmptyCarNoLongerStopsTheCalculation) {
    for (auto calc : {&NEW_FBCCCALC, &PrintCalc}) {
        CompCarRegister r;
        CompCarVehicle empty = Car("A", 0);
        empty.AdjustTaxableInc = 555;  // left from when it had a price
        empty.FuelComponent = 44;
        CompCarVehicle later = Car("B", 300000);
        later.AdjustTaxableInc = 999;
        r.vehicles = {empty, later};
        r.CurrentCar = 2;
        const CompCarResults res = calc(r, nullptr);
        // emptyCarMet reports that the run met the empty car. Its stale adjustment and fuel
        // component are zeroed, while car 2 still gets 126000 because there is no 3802 total.
        EXPECT_TRUE(res.emptyCarMet);
        EXPECT_TRUE(res.cars[0].empty);
        EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, 0);
        EXPECT_EQ(r.vehicles[0].FuelComponent, 0);
        EXPECT_EQ(res.cars[1].TrueInclusion, 126000);
        EXPECT_EQ(r.vehicles[1].AdjustTaxableInc, 126000);
        EXPECT_EQ(res.TotAdjustTaxableInc, 126000);
    }
}

// The first car's readings give a distance of −2000 and the second's give 0, both with the
// business-mileage box on. Every figure in the results and in the register must still be finite,
// with no division producing infinity or NaN.
TEST(CompCarRegression, NoFigureIsEverNotFinite) {
    CompCarRegister r;
    CompCarVehicle backwards = Car("A", 100000);
    backwards.EndMileage = 10000;
    backwards.StartMileage = 12000;  // a negative distance
    backwards.BusDistance = 500;
    backwards.BussMilage = 1;
    backwards.SARSTable = 1;
    CompCarVehicle still = Car("B", 100000);
    still.EndMileage = 12000;
    still.StartMileage = 12000;
    still.BussMilage = 1;
    r.vehicles = {backwards, still};
    r.Actual3802 = 1000;
    r.AutoCalc3802 = 1;
    const CompCarResults res = NEW_FBCCCALC(r);
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        SCOPED_TRACE(i);
        const CompCarFigures& f = res.cars[i];
        for (double x : {f.PrivateDistance, f.TrueInclusion, f.Arr_FuelClaim, f.TotAddExpense, f.FuelExp,
                         r.vehicles[i].FuelComponent, r.vehicles[i].AdjustTaxableInc, r.vehicles[i].FB3802ThisCar})
            EXPECT_TRUE(std::isfinite(x)) << x;
    }
    EXPECT_TRUE(std::isfinite(res.TotAdjustTaxableInc)) << res.TotAdjustTaxableInc;
}

// --- The register, one car at a time --------------------------------------

// The usable controls in words, so that a failure shows both sets.
std::string Usable(const CompCarControls& c) {
    // Controls are listed in a fixed order and those that are off are skipped, so every expected
    // string must keep that order.
    std::string words;
    auto say = [&words](bool on, const char* name) {
        if (!on) return;
        if (!words.empty()) words += ' ';
        words += name;
    };
    say(c.inputs, "inputs");
    say(c.fb3802ThisCar, "fb3802");
    say(c.regNumber, "reg");
    say(c.back, "back");
    say(c.forward, "forward");
    say(c.add, "add");
    say(c.del, "delete");
    say(c.ok, "ok");
    say(c.calculate, "calculate");
    say(c.print, "print");
    say(c.autoSplitVisible, "split-box");
    say(c.focusRegNumber, "focus-reg");
    return words;
}

TEST(CompCarRegister, EmptyStartAddAndRegistration) {
    CompCarRegister r;
    r.AutoCalc3802 = 1;
    // Opening an empty register clears AutoCalc3802 even though it was set. The car on display is
    // then a blank one spanning the whole tax year.
    OpenRegister(r);
    EXPECT_EQ(CompCarCaption(r), "Full use of Company Car :  Vehicle number 0 of 0");
    EXPECT_EQ(r.AutoCalc3802, 0);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Open)), "add ok calculate");
    EXPECT_EQ(CarOnDisplay(r).CCStartDate, kTaxYearStart);
    EXPECT_EQ(CarOnDisplay(r).CCEndDate, kTaxYearEnd);

    // AddCar returns an empty optional when it refuses.
    ASSERT_TRUE(AddCar(r).has_value());
    EXPECT_EQ(CompCarCaption(r), "Full use of Company Car :  Vehicle number 1 of 1");
    EXPECT_EQ(r.AutoCalc3802, 0);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Add)), "reg add delete ok focus-reg");

    // No second car while this one has no registration number.
    EXPECT_FALSE(AddCar(r).has_value());
    EXPECT_EQ(r.CMVMaxNum(), 1);

    SetRegNumber(r, "CA 123");
    EXPECT_EQ(r.Current().CCRegNumber, "CA 123");
    // A registration number opens the car's inputs, its 3802 field, calculate and print.
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::RegNumberTyped)),
              "inputs fb3802 reg add delete ok calculate print");

    // Clearing the number again closes them, and the focus returns to the registration field.
    SetRegNumber(r, "");
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::RegNumberTyped)), "reg add ok focus-reg");
}

TEST(CompCarRegister, OpeningWithCars) {
    CompCarRegister r;
    r.vehicles = {Car("A", 1)};
    OpenRegister(r);
    EXPECT_EQ(r.CurrentCar, 1);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Open)), "inputs fb3802 reg add delete ok calculate print");

    r.vehicles = {Car("", 1), Car("B", 2)};
    r.AutoCalc3802 = 1;
    // The first car lacks a registration number, so its inputs stay closed. With AutoCalc3802 on,
    // the split box shows instead of the 3802 field.
    OpenRegister(r);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Open)),
              "reg back forward add delete ok calculate print split-box");
}

TEST(CompCarRegister, SecondCarTurnsTheSplitOnAndDeletingBackHidesItsBox) {
    CompCarRegister r;
    AddCar(r);
    SetRegNumber(r, "A");
    AddCar(r);
    // Adding a second car turns the day split on and shows the new car.
    EXPECT_EQ(r.AutoCalc3802, 1);
    EXPECT_EQ(r.CurrentCar, 2);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Add)), "reg add delete ok split-box focus-reg");

    // Its share worked out by the split, the 3802 field stays closed.
    SetRegNumber(r, "B");
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::RegNumberTyped)),
              "inputs reg back forward add delete ok calculate print split-box");
    SetRegNumber(r, "");
    // With car 2 blank, only registration, delete and the split box remain: no moving away,
    // adding, calculating or closing until it has a number or is deleted.
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::RegNumberTyped)), "reg delete split-box");

    // Deleting back to one car hides the split box, while the 3802 field stays closed.
    DeleteCar(r);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Delete)), "inputs reg add delete ok calculate print");
    EXPECT_EQ(CompCarCaption(r), "Full use of Company Car :  Vehicle number 1 of 1");
}

// from and to are 1-based car numbers; forward picks MoveForward, otherwise MoveBack.
struct MoveCase {
    std::int16_t from;
    bool forward;
    std::int16_t to;
};

class RegisterMove : public testing::TestWithParam<MoveCase> {};

// Moving past either end wraps round, so forward from 3 gives 1 and back from 1 gives 3.
TEST_P(RegisterMove, WrapsRound) {
    const MoveCase& m = GetParam();
    CompCarRegister r;
    r.vehicles = {Car("A", 1), Car("B", 2), Car("C", 3)};
    r.CurrentCar = m.from;
    if (m.forward) MoveForward(r);
    else MoveBack(r);
    EXPECT_EQ(r.CurrentCar, m.to);
    EXPECT_EQ(CompCarCaption(r), "Full use of Company Car :  Vehicle number " + std::to_string(m.to) + " of 3");
}

INSTANTIATE_TEST_SUITE_P(Cars, RegisterMove,
                         testing::Values(MoveCase{3, true, 1}, MoveCase{1, true, 2}, MoveCase{1, false, 3},
                                         MoveCase{2, false, 1}));

TEST(CompCarRegister, MoveToACarWithoutRegistrationLeavesItsFieldOpen) {
    CompCarRegister r;
    r.vehicles = {Car("A", 1), Car("", 2)};
    r.CurrentCar = 1;
    r.AutoCalc3802 = 1;
    // Car 2 has no registration number, so after this move its inputs, calculate and print stay
    // off. The next move wraps to car 1 and opens them again.
    MoveForward(r);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Move)), "reg back forward add delete ok split-box");
    MoveForward(r);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Move)),
              "inputs reg back forward add delete ok calculate print split-box");
}

TEST(CompCarRegister, DeletingCarTwoOfThree) {
    CompCarRegister r;
    r.vehicles = {Car("A", 1), Car("B", 2), Car("C", 3)};
    r.CurrentCar = 2;
    r.Actual3802 = 500;
    // Deleting car 2 of 3 moves car C into the second slot and shows car 1.
    DeleteCar(r);
    ASSERT_EQ(r.CMVMaxNum(), 2);
    EXPECT_EQ(r.vehicles[1].CCRegNumber, "C");
    EXPECT_EQ(r.CurrentCar, 1);
    EXPECT_EQ(CarOnDisplay(r).CCRegNumber, "A");
    EXPECT_EQ(CompCarCaption(r), "Full use of Company Car :  Vehicle number 1 of 2");
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Delete)),
              "inputs fb3802 reg back forward add delete ok calculate print split-box");

    // Deleting the last two cars leaves CurrentCar 0 and also clears the 3802 total.
    DeleteCar(r);
    DeleteCar(r);
    EXPECT_EQ(r.CMVMaxNum(), 0);
    EXPECT_EQ(r.CurrentCar, 0);
    EXPECT_EQ(r.Actual3802, 0);
    EXPECT_EQ(Usable(RegisterControls(r, RegisterEvent::Delete)), "add ok calculate print");
    EXPECT_EQ(CompCarCaption(r), "Full use of Company Car :  Vehicle number 0 of 0");
}

TEST(CompCarRegister, FuelTableBoxClearsTheOtherFuelFigure) {
    CompCarVehicle v;
    v.ActualExpEmployee = 900;
    v.FuelComponent = 800;
    // Turning the fuel table on clears the employee's own fuel expense, and turning it off clears
    // the table's fuel component, so the two fuel figures are not both kept.
    SetSARSTable(v, true);
    EXPECT_EQ(v.SARSTable, 1);
    EXPECT_EQ(v.ActualExpEmployee, 0);
    SetSARSTable(v, false);
    EXPECT_EQ(v.SARSTable, 0);
    EXPECT_EQ(v.FuelComponent, 0);

    CompCarRegister r;
    CompCarVehicle shown = Car("A", 1);
    shown.SARSTable = 1;
    shown.ActualExpEmployee = 700;
    r.vehicles = {shown};
    r.CurrentCar = 1;
    // Showing a car that uses the table applies the same clearing, both to what is displayed and
    // to the register.
    EXPECT_EQ(CarOnDisplay(r).ActualExpEmployee, 0);
    EXPECT_EQ(r.vehicles[0].ActualExpEmployee, 0);
}

TEST(CompCarRegister, ShownFiguresOfTheCarOnDisplay) {
    CompCarRegister r;
    CompCarVehicle v = WithLogBook(Car("A", 300000), 40000, 10000);
    v.EmpPaidMaintenance = 4000;
    r.vehicles = {v, Car("B", 0)};
    r.CurrentCar = 1;
    r.Actual3802 = 20000;
    CompCarResults res = NEW_FBCCCALC(r);
    CompCarShown s = ShownFigures(r, res);
    EXPECT_EQ(s.CarDays, 365);
    EXPECT_EQ(s.PrivateDistance, 30000);
    EXPECT_EQ(s.TrueInclusion, 94500);
    // Maintenance of 4000 counts by the private share, 4000 × 30000 / 40000 = 3000, and that alone
    // makes up FuelExp.
    EXPECT_EQ(s.TotAddExpense, 3000);
    EXPECT_EQ(s.FuelExp, 3000);
    // With the split typed, the car on display takes the total only after
    // its adjustment was worked out on the share it had (none).
    EXPECT_EQ(s.FB3802ThisCar, 20000);
    EXPECT_EQ(s.AdjustTaxableInc, 91500);
    EXPECT_EQ(s.TotAdjustTaxableInc, 91500);

    // The move works car 1 out again on the total; the empty car shows
    // cleared fields beside the new total.
    res = MoveForward(r);
    s = ShownFigures(r, res);
    EXPECT_EQ(s.CarDays, 0);
    EXPECT_EQ(s.TrueInclusion, 0);
    EXPECT_EQ(s.AdjustTaxableInc, 0);
    // After the move, car 1 is worked out on the whole 20000: 94500 − 3000 − 20000 = 71500.
    EXPECT_EQ(s.TotAdjustTaxableInc, 71500);
}

TEST(CompCarRegister, ClosingOverARejectedEndDateIsRefused) {
    CompCarRegister r;
    r.vehicles = {Car("A", 300000)};
    // Passing true reports a rejected end date, so the close is refused with the date message and
    // the focus goes to the start date.
    const VehicleStatus refused = CloseRegister(r, true);
    EXPECT_EQ(refused.refusal, VehicleRefusal::DatesNotCorrect);
    EXPECT_EQ(refused.message, "The dates entered are not correct please enter a dates between 01/03/2012 and 28/02/2013");
    EXPECT_EQ(refused.title, "Incorrect Date");
    EXPECT_EQ(refused.focus, VehicleFocus::StartDate);
    EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, 0);  // not worked out

    // Without the flag, closing succeeds and calculates, giving the full-year 126000 with no 3802
    // total.
    EXPECT_TRUE(CloseRegister(r, false).ok());
    EXPECT_EQ(r.vehicles[0].AdjustTaxableInc, 126000);
}

TEST(CompCarRegister, ResetEmptiesIt) {
    CompCarRegister r;
    r.vehicles = {Car("A", 1)};
    r.CurrentCar = 1;
    r.Actual3802 = 2;
    r.AutoCalc3802 = 1;
    EXPECT_TRUE(r.HasCurrentCar());
    // Reset drops every car and clears CurrentCar, the total and the split flag.
    r.Reset();
    EXPECT_EQ(r.CMVMaxNum(), 0);
    EXPECT_EQ(r.CurrentCar, 0);
    EXPECT_EQ(r.Actual3802, 0);
    EXPECT_EQ(r.AutoCalc3802, 0);
    EXPECT_FALSE(r.HasCurrentCar());
}

// Initialise All empties the register while the window, refusing to close,
// still shows a car: what the window then does reaches no car.
TEST(CompCarRegister, OperationsOnARegisterEmptiedUnderTheWindow) {
    CompCarRegister r;
    r.vehicles = {Car("A", 1), Car("B", 2)};
    r.CurrentCar = 2;
    r.Reset();
    // CurrentCar still points at car 2 of an empty list. Each later operation must leave the
    // register empty and reach no car, and closing still succeeds.
    r.CurrentCar = 2;  // what the window last showed
    EXPECT_FALSE(r.HasCurrentCar());
    SetRegNumber(r, "X");
    EXPECT_EQ(CarOnDisplay(r).CCRegNumber, "");
    EXPECT_EQ(ShownFigures(r, NEW_FBCCCALC(r)).AdjustTaxableInc, 0);
    DeleteCar(r);
    EXPECT_EQ(r.CMVMaxNum(), 0);
    MoveForward(r);
    EXPECT_EQ(r.CMVMaxNum(), 0);
    EXPECT_TRUE(CloseRegister(r, false).ok());
}

}  // namespace
}  // namespace gu
