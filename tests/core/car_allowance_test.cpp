/*
 * Checks the car allowance calculations: the cost scale row and fuel table picked by vehicle
 * value, the split of the distance into business and private kilometres, the actual and deemed
 * cost methods, the choice between wear and tear and lease payments, and the period check. Most
 * tests fill a CarAllowanceCase field by field and run CarAllCalc over a period given as two day
 * serials. CarAllCalc writes its results back into the case and returns, for each panel, whether
 * it was filled with results, filled with zeros or kept. With records kept the actual method fills
 * its panel and the deemed panel is zeroed only when the deemed inputs are missing; without
 * records the deemed method runs.
 */
#include "core/common/dates.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/vehiclescales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace gu {
namespace {

// The last day of a period of `days` days from the start of the tax year.
constexpr DaySerial EndAfter(int days) { return kTaxYearStart + days - 1; }

// --- The cost scale and the fuel table -----------------------------------

struct ScaleCase {
    // Vehicle value in rand; the rows give values on a band boundary and one cent above it.
    double value;
    int row;  // 1 to 9
    // The row's fixed cost, fuel and maintenance figures, followed by what FUEL_COMPONENT_TABLE
    // returns for the same value.
    double fixedCost, fuel, maintenance, compCarFuel;
};

class VehicleScales : public testing::TestWithParam<ScaleCase> {};

// VehicleValueBand counts rows from 0, hence the +1. 60000 falls in row 1 and 60000.01 in row 2,
// and values at or below 0 still take row 1; rows 8 and 9 carry the same figures.
TEST_P(VehicleScales, ValueOnABoundaryBelongsToTheLowerRow) {
    const ScaleCase& s = GetParam();
    EXPECT_EQ(VehicleValueBand(s.value) + 1, s.row);
    const CarCostScaleRow row = LookupCostScale(s.value);
    EXPECT_EQ(row.FixedCost, s.fixedCost);
    EXPECT_EQ(row.Fuel, s.fuel);
    EXPECT_EQ(row.Maintenance, s.maintenance);
    EXPECT_EQ(FUEL_COMPONENT_TABLE(s.value), s.compCarFuel);
}

INSTANTIATE_TEST_SUITE_P(Bands, VehicleScales,
                         testing::Values(ScaleCase{-100, 1, 19492, 0.737, 0.257, 0.646},
                                         ScaleCase{0, 1, 19492, 0.737, 0.257, 0.646},
                                         ScaleCase{60000, 1, 19492, 0.737, 0.257, 0.646},
                                         ScaleCase{60000.01, 2, 38726, 0.776, 0.290, 0.680},
                                         ScaleCase{100000, 2, 38726, 0.776, 0.290, 0.680},
                                         ScaleCase{300000, 5, 79185, 1.027, 0.452, 0.870},
                                         ScaleCase{300000.01, 6, 91873, 1.171, 0.537, 0.939},
                                         ScaleCase{480000, 8, 119683, 1.336, 0.683, 1.131},
                                         ScaleCase{480000.01, 9, 119683, 1.336, 0.683, 1.131},
                                         ScaleCase{500000, 9, 119683, 1.336, 0.683, 1.131}));

// --- The split of the distance --------------------------------------------

struct SplitCase {
    const char* name;
    // Odometer readings at the end and start, the period in days, and the business kilometres from
    // a log book, where 0 means none was kept.
    double closeKm, openKm, days, logBook;
    double business, privateKm;
};

// Lets googletest print a failing parameter by its name alone; argument-dependent lookup finds it
// in the same namespace as the struct.
void PrintTo(const SplitCase& s, std::ostream* os) { *os << s.name; }

class Split : public testing::TestWithParam<SplitCase> {};

// Without a log book, the rows expect business km to be the smaller of 14000 and the distance
// above 18000, both figures prorated by days over 365 for a part year; a log book figure replaces
// that split.
TEST_P(Split, BusinessAndPrivateKm) {
    const SplitCase& s = GetParam();
    CarAllowanceCase c;
    c.CloseKm = s.closeKm;
    c.OpenKm = s.openKm;
    c.PeriodDays = s.days;
    c.BusinessKmKept = s.logBook;
    SplitDistance(c);
    EXPECT_EQ(c.TotalKm, s.closeKm - s.openKm);
    EXPECT_NEAR(c.BusinessKm, s.business, 1e-6);
    EXPECT_NEAR(c.PrivateKm, s.privateKm, 1e-6);
}

// For 100 days and 6000 km: 18000 x 100 / 365 = 4931.506..., truncated to 4931.50 private, which
// leaves 1068.50 business.
INSTANTIATE_TEST_SUITE_P(
    Distances, Split,
    testing::Values(
        SplitCase{"year 40000 km: 14000 business", 40000, 0, 365, 0, 14000, 26000},
        SplitCase{"year 25000 km: 18000 private", 25000, 0, 365, 0, 7000, 18000},
        SplitCase{"year 15000 km: no business", 15000, 0, 365, 0, 0, 15000},
        SplitCase{"year 32000 km: the deemed private share", 32000, 0, 365, 0, 14000, 18000},
        SplitCase{"odometer from 12000 to 52000", 52000, 12000, 365, 0, 14000, 26000},
        // 10000 km lies above 100 x 32000 / 365 = 8767.12: business is the
        // prorated 14000 truncated to cents.
        SplitCase{"100 days 10000 km", 10000, 0, 100, 0, 3835.61, 6164.39},
        SplitCase{"100 days 6000 km: prorated private share", 6000, 0, 100, 0, 1068.50, 4931.50},
        SplitCase{"100 days 3000 km: no business", 3000, 0, 100, 0, 0, 3000},
        // Above 32000 km the part year keeps the year's rule: business
        // prorated and not truncated, private truncated.
        SplitCase{"100 days 40000 km", 40000, 0, 100, 0, 100.0 * 14000 / 365, 36164.38},
        SplitCase{"log book wins", 40000, 0, 365, 15000, 15000, 25000},
        SplitCase{"log book wins in a part year", 10000, 0, 100, 2000, 2000, 8000}));

// --- The actual cost method -----------------------------------------------

struct ActualCase {
    // value is the vehicle's value and logBook the business kilometres kept; all costs go into
    // FuelOil.
    const char* name;
    double value, allowance, closeKm, logBook;
    double costs;  // all as fuel and oil
    // Flags of 1 or 0 for whether fuel and maintenance are included, which change the value-based
    // private use.
    int includeFuel, includeMaint;
    double totalCosts, privateUse, claim;
};

void PrintTo(const ActualCase& a, std::ostream* os) { *os << a.name; }

class ActualCost : public testing::TestWithParam<ActualCase> {};

// RecordsKept set to 1 selects the actual cost method over the whole tax year of 365 days. Without
// a vehicle value, costs are shared by distance: 28000 business km of 40000 claims 10000 x 0.7 =
// 7000, capped by a smaller allowance. A distance of 1 km counts as none, leaving every cost
// private.
TEST_P(ActualCost, ClaimAndPrivateUse) {
    const ActualCase& a = GetParam();
    CarAllowanceCase c;
    c.RecordsKept = 1;
    c.VehicleValue = a.value;
    c.AllowanceReceived = a.allowance;
    c.CloseKm = a.closeKm;
    c.BusinessKmKept = a.logBook;
    c.FuelOil = a.costs;
    c.IncludeFuel = a.includeFuel;
    c.IncludeMaintenance = a.includeMaint;
    const CarAllCalcPanels panels = CarAllCalc(c, kTaxYearStart, kTaxYearEnd);
    EXPECT_EQ(panels.actual, PanelFill::Results);
    EXPECT_EQ(c.PeriodDays, 365);
    EXPECT_NEAR(c.TotalCosts, a.totalCosts, 1e-6);
    EXPECT_NEAR(c.PrivateUse, a.privateUse, 1e-6);
    EXPECT_NEAR(c.DeductionClaim, a.claim, 1e-6);
}

// Without fuel the rate is 0.3 - 0.0216, giving 55680 private use and a claim of 80000 - 55680 =
// 24320. Where the value-based private use of 50400 is above costs of 40000, the rows expect
// private use and the claim both at 0.
INSTANTIATE_TEST_SUITE_P(
    Methods, ActualCost,
    testing::Values(
        // 200000 x (0.3 - 0.0264 - 0.0216) = 50400.
        ActualCase{"value-based private use", 200000, 0, 0, 0, 80000, 1, 1, 80000, 50400, 29600},
        ActualCase{"value-based without fuel", 200000, 0, 0, 0, 80000, 0, 1, 80000, 55680, 24320},
        ActualCase{"value-based above the costs", 200000, 0, 0, 0, 40000, 1, 1, 40000, 0, 0},
        ActualCase{"value-based claim limited", 200000, 20000, 0, 0, 80000, 1, 1, 80000, 50400, 20000},
        ActualCase{"shared by distance", 0, 0, 40000, 28000, 10000, 1, 1, 10000, 3000, 7000},
        // The limit leaves private use at the costs less the unlimited claim.
        ActualCase{"allowance limits the claim", 0, 5000, 40000, 28000, 10000, 1, 1, 10000, 3000, 5000},
        ActualCase{"allowance above the claim", 0, 9000, 40000, 28000, 10000, 1, 1, 10000, 3000, 7000},
        ActualCase{"one km is no distance", 0, 0, 1, 0, 10000, 1, 1, 10000, 10000, 0}));

// The six costs add to 54321, and 10000 business km of 40000 gives a claim of a quarter.
TEST(ActualCost, AllSixCostsAddUp) {
    CarAllowanceCase c;
    c.RecordsKept = 1;
    c.CloseKm = 40000;
    c.BusinessKmKept = 10000;
    c.FuelOil = 1;
    c.RepairsMaintenance = 20;
    c.InsuranceLicence = 300;
    c.OtherExpenses = 4000;
    c.LeasePayments = 50000;
    CarAllCalc(c, kTaxYearStart, kTaxYearEnd);
    EXPECT_EQ(c.TotalCosts, 54321);
    EXPECT_NEAR(c.DeductionClaim, 54321.0 / 4, 1e-9);
}

// --- The deemed cost method -----------------------------------------------

struct DeemedCase {
    const char* name;
    double value, allowance, closeKm, logBook;
    int days;
    int includeFuel, includeMaint;
    // Expected rates in cents a km; totalCents is the total as shown, to one decimal, while the
    // claim uses the unrounded sum.
    double fixedCents, fuelCents, maintCents, totalCents, claim;
};

void PrintTo(const DeemedCase& d, std::ostream* os) { *os << d.name; }

class DeemedCost : public testing::TestWithParam<DeemedCase> {};

// RecordsKept is left as constructed, so the deemed method runs and the actual panel is kept; the
// period ends days - 1 after the tax year start.
TEST_P(DeemedCost, RateAndClaim) {
    const DeemedCase& d = GetParam();
    CarAllowanceCase c;
    c.VehicleValue = d.value;
    c.AllowanceReceived = d.allowance;
    c.CloseKm = d.closeKm;
    c.BusinessKmKept = d.logBook;
    c.IncludeFuel = d.includeFuel;
    c.IncludeMaintenance = d.includeMaint;
    const CarAllCalcPanels panels = CarAllCalc(c, kTaxYearStart, EndAfter(d.days));
    EXPECT_EQ(panels.deemed, PanelFill::Results);
    EXPECT_EQ(panels.actual, PanelFill::Keep);
    EXPECT_EQ(c.PeriodDays, d.days);
    EXPECT_NEAR(c.FixedCentsPerKm, d.fixedCents, 1e-9);
    EXPECT_NEAR(c.FuelCentsPerKm, d.fuelCents, 1e-9);
    EXPECT_NEAR(c.MaintCentsPerKm, d.maintCents, 1e-9);
    EXPECT_EQ(c.TotalCentsPerKm, d.totalCents);
    EXPECT_NEAR(c.DeductionClaim, d.claim, 1e-6);
}

// Claims use the sum before it is rounded for display: 300.23 x 15000 / 100 = 45034.5, not 300.2 x
// 150. The same holds for 222.63 without fuel, 271.23 without maintenance, and 106.6 x 10 = 1066
// with no fixed cost.
INSTANTIATE_TEST_SUITE_P(
    Methods, DeemedCost,
    testing::Values(
        // 38726 / 20000 = 1.9363 rand a km; 193.63 + 77.6 + 29.0 = 300.23 cents.
        DeemedCase{"full year worked example", 100000, 0, 20000, 15000, 365, 1, 1, 193.63, 77.6, 29.0, 300.2,
                   45034.5},
        DeemedCase{"allowance limits the claim", 100000, 5000, 20000, 15000, 365, 1, 1, 193.63, 77.6, 29.0, 300.2,
                   5000},
        DeemedCase{"fuel not included", 100000, 0, 20000, 15000, 365, 0, 1, 193.63, 0, 29.0, 222.6, 33394.5},
        DeemedCase{"maintenance not included", 100000, 0, 20000, 15000, 365, 1, 0, 193.63, 77.6, 0, 271.2, 40684.5},
        // Below 1 km there is no fixed cost per km.
        DeemedCase{"no distance", 100000, 0, 0, 1000, 365, 1, 1, 0, 77.6, 29.0, 106.6, 1066},
        // 38726 / 16249 x 220 / 365 = 1.43649... truncated to a millionth:
        // 143.65 + 106.6 = 250.25 shows as 250.2, a half going to the even.
        DeemedCase{"half to the even below", 100000, 0, 16249, 1000, 220, 1, 1, 143.65, 77.6, 29.0, 250.2, 2502.5},
        DeemedCase{"half to the even above", 100000, 0, 19190, 1000, 260, 1, 1, 143.75, 77.6, 29.0, 250.4, 2503.5},
        // Millionths of a rand, truncated: 38726 / 20001 = 1.93620318... rand.
        DeemedCase{"fixed cost truncated", 100000, 0, 20001, 15000, 365, 1, 1, 193.6203, 77.6, 29.0, 300.2,
                   45033.0450}));

// missing selects the input left out: 0 the vehicle value, 1 the log book, and 2 the period, by
// ending it the day before the start.
TEST(DeemedCost, MissingValuePeriodOrLogBookGivesZeros) {
    for (int missing = 0; missing < 3; ++missing) {
        CarAllowanceCase c;
        c.VehicleValue = missing == 0 ? 0 : 100000;
        c.BusinessKmKept = missing == 1 ? 0 : 15000;
        c.CloseKm = 20000;
        // Results of an earlier calculation must not survive.
        c.DeductionClaim = c.TotalKm = c.FixedCost = c.TotalCentsPerKm = 99;
        const DaySerial end = missing == 2 ? kTaxYearStart - 1 : kTaxYearEnd;  // 0 days
        const CarAllCalcPanels panels = CarAllCalc(c, kTaxYearStart, end);
        SCOPED_TRACE(missing);
        EXPECT_EQ(panels.deemed, PanelFill::Zeros);
        EXPECT_EQ(c.DeductionClaim, 0);
        EXPECT_EQ(c.TotalKm, 0);
        EXPECT_EQ(c.FixedCost, 0);
        EXPECT_EQ(c.TotalCentsPerKm, 0);
    }
}

// With records kept and the deemed inputs present, only the actual panel is filled, giving a claim
// of 8000 x 10000 / 40000 = 2000. Without a log book the split falls back to 14000 business km, so
// the claim becomes 8000 x 14000 / 40000 = 2800.
TEST(CarAllCalc, ActualMethodFillsOnlyItsPanelUnlessTheDeemedInputsAreMissing) {
    CarAllowanceCase c;
    c.RecordsKept = 1;
    c.VehicleValue = 100000;
    c.CloseKm = 40000;
    c.BusinessKmKept = 10000;
    c.FuelOil = 8000;
    CarAllCalcPanels panels = CarAllCalc(c, kTaxYearStart, kTaxYearEnd);
    EXPECT_EQ(panels.deemed, PanelFill::Keep);
    EXPECT_EQ(panels.actual, PanelFill::Results);
    EXPECT_EQ(c.FixedCost, 0);  // the deemed method did not run
    EXPECT_NEAR(c.DeductionClaim, 2000, 1e-9);

    c.BusinessKmKept = 0;
    panels = CarAllCalc(c, kTaxYearStart, kTaxYearEnd);
    EXPECT_EQ(panels.deemed, PanelFill::Zeros);
    EXPECT_EQ(panels.actual, PanelFill::Results);
    // The actual method overwrites the shared results the zeros started.
    EXPECT_EQ(c.TotalKm, 40000);
    EXPECT_EQ(c.BusinessKm, 14000);
    EXPECT_NEAR(c.DeductionClaim, 2800, 1e-9);
}

// Reset puts every input and result shown back to 0 or empty, except the two include flags, which
// return to 1.
TEST(CarAllowanceCase, ResetRestoresTheDefaults) {
    CarAllowanceCase c;
    c.RecordsKept = 1;
    c.CarName = "Polo";
    c.VehicleValue = 1;
    c.LeasePayments = 2;
    c.PeriodDays = 3;
    c.IncludeFuel = 0;
    c.IncludeMaintenance = 0;
    c.DeductionClaim = 4;
    c.TotalCentsPerKm = 5;
    c.Reset();
    EXPECT_EQ(c.RecordsKept, 0);
    EXPECT_EQ(c.CarName, "");
    EXPECT_EQ(c.VehicleValue, 0);
    EXPECT_EQ(c.LeasePayments, 0);
    EXPECT_EQ(c.PeriodDays, 0);
    EXPECT_EQ(c.IncludeFuel, 1);
    EXPECT_EQ(c.IncludeMaintenance, 1);
    EXPECT_EQ(c.DeductionClaim, 0);
    EXPECT_EQ(c.TotalCentsPerKm, 0);
}

// --- Wear and tear or lease payments, not both ----------------------------

struct PaymentCase {
    const char* name;
    double wearAndTear, lease;  // held before
    bool typedWearAndTear;      // else lease payments typed
    double typed;
    double wearAndTearAfter, leaseAfter;
    VehicleFocus refusedFocus;  // None: accepted
};

void PrintTo(const PaymentCase& p, std::ostream* os) { *os << p.name; }

class SinglePayment : public testing::TestWithParam<PaymentCase> {};

// The rows expect a negative typed value to be ignored and 0 always to be stored. A positive value
// is refused when the other field already holds an amount: nothing changes and the focus goes to
// the typed field.
TEST_P(SinglePayment, OnlyOneOfTheTwoIsStored) {
    const PaymentCase& p = GetParam();
    CarAllowanceCase c;
    c.WearAndTear = p.wearAndTear;
    c.LeasePayments = p.lease;
    const VehicleStatus s = p.typedWearAndTear ? StoreWearAndTear(c, p.typed) : StoreLeasePayments(c, p.typed);
    EXPECT_EQ(c.WearAndTear, p.wearAndTearAfter);
    EXPECT_EQ(c.LeasePayments, p.leaseAfter);
    EXPECT_EQ(s.focus, p.refusedFocus);
    if (p.refusedFocus == VehicleFocus::None) {
        EXPECT_EQ(s.refusal, VehicleRefusal::None);
        EXPECT_EQ(s.message, "");
    } else {
        EXPECT_EQ(s.refusal, VehicleRefusal::SinglePayment);
        EXPECT_EQ(s.message, "Only one amount for either Wear & Tear or Lease payments will be accepted");
        EXPECT_EQ(s.title, "Single Payment");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Payments, SinglePayment,
    testing::Values(
        PaymentCase{"wear and tear against a lease", 0, 3000, true, 5000, 0, 3000, VehicleFocus::WearAndTear},
        PaymentCase{"lease against wear and tear", 5000, 0, false, 3000, 5000, 0, VehicleFocus::LeasePayments},
        PaymentCase{"wear and tear alone", 0, 0, true, 5000, 5000, 0, VehicleFocus::None},
        PaymentCase{"zero is always stored", 0, 3000, true, 0, 0, 3000, VehicleFocus::None},
        PaymentCase{"lease cleared beside wear and tear", 5000, 2000, false, 0, 5000, 0, VehicleFocus::None},
        PaymentCase{"negative lease ignored", 0, 3000, false, -10, 0, 3000, VehicleFocus::None},
        PaymentCase{"negative wear and tear ignored", 4000, 0, true, -1, 4000, 0, VehicleFocus::None}));

// CheckSinglePayment passes a case holding only one amount and refuses one holding both.
TEST(SinglePayment, ACaseWithBothIsRefused) {
    CarAllowanceCase c;
    c.WearAndTear = 1;
    EXPECT_TRUE(CheckSinglePayment(c).ok());
    c.LeasePayments = 1;
    const VehicleStatus s = CheckSinglePayment(c);
    EXPECT_EQ(s.refusal, VehicleRefusal::SinglePayment);
    EXPECT_EQ(s.title, "Single Payment");
}

// --- The period -----------------------------------------------------------

struct PeriodCase {
    DaySerial start, end;
    VehicleRefusal refusal;
    const char* message;
};

class VehiclePeriod : public testing::TestWithParam<PeriodCase> {};

// The start must not precede the tax year start, and the end must lie from the start to the tax
// year end. The end's refusal message names the start date as its lower bound; the title is
// checked only on refusal.
TEST_P(VehiclePeriod, WithinTheTaxYear) {
    const PeriodCase& p = GetParam();
    const VehicleStatus s = CheckVehiclePeriod(p.start, p.end);
    EXPECT_EQ(s.refusal, p.refusal);
    EXPECT_EQ(s.message, p.message);
    if (p.refusal != VehicleRefusal::None) {
        EXPECT_EQ(s.title, "Incorrect Date");
    }
}

// A one-day period, with the start equal to the end, is accepted.
INSTANTIATE_TEST_SUITE_P(
    Dates, VehiclePeriod,
    testing::Values(
        PeriodCase{kTaxYearStart, kTaxYearEnd, VehicleRefusal::None, ""},
        PeriodCase{41000, 41000, VehicleRefusal::None, ""},
        PeriodCase{kTaxYearStart - 1, kTaxYearEnd, VehicleRefusal::StartDateOutOfRange,
                   "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
        PeriodCase{41000, 40999, VehicleRefusal::EndDateOutOfRange,
                   "The date entered is not correct please enter a date between 01/04/2012 and 28/02/2013"},
        PeriodCase{41000, kTaxYearEnd + 1, VehicleRefusal::EndDateOutOfRange,
                   "The date entered is not correct please enter a date between 01/04/2012 and 28/02/2013"}));

}  // namespace
}  // namespace gu
