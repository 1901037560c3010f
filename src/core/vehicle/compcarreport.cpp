/*
 * Builds the company car report: PrintCalc works the register out for printing, then each car
 * becomes one record of named fields. A record mixes what is typed and kept in the car with the
 * figures of that print's calculation. Records follow the register's order, car N in record N.
 * Every record repeats the register-wide values: the name, the count, Actual3802 and the total
 * adjustment.
 */
#include "core/vehicle/vehiclereports.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gu {

namespace {
// Any flag other than 1 prints as No, not only 0.
std::string YesNo(int flag) { return flag == 1 ? "Yes" : "No"; }
}  // namespace

std::vector<Record> CompCarRecords(const CompCarRegister& r, const CompCarResults& printed, std::string_view name) {
    std::vector<Record> records;
    records.reserve(r.vehicles.size());
    for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
        const CompCarVehicle& v = r.vehicles[i];
        // A car with no figures in the printed results gets zeros, so the vector is never read
        // past its end.
        const CompCarFigures f = i < printed.cars.size() ? printed.cars[i] : CompCarFigures{};
        Record rec;
        // One slot for each of the 33 add calls below.
        rec.reserve(33);
        auto add = [&rec](const char* field, FieldValue value) { rec.push_back({field, std::move(value)}); };

        add("TPName", std::string(name));
        // Counts from 1, as the register does.
        add("CarNum", static_cast<std::int16_t>(i + 1));
        add("CMVMaxNum", r.CMVMaxNum());
        add("CCRegNumber", v.CCRegNumber);
        add("CCMake", v.CCMake);
        add("CCModel", v.CCModel);
        add("CCPrice", v.CCPrice);
        add("MaintIncluded", YesNo(v.MaintIncluded));
        // Both ends count: a car starting and ending on the same day gives 1 day, and start 100
        // with end 109 gives 10.
        add("CCMonths", static_cast<double>(v.CCEndDate - v.CCStartDate + 1));  // days of use
        add("EndMileage", v.EndMileage);
        add("StartMileage", v.StartMileage);
        add("TotalDistance", v.TotalDistance);
        add("BusDistance", v.BusDistance);
        add("ActualExpEmployee", v.ActualExpEmployee);
        add("SARSTable", YesNo(v.SARSTable));
        add("FuelReimbEmployer", v.FuelReimbEmployer);
        add("EmpPaidInsurance", v.EmpPaidInsurance);
        add("EmpPaidLicence", v.EmpPaidLicence);
        add("EmpPaidMaintenance", v.EmpPaidMaintenance);
        add("Actual3802", r.Actual3802);
        // Read from the car, not from f. After PrintCalc with the automatic split off, the car
        // holds the total Actual3802. The share the adjustment used is the one in the figures.
        add("FB3802ThisCar", v.FB3802ThisCar);
        add("AdjustTaxableInc", v.AdjustTaxableInc);
        add("PrivateDistance", f.PrivateDistance);
        add("TrueInclusion", f.TrueInclusion);
        add("FuelComponent", v.FuelComponent);
        add("Arr_FuelClaim", f.Arr_FuelClaim);
        add("TotAddExpense", f.TotAddExpense);
        add("FuelExp", f.FuelExp);
        add("BussMilage", YesNo(v.BussMilage));
        add("YearOfManfact", v.YearOfManfact);
        add("CCStartDate", FormatDate(v.CCStartDate));
        add("CCEndDate", FormatDate(v.CCEndDate));
        // The register's total, the same in every record: a report sums
        // nothing itself.
        add("TotAdjustTaxableInc", printed.TotAdjustTaxableInc);
        records.push_back(std::move(rec));
    }
    return records;
}

CompCarPrintout CompCarPrint(CompCarRegister& r, std::string_view name, Working* working) {
    CompCarPrintout out;
    // PrintCalc must come first, because it updates the results kept in the cars that the records
    // read.
    out.results = PrintCalc(r, working);
    out.records = CompCarRecords(r, out.results, name);
    return out;
}

}  // namespace gu
