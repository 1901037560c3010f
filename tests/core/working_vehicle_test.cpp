// The working of the vehicle calculators over the cases the windows and
// gu2013 are held to (vehiclecases.h): each figure's last step is the
// figure, each arithmetic step works out again from the values it shows,
// and recording the working changes no figure.

#include "vehiclecases.h"

#include "core/common/working.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/compcar.h"
#include "core/vehicle/compcarregister.h"
#include "core/vehicle/compcarscreen.h"
#include "core/vehicle/vehiclereports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gu {
namespace {

// Same cent comparison as the monthly tests: v × 100 rounded to the nearest whole number.
long long StepCents(double v) { return std::llround(v * 100); }

// Every step of the working works out again to its result, to the cent.
void ExpectEachStepWorksOut(const Working& working) {
    // An empty working would let the loop pass without checking anything, so a recorded run must
    // have produced at least one step.
    ASSERT_FALSE(working.steps().empty());
    for (const WorkingStep& step : working.steps()) {
        EXPECT_FALSE(step.text.empty()) << step.figure;
        EXPECT_NEAR(Recompute(step), step.result, 0.005) << step.figure << ": " << step.text;
    }
}

// The figure's working ends in its value, to the cent.
void ExpectEndsIn(const Working& working, const std::string& figure, double value) {
    // ASSERT here returns from this helper only, so the calling test still checks its other
    // figures after a figure with no working.
    const std::vector<WorkingStep> steps = working.stepsOf(figure);
    ASSERT_FALSE(steps.empty()) << figure << " has no working";
    EXPECT_EQ(StepCents(steps.back().result), StepCents(value)) << figure << ": " << steps.back().text;
}

// --- The travel allowance ---------------------------------------------------

struct WorkedTravel {
    // An allowance case together with the period it covers, the whole tax year unless the case
    // gives an end date.
    CarAllowanceCase c;
    DaySerial start = kTaxYearStart, end = kTaxYearEnd;
};

// Maps a shared case onto the calculator's fields, turning flags into 1 or 0. An end date, when
// given, replaces the year's end; ParseDate's result is dereferenced, so the case's date must be
// one it accepts.
WorkedTravel WorkingTravelCase(const test::TravelCase& t) {
    WorkedTravel w;
    CarAllowanceCase& c = w.c;
    c.RecordsKept = t.recordsKept ? 1 : 0;
    c.VehicleValue = t.value;
    c.AllowanceReceived = t.allowance;
    c.CloseKm = t.closeKm;
    c.OpenKm = t.openKm;
    c.BusinessKmKept = t.businessKm;
    c.FuelOil = t.fuelOil;
    c.RepairsMaintenance = t.repairs;
    c.InsuranceLicence = t.insurance;
    c.OtherExpenses = t.other;
    c.WearAndTear = t.wearAndTear;
    c.LeasePayments = t.lease;
    c.IncludeFuel = t.includeFuel ? 1 : 0;
    c.IncludeMaintenance = t.includeMaintenance ? 1 : 0;
    if (!t.end.empty()) w.end = *ParseDate(t.end);
    return w;
}

// The figures gu2013 travel prints, by the names it prints them under.
std::vector<std::pair<const char*, double>> TravelFiguresOf(const CarAllowanceCase& c) {
    // The test pairs this list with the shared cases' expected figures by position. Both lists
    // must keep the same twelve entries in the same order.
    return {{"PeriodDays", c.PeriodDays},         {"TotalKm", c.TotalKm},
            {"BusinessKm", c.BusinessKm},         {"PrivateKm", c.PrivateKm},
            {"TotalCosts", c.TotalCosts},         {"PrivateUse", c.PrivateUse},
            {"DeductionClaim", c.DeductionClaim}, {"FixedCost", c.FixedCost},
            {"FixedCentsPerKm", c.FixedCentsPerKm}, {"FuelCentsPerKm", c.FuelCentsPerKm},
            {"MaintCentsPerKm", c.MaintCentsPerKm}, {"TotalCentsPerKm", c.TotalCentsPerKm}};
}

// Besides the shared cases, the rules of the split they do not reach and
// the claim's limits. The figures are checked against the calculation
// itself.
const std::vector<test::TravelCase>& MoreTravelCases() {
    // A function-local static, built once. The test calls MoreTravelCases twice, for begin and for
    // end, and both must refer to the same vector.
    static const std::vector<test::TravelCase> cases = {
        {.name = "part year, total within the deemed distance",
         .recordsKept = true, .closeKm = 6000, .fuelOil = 9000, .end = "08/06/2012"},
        {.name = "part year, total below the deemed private distance",
         .recordsKept = true, .closeKm = 3000, .fuelOil = 9000, .end = "08/06/2012"},
        {.name = "full year between 18 000 and 32 000 km",
         .recordsKept = true, .allowance = 2000, .closeKm = 25000, .fuelOil = 9000},
        {.name = "full year below 18 000 km", .recordsKept = true, .closeKm = 15000, .fuelOil = 9000},
        {.name = "one km: nothing shared", .recordsKept = true, .closeKm = 1, .fuelOil = 9000},
        {.name = "value-based, claim cut to the allowance",
         .recordsKept = true, .value = 200000, .allowance = 20000, .fuelOil = 80000},
        {.name = "value-based, no value", .recordsKept = true, .fuelOil = 5000, .includeMaintenance = false},
        {.name = "records kept with the deemed inputs: the deemed figures stand",
         .recordsKept = true, .value = 100000, .closeKm = 20000, .businessKm = 15000, .fuelOil = 20000},
        {.name = "deemed, no distance: no fixed cost per km", .value = 500000, .businessKm = 100},
        {.name = "deemed, part year above the deemed distance", .value = 500000, .closeKm = 90000, .businessKm = 100,
         .end = "31/05/2012"},
        {.name = "deemed without a value: zeros", .closeKm = 20000, .businessKm = 15000},
    };
    // The extra cases carry no expected figures, so they are checked only against the
    // calculation's own results and its steps.
    return cases;
}

// The shared cases come first, then the extra ones. The index tells them apart, because only the
// shared ones carry figures to compare.
TEST(TravelWorking, EachFigureEndsInItsValueAndEachStepWorksOut) {
    std::vector<test::TravelCase> cases = test::TravelCases();
    cases.insert(cases.end(), MoreTravelCases().begin(), MoreTravelCases().end());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const test::TravelCase& t = cases[i];
        SCOPED_TRACE(t.name);
        WorkedTravel plain = WorkingTravelCase(t);
        // Each case is built twice because CarAllCalc writes its figures into the case. The plain
        // and the recorded runs need separate copies to be compared.
        const CarAllCalcPanels plainPanels = CarAllCalc(plain.c, plain.start, plain.end);
        WorkedTravel explained = WorkingTravelCase(t);
        Working working;
        const CarAllCalcPanels panels = CarAllCalc(explained.c, explained.start, explained.end, &working);

        // Recording the working changes nothing.
        EXPECT_EQ(panels.deemed, plainPanels.deemed);
        EXPECT_EQ(panels.actual, plainPanels.actual);
        const auto without = TravelFiguresOf(plain.c);
        const auto with = TravelFiguresOf(explained.c);
        // Each figure must be unchanged by recording and be the last result recorded under its own
        // printed name.
        for (std::size_t f = 0; f < with.size(); ++f) {
            EXPECT_EQ(with[f].second, without[f].second) << with[f].first;
            ExpectEndsIn(working, with[f].first, with[f].second);
        }
        // The shared cases' figures are those the windows and gu2013 show.
        if (i < test::TravelCases().size()) {
            const auto& f = t.figures;
            // Follows TravelFiguresOf's order entry for entry, so `expected[k]` lines up with
            // `with[k]`.
            const double expected[] = {f.PeriodDays,     f.TotalKm,         f.BusinessKm,      f.PrivateKm,
                                       f.TotalCosts,     f.PrivateUse,      f.DeductionClaim,  f.FixedCost,
                                       f.FixedCentsPerKm, f.FuelCentsPerKm, f.MaintCentsPerKm, f.TotalCentsPerKm};
            for (std::size_t k = 0; k < with.size(); ++k)
                EXPECT_EQ(StepCents(working.stepsOf(with[k].first).back().result), StepCents(expected[k]))
                    << with[k].first;
        }
        ExpectEachStepWorksOut(working);
    }
}

