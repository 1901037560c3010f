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
constexpr double kYearDeemedKm = 32000;

// Value-based private use, a month: 2.5 % of the value, less 0.22 % when
// fuel and 0.18 % when maintenance is included.
constexpr double kPrivateUseRate = 0.025;
constexpr double kFuelReductionRate = 0.0022;
constexpr double kMaintReductionRate = 0.0018;

// The scale's rates are in rand a km, the results in cents a km.
constexpr double kCentsPerRand = 100;

// A result of the case by its name.
struct NamedResult {
    const char* name;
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
constexpr NamedResult kActualResults[] = {{"TotalCosts", &CarAllowanceCase::TotalCosts},
                                          {"PrivateUse", &CarAllowanceCase::PrivateUse}};

// "193.63 c": a rate in cents a km.
std::string CentsPerKm(double cents) { return PlainNumber(RoundHalfEven(cents, 4)) + " c a km"; }
std::string Days(double days) { return PlainNumber(days) + " days"; }

double ClaimCeiling(const CarAllowanceCase& c) {
    return c.AllowanceReceived == 0 ? kNoAllowanceCeiling : c.AllowanceReceived;
}

void LimitClaim(CarAllowanceCase& c, Working* w) {
    const double ceiling = ClaimCeiling(c);
    const double claim = c.DeductionClaim;
    if (c.DeductionClaim > ceiling) c.DeductionClaim = ceiling;
    if (w)
        w->step("DeductionClaim",
                (c.AllowanceReceived == 0 ? "No allowance was entered, so the ceiling is " + Rand(ceiling) + ";"
                                          : "Not above the allowance received of " + Rand(ceiling) + ":") +
                    " the claim is " + Rand(c.DeductionClaim),
                StepKind::Smaller, {{"claim", claim}, {"ceiling", ceiling}}, c.DeductionClaim);
}

// The deemed method's results are 0, and the shared ones with them.
void ZeroDeemedResults(CarAllowanceCase& c, Working* w) {
    std::string why;
    if (w)
        why = std::string("The deemed cost method gives 0 without ") +
              (c.VehicleValue == 0 ? "the vehicle's value"
               : c.PeriodDays == 0 ? "a period"
                                   : "a log book's business km") +
              " (it needs the value, the period and those km)";
    using Results = std::span<const NamedResult>;
    for (const Results results : {Results(kSharedResults), Results(kDeemedResults)})
        for (const NamedResult& r : results) {
            c.*r.field = 0;
            if (w)
                w->step(r.name, why, StepKind::Rule,
                        {{"vehicle value", c.VehicleValue}, {"days", c.PeriodDays}, {"business km", c.BusinessKmKept}},
                        0);
        }
}

// The results of the other method, which this calculation leaves as they stand.
void StandingResults(const CarAllowanceCase& c, Working* w, std::span<const NamedResult> results, const char* why) {
    for (const NamedResult& r : results)
        w->step(r.name, std::string(why) + ": it stands at " + PlainNumber(c.*r.field), StepKind::Given,
                {{"as it stands", c.*r.field}}, c.*r.field);
}

// `yearKm` a year for the period's days, in two steps under `figure`.
void ProratedKmSteps(Working* w, std::string_view figure, double yearKm, double days, double result,
                     const std::string& what) {
    w->step(figure, KmText(yearKm) + " a year for the period's " + Days(days), StepKind::Product,
            {{"days", days}, {"km a year", yearKm}}, days * yearKm);
    w->step(figure, "Over the year's " + Days(kCarAllowanceYearDays) + ": " + what + " " + KmText(result),
            StepKind::Quotient, {{"km times days", days * yearKm}, {"days in a year", kCarAllowanceYearDays}}, result);
}

// The deemed private distance `R`, cut to `deemed`, kept within the total
// `T`; the business km are the rest.
void DeemedPrivateSteps(Working* w, const CarAllowanceCase& c, double T, double R, double deemed) {
    w->step("PrivateKm", "Cut down to two decimals: " + KmText(deemed), StepKind::Truncated,
            {{"private km", R}, {"decimals", 2}}, deemed);
    w->step("PrivateKm", "Not above the total: " + KmText(c.PrivateKm), StepKind::Smaller,
            {{"deemed private km", deemed}, {"total km", T}}, c.PrivateKm);
    w->step("BusinessKm", "The total less the private km: " + KmText(c.BusinessKm), StepKind::Difference,
            {{"total km", T}, {"private km", c.PrivateKm}}, c.BusinessKm);
}

}  // namespace

