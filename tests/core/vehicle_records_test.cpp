/*
 * Checks the report records written for the travel allowance deduction and the company car
 * printout. Each record is compared against the column lists of the delivered SQL store, field by
 * field and with each value's type. StoreColumns reads a table's column names from the store file,
 * and ExpectRecord compares a record's names, variant kinds and values in order. The travel tests
 * run CarAllCalc before TravelDeductionRecord, whose record holds the common columns followed by
 * either the actual-cost columns or the deemed-scale ones. The company car test checks one record
 * per car from CompCarPrint.
 */
#include "core/vehicle/vehiclereports.h"

#include "recordfields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gu {
namespace {

constexpr DaySerial kYearStart = 40969;  // 01/03/2012
constexpr DaySerial kYearEnd = 41333;    // 28/02/2013

// The columns of a table of the delivered report store, in order.
std::vector<std::string> StoreColumns(const std::string& table) {
    // The path is built from this source file's location as given by __FILE__, not from the
    // working directory.
    const auto sql = std::filesystem::path(__FILE__).parent_path() / "../../data/Crysprin.sql";
    std::ifstream in(sql);
    EXPECT_TRUE(in.good()) << "cannot read " << sql;
    std::vector<std::string> columns;
    std::string line;
    bool inTable = false;
    // Each line after the CREATE TABLE line is read as a column whose first word is its name,
    // until a line starting with ')'. This assumes one column per line, and an unknown table gives
    // an empty list.
    while (std::getline(in, line)) {
        if (line.rfind("CREATE TABLE " + table + " (", 0) == 0) {
            inTable = true;
        } else if (inTable) {
            if (line.rfind(")", 0) == 0) break;
            std::istringstream words(line);
            std::string name;
            words >> name;
            columns.push_back(name);
        }
    }
    return columns;
}

using testing_records::Names;

// Half-open range [from, to); both bounds must lie within v's size, and from must not pass to.
std::vector<std::string> Slice(const std::vector<std::string>& v, std::size_t from, std::size_t to) {
    return {v.begin() + from, v.begin() + to};
}

// Field by field, in order, each value of its type.
void ExpectRecord(const Record& actual, const Record& expected) {
    // On a name mismatch, ASSERT leaves this helper at once, so the indexes below stay within both
    // records.
    ASSERT_EQ(Names(actual), Names(expected));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_EQ(actual[i].value.index(), expected[i].value.index());
        // The index check above lets std::get run without throwing. Doubles compare within 1e-9
        // and every other kind compares exactly.
        if (const double* d = std::get_if<double>(&expected[i].value))
            EXPECT_NEAR(std::get<double>(actual[i].value), *d, 1e-9);
        else
            EXPECT_EQ(actual[i].value, expected[i].value);
    }
}

CarAllowanceCase TravelCase(int recordsKept) {
    // The test names and column slices pair RecordsKept 1 with the actual-cost method and 0 with
    // the deemed scale. The km readings give 20000 in total, 15000 business and 5000 private.
    CarAllowanceCase c;
    c.RecordsKept = recordsKept;
    c.CarName = "Toyota Corolla";
    c.VehicleValue = 100000;
    c.AllowanceReceived = 60000;
    c.CloseKm = 20000;
    c.OpenKm = 0;
    c.BusinessKmKept = 15000;
    c.FuelOil = 12000;
    c.RepairsMaintenance = 3000;
    c.InsuranceLicence = 4000;
    c.OtherExpenses = 1000;
    c.LeasePayments = 20000;
    return c;
}

TEST(TravelDeductionRecord, ActualMethodWritesTheCommonFieldsThenItsOwn) {
    // Actual costs 12000 + 3000 + 4000 + 1000 + 20000 total 40000. With 15000 of 20000 km for
    // business, 30000 is deducted and pu holds the other 10000.
    CarAllowanceCase c = TravelCase(1);
    CarAllCalc(c, kYearStart, kYearEnd);
    const Record r = TravelDeductionRecord(c, "J Smith", kYearStart, kYearEnd);

    const std::vector<std::string> columns = StoreColumns("traveldeduction");
    // traveldeduction has 30 columns: 0-10 are common, 11-18 belong to the actual method and 19-29
    // to the deemed scale.
    ASSERT_EQ(columns.size(), 30u);
    EXPECT_EQ(Names(r), Slice(columns, 0, 19));
    ExpectRecord(r, {{"TPName", std::string("J Smith")},
                     {"CARNO", std::int16_t{1}},
                     {"mta01", std::string("Toyota Corolla")},
                     {"mta04", 60000.0},
                     {"mta05", 20000.0},
                     {"mta06", 0.0},
                     {"mta07", 15000.0},
                     {"tadeduction", 30000.0},
                     {"MTD", 20000.0},
                     {"MBD", 15000.0},
                     {"mpd", 5000.0},
                     {"mta08", 12000.0},
                     {"mta09", 3000.0},
                     {"mta10", 4000.0},
                     {"mta11", 1000.0},
                     {"mta12", 0.0},
                     {"mta13", 20000.0},
                     {"totcost", 40000.0},
                     {"pu", 10000.0}});
    // CarAllowanceReport picks the table, template and preview title from the case.
    const VehicleReport& report = CarAllowanceReport(c);
    EXPECT_EQ(report.table, "traveldeduction");
    EXPECT_EQ(report.templateName, "\\caeprk.rpt");
    EXPECT_EQ(report.previewTitle, "Car Allowance - To export printout click on the suitcase button or goto Help");
}