TEST(TravelWorking, TheStepsNameTheScaleRowAndTheCuts) {
    // The second shared case has a value of R 100 000, in the cost scale's row 2, and an allowance
    // of R 20 000 that caps the claim. Its period runs from 01/03/2012 to 08/06/2012, counted
    // inclusively: 31 + 30 + 31 + 8 = 100 days.
    WorkedTravel t = WorkingTravelCase(test::TravelCases()[1]);  // deemed, part year, allowance limits
    Working working;
    CarAllCalc(t.c, t.start, t.end, &working);
    std::string all;
    // All steps are joined with their figure names, so each expected line is found wherever it
    // sits.
    for (const WorkingStep& step : working.steps()) all += step.figure + ": " + step.text + "\n";
    for (const char* says : {"FixedCost: The vehicle's value R 100 000.00 selects the cost scale's row 2 (values "
                             "above R 60 000.00 up to R 120 000.00): a fixed cost of R 38 726.00 a year",
                             "FixedCentsPerKm: Cut down to six decimals: R 0.530493 a km",
                             "TotalCentsPerKm: Rounded to one decimal: 159.6 c a km",
                             "DeductionClaim: Not above the allowance received of R 20 000.00: the claim is "
                             "R 20 000.00",
                             "PeriodDays: From 01/03/2012 to 08/06/2012: 100 days"})
        EXPECT_NE(all.find(says), std::string::npos) << says << "\n" << all;
    // The cut to six decimals must be the next-to-last step of FixedCentsPerKm, with one more step
    // after it.
    const std::vector<WorkingStep> cut = working.stepsOf("FixedCentsPerKm");
    ASSERT_GE(cut.size(), 2u);
    EXPECT_EQ(cut[cut.size() - 2].kind, StepKind::Truncated);
}