void SplitDistance(CarAllowanceCase& c, Working* w) {
    const double T = c.CloseKm - c.OpenKm;
    const double D = c.PeriodDays;
    const double K = c.BusinessKmKept;
    c.TotalKm = T;
    if (w)
        w->step("TotalKm",
                "The closing reading " + KmText(c.CloseKm) + " less the opening " + KmText(c.OpenKm) + ": " + KmText(T),
                StepKind::Difference, {{"closing km", c.CloseKm}, {"opening km", c.OpenKm}}, T);

    // The first rule that holds decides: a log book figure always wins,
    // then the part year's deemed split, then the full year's.
    if (K > 0) {
        c.BusinessKm = K;
        c.PrivateKm = T - K;
        if (w) {
            w->step("BusinessKm", "The business km of the log book: " + KmText(K), StepKind::Given,
                    {{"log book km", K}}, K);
            w->step("PrivateKm", "The total less the log book's business km: " + KmText(c.PrivateKm),
                    StepKind::Difference, {{"total km", T}, {"business km", K}}, c.PrivateKm);
        }
    } else if (D < kCarAllowanceYearDays && T < kYearDeemedKm + 1) {
        // Part-year deemed split, the year's figures prorated by the days.
        const double O = D * kYearDeemedKm / kCarAllowanceYearDays;
        const double R = D * kYearPrivateKm / kCarAllowanceYearDays;
        if (T > O) {
            const double business = O - R;
            c.BusinessKm = TruncateToCents(business);
            c.PrivateKm = T - c.BusinessKm;
            if (w) {
                ProratedKmSteps(
                    w, "BusinessKm", kYearDeemedKm, D, O,
                    "the deemed distance of the part year, which the total " + KmText(T) + " lies above, is");
                ProratedKmSteps(w, "BusinessKm", kYearPrivateKm, D, R, "the deemed private distance is");
                w->step("BusinessKm", "The deemed distance less the deemed private: " + KmText(business),
                        StepKind::Difference, {{"deemed km", O}, {"deemed private km", R}}, business);
                w->step("BusinessKm", "Cut down to two decimals: " + KmText(c.BusinessKm), StepKind::Truncated,
                        {{"business km", business}, {"decimals", 2}}, c.BusinessKm);
                w->step("PrivateKm", "The total less the business km: " + KmText(c.PrivateKm), StepKind::Difference,
                        {{"total km", T}, {"business km", c.BusinessKm}}, c.PrivateKm);
            }
        } else {
            c.PrivateKm = TruncateToCents(R);
            const double deemed = c.PrivateKm;
            if (c.PrivateKm > T) {
                c.PrivateKm = T;
                c.BusinessKm = 0;
            } else {
                c.BusinessKm = T - c.PrivateKm;
            }
            if (w) {
                ProratedKmSteps(w, "PrivateKm", kYearDeemedKm, D, O,
                                "the deemed distance of the part year, which the total " + KmText(T) +
                                    " does not lie above, is");
                ProratedKmSteps(w, "PrivateKm", kYearPrivateKm, D, R, "the deemed private distance is");
                DeemedPrivateSteps(w, c, T, R, deemed);
            }
        }
    } else if (T < kYearPrivateKm) {
        c.BusinessKm = 0;
        c.PrivateKm = T;
        if (w) {
            w->step("BusinessKm", "Below " + KmText(kYearPrivateKm) + " in all there are no business km",
                    StepKind::Rule, {{"total km", T}}, 0);
            w->step("PrivateKm", "All of the " + KmText(T) + " are private", StepKind::Given, {{"total km", T}}, T);
        }
    } else if (T > kYearDeemedKm) {
        // Full-year deemed split.
        c.BusinessKm = D * kYearBusinessKm / kCarAllowanceYearDays;
        const double rest = T - c.BusinessKm;
        c.PrivateKm = TruncateToCents(rest);
        if (w) {
            ProratedKmSteps(w, "BusinessKm", kYearBusinessKm, D, c.BusinessKm,
                            "above " + KmText(kYearDeemedKm) + " in all the business km are");
            w->step("PrivateKm", "The total less the business km: " + KmText(rest), StepKind::Difference,
                    {{"total km", T}, {"business km", c.BusinessKm}}, rest);
            w->step("PrivateKm", "Cut down to two decimals: " + KmText(c.PrivateKm), StepKind::Truncated,
                    {{"private km", rest}, {"decimals", 2}}, c.PrivateKm);
        }
    } else {
        const double R = D * kYearPrivateKm / kCarAllowanceYearDays;
        c.PrivateKm = TruncateToCents(R);
        const double deemed = c.PrivateKm;
        if (c.PrivateKm > T) {
            c.BusinessKm = 0;
            c.PrivateKm = T;
        } else {
            c.BusinessKm = T - c.PrivateKm;
        }
        if (w) {
            ProratedKmSteps(w, "PrivateKm", kYearPrivateKm, D, R,
                            "up to " + KmText(kYearDeemedKm) + " in all the deemed private distance is");
            DeemedPrivateSteps(w, c, T, R, deemed);
        }
    }
}

