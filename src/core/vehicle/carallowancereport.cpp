/*
 * Chooses the printed layout for a car allowance case and builds its field record. Fields shared
 * by both methods come first. The record then ends with either the actual cost method's costs,
 * when RecordsKept is 1, or the deemed cost method's scale figures, cost details and period dates.
 */
#include "core/vehicle/vehiclereports.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gu {

const VehicleReport& CarAllowanceReport(const CarAllowanceCase& c) {
    // Any RecordsKept other than 1 prints with the deemed cost layout, the same split the record
    // below makes.
    return c.RecordsKept == 1 ? kActualCostReport : kDeemedCostReport;
}

Record TravelDeductionRecord(const CarAllowanceCase& c, std::string_view name, DaySerial start, DaySerial end) {
    Record r;
    r.reserve(30);
    auto add = [&r](const char* field, FieldValue value) { r.push_back({field, std::move(value)}); };

    add("TPName", std::string(name));
    // The car number is always 1 in this record.
    add("CARNO", std::int16_t{1});
    add("mta01", c.CarName);
    add("mta04", c.AllowanceReceived);
    add("mta05", c.CloseKm);
    add("mta06", c.OpenKm);
    add("mta07", c.BusinessKmKept);
    add("tadeduction", c.DeductionClaim);
    add("MTD", c.TotalKm);
    add("MBD", c.BusinessKm);
    add("mpd", c.PrivateKm);

    // Only the actual cost method's fields are added on this path, and the period dates are left
    // out of it.
    if (c.RecordsKept == 1) {
        add("mta08", c.FuelOil);
        add("mta09", c.RepairsMaintenance);
        add("mta10", c.InsuranceLicence);
        add("mta11", c.OtherExpenses);
        add("mta12", c.WearAndTear);
        add("mta13", c.LeasePayments);
        add("totcost", c.TotalCosts);
        add("pu", c.PrivateUse);
        return r;
    }

    add("mta03", c.VehicleValue);
    add("mta14", c.PeriodDays);
    add("cv", c.FixedCost);
    add("fce", c.FixedCentsPerKm);
    add("fc", c.FuelCentsPerKm);
    add("mc", c.MaintCentsPerKm);
    add("tatc", c.TotalCentsPerKm);
    // The detail text follows the include flag, so the printed label states whether the fuel cents
    // per km were counted.
    add("FCDet", std::string(c.IncludeFuel == 1 ? "Fuel costs" : "Fuel costs not included"));
    add("MCDet", std::string(c.IncludeMaintenance == 1 ? "Maintenance costs" : "Maintenance costs not included"));
    add("DateStart", FormatDate(start));
    add("DateEnd", FormatDate(end));
    return r;
}

}  // namespace gu
