#pragma once
// What the two vehicle windows print: the traveldeduction record of the car
// allowance and the compcar records of the company car register, in the
// order the print routines write their fields, with the template and
// preview title of each report.

#include "core/common/dates.h"
#include "core/common/recordfield.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/compcar.h"

#include <string_view>
#include <vector>

namespace gu {

struct VehicleReport {
    std::string_view table;         // in Crysprin.mdb
    std::string_view templateName;  // beside the program
    std::string_view previewTitle;
};

inline constexpr std::string_view kCarAllowancePreviewTitle =
    "Car Allowance - To export printout click on the suitcase button or goto Help";
inline constexpr VehicleReport kActualCostReport{"traveldeduction", "\\caeprk.rpt", kCarAllowancePreviewTitle};
inline constexpr VehicleReport kDeemedCostReport{"traveldeduction", "\\caepnrk.rpt", kCarAllowancePreviewTitle};
inline constexpr VehicleReport kCompCarReport{
    "compcar", "\\compcar.rpt", "Full use of Company Car - To export printout click on the suitcase button or goto Help"};

// The actual cost report when records were kept, the deemed cost report
// otherwise.
const VehicleReport& CarAllowanceReport(const CarAllowanceCase& c);

// The traveldeduction record: the common fields, then those of the method
// in force; the other method's fields are not written. `name` is the
// employee's name typed in the print panel, `start` and `end` the period.
Record TravelDeductionRecord(const CarAllowanceCase& c, std::string_view name, DaySerial start, DaySerial end);

// One compcar record per car, numbered 1 to CMVMaxNum, from the register and
// the figures of the print's own calculation; each ends with the total
// adjustment of all cars.
std::vector<Record> CompCarRecords(const CompCarRegister& r, const CompCarResults& printed, std::string_view name);

// CompCarPrint's work before the store: PrintCalc (recording its working
// when given one), then the records.
struct CompCarPrintout {
    CompCarResults results;
    std::vector<Record> records;
};
CompCarPrintout CompCarPrint(CompCarRegister& r, std::string_view name, Working* working = nullptr);

}  // namespace gu