void CalcActualCostClaim(CarAllowanceCase& c, Working* w) {
    c.TotalCosts =
        c.FuelOil + c.RepairsMaintenance + c.InsuranceLicence + c.OtherExpenses + c.WearAndTear + c.LeasePayments;
    if (w)
        w->step("TotalCosts",
                "Fuel and oil, repairs and maintenance, insurance and licence, other expenses, wear and tear and "
                "lease payments: " +
                    Rand(c.TotalCosts),
                StepKind::Sum,
                {{"fuel/oil", c.FuelOil},
                 {"repairs/maintenance", c.RepairsMaintenance},
                 {"insurance/licence", c.InsuranceLicence},
                 {"other expenses", c.OtherExpenses},
                 {"wear and tear", c.WearAndTear},
                 {"lease payments", c.LeasePayments}},
                c.TotalCosts);
    SplitDistance(c, w);

    if (c.CloseKm != 0 || c.OpenKm != 0 || c.BusinessKmKept != 0) {
        // The costs shared by distance; TotalKm is above 1 wherever it divides.
        const bool shared = c.CloseKm - c.OpenKm > 1;
        const double costsKm = c.TotalCosts * c.BusinessKm;
        c.DeductionClaim = shared ? costsKm / c.TotalKm : 0;
        c.PrivateUse = c.TotalCosts - c.DeductionClaim;
        if (w) {
            if (shared) {
                w->step("DeductionClaim", "The costs times the business km: " + PlainNumber(costsKm), StepKind::Product,
                        {{"total costs", c.TotalCosts}, {"business km", c.BusinessKm}}, costsKm);
                w->step("DeductionClaim",
                        "Over the total of " + KmText(c.TotalKm) + ": the business part of the costs " +
                            Rand(c.DeductionClaim),
                        StepKind::Quotient, {{"costs times km", costsKm}, {"total km", c.TotalKm}}, c.DeductionClaim);
            } else {
                w->step("DeductionClaim", "With no more than 1 km in all no costs are shared: no claim",
                        StepKind::Rule, {{"total km", c.TotalKm}}, 0);
            }
        }
        const double businessPart = c.DeductionClaim;
        LimitClaim(c, w);  // PrivateUse stays the share before the limit
        if (w)
            w->step("PrivateUse", "The costs less their business part: " + Rand(c.PrivateUse), StepKind::Difference,
                    {{"total costs", c.TotalCosts}, {"business part", businessPart}}, c.PrivateUse);
        return;
    }

    // No distances at all: private use valued on the vehicle.
    const double V = c.VehicleValue;
    const double D = c.PeriodDays;
    const double valueDays = V * kPrivateUseRate * 12 * D;
    double P = valueDays / kCarAllowanceYearDays;
    if (w) {
        w->step("PrivateUse",
                "No distances: private use is " + Percent(kPrivateUseRate * 100) + " of the value " + Rand(V) +
                    " a month, for 12 months, times the period's " + Days(D) + ": " + PlainNumber(valueDays),
                StepKind::Product,
                {{"vehicle value", V}, {"rate a month", kPrivateUseRate}, {"months", 12}, {"days", D}}, valueDays);
        w->step("PrivateUse", "Over the year's " + Days(kCarAllowanceYearDays) + ": " + Rand(P), StepKind::Quotient,
                {{"value times days", valueDays}, {"days in a year", kCarAllowanceYearDays}}, P);
    }
    // Less `rate` of the value a month for the period, when its costs are included.
    const auto reduce = [&](double rate, const char* costs) {
        const double rateDays = V * rate * D;
        const double month = rateDays / kCarAllowanceYearDays;
        const double reduction = month * 12;
        const double before = P;
        P -= reduction;
        if (!w) return;
        const std::string what = std::string("the reduction for ") + costs;
        w->step("PrivateUse",
                "With " + std::string(costs) + " included, " + Percent(rate * 100) + " of the value times the " +
                    Days(D) + ": " + PlainNumber(rateDays),
                StepKind::Product, {{"vehicle value", V}, {"rate a month", rate}, {"days", D}}, rateDays);
        w->step("PrivateUse", "Over the year's " + Days(kCarAllowanceYearDays) + ": " + Rand(month) + " a month",
                StepKind::Quotient, {{"value times days", rateDays}, {"days in a year", kCarAllowanceYearDays}}, month);
        w->step("PrivateUse", "For 12 months: " + what + " " + Rand(reduction), StepKind::Product,
                {{"a month", month}, {"months", 12}}, reduction);
        w->step("PrivateUse", "The private use less " + what + ": " + Rand(P), StepKind::Difference,
                {{"private use", before}, {"reduction", reduction}}, P);
    };
    if (V > 0) {
        if (c.IncludeFuel == 1) reduce(kFuelReductionRate, "fuel");
        if (c.IncludeMaintenance == 1) reduce(kMaintReductionRate, "maintenance");
    }
    c.PrivateUse = P > c.TotalCosts ? 0 : P;
    c.DeductionClaim = c.TotalCosts - P;
    const double claim = c.DeductionClaim;
    if (c.DeductionClaim < 0) c.DeductionClaim = 0;
    const double floored = c.DeductionClaim;
    if (c.AllowanceReceived != 0 && c.AllowanceReceived < c.DeductionClaim) c.DeductionClaim = c.AllowanceReceived;
    if (w) {
        w->step("PrivateUse",
                P > c.TotalCosts ? "The private use lies above the costs of " + Rand(c.TotalCosts) + ": none is taken"
                                 : "Not above the costs of " + Rand(c.TotalCosts) + ": " + Rand(c.PrivateUse),
                StepKind::Rule, {{"private use", P}, {"total costs", c.TotalCosts}}, c.PrivateUse);
        w->step("DeductionClaim", "The costs less the private use on the value: " + Rand(claim), StepKind::Difference,
                {{"total costs", c.TotalCosts}, {"private use", P}}, claim);
        w->step("DeductionClaim", "Not below nil: " + Rand(floored), StepKind::Larger, {{"claim", claim}, {"nil", 0}},
                floored);
        if (c.AllowanceReceived != 0)
            w->step("DeductionClaim",
                    "Not above the allowance received of " + Rand(c.AllowanceReceived) + ": " + Rand(c.DeductionClaim),
                    StepKind::Smaller, {{"claim", floored}, {"allowance received", c.AllowanceReceived}},
                    c.DeductionClaim);
        else
            w->step("DeductionClaim", "No allowance was entered: the claim is not limited", StepKind::Rule, {},
                    c.DeductionClaim);
    }
}

