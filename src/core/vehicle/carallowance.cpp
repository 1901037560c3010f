#include "core/vehicle/carallowance.h"

#include "core/common/rounding.h"
#include "core/vehicle/vehiclescales.h"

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

double ClaimCeiling(const CarAllowanceCase& c) {
    return c.AllowanceReceived == 0 ? kNoAllowanceCeiling : c.AllowanceReceived;
}

void LimitClaim(CarAllowanceCase& c) {
    const double ceiling = ClaimCeiling(c);
    if (c.DeductionClaim > ceiling) c.DeductionClaim = ceiling;
}


void ZeroDeemedResults(CarAllowanceCase& c) {
    c.TotalKm = 0;
    c.BusinessKm = 0;
    c.PrivateKm = 0;
    c.FixedCost = 0;
    c.FixedCentsPerKm = 0;
    c.FuelCentsPerKm = 0;
    c.MaintCentsPerKm = 0;
    c.TotalCentsPerKm = 0;
    c.DeductionClaim = 0;
}

}  // namespace

void SplitDistance(CarAllowanceCase& c) {
    const double T = c.CloseKm - c.OpenKm;
    const double D = c.PeriodDays;
    const double K = c.BusinessKmKept;
    c.TotalKm = T;

    // Each step overrides the one before.
    // Full-year deemed split.
    if (T > kYearDeemedKm) {
        c.BusinessKm = D * kYearBusinessKm / kCarAllowanceYearDays;
        c.PrivateKm = TruncateToCents(T - c.BusinessKm);
    } else {
        c.PrivateKm = TruncateToCents(D * kYearPrivateKm / kCarAllowanceYearDays);
        if (c.PrivateKm > T) {
            c.BusinessKm = 0;
            c.PrivateKm = T;
        } else {
            c.BusinessKm = T - c.PrivateKm;
        }
    }

    if (T < kYearPrivateKm) {
        c.BusinessKm = 0;
        c.PrivateKm = T;
    }

    // Part-year deemed split, the year's figures prorated by the days.
    if (D < kCarAllowanceYearDays && T < kYearDeemedKm + 1) {
        const double O = D * kYearDeemedKm / kCarAllowanceYearDays;
        const double R = D * kYearPrivateKm / kCarAllowanceYearDays;
        if (T > O) {
            c.BusinessKm = TruncateToCents(O - R);
            c.PrivateKm = T - c.BusinessKm;
        } else {
            c.PrivateKm = TruncateToCents(R);
            if (c.PrivateKm > T) {
                c.PrivateKm = T;
                c.BusinessKm = 0;
            } else {
                c.BusinessKm = T - c.PrivateKm;
            }
        }
    }

    // A log book figure always wins.
    if (K > 0) {
        c.BusinessKm = K;
        c.PrivateKm = T - K;
    }
}

void CalcActualCostClaim(CarAllowanceCase& c) {
    c.TotalCosts =
        c.FuelOil + c.RepairsMaintenance + c.InsuranceLicence + c.OtherExpenses + c.WearAndTear + c.LeasePayments;
    SplitDistance(c);

    if (c.CloseKm != 0 || c.OpenKm != 0 || c.BusinessKmKept != 0) {
        // The costs shared by distance; TotalKm is above 1 wherever it divides.
        c.DeductionClaim = c.CloseKm - c.OpenKm > 1 ? c.TotalCosts * c.BusinessKm / c.TotalKm : 0;
        c.PrivateUse = c.TotalCosts - c.DeductionClaim;
        LimitClaim(c);  // PrivateUse stays the share before the limit
        return;
    }

    // No distances at all: private use valued on the vehicle.
    const double V = c.VehicleValue;
    const double D = c.PeriodDays;
    double P = V * kPrivateUseRate * 12 * D / kCarAllowanceYearDays;
    if (V > 0) {
        if (c.IncludeFuel == 1) P -= V * kFuelReductionRate * D / kCarAllowanceYearDays * 12;
        if (c.IncludeMaintenance == 1) P -= V * kMaintReductionRate * D / kCarAllowanceYearDays * 12;
    }
    c.PrivateUse = P > c.TotalCosts ? 0 : P;
    c.DeductionClaim = c.TotalCosts - P;
    if (c.DeductionClaim < 0) c.DeductionClaim = 0;
    if (c.AllowanceReceived != 0 && c.AllowanceReceived < c.DeductionClaim) c.DeductionClaim = c.AllowanceReceived;
}

void CalcDeemedCostClaim(CarAllowanceCase& c) {
    SplitDistance(c);

    const CarCostScaleRow row = LookupCostScale(c.VehicleValue);
    c.FixedCost = row.FixedCost;
    const double F = c.IncludeFuel == 0 ? 0 : row.Fuel;
    const double M = c.IncludeMaintenance == 0 ? 0 : row.Maintenance;

    // Fixed cost per km in rand; no distance, no fixed cost per km.
    const double D = c.PeriodDays;
    double C = c.TotalKm >= 1 ? c.FixedCost / c.TotalKm : 0;
    if (D > 0 && D < kCarAllowanceYearDays) C = C * D / kCarAllowanceYearDays;

    c.FixedCentsPerKm = TruncateTo(C, 6) * 100;
    c.FuelCentsPerKm = F * 100;
    c.MaintCentsPerKm = M * 100;

    const double rate = c.FixedCentsPerKm + c.FuelCentsPerKm + c.MaintCentsPerKm;  // cents per km
    c.DeductionClaim = c.BusinessKm * rate / 100;  // on the unrounded rate
    c.TotalCentsPerKm = RoundHalfEven(rate, 1);
    LimitClaim(c);
}

CarAllCalcPanels CarAllCalc(CarAllowanceCase& c, DaySerial start, DaySerial end) {
    CarAllCalcPanels panels;
    c.PeriodDays = end - start + 1;

    // The deemed method needs a value, a period and a log book figure;
    // without one of them its results are 0 whatever the method.
    if (c.VehicleValue == 0 || c.PeriodDays == 0 || c.BusinessKmKept == 0) {
        ZeroDeemedResults(c);
        panels.deemed = PanelFill::Zeros;
    } else if (c.RecordsKept == 0) {
        CalcDeemedCostClaim(c);
        panels.deemed = PanelFill::Results;
    }

    if (c.RecordsKept == 1) {
        CalcActualCostClaim(c);  // overwrites the shared results
        panels.actual = PanelFill::Results;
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