// --- The company car register ------------------------------------------------

DaySerial DateOr(const std::string& text, DaySerial otherwise) {
    // An empty text keeps the default date; any other text must parse.
    return text.empty() ? otherwise : *ParseDate(text);
}

// The register as gu2013 compcar reads it from its file of cars.
CompCarRegister WorkingRegister(const test::CompCarCase& k) {
    // One vehicle is built per listed car, in order. Car k of the case is vehicle k - 1 and is
    // recorded under CarFigure(k, ...).
    CompCarRegister r;
    r.Actual3802 = k.actual3802;
    for (const test::CompCarCaseCar& car : k.cars) {
        CompCarVehicle v;
        v.CCRegNumber = car.reg;
        v.CCPrice = car.price;
        v.MaintIncluded = car.maintenancePlan ? 1 : 0;
        v.CCStartDate = DateOr(car.start, kTaxYearStart);
        v.CCEndDate = DateOr(car.end, kTaxYearEnd);
        v.EndMileage = car.endMileage;
        v.StartMileage = car.startMileage;
        v.TotalDistance = car.totalDistance;
        v.BusDistance = car.busDistance;
        v.BussMilage = car.logBook ? 1 : 0;
        v.ActualExpEmployee = car.actualExp;
        v.FuelReimbEmployer = car.fuelReimb;
        v.EmpPaidInsurance = car.insurance;
        v.EmpPaidLicence = car.licence;
        v.EmpPaidMaintenance = car.maintenance;
        SetSARSTable(v, car.fuelTable);
        r.vehicles.push_back(v);
    }
    r.AutoCalc3802 = r.CMVMaxNum() > 1 ? 1 : 0;
    return r;
}

// One car's figures as gu2013 compcar prints them.
std::vector<std::pair<const char*, double>> PrintedCarFigures(const CompCarFigures& f, const CompCarVehicle& v) {
    // Mixes figures from the printed results with two read from the vehicle, FuelComponent and
    // AdjustTaxableInc. The order must match the CompCarPrinted fields listed in the test below.
    return {{"CarDays", f.CarDays},           {"PrivateDistance", f.PrivateDistance},
            {"TrueInclusion", f.TrueInclusion}, {"FuelComponent", v.FuelComponent},
            {"Arr_FuelClaim", f.Arr_FuelClaim}, {"TotAddExpense", f.TotAddExpense},
            {"FuelExp", f.FuelExp},           {"FB3802ThisCar", f.FB3802ThisCar},
            {"AdjustTaxableInc", v.AdjustTaxableInc}};
}

// Besides the shared registers: an empty car among others, typed shares.
std::vector<test::CompCarCase> MoreRegisters() {
    // One extra register. Car B has nothing but its registration and sits between two filled-in
    // cars. Car C starts on 01/07/2012 and uses the fuel table.
    return {
        {"an empty car among others", 30000,
         {{.reg = "A", .price = 200000, .totalDistance = 20000, .busDistance = 25000, .logBook = true,
           .actualExp = 8000, .fuelReimb = 9000},
          {.reg = "B"},
          {.reg = "C", .price = 650000, .maintenancePlan = true, .start = "01/07/2012", .endMileage = 9000,
           .fuelTable = true, .licence = 800}},
         0},
    };
}