void CalcDeemedCostClaim(CarAllowanceCase& c, Working* w) {
    SplitDistance(c, w);

    const CarCostScaleRow row = LookupCostScale(c.VehicleValue);
    c.FixedCost = row.FixedCost;
    const double F = c.IncludeFuel == 0 ? 0 : row.Fuel;
    const double M = c.IncludeMaintenance == 0 ? 0 : row.Maintenance;
    if (w)
        w->step("FixedCost",
                "The vehicle's value " + Rand(c.VehicleValue) + " selects the cost scale's " +
                    VehicleValueBandText(c.VehicleValue) + ": a fixed cost of " + Rand(c.FixedCost) + " a year",
                StepKind::Rule, {{"vehicle value", c.VehicleValue}}, c.FixedCost);

    // Fixed cost per km in rand; no distance, no fixed cost per km.
    const double D = c.PeriodDays;
    double C = c.TotalKm >= 1 ? c.FixedCost / c.TotalKm : 0;
    if (w) {
        if (c.TotalKm >= 1)
            w->step("FixedCentsPerKm",
                    "The fixed cost over the total of " + KmText(c.TotalKm) + ": R " + PlainNumber(C) + " a km",
                    StepKind::Quotient, {{"fixed cost", c.FixedCost}, {"total km", c.TotalKm}}, C);
        else
            w->step("FixedCentsPerKm", "Under 1 km in all: no fixed cost per km", StepKind::Rule,
                    {{"total km", c.TotalKm}}, 0);
    }
    if (D > 0 && D < kCarAllowanceYearDays) {
        const double full = C;
        const double days = C * D;
        C = days / kCarAllowanceYearDays;
        if (w) {
            w->step("FixedCentsPerKm", "For a part year, R " + PlainNumber(full) + " a km times its " + Days(D) + ": " +
                                           PlainNumber(days),
                    StepKind::Product, {{"rand a km", full}, {"days", D}}, days);
            w->step("FixedCentsPerKm", "Over the year's " + Days(kCarAllowanceYearDays) + ": R " + PlainNumber(C) +
                                           " a km",
                    StepKind::Quotient, {{"rand a km times days", days}, {"days in a year", kCarAllowanceYearDays}}, C);
        }
    }

    const double cut = TruncateTo(C, 6);
    c.FixedCentsPerKm = cut * kCentsPerRand;
    c.FuelCentsPerKm = F * kCentsPerRand;
    c.MaintCentsPerKm = M * kCentsPerRand;
    if (w) {
        w->step("FixedCentsPerKm", "Cut down to six decimals: R " + PlainNumber(cut) + " a km", StepKind::Truncated,
                {{"rand a km", C}, {"decimals", 6}}, cut);
        w->step("FixedCentsPerKm", "In cents: " + CentsPerKm(c.FixedCentsPerKm), StepKind::Product,
                {{"rand a km", cut}, {"cents a rand", kCentsPerRand}}, c.FixedCentsPerKm);
        const struct {
            const char* figure;
            const char* costs;
            bool included;
            double scale, rate, cents;
        } perKm[] = {{"FuelCentsPerKm", "fuel", c.IncludeFuel != 0, row.Fuel, F, c.FuelCentsPerKm},
                     {"MaintCentsPerKm", "maintenance", c.IncludeMaintenance != 0, row.Maintenance, M,
                      c.MaintCentsPerKm}};
        for (const auto& k : perKm) {
            w->step(k.figure,
                    k.included ? "The " + std::string(k.costs) + " cost of the same row: R " + PlainNumber(k.scale) +
                                     " a km"
                               : "The " + std::string(k.costs) + " costs are not included: R 0 a km",
                    StepKind::Rule, {{"vehicle value", c.VehicleValue}}, k.rate);
            w->step(k.figure, "In cents: " + CentsPerKm(k.cents), StepKind::Product,
                    {{"rand a km", k.rate}, {"cents a rand", kCentsPerRand}}, k.cents);
        }
    }

    const double rate = c.FixedCentsPerKm + c.FuelCentsPerKm + c.MaintCentsPerKm;  // cents per km
    c.TotalCentsPerKm = RoundHalfEven(rate, 1);
    const double cents = c.BusinessKm * rate;
    c.DeductionClaim = cents / kCentsPerRand;  // on the unrounded rate
    if (w) {
        w->step("TotalCentsPerKm", "The fixed cost, fuel and maintenance a km: " + CentsPerKm(rate), StepKind::Sum,
                {{"fixed", c.FixedCentsPerKm}, {"fuel", c.FuelCentsPerKm}, {"maintenance", c.MaintCentsPerKm}}, rate);
        w->step("TotalCentsPerKm", "Rounded to one decimal: " + CentsPerKm(c.TotalCentsPerKm), StepKind::Rounded,
                {{"cents a km", rate}, {"decimals", 1}}, c.TotalCentsPerKm);
        w->step("DeductionClaim", "The business km at the rate before its rounding, " + CentsPerKm(rate) + ": " +
                                      PlainNumber(cents) + " cents",
                StepKind::Product, {{"business km", c.BusinessKm}, {"cents a km", rate}}, cents);
        w->step("DeductionClaim", "In rand: " + Rand(c.DeductionClaim), StepKind::Quotient,
                {{"cents", cents}, {"cents a rand", kCentsPerRand}}, c.DeductionClaim);
    }
    LimitClaim(c, w);
}

