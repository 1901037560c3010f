/*
 * Works out the vehicle allowance's deduction claim, writing every result into the
 * CarAllowanceCase. The deemed cost method uses scale rates a km; the actual cost method uses the
 * costs entered. CarAllCalc counts the period's days and picks the methods from the records kept
 * flag and the inputs. Both methods first run SplitDistance, which divides the total km into
 * business and private km, and both end by limiting the claim. Each result's working is recorded
 * through Steps under its field's name, as kept in the NamedResult tables. StoreWearAndTear and
 * StoreLeasePayments refuse to set either cost above 0 while the other is.
 */
#include "core/vehicle/carallowance.h"

#include "core/common/numformat.h"
#include "core/common/rounding.h"
#include "core/vehicle/vehiclescales.h"

#include <span>
#include <string>
#include <string_view>

namespace gu {

namespace {

// The deemed split of a year's distance.
constexpr double kYearBusinessKm = 14000;
constexpr double kYearPrivateKm = 18000;
// The deemed distance is the business and private ones together: 14000 + 18000.
constexpr double kYearDeemedKm = 32000;

// Value-based private use, a month: 2.5 % of the value, less 0.22 % when
// fuel and 0.18 % when maintenance is included.
constexpr double kPrivateUseRate = 0.025;
// For a value of 200000 these are 440 a month for fuel and 360 for maintenance.
constexpr double kFuelReductionRate = 0.0022;
constexpr double kMaintReductionRate = 0.0018;

// The scale's rates are in rand a km, the results in cents a km.
constexpr double kCentsPerRand = 100;

// A result of the case by its name.
struct NamedResult {
    const char* name;
    // A pointer to the case's field, so that a table can both write a result and read it back by
    // its name.
    double CarAllowanceCase::*field;
};

// The results both methods write, those only the deemed method writes and
// those only the actual method writes.
constexpr NamedResult kSharedResults[] = {{"TotalKm", &CarAllowanceCase::TotalKm},
                                          {"BusinessKm", &CarAllowanceCase::BusinessKm},
                                          {"PrivateKm", &CarAllowanceCase::PrivateKm},
                                          {"DeductionClaim", &CarAllowanceCase::DeductionClaim}};
constexpr NamedResult kDeemedResults[] = {{"FixedCost", &CarAllowanceCase::FixedCost},
                                          {"FixedCentsPerKm", &CarAllowanceCase::FixedCentsPerKm},
                                          {"FuelCentsPerKm", &CarAllowanceCase::FuelCentsPerKm},
                                          {"MaintCentsPerKm", &CarAllowanceCase::MaintCentsPerKm},
                                          {"TotalCentsPerKm", &CarAllowanceCase::TotalCentsPerKm}};
// Only StandingResults reads this table, when the actual method is not worked out.
constexpr NamedResult kActualResults[] = {{"TotalCosts", &CarAllowanceCase::TotalCosts},
                                          {"PrivateUse", &CarAllowanceCase::PrivateUse}};

// "193.63 c": a rate in cents a km.
std::string CentsPerKm(double cents) { return PlainNumber(RoundHalfEven(cents, 4)) + " c a km"; }
std::string Days(double days) { return PlainNumber(days) + " days"; }

// With no allowance entered, kNoAllowanceCeiling takes its place, so LimitClaim always has a
// bound.
double ClaimCeiling(const CarAllowanceCase& c) {
    return c.AllowanceReceived == 0 ? kNoAllowanceCeiling : c.AllowanceReceived;
}

// The claim becomes the smaller of itself and the ceiling: a claim of 23100 against an allowance
// of 20000 becomes 20000.
void LimitClaim(CarAllowanceCase& c, const Steps& s) {
    const double ceiling = ClaimCeiling(c);
    c.DeductionClaim = s.of("DeductionClaim").smaller({"claim", c.DeductionClaim}, {"ceiling", ceiling}, [&](double r) {
        return (c.AllowanceReceived == 0 ? "No allowance was entered, so the ceiling is " + Rand(ceiling) + ";"
                                         : "Not above the allowance received of " + Rand(ceiling) + ":") +
               " the claim is " + Rand(r);
    });
}

// The deemed method's results are 0, and the shared ones with them.
void ZeroDeemedResults(CarAllowanceCase& c, const Steps& s) {
    // Names the first missing input in the order CarAllCalc tests them; when the value and the
    // days are there, it is the log book's km.
    const auto why = [&] {
        return std::string("The deemed cost method gives 0 without ") +
               (c.VehicleValue == 0 ? "the vehicle's value"
                : c.PeriodDays == 0 ? "a period"
                                    : "a log book's business km") +
               " (it needs the value, the period and those km)";
    };
    using Results = std::span<const NamedResult>;
    // Every shared and deemed result is set to 0, each with its own working step. TotalCosts and
    // PrivateUse are left as they are.
    for (const Results results : {Results(kSharedResults), Results(kDeemedResults)})
        for (const NamedResult& r : results)
            c.*r.field = s.of(r.name).rule(
                0, {{"vehicle value", c.VehicleValue}, {"days", c.PeriodDays}, {"business km", c.BusinessKmKept}},
                why);
}

// The results of the other method, which this calculation leaves as they stand.
void StandingResults(const CarAllowanceCase& c, const Steps& s, std::span<const NamedResult> results,
                     const char* why) {
    // Records each result at its current value and writes nothing back.
    for (const NamedResult& r : results)
        s.of(r.name).given({"as it stands", c.*r.field},
                           [&](double v) { return std::string(why) + ": it stands at " + PlainNumber(v); });
}

// `yearKm` a year for the period's `days`, in two steps; `what` says what
// the result is.
template <class What>
double ProratedKm(const Steps& s, double yearKm, double days, What&& what) {
    // Multiplies before dividing by the year's days: 18000 km a year for half the year's days
    // gives 9000.
    const double kmDays = s.product({"days", days}, {"km a year", yearKm},
                                    [&] { return KmText(yearKm) + " a year for the period's " + Days(days); });
    return s.quotient({"km times days", kmDays}, {"days in a year", kCarAllowanceYearDays}, [&](double r) {
        return "Over the year's " + Days(kCarAllowanceYearDays) + ": " + what() + " " + KmText(r);
    });
}

// The deemed private distance `R`, cut to two decimals, kept within the
// total `T`; the business km are the rest.
void DeemedPrivateKm(CarAllowanceCase& c, const Steps& s, double T, double R) {
    const Steps privateKm = s.of("PrivateKm");
    // The private km are cut, not rounded, then capped at the total, so the business km are at
    // least 0. A total of 5000 against a deemed 9000 gives 5000 private and 0 business.
    const double deemed = privateKm.truncated({"private km", R}, 2,
                                              [](double r) { return "Cut down to two decimals: " + KmText(r); });
    c.PrivateKm = privateKm.smaller({"deemed private km", deemed}, {"total km", T},
                                    [](double r) { return "Not above the total: " + KmText(r); });
    c.BusinessKm = s.of("BusinessKm").difference({"total km", T}, {"private km", c.PrivateKm}, [](double r) {
        return "The total less the private km: " + KmText(r);
    });
}

// Both methods call it first. Its three km results feed the deemed method's fixed cost a km and
// claim, and the actual method's cost share.
void SplitDistance(CarAllowanceCase& c, const Steps& s) {
    const double D = c.PeriodDays;
    const double K = c.BusinessKmKept;
    const double T = c.TotalKm =
        s.of("TotalKm").difference({"closing km", c.CloseKm}, {"opening km", c.OpenKm}, [&](double r) {
            return "The closing reading " + KmText(c.CloseKm) + " less the opening " + KmText(c.OpenKm) + ": " +
                   KmText(r);
        });
    const Steps businessKm = s.of("BusinessKm");
    const Steps privateKm = s.of("PrivateKm");

    // The first rule that holds decides: a log book figure always wins,
    // then the part year's deemed split, then the full year's.
    if (K > 0) {
        // The log book's business km are taken whole and the rest are private: 7000 of 25000
        // leaves 18000.
        c.BusinessKm =
            businessKm.given({"log book km", K}, [](double r) { return "The business km of the log book: " + KmText(r); });
        c.PrivateKm = privateKm.difference({"total km", T}, {"business km", K}, [](double r) {
            return "The total less the log book's business km: " + KmText(r);
        });
    } else if (D < kCarAllowanceYearDays && T < kYearDeemedKm + 1) {
        // Part-year deemed split, the year's figures prorated by the days;
        // whether the total lies above the deemed distance decides whose
        // working they are.
        const bool above = T > ProratedKm(Steps(), kYearDeemedKm, D, [] { return ""; });
        const Steps split = above ? businessKm : privateKm;
        const double O = ProratedKm(split, kYearDeemedKm, D, [&] {
            return "the deemed distance of the part year, which the total " + KmText(T) +
                   (above ? " lies above, is" : " does not lie above, is");
        });
        const double R = ProratedKm(split, kYearPrivateKm, D, [] { return "the deemed private distance is"; });
        // A total of 20000 lies above 16000, so the business km are 16000 - 9000 = 7000 and the
        // private km 13000. A total of 12000 does not, so DeemedPrivateKm gives 9000 private and
        // 3000 business.
        if (above) {
            const double business = businessKm.difference({"deemed km", O}, {"deemed private km", R}, [](double r) {
                return "The deemed distance less the deemed private: " + KmText(r);
            });
            c.BusinessKm = businessKm.truncated({"business km", business}, 2,
                                                [](double r) { return "Cut down to two decimals: " + KmText(r); });
            c.PrivateKm = privateKm.difference({"total km", T}, {"business km", c.BusinessKm},
                                               [](double r) { return "The total less the business km: " + KmText(r); });
        } else {
            DeemedPrivateKm(c, s, T, R);
        }
    } else if (T < kYearPrivateKm) {
        // Only a period of at least the year's days reaches here, because a shorter one below
        // 32001 km took the branch above. Under 18000 km in all, nothing is business.
        c.BusinessKm = businessKm.rule(0, {{"total km", T}}, [] {
            return "Below " + KmText(kYearPrivateKm) + " in all there are no business km";
        });
        c.PrivateKm = privateKm.given({"total km", T}, [&] { return "All of the " + KmText(T) + " are private"; });
    } else if (T > kYearDeemedKm) {
        // Full-year deemed split.
        c.BusinessKm = ProratedKm(businessKm, kYearBusinessKm, D,
                                  [] { return "above " + KmText(kYearDeemedKm) + " in all the business km are"; });
        // The business km are 14000 prorated by the days, so a full year with 40000 km gives 14000
        // business and 26000 private. A part year above 32000 km also lands here, with its
        // business km prorated.
        const double rest = privateKm.difference({"total km", T}, {"business km", c.BusinessKm},
                                                 [](double r) { return "The total less the business km: " + KmText(r); });
        c.PrivateKm = privateKm.truncated({"private km", rest}, 2,
                                          [](double r) { return "Cut down to two decimals: " + KmText(r); });
    } else {
        // For a full year of 18000 to 32000 km, the private km are the deemed 18000, so 25000 km
        // give 7000 business.
        const double R = ProratedKm(privateKm, kYearPrivateKm, D, [] {
            return "up to " + KmText(kYearDeemedKm) + " in all the deemed private distance is";
        });
        DeemedPrivateKm(c, s, T, R);
    }
}

// Private use comes either from the distances, as the costs not shared to business, or from the
// vehicle's value when there is no reading and no log book km at all.
void CalcActualCostClaim(CarAllowanceCase& c, const Steps& s) {
    c.TotalCosts = s.of("TotalCosts")
                       .sum({{"fuel/oil", c.FuelOil},
                             {"repairs/maintenance", c.RepairsMaintenance},
                             {"insurance/licence", c.InsuranceLicence},
                             {"other expenses", c.OtherExpenses},
                             {"wear and tear", c.WearAndTear},
                             {"lease payments", c.LeasePayments}},
                            [](double r) {
                                return "Fuel and oil, repairs and maintenance, insurance and licence, other expenses, "
                                       "wear and tear and lease payments: " + Rand(r);
                            });
    SplitDistance(c, s);

    const Steps claim = s.of("DeductionClaim");
    const Steps privateUse = s.of("PrivateUse");
    if (c.CloseKm != 0 || c.OpenKm != 0 || c.BusinessKmKept != 0) {
        // The costs shared by distance; TotalKm is above 1 wherever it divides.
        if (c.CloseKm - c.OpenKm > 1) {
            // Costs of 60000 with 7000 business km of 25000 in all give a claim of 16800.
            const double costsKm = claim.product({"total costs", c.TotalCosts}, {"business km", c.BusinessKm},
                                                 [](double r) { return "The costs times the business km: " + PlainNumber(r); });
            c.DeductionClaim = claim.quotient({"costs times km", costsKm}, {"total km", c.TotalKm}, [&](double r) {
                return "Over the total of " + KmText(c.TotalKm) + ": the business part of the costs " + Rand(r);
            });
        } else {
            c.DeductionClaim = claim.rule(0, {{"total km", c.TotalKm}}, [] {
                return "With no more than 1 km in all no costs are shared: no claim";
            });
        }
        // With those figures PrivateUse is 60000 - 16800 = 43200, even when the allowance cuts the
        // claim.
        const double businessPart = c.DeductionClaim;
        LimitClaim(c, s);  // PrivateUse stays the share before the limit
        c.PrivateUse = privateUse.difference({"total costs", c.TotalCosts}, {"business part", businessPart},
                                             [](double r) { return "The costs less their business part: " + Rand(r); });
        return;
    }

    // No distances at all: private use valued on the vehicle.
    const double V = c.VehicleValue;
    const double D = c.PeriodDays;
    // A value of 200000 over all the year's days gives 2.5 % x 12 = 60000 of private use; fewer
    // days scale it by their share of the year.
    const double valueDays =
        privateUse.product({{"vehicle value", V}, {"rate a month", kPrivateUseRate}, {"months", 12}, {"days", D}},
                           [&](double r) {
                               return "No distances: private use is " + Percent(kPrivateUseRate * 100) +
                                      " of the value " + Rand(V) + " a month, for 12 months, times the period's " +
                                      Days(D) + ": " + PlainNumber(r);
                           });
    double P = privateUse.quotient({"value times days", valueDays}, {"days in a year", kCarAllowanceYearDays},
                                   [](double r) { return "Over the year's " + Days(kCarAllowanceYearDays) + ": " + Rand(r); });
    // Less `rate` of the value a month for the period, when its costs are included.
    const auto reduce = [&](double rate, const char* costs) {
        // Each reduction is the rate of the value a month for the period's days, times 12. Fuel on
        // 200000 for the whole year is 440 x 12 = 5280, leaving 54720.
        const double rateDays =
            privateUse.product({{"vehicle value", V}, {"rate a month", rate}, {"days", D}}, [&](double r) {
                return "With " + std::string(costs) + " included, " + Percent(rate * 100) + " of the value times the " +
                       Days(D) + ": " + PlainNumber(r);
            });
        const double month =
            privateUse.quotient({"value times days", rateDays}, {"days in a year", kCarAllowanceYearDays}, [](double r) {
                return "Over the year's " + Days(kCarAllowanceYearDays) + ": " + Rand(r) + " a month";
            });
        const double reduction = privateUse.product({"a month", month}, {"months", 12}, [&](double r) {
            return "For 12 months: the reduction for " + std::string(costs) + " " + Rand(r);
        });
        P = privateUse.difference({"private use", P}, {"reduction", reduction}, [&](double r) {
            return "The private use less the reduction for " + std::string(costs) + ": " + Rand(r);
        });
    };
    // The reductions apply only with a value above 0 and a flag of exactly 1.
    if (V > 0) {
        if (c.IncludeFuel == 1) reduce(kFuelReductionRate, "fuel");
        if (c.IncludeMaintenance == 1) reduce(kMaintReductionRate, "maintenance");
    }
    // Above the costs, PrivateUse shows 0; the claim still subtracts the full P and floors at nil,
    // so it is 0 too. Costs of 60000 against 54720 give a claim of 5280.
    const bool aboveCosts = P > c.TotalCosts;
    c.PrivateUse = privateUse.rule(aboveCosts ? 0 : P, {{"private use", P}, {"total costs", c.TotalCosts}}, [&](double r) {
        return aboveCosts ? "The private use lies above the costs of " + Rand(c.TotalCosts) + ": none is taken"
                          : "Not above the costs of " + Rand(c.TotalCosts) + ": " + Rand(r);
    });
    const double less = claim.difference({"total costs", c.TotalCosts}, {"private use", P}, [](double r) {
        return "The costs less the private use on the value: " + Rand(r);
    });
    const double floored =
        claim.larger({"claim", less}, {"nil", 0}, [](double r) { return "Not below nil: " + Rand(r); });
    // Here a missing allowance leaves the claim unlimited, without LimitClaim's ceiling.
    if (c.AllowanceReceived != 0)
        c.DeductionClaim =
            claim.smaller({"claim", floored}, {"allowance received", c.AllowanceReceived}, [&](double r) {
                return "Not above the allowance received of " + Rand(c.AllowanceReceived) + ": " + Rand(r);
            });
    else
        c.DeductionClaim = claim.rule(floored, [] { return "No allowance was entered: the claim is not limited"; });
}

// The rates come from the cost scale row for the value. The fixed cost a km spreads the year's
// fixed cost over all the km, not over the business km alone.
void CalcDeemedCostClaim(CarAllowanceCase& c, const Steps& s) {
    SplitDistance(c, s);

    const CarCostScaleRow row = LookupCostScale(c.VehicleValue);
    c.FixedCost = s.of("FixedCost").rule(row.FixedCost, {{"vehicle value", c.VehicleValue}}, [&](double r) {
        return "The vehicle's value " + Rand(c.VehicleValue) + " selects the cost scale's " +
               VehicleValueBandText(c.VehicleValue) + ": a fixed cost of " + Rand(r) + " a year";
    });

    // Fixed cost per km in rand; no distance, no fixed cost per km.
    const Steps fixed = s.of("FixedCentsPerKm");
    const double D = c.PeriodDays;
    // A fixed cost of 60000 over 25000 km is R 2.4 a km, or 240 c. Under 1 km the rate is 0 and no
    // division is made.
    double C = c.TotalKm >= 1
                   ? fixed.quotient({"fixed cost", c.FixedCost}, {"total km", c.TotalKm},
                                    [&](double r) {
                                        return "The fixed cost over the total of " + KmText(c.TotalKm) + ": R " +
                                               PlainNumber(r) + " a km";
                                    })
                   : fixed.rule(0, {{"total km", c.TotalKm}}, [] { return "Under 1 km in all: no fixed cost per km"; });
    // A part year scales the rate by its days over the year's, so half the days halve it; days of
    // 0 or below, or a whole year, leave it as it is.
    if (D > 0 && D < kCarAllowanceYearDays) {
        const double full = C;
        const double days = fixed.product({"rand a km", full}, {"days", D}, [&](double r) {
            return "For a part year, R " + PlainNumber(full) + " a km times its " + Days(D) + ": " + PlainNumber(r);
        });
        C = fixed.quotient({"rand a km times days", days}, {"days in a year", kCarAllowanceYearDays}, [](double r) {
            return "Over the year's " + Days(kCarAllowanceYearDays) + ": R " + PlainNumber(r) + " a km";
        });
    }
    // The rate is cut to six decimals in rand before it is turned into cents.
    const double cut = fixed.truncated({"rand a km", C}, 6, [](double r) {
        return "Cut down to six decimals: R " + PlainNumber(r) + " a km";
    });
    c.FixedCentsPerKm = fixed.product({"rand a km", cut}, {"cents a rand", kCentsPerRand},
                                      [](double r) { return "In cents: " + CentsPerKm(r); });
    // The fuel and maintenance costs of the same row, when included.
    const auto perKm = [&](const char* figure, const char* costs, bool included, double scale) {
        const Steps k = s.of(figure);
        const double rate = k.rule(included ? scale : 0, {{"vehicle value", c.VehicleValue}}, [&] {
            return included ? "The " + std::string(costs) + " cost of the same row: R " + PlainNumber(scale) + " a km"
                            : "The " + std::string(costs) + " costs are not included: R 0 a km";
        });
        return k.product({"rand a km", rate}, {"cents a rand", kCentsPerRand},
                         [](double r) { return "In cents: " + CentsPerKm(r); });
    };
    // Here any flag other than 0 counts as included, while the actual method's reductions need
    // exactly 1.
    c.FuelCentsPerKm = perKm("FuelCentsPerKm", "fuel", c.IncludeFuel != 0, row.Fuel);
    c.MaintCentsPerKm = perKm("MaintCentsPerKm", "maintenance", c.IncludeMaintenance != 0, row.Maintenance);

    const Steps total = s.of("TotalCentsPerKm");
    const double rate = total.sum(  // cents per km
        {{"fixed", c.FixedCentsPerKm}, {"fuel", c.FuelCentsPerKm}, {"maintenance", c.MaintCentsPerKm}},
        [](double r) { return "The fixed cost, fuel and maintenance a km: " + CentsPerKm(r); });
    // The rounded total is only shown; the claim below uses the unrounded sum. At 330 c a km, 7000
    // business km give 23100 rand before the limit.
    c.TotalCentsPerKm =
        total.rounded({"cents a km", rate}, 1, [](double r) { return "Rounded to one decimal: " + CentsPerKm(r); });
    const Steps claim = s.of("DeductionClaim");
    const double cents = claim.product({"business km", c.BusinessKm}, {"cents a km", rate}, [&](double r) {
        return "The business km at the rate before its rounding, " + CentsPerKm(rate) + ": " + PlainNumber(r) +
               " cents";
    });
    c.DeductionClaim = claim.quotient({"cents", cents}, {"cents a rand", kCentsPerRand},  // on the unrounded rate
                                      [](double r) { return "In rand: " + Rand(r); });
    LimitClaim(c, s);
}

}  // namespace

// Each public form wraps the Working in a Steps and runs the same work.
void SplitDistance(CarAllowanceCase& c, Working* w) { SplitDistance(c, Steps(w)); }
void CalcActualCostClaim(CarAllowanceCase& c, Working* w) { CalcActualCostClaim(c, Steps(w)); }
void CalcDeemedCostClaim(CarAllowanceCase& c, Working* w) { CalcDeemedCostClaim(c, Steps(w)); }

// Runs the deemed method only when records kept is 0 and the value, the days and the log book km
// are all nonzero. Runs the actual method only when records kept is 1; any other flag runs
// neither.
CarAllCalcPanels CarAllCalc(CarAllowanceCase& c, DaySerial start, DaySerial end, Working* w) {
    const Steps s(w);
    CarAllCalcPanels panels;
    // Both dates count, so the same start and end give 1 day.
    c.PeriodDays = s.of("PeriodDays").given({"days", static_cast<double>(end - start + 1)}, [&](double r) {
        return "From " + FormatDate(start) + " to " + FormatDate(end) + ": " + Days(r);
    });

    // The deemed method needs a value, a period and a log book figure;
    // without one of them its results are 0 whatever the method.
    if (c.VehicleValue == 0 || c.PeriodDays == 0 || c.BusinessKmKept == 0) {
        ZeroDeemedResults(c, s);
        panels.deemed = PanelFill::Zeros;
    } else if (c.RecordsKept == 0) {
        CalcDeemedCostClaim(c, s);
        panels.deemed = PanelFill::Results;
    } else if (s.recording()) {
        StandingResults(c, s, kDeemedResults, "With records kept the deemed cost method is not worked out");
    }

    // The actual method runs after the deemed zeros. With records kept and an input missing, its
    // shared results replace the zeros while the deemed-only results stay 0.
    if (c.RecordsKept == 1) {
        CalcActualCostClaim(c, s);  // overwrites the shared results
        panels.actual = PanelFill::Results;
    } else if (s.recording()) {
        StandingResults(c, s, kActualResults, "Without records kept the actual cost method is not worked out");
    }
    return panels;
}

// A negative amount is ignored, with nothing refused and nothing stored. A positive amount is
// refused while lease payments are above 0. An amount of 0 is always stored, which clears the
// cost.
VehicleStatus StoreWearAndTear(CarAllowanceCase& c, double amount) {
    if (amount < 0) return {};
    if (amount > 0 && c.LeasePayments > 0)
        return RefuseVehicle(VehicleRefusal::SinglePayment, kTaxYearStart, VehicleFocus::WearAndTear);
    c.WearAndTear = amount;
    return {};
}

// Works as StoreWearAndTear with the two costs swapped, its refusal focused on the lease payments.
VehicleStatus StoreLeasePayments(CarAllowanceCase& c, double amount) {
    if (amount < 0) return {};
    if (amount > 0 && c.WearAndTear > 0)
        return RefuseVehicle(VehicleRefusal::SinglePayment, kTaxYearStart, VehicleFocus::LeasePayments);
    c.LeasePayments = amount;
    return {};
}

// Both costs above 0 together are refused, with the focus on wear and tear; either one alone
// passes.
VehicleStatus CheckSinglePayment(const CarAllowanceCase& c) {
    if (c.WearAndTear > 0 && c.LeasePayments > 0)
        return RefuseVehicle(VehicleRefusal::SinglePayment, kTaxYearStart, VehicleFocus::WearAndTear);
    return {};
}

}  // namespace gu
