// The three vehicle reports, rendered to PDF from the records the windows
// write: every figure of a record stands on the report beside its label,
// and no tag is left raw or blank.

#include "core/vehicle/vehiclereports.h"
#include "store/reportengine.h"
#include "store/table.h"
#include "storetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gu {
namespace {

using test::PdfText;
using test::Std;
using test::TempStores;

// The period runs from kStart to kEnd inclusive: 41333 - 40969 = 364, so 365 days, the full tax
// year the reports divide by.
constexpr DaySerial kStart = 40969;  // 01/03/2012
constexpr DaySerial kEnd = 41333;    // 28/02/2013

// A label and the figure the report shows beside it, as one run of text.
struct Shown {
    const char* field;  // the record's field the figure comes from
    std::string line;
};

// Each test gets a fresh TempStores, so one test's records are never seen by another.
class VehicleReports : public testing::Test {
protected:
    // The report rendered from what the store holds, as text and as HTML.
    void Render(const std::string& templateName) {
        // The PDF is written into the test's own store folder and read back as text; PdfText joins
        // a label and its figure into the one run of text that Shown lines are matched against.
        const std::string pdf = Std(stores.path("report.pdf"));
        const ReportOutcome out = engine.renderToPdf(templateName, pdf);
        ASSERT_TRUE(out.ok()) << out.error;
        text = PdfText(QString::fromStdString(pdf));
        // The same template is also rendered as HTML, because ExpectShown looks there for braces
        // left over from a tag.
        ASSERT_TRUE(engine.renderHtml(templateName, html).ok());
    }

    // Every field of every record has its line, and nothing is left of a tag.
    void ExpectShown(const std::vector<Record>& records, const std::vector<Shown>& lines) {
        // Each line must appear whole in the PDF text, so a figure printed away from its label
        // fails.
        for (const Shown& s : lines)
            EXPECT_TRUE(text.contains(QString::fromStdString(s.line))) << s.line << "\nin: " << Std(text);
        // Every field the record holds must be claimed by some Shown entry, so a field added to a
        // record without a line on the report fails here; several fields may claim one line, such
        // as DateStart, DateEnd and mta14.
        for (const Record& record : records)
            for (const RecordField& f : record) {
                bool listed = false;
                for (const Shown& s : lines) listed = listed || f.name == s.field;
                EXPECT_TRUE(listed) << "the field " << f.name << " is shown nowhere";
            }
        // Any "{{" or "}}" still in the HTML means a tag was not filled, for instance one left
        // unclosed.
        EXPECT_EQ(html.find("{{"), std::string::npos);
        EXPECT_EQ(html.find("}}"), std::string::npos);
    }