TEST(TravelDeductionRecord, DeemedMethodWritesTheCommonFieldsThenTheScale) {
    CarAllowanceCase c = TravelCase(0);
    c.IncludeFuel = 0;
    // Serials count days, so the start plus 99 is the hundredth day, 08/06/2012.
    const DaySerial end = kYearStart + 99;  // 100 days
    CarAllCalc(c, kYearStart, end);
    const Record r = TravelDeductionRecord(c, "J Smith", kYearStart, end);

    const std::vector<std::string> columns = StoreColumns("traveldeduction");
    std::vector<std::string> deemed = Slice(columns, 0, 11);
    for (const std::string& n : Slice(columns, 19, 30)) deemed.push_back(n);
    // In the record checked next, fce and mc are in cents a km, so tadeduction prices the 15000
    // business km at their sum over 100. fc stays 0 because IncludeFuel is 0, which also selects
    // the "not included" fuel text.
    EXPECT_EQ(Names(r), deemed);

    // 38726 / 20000 x 100 / 365 = 0.530493... rand a km.
    ExpectRecord(r, {{"TPName", std::string("J Smith")},
                     {"CARNO", std::int16_t{1}},
                     {"mta01", std::string("Toyota Corolla")},
                     {"mta04", 60000.0},
                     {"mta05", 20000.0},
                     {"mta06", 0.0},
                     {"mta07", 15000.0},
                     {"tadeduction", 15000 * (53.0493 + 29.0) / 100},
                     {"MTD", 20000.0},
                     {"MBD", 15000.0},
                     {"mpd", 5000.0},
                     {"mta03", 100000.0},
                     {"mta14", 100.0},
                     {"cv", 38726.0},
                     {"fce", 53.0493},
                     {"fc", 0.0},
                     {"mc", 29.0},
                     {"tatc", 82.0},
                     {"FCDet", std::string("Fuel costs not included")},
                     {"MCDet", std::string("Maintenance costs")},
                     {"DateStart", std::string("01/03/2012")},
                     {"DateEnd", std::string("08/06/2012")}});
    // The deemed method takes a different template from the actual one.
    EXPECT_EQ(CarAllowanceReport(c).templateName, "\\caepnrk.rpt");

    // The record is rebuilt without recalculating. Positions 18 and 19 are FCDet and MCDet, whose
    // texts follow the two include flags.
    c.IncludeFuel = 1;
    c.IncludeMaintenance = 0;
    const Record other = TravelDeductionRecord(c, "", kYearStart, end);
    EXPECT_EQ(other[18].value, FieldValue(std::string("Fuel costs")));
    EXPECT_EQ(other[19].value, FieldValue(std::string("Maintenance costs not included")));
}

CompCarVehicle PrintedCar(const char* reg, double price, int maintPlan, int logBook) {
    // maintPlan and logBook become the Yes/No texts of MaintIncluded and BussMilage. The mileages
    // give 40000 in total, 10000 business and 30000 private.
    CompCarVehicle v;
    v.CCRegNumber = reg;
    v.CCMake = "VW";
    v.CCModel = "Polo";
    v.YearOfManfact = "2011";
    v.CCPrice = price;
    v.MaintIncluded = maintPlan;
    v.BussMilage = logBook;
    v.EndMileage = 52000;
    v.StartMileage = 12000;
    v.BusDistance = 10000;
    v.SARSTable = 1;
    v.FuelReimbEmployer = 1000;
    v.EmpPaidInsurance = 2000;
    v.EmpPaidLicence = 400;
    v.EmpPaidMaintenance = 0;
    return v;
}