// As in the travel test, each register runs plain and recorded through Calculate and then Print.
// Only the shared registers are also compared with the figures the windows and gu2013 show.
TEST(CompCarWorking, EachCarsFiguresEndInTheirValuesAndEachStepWorksOut) {
    std::vector<test::CompCarCase> cases = test::CompCarCases();
    const std::vector<test::CompCarCase> more = MoreRegisters();
    cases.insert(cases.end(), more.begin(), more.end());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const test::CompCarCase& k = cases[i];
        SCOPED_TRACE(k.name);
        // gu2013 compcar: Calculate (its working), then the print's figures.
        CompCarRegister plain = WorkingRegister(k);
        const CompCarResults plainCalculated = CompCarCalculate(plain);
        const CompCarPrintout plainPrinted = CompCarPrint(plain, "");
        CompCarRegister explained = WorkingRegister(k);
        Working working;
        const CompCarResults calculated = CompCarCalculate(explained, &working);
        const CompCarPrintout printed = CompCarPrint(explained, "");

        EXPECT_EQ(calculated.TotAdjustTaxableInc, plainCalculated.TotAdjustTaxableInc);
        EXPECT_EQ(printed.results.TotAdjustTaxableInc, plainPrinted.results.TotAdjustTaxableInc);
        ASSERT_EQ(printed.results.cars.size(), k.cars.size());
        for (std::size_t car = 0; car < k.cars.size(); ++car) {
            SCOPED_TRACE(k.cars[car].reg);
            // Reads the recorded run's figures from both the printed results and the vehicles that
            // the calculation wrote into.
            const auto with = PrintedCarFigures(printed.results.cars[car], explained.vehicles[car]);
            const auto without = PrintedCarFigures(plainPrinted.results.cars[car], plain.vehicles[car]);
            for (std::size_t f = 0; f < with.size(); ++f) {
                EXPECT_EQ(with[f].second, without[f].second) << with[f].first;
                // Each car's figures are recorded under CarFigure(car + 1, name), as in "Car 2
                // TrueInclusion", numbering the cars from 1.
                ExpectEndsIn(working, CarFigure(car + 1, with[f].first), with[f].second);
            }
            if (i < test::CompCarCases().size()) {
                const test::CompCarPrinted& p = k.cars[car].figures;
                const double expected[] = {p.CarDays,       p.PrivateDistance, p.TrueInclusion,
                                           p.FuelComponent, p.Arr_FuelClaim,   p.TotAddExpense,
                                           p.FuelExp,       p.FB3802ThisCar,   p.AdjustTaxableInc};
                for (std::size_t f = 0; f < with.size(); ++f)
                    EXPECT_EQ(StepCents(working.stepsOf(CarFigure(car + 1, with[f].first)).back().result),
                              StepCents(expected[f]))
                        << with[f].first;
            }
        }
        ExpectEndsIn(working, "TotAdjustTaxableInc", printed.results.TotAdjustTaxableInc);
        if (i < test::CompCarCases().size()) {
            EXPECT_EQ(StepCents(working.stepsOf("TotAdjustTaxableInc").back().result),
                      StepCents(k.TotAdjustTaxableInc));
        }
        // TotCarDays is checked only when there is more than one car. Its last step must be the
        // sum of every printed car's days.
        if (k.cars.size() > 1) {
            double days = 0;
            for (const CompCarFigures& f : printed.results.cars) days += f.CarDays;
            ExpectEndsIn(working, "TotCarDays", days);
        }
        ExpectEachStepWorksOut(working);
    }
}

// The window's passes: the car on display, with typed shares, shows the
// total; the print gives every car the total once it is worked out. Each
// working ends in what the window or the report then shows.
TEST(CompCarWorking, TheWindowAndThePrintEndInWhatTheyShow) {
    // Runs the window pass and then the print pass over a freshly built copy of the same two-car
    // register.
    for (bool print : {false, true}) {
        SCOPED_TRACE(print ? "print" : "window");
        CompCarRegister r = WorkingRegister(test::CompCarCases()[3]);  // two cars
        // With AutoCalc3802 off, the typed shares of 20000 and 16500 stand; they add up to 36500.
        r.AutoCalc3802 = 0;
        r.vehicles[0].FB3802ThisCar = 20000;
        r.vehicles[1].FB3802ThisCar = 16500;
        r.CurrentCar = 2;
        Working working;
        const CompCarResults results = print ? PrintCalc(r, &working) : NEW_FBCCCALC(r, &working);
        // The adjustments are worked out with the typed shares.
        ExpectEndsIn(working, CarFigure(1, "AdjustTaxableInc"), 23014 - 20000);
        ExpectEndsIn(working, CarFigure(2, "AdjustTaxableInc"), 18986 - 16500);
        ExpectEndsIn(working, "TotAdjustTaxableInc", results.TotAdjustTaxableInc);
        ExpectEndsIn(working, CarFigure(2, "FB3802ThisCar"), r.vehicles[1].FB3802ThisCar);
        ExpectEndsIn(working, CarFigure(1, "FB3802ThisCar"), r.vehicles[0].FB3802ThisCar);
        // The window writes the total of 36500 only onto the car on display, car 2, since
        // CurrentCar is 2, and leaves car 1 at 20000. The print writes it onto both cars.
        EXPECT_EQ(r.vehicles[0].FB3802ThisCar, print ? 36500 : 20000);
        EXPECT_EQ(r.vehicles[1].FB3802ThisCar, 36500);
        // ShownFigures gives what the window shows, and its FB3802ThisCar must be the last step
        // recorded for car 2.
        const CompCarShown shown = ShownFigures(r, results);
        ExpectEndsIn(working, CarFigure(2, "FB3802ThisCar"), shown.FB3802ThisCar);
        ExpectEachStepWorksOut(working);
    }
}