CarAllCalcPanels CarAllCalc(CarAllowanceCase& c, DaySerial start, DaySerial end, Working* w) {
    CarAllCalcPanels panels;
    c.PeriodDays = end - start + 1;
    if (w)
        w->step("PeriodDays", "From " + FormatDate(start) + " to " + FormatDate(end) + ": " + Days(c.PeriodDays),
                StepKind::Given, {{"days", c.PeriodDays}}, c.PeriodDays);

    // The deemed method needs a value, a period and a log book figure;
    // without one of them its results are 0 whatever the method.
    if (c.VehicleValue == 0 || c.PeriodDays == 0 || c.BusinessKmKept == 0) {
        ZeroDeemedResults(c, w);
        panels.deemed = PanelFill::Zeros;
    } else if (c.RecordsKept == 0) {
        CalcDeemedCostClaim(c, w);
        panels.deemed = PanelFill::Results;
    } else if (w) {
        StandingResults(c, w, kDeemedResults, "With records kept the deemed cost method is not worked out");
    }

    if (c.RecordsKept == 1) {
        CalcActualCostClaim(c, w);  // overwrites the shared results
        panels.actual = PanelFill::Results;
    } else if (w) {
        StandingResults(c, w, kActualResults, "Without records kept the actual cost method is not worked out");
    }
    return panels;
}

VehicleStatus StoreWearAndTear(CarAllowanceCase& c, double amount) {
    if (amount < 0) return {};
    if (amount > 0 && c.LeasePayments > 0)
        return RefuseVehicle(VehicleRefusal::SinglePayment, kTaxYearStart, VehicleFocus::WearAndTear);
    c.WearAndTear = amount;
    return {};
}

VehicleStatus StoreLeasePayments(CarAllowanceCase& c, double amount) {
    if (amount < 0) return {};
    if (amount > 0 && c.WearAndTear > 0)
        return RefuseVehicle(VehicleRefusal::SinglePayment, kTaxYearStart, VehicleFocus::LeasePayments);
    c.LeasePayments = amount;
    return {};
}

VehicleStatus CheckSinglePayment(const CarAllowanceCase& c) {
    if (c.WearAndTear > 0 && c.LeasePayments > 0)
        return RefuseVehicle(VehicleRefusal::SinglePayment, kTaxYearStart, VehicleFocus::WearAndTear);
    return {};
}

}  // namespace gu