TEST(CompCarRecords, OneRecordPerCarNumberedInOrder) {
    CompCarRegister r;
    // Only car 2 gets dates, 41000 to 41099, which is 01/04/2012 to 09/07/2012. CurrentCar 2 does
    // not change the numbering, which runs 1 to 3 in vector order.
    r.vehicles = {PrintedCar("A1", 300000, 1, 1), PrintedCar("B2", 100000, 0, 0), PrintedCar("C3", 500000, 0, 1)};
    r.vehicles[1].CCStartDate = 41000;
    r.vehicles[1].CCEndDate = 41099;
    r.CurrentCar = 2;
    r.Actual3802 = 30000;
    r.AutoCalc3802 = 1;
    const CompCarPrintout out = CompCarPrint(r, "J Smith");
    ASSERT_EQ(out.records.size(), 3u);

    const std::vector<std::string> columns = StoreColumns("compcar");
    ASSERT_EQ(columns.size(), 33u);
    // Index 1 is CarNum and index 2 is CMVMaxNum, the number of cars.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Names(out.records[i]), columns);
        EXPECT_EQ(out.records[i][1].value, FieldValue(static_cast<std::int16_t>(i + 1)));
        EXPECT_EQ(out.records[i][2].value, FieldValue(std::int16_t{3}));
    }

    // Car 2: 100 days of 830, no log book, no plan, 0.680 a km from the table.
    const double share = 100.0 / 830 * 30000;
    // FuelExp 21450 is Arr_FuelClaim 19650 plus TotAddExpense 1800, and the 100 days between car
    // 2's dates appear in CCMonths.
    ExpectRecord(out.records[1], {{"TPName", std::string("J Smith")},
                                  {"CarNum", std::int16_t{2}},
                                  {"CMVMaxNum", std::int16_t{3}},
                                  {"CCRegNumber", std::string("B2")},
                                  {"CCMake", std::string("VW")},
                                  {"CCModel", std::string("Polo")},
                                  {"CCPrice", 100000.0},
                                  {"MaintIncluded", std::string("No")},
                                  {"CCMonths", 100.0},
                                  {"EndMileage", 52000.0},
                                  {"StartMileage", 12000.0},
                                  {"TotalDistance", 40000.0},
                                  {"BusDistance", 10000.0},
                                  {"ActualExpEmployee", 0.0},
                                  {"SARSTable", std::string("Yes")},
                                  {"FuelReimbEmployer", 1000.0},
                                  {"EmpPaidInsurance", 2000.0},
                                  {"EmpPaidLicence", 400.0},
                                  {"EmpPaidMaintenance", 0.0},
                                  {"Actual3802", 30000.0},
                                  {"FB3802ThisCar", share},
                                  // 11507 - (19650 + 1800) - 3614.46 rounded
                                  {"AdjustTaxableInc", -13557.0},
                                  {"PrivateDistance", 30000.0},
                                  {"TrueInclusion", 11507.0},
                                  {"FuelComponent", 27200.0},
                                  {"Arr_FuelClaim", 19650.0},
                                  {"TotAddExpense", 1800.0},
                                  {"FuelExp", 21450.0},
                                  {"BussMilage", std::string("No")},
                                  {"YearOfManfact", std::string("2011")},
                                  {"CCStartDate", std::string("01/04/2012")},
                                  {"CCEndDate", std::string("09/07/2012")},
                                  {"TotAdjustTaxableInc", out.results.TotAdjustTaxableInc}});
    // Every record carries the sum of the cars' adjustments.
    double sum = 0;
    // Index 32, the last column, is TotAdjustTaxableInc and is the same on every record.
    for (const Record& rec : out.records) {
        sum += std::get<double>(rec[21].value);  // AdjustTaxableInc
        EXPECT_EQ(rec[32].value, FieldValue(out.results.TotAdjustTaxableInc));
    }
    EXPECT_NEAR(out.results.TotAdjustTaxableInc, sum, 1e-9);
    // Car 1 was built with a plan and a log book, so both of its texts read Yes.
    EXPECT_EQ(out.records[0][7].value, FieldValue(std::string("Yes")));   // MaintIncluded
    EXPECT_EQ(out.records[0][28].value, FieldValue(std::string("Yes")));  // BussMilage
    EXPECT_EQ(kCompCarReport.table, "compcar");
    EXPECT_EQ(kCompCarReport.templateName, "\\compcar.rpt");
    EXPECT_EQ(kCompCarReport.previewTitle,
              "Full use of Company Car - To export printout click on the suitcase button or goto Help");
}

}  // namespace
}  // namespace gu