TEST(CompCarWorking, TheStepsTellTheCarsApart) {
    // The fifth shared register: two cars, with the fuel table in use.
    CompCarRegister r = WorkingRegister(test::CompCarCases()[4]);  // the fuel table, two cars
    Working working;
    CompCarCalculate(r, &working);
    EXPECT_EQ(CarFigure(2, "TrueInclusion"), "Car 2 TrueInclusion");
    std::string second;
    // Gathers car 2's FuelComponent sentences. Its price of R 500 000 must select the fuel table's
    // row 9 at R 1.131 a km.
    for (const WorkingStep& step : working.stepsOf("Car 2 FuelComponent")) second += step.text + "\n";
    EXPECT_NE(second.find("The price R 500 000.00 selects the fuel table's row 9 (values above R 480 000.00): "
                          "R 1.131 a km"),
              std::string::npos)
        << second;
    // The total day count must read 730, that is two cars of 365 days each.
    EXPECT_NE(working.stepsOf("TotCarDays").back().text.find("730"), std::string::npos);
    // Nothing of one car is told under another's name.
    for (const WorkingStep& step : working.stepsOf("Car 1 Arr_FuelClaim"))
        EXPECT_EQ(step.text.find("R 1.131"), std::string::npos);
}

// The cuts and roundings the vehicle working shows keep the decimals their
// second value gives; without it, whole rand.
TEST(VehicleWorking, CutsAndRoundingsKeepTheirDecimals) {
    // A second use, when present, gives the decimals to keep. Truncated floors, as -0.5 giving -1
    // shows. Rounded takes 2.5 to 2 and 159.65 to 159.6, but 159.75 to 159.8.
    const struct {
        StepKind kind;
        std::vector<StepValue> uses;
        double expected;
    } cases[] = {
        {StepKind::Truncated, {{"km", 3835.6164}, {"decimals", 2}}, 3835.61},
        {StepKind::Truncated, {{"rand a km", 0.5304931507}, {"decimals", 6}}, 0.530493},
        {StepKind::Truncated, {{"rand", 12.99}}, 12},
        {StepKind::Truncated, {{"rand", -0.5}}, -1},
        {StepKind::Rounded, {{"cents a km", 159.65}, {"decimals", 1}}, 159.6},
        {StepKind::Rounded, {{"cents a km", 159.75}, {"decimals", 1}}, 159.8},
        {StepKind::Rounded, {{"rand", 2.5}}, 2},
    };
    for (const auto& c : cases) {
        const WorkingStep step{"X", "t", c.kind, c.uses, -1};
        // The message shows the first value, so a failing row can be told apart.
        EXPECT_DOUBLE_EQ(Recompute(step), c.expected) << c.uses.front().value;
    }
}

// The print's pass records its steps for the report.
TEST(CompCarWorking, ThePrintRecordsItsSteps) {
    // Calculates first without recording, then records only the print pass. Every step in
    // `printed` is therefore the print's own.
    CompCarRegister r = WorkingRegister(test::CompCarCases()[0]);
    CompCarCalculate(r);
    Working printed;
    const CompCarPrintout out = CompCarPrint(r, "", &printed);
    ExpectEndsIn(printed, CarFigure(1, "AdjustTaxableInc"), r.vehicles[0].AdjustTaxableInc);
    ExpectEndsIn(printed, "TotAdjustTaxableInc", out.results.TotAdjustTaxableInc);
}

}  // namespace
}  // namespace gu