    TempStores stores;
    // The engine is built from stores, which must therefore be declared above it: members are
    // initialised in declaration order.
    ReportEngine engine{Std(stores.folder()), Std(stores.reportDb())};
    QString text;
    std::string html;
};

void Write(const TempStores& stores, const std::string& table, const std::vector<Record>& records, bool oneRecord) {
    std::string error;
    // WriteOneRecord takes records.front(), so the one-record form needs at least one record; the
    // empty register below goes through ReplaceAllRecords instead.
    const bool ok = oneRecord ? WriteOneRecord(Std(stores.reportDb()), table, records.front(), error)
                              : ReplaceAllRecords(Std(stores.reportDb()), table, records, error);
    ASSERT_TRUE(ok) << error;
}

// The figures give 20 000 km in all (52 000 - 32 000), of which 15 000 are business, so a quarter
// is private; the costs add to 12 345 + 2 345 + 3 456 + 4 567 + 5 678 = 28 391.
CarAllowanceCase TravelCase() {
    CarAllowanceCase c;
    c.CarName = "VW Polo CA 123";
    c.VehicleValue = 100000;
    c.AllowanceReceived = 60000;
    c.CloseKm = 52000;
    c.OpenKm = 32000;
    c.BusinessKmKept = 15000;
    c.FuelOil = 12345;
    c.RepairsMaintenance = 2345;
    c.InsuranceLicence = 3456;
    c.OtherExpenses = 4567;
    c.WearAndTear = 5678;
    return c;
}

// What both travel reports show of the case of TravelCase.
std::vector<Shown> TravelLines(std::vector<Shown> own) {
    std::vector<Shown> lines = {{"TPName", "Employee Thandi Nkosi"},
                                {"CARNO", "Vehicle 1 VW Polo CA 123"},
                                {"mta01", "Vehicle 1 VW Polo CA 123"},
                                {"mta04", "Travel allowance received R 60 000.00"},
                                {"mta05", "Closing odometer reading km 52 000"},
                                {"mta06", "Opening odometer reading km 32 000"},
                                {"MTD", "Total distance km 20 000.00"},
                                {"mta07", "Business distance per log book km 15 000"},
                                {"MBD", "Business distance km 15 000.00"},
                                {"mpd", "Private distance km 5 000.00"}};
    // The lines both travel reports share come first and the report's own lines follow them, so
    // one ExpectShown call covers every field of the record.
    lines.insert(lines.end(), own.begin(), own.end());
    return lines;
}

TEST_F(VehicleReports, ActualCostMethod) {
    CarAllowanceCase c = TravelCase();
    // RecordsKept is set to 1 here and left as TravelCase makes it in the deemed-cost test; the
    // heading checked at the end tells the two methods apart.
    c.RecordsKept = 1;
    CarAllCalc(c, kStart, kEnd);
    const Record record = TravelDeductionRecord(c, "Thandi Nkosi", kStart, kEnd);
    Write(stores, "traveldeduction", {record}, true);
    Render("\\caeprk.rpt");

    // Costs 28391; business 15000 of 20000 km.
    ExpectShown({record}, TravelLines({{"mta08", "Fuel and oil R 12 345.00"},
                                       {"mta09", "Repairs and maintenance R 2 345.00"},
                                       {"mta10", "Insurance and licence R 3 456.00"},
                                       {"mta11", "Other expenses R 4 567.00"},
                                       {"mta12", "Wear and tear R 5 678.00"},
                                       {"mta13", "Lease payments R 0.00"},
                                       {"totcost", "Total costs R 28 391.00"},
                                       {"pu", "Less private use R 7 097.75"},
                                       {"tadeduction", "Deduction claim R 21 293.25"}}));
    // A private quarter of 28 391 is 7 097.75, leaving 21 293.25 as the claim.
    EXPECT_TRUE(text.startsWith("Travel allowance deduction 2012/13 Actual cost method")) << Std(text);
}

TEST_F(VehicleReports, DeemedCostMethod) {
    CarAllowanceCase c = TravelCase();
    c.IncludeMaintenance = 0;
    // March, April and May give 92 days, and 8 more reach 08/06/2012, so the period counts both
    // ends.
    const DaySerial end = kStart + 99;  // 100 days
    CarAllCalc(c, kStart, end);
    const Record record = TravelDeductionRecord(c, "Thandi Nkosi", kStart, end);
    Write(stores, "traveldeduction", {record}, true);
    Render("\\caepnrk.rpt");

    // 38726 / 20000 x 100 / 365 = 0.530493 rand a km, fuel 77.6 c.
    const std::string period = "Period from 01/03/2012 to 08/06/2012 days 100";
    // The claim uses the unrounded rates: 15 000 x (0.530493 + 0.776) = 19 597.395, shown as 19
    // 597.40; the rounded 130.6 c would give 19 590.00 instead.
    ExpectShown({record},
                TravelLines({{"DateStart", period},
                             {"DateEnd", period},
                             {"mta14", period},
                             {"mta03", "Value of the vehicle R 100 000.00"},
                             {"cv", "Fixed cost for the year R 38 726.00"},
                             // The rates to one decimal, as the window's fields show them.
                             {"fce", "Fixed cost: R 38 726.00 × 100 days ÷ (20 000.00 km × 365 days) c/km 53.0"},
                             {"FCDet", "Fuel costs c/km 77.6"},
                             {"fc", "Fuel costs c/km 77.6"},
                             {"MCDet", "Maintenance costs not included c/km 0.0"},
                             {"mc", "Maintenance costs not included c/km 0.0"},
                             {"tatc", "Total rate c/km 130.6"},
                             {"tadeduction",
                              "Deduction claim: 15 000.00 km business distance at the total rate R 19 597.40"}}));
    EXPECT_TRUE(text.startsWith("Travel allowance deduction 2012/13 Deemed cost method")) << Std(text);
}

TEST_F(VehicleReports, CompanyCarsOneAfterAnotherWithTheTotal) {
    CompCarRegister r;
    // Members left out keep their defaults: car 1 has no start date and car 2 no end date, so
    // their periods open on 01/03/2012 and close on 28/02/2013.
    r.vehicles = {{.CCRegNumber = "CA 111",
                   .CCMake = "Toyota",
                   .CCModel = "Corolla",
                   .YearOfManfact = "2011",
                   .CCPrice = 300000,
                   .MaintIncluded = 1,
                   .CCEndDate = 41168,  // 16/09/2012: 200 days
                   .EndMileage = 52000,
                   .StartMileage = 12000,
                   .BusDistance = 10000,
                   .BussMilage = 1,
                   .ActualExpEmployee = 9000,
                   .FuelReimbEmployer = 1000,
                   .EmpPaidInsurance = 4000,
                   .EmpPaidLicence = 800,
                   .EmpPaidMaintenance = 1200},
                  {.CCRegNumber = "CB 222",
                   .CCMake = "VW",
                   .CCModel = "Polo",
                   .YearOfManfact = "2012",
                   .CCPrice = 100000,
                   .CCStartDate = 41169,  // 165 days
                   .TotalDistance = 20000,
                   .BusDistance = 5000,
                   .SARSTable = 1}};
    r.CurrentCar = 1;
    // The 36 500 of code 3802 benefits is shared by days of use: 200/365 gives car 1 its 20 000
    // and 165/365 gives car 2 its 16 500.
    r.Actual3802 = 36500;
    r.AutoCalc3802 = 1;
    const CompCarPrintout printout = CompCarPrint(r, "Jan Alleman");
    // The printout holds one record for each vehicle, so all of them replace what the table held.
    Write(stores, "compcar", printout.records, false);
    Render("\\compcar.rpt");

    // Car 1: 3.25 % x 12 / 36500 x 300000 x 200 x 30000 / 40000 = 48082; fuel
    // (9000 - 1000) x 3/4 = 6000, expenses 6000 x 3/4 = 4500, share 20000.
    // Car 2: 3.5 % x 12 / 36500 x 100000 x 165 = 18986; fuel 20000 x 0.680
    // = 13600, claim 13600 x 3/4 = 10200, share 16500.
    ExpectShown(printout.records,
                {{"TPName", "Full use of Company Car 2012/13 Jan Alleman"},
                 {"CarNum", "Vehicle 1 of 2: CA 111"},
                 {"CMVMaxNum", "Vehicle 2 of 2: CB 222"},
                 {"CCRegNumber", "Vehicle 2 of 2: CB 222"},
                 {"CCMake", "Make and model Toyota Corolla"},
                 {"CCModel", "Make and model VW Polo"},
                 {"YearOfManfact", "Year of manufacture 2011"},
                 {"CCPrice", "Price of vehicle (incl VAT) R 300 000.00"},
                 {"MaintIncluded", "Maintenance plan included Yes"},
                 {"CCStartDate", "Period of use from 17/09/2012 to 28/02/2013 days 165"},
                 {"CCEndDate", "Period of use from 01/03/2012 to 16/09/2012 days 200"},
                 {"CCMonths", "Period of use from 01/03/2012 to 16/09/2012 days 200"},
                 {"BussMilage", "Log book of business mileage kept Yes"},
                 {"EndMileage", "End mileage km 52 000"},
                 {"StartMileage", "Start mileage km 12 000"},
                 {"TotalDistance", "Total distance km 40 000"},
                 {"BusDistance", "Business distance km 10 000"},
                 {"PrivateDistance", "Private distance km 30 000"},
                 {"ActualExpEmployee", "Actual fuel expenses paid by the employee R 9 000.00"},
                 {"SARSTable", "SARS's cents/km fuel table used Yes"},
                 {"FuelComponent", "Fuel component (fuel table) R 13 600.00"},
                 {"FuelReimbEmployer", "Fuel expenses reimbursed by the employer R 1 000.00"},
                 {"Arr_FuelClaim", "Fuel claim (adjusted for private mileage) R 6 000.00"},
                 {"EmpPaidInsurance", "Insurance paid in full by the employee R 4 000.00"},
                 {"EmpPaidLicence", "Licence fees paid in full by the employee R 800.00"},
                 {"EmpPaidMaintenance", "Maintenance paid in full by the employee R 1 200.00"},
                 {"TotAddExpense", "Additional expenses (adjusted for private mileage) R 4 500.00"},
                 {"TrueInclusion", "True inclusion amount (adjusted for private mileage) R 48 082.00"},
                 {"FuelExp", "Less fuel and expenses R 10 500.00"},
                 {"FB3802ThisCar", "Less code 3802 fringe benefit for this car R 20 000.00"},
                 {"AdjustTaxableInc", "Adjustment to taxable income R 17 582.00"},
                 {"Actual3802", "Total code 3802 fringe benefits on IRP5's R 36 500.00"},
                 {"TotAdjustTaxableInc", "Total adjustment to taxable income R 9 868.00"}});
    // Car 2: 18986 - 7650 - 16500 (fuel 10200 and no expenses, so 10200).
    EXPECT_TRUE(text.contains("Adjustment to taxable income R -7 714.00")) << Std(text);
}

// Writing an empty list leaves the compcar table with no records, and the report must still render
// without error.
TEST_F(VehicleReports, AnEmptyRegisterSaysSo) {
    Write(stores, "compcar", {}, false);
    Render("\\compcar.rpt");
    EXPECT_TRUE(text.contains("There are no vehicles in the register.")) << Std(text);
    // The totals section must not appear when there is no vehicle to total.
    EXPECT_FALSE(text.contains("Register totals")) << Std(text);
}

}  // namespace
}  // namespace gu
