// gu2013 travel and compcar run as a user runs them, on the cases the
// vehicle windows are tested with (tests/support/vehiclecases.h).

#include "clirun.h"
#include "vehiclecases.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using gu::test::CliRun;
using gu::test::ExpectRefused;
using gu::test::CompCarCase;
using gu::test::TravelCase;
using Json = nlohmann::json;

// Truncates toward zero through the cast to long long, so 1.9 gives "1"; the cases pass whole
// values, which come through unchanged.
std::string Number(double v) { return std::to_string(static_cast<long long>(v)); }

// The options of a travel case, as a user types them.
std::vector<std::string> TravelArgs(const TravelCase& c) {
    // The command name comes first and the options follow it, as a user types them.
    std::vector<std::string> args = {"travel"};
    // Eleven amounts paired with their options; a zero amount is never typed, just as a user
    // leaves that field empty, so only non-zero inputs reach the command line.
    const std::pair<const char*, double> amounts[] = {
        {"--vehicle-value", c.value}, {"--allowance", c.allowance}, {"--close-km", c.closeKm},
        {"--open-km", c.openKm},      {"--business-km", c.businessKm}, {"--fuel-oil", c.fuelOil},
        {"--repairs", c.repairs},     {"--insurance", c.insurance}, {"--other-expenses", c.other},
        {"--wear-and-tear", c.wearAndTear}, {"--lease", c.lease}};
    // Each option and its value go in as two separate arguments, e.g. "--close-km" then "20000".
    for (const auto& [option, value] : amounts)
        if (value != 0) args.insert(args.end(), {option, Number(value)});
    // Only a true flag is typed; there is no option for records not kept.
    if (c.recordsKept) args.push_back("--records-kept");
    // The fuel and maintenance flags are inverted: a case that includes them types nothing, and
    // only an exclusion adds an option.
    if (!c.includeFuel) args.push_back("--exclude-fuel");
    if (!c.includeMaintenance) args.push_back("--exclude-maintenance");
    // The start date is never typed, so the run uses its own start (01/03/2012 in the working
    // checked below); an end date is typed only when the case has one.
    if (!c.end.empty()) args.insert(args.end(), {"--end", c.end});
    return args;
}

// Pairs each of the twelve travel figures with the JSON key the run prints it under; a name that
// differs from the output key reads as -1 in the checks and fails.
std::vector<std::pair<const char*, double>> Figures(const gu::test::TravelFigures& f) {
    return {{"PeriodDays", f.PeriodDays},         {"TotalKm", f.TotalKm},
            {"BusinessKm", f.BusinessKm},         {"PrivateKm", f.PrivateKm},
            {"TotalCosts", f.TotalCosts},         {"PrivateUse", f.PrivateUse},
            {"DeductionClaim", f.DeductionClaim}, {"FixedCost", f.FixedCost},
            {"FixedCentsPerKm", f.FixedCentsPerKm}, {"FuelCentsPerKm", f.FuelCentsPerKm},
            {"MaintCentsPerKm", f.MaintCentsPerKm}, {"TotalCentsPerKm", f.TotalCentsPerKm}};
}

// The nine per-car figures of compcar, also used to build the "Car N name" keys of the working.
std::vector<std::pair<const char*, double>> Figures(const gu::test::CompCarPrinted& f) {
    return {{"CarDays", f.CarDays},         {"PrivateDistance", f.PrivateDistance},
            {"TrueInclusion", f.TrueInclusion}, {"FuelComponent", f.FuelComponent},
            {"Arr_FuelClaim", f.Arr_FuelClaim}, {"TotAddExpense", f.TotAddExpense},
            {"FuelExp", f.FuelExp},         {"FB3802ThisCar", f.FB3802ThisCar},
            {"AdjustTaxableInc", f.AdjustTaxableInc}};
}

// Car and batch files spell booleans as yes or no; other text such as "maybe" is refused (see the
// bad input cases).
std::string YesNo(bool on) { return on ? "yes" : "no"; }
// Zero becomes an empty cell, so in both the car file and the travel batch an empty cell stands
// for 0; other values are truncated through Number.
std::string Cell(double v) { return v == 0 ? "" : Number(v); }

// The register as a file of cars: every column, empty where the car has 0.
std::string CarsCsv(const CompCarCase& c) {
    // The header names all sixteen columns in the order the row below writes them; a column added
    // here must be added at the same place in the row.
    std::string csv =
        "CCRegNumber,CCPrice,MaintIncluded,CCStartDate,CCEndDate,EndMileage,StartMileage,TotalDistance,BusDistance,"
        "BussMilage,ActualExpEmployee,SARSTable,FuelReimbEmployer,EmpPaidInsurance,EmpPaidLicence,EmpPaidMaintenance\n";
    // One line per car; start and end dates are written as given, so an empty date leaves its cell
    // empty.
    for (const auto& car : c.cars)
        csv += car.reg + "," + Cell(car.price) + "," + YesNo(car.maintenancePlan) + "," + car.start + "," + car.end +
               "," + Cell(car.endMileage) + "," + Cell(car.startMileage) + "," + Cell(car.totalDistance) + "," +
               Cell(car.busDistance) + "," + YesNo(car.logBook) + "," + Cell(car.actualExp) + "," +
               YesNo(car.fuelTable) + "," + Cell(car.fuelReimb) + "," + Cell(car.insurance) + "," +
               Cell(car.licence) + "," + Cell(car.maintenance) + "\n";
    return csv;
}

// Runs gu2013 in a program folder; File writes an input file there and returns its path for an
// option.
class VehicleCli : public gu::test::ProgramFolderTest {
protected:
    // Every run through this helper must end with status 0; the false argument makes bad output
    // parse to a discarded value instead of throwing, so the expectation above reports the
    // failure.
    Json Run(const std::vector<std::string>& args) const {
        const CliRun run = Gu(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Json::parse(run.out, nullptr, false);
    }
};

// The figures the car allowance window shows for the same cases.
TEST_F(VehicleCli, TravelGivesTheWindowsFigures) {
    // Each case is run as typed options and compared with the figures the window shows.
    for (const TravelCase& c : gu::test::TravelCases()) {
        SCOPED_TRACE(c.name);
        const Json doc = Run(TravelArgs(c));
        // A figure missing from the output reads as -1, so it fails the comparison instead of
        // throwing.
        for (const auto& [name, value] : Figures(c.figures)) EXPECT_EQ(doc.value(name, -1.0), value) << name;
    }
}

// The same cases as one batch, a row each, in any column order.
TEST_F(VehicleCli, TravelBatch) {
    // The column order differs from the option order of TravelArgs on purpose; "case" is no input
    // and is carried into each row's JSON so a row can be matched to its case.
    std::string csv = "case,end,records-kept,exclude-fuel,exclude-maintenance,vehicle-value,allowance,close-km,open-km,"
                      "business-km,fuel-oil,repairs,insurance,other-expenses,wear-and-tear,lease\n";
    const auto& cases = gu::test::TravelCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TravelCase& c = cases[i];
        // The booleans are written as exclusions, the inverse of the case's include flags, as in
        // TravelArgs.
        csv += std::to_string(i) + "," + c.end + "," + YesNo(c.recordsKept) + "," + YesNo(!c.includeFuel) + "," +
               YesNo(!c.includeMaintenance);
        // The same eleven amounts in header order, zero as an empty cell.
        for (double v : {c.value, c.allowance, c.closeKm, c.openKm, c.businessKm, c.fuelOil, c.repairs, c.insurance,
                         c.other, c.wearAndTear, c.lease})
            csv += "," + Cell(v);
        csv += "\n";
    }
    // With --format json the batch prints one JSON document per line, one line per row in file
    // order.
    const CliRun run = Gu({"travel", "--csv", File("cars.csv", csv), "--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = gu::test::TextLines(run.out);
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Json doc = Json::parse(lines[i], nullptr, false);
        // The carried "case" cell comes back as the same text, the row's index.
        EXPECT_EQ(doc.value("case", ""), std::to_string(i));
        for (const auto& [name, value] : Figures(cases[i].figures)) EXPECT_EQ(doc.value(name, -1.0), value) << name;
    }
}

// Each entry is the arguments a user types and a fragment of the refusal they must produce.
TEST_F(VehicleCli, TravelRefusesWhatTheWindowRefuses) {
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"travel", "--records-kept", "--wear-and-tear", "5000", "--lease", "3000"},
         "Only one amount for either Wear & Tear or Lease payments will be accepted"},
        {{"travel", "--start", "01/06/2012", "--end", "31/05/2012"},
         "The date entered is not correct please enter a date between 01/06/2012 and 28/02/2013"},
        {{"travel", "--start", "28/02/2012"},
         "The date entered is not correct please enter a date between 01/03/2012 and 28/02/2013"},
        {{"travel", "--end", "01/03/2013"}, "between 01/03/2012 and 28/02/2013"},
        {{"travel", "--vehicle-value", "100000.50"}, "--vehicle-value: '100000.50' is not an amount in whole rand"},
        {{"travel", "--close-km", "100000000000"}, "--close-km: '100000000000' is not a whole number of km"},
        {{"travel", "--business-km", "-5"}, "--business-km: '-5'"},
        {{"travel", "--fuel-oil", "lots"}, "--fuel-oil: 'lots'"},
        {{"travel", "--start", "31/02/2012"}, "--start: '31/02/2012' is not a date"},
    };
    for (const auto& k : cases) ExpectRefused(Gu(k.args), k.args.back(), {k.says});
    // Whole amounts may come with zero decimals, as spreadsheets write them.
    EXPECT_EQ(Run({"travel", "--vehicle-value", "100000.00", "--close-km", "20000", "--business-km", "15000"})
                  .value("DeductionClaim", -1.0),
              45034.5);
}

// The figures the company car window prints for the same registers.
TEST_F(VehicleCli, CompCarGivesTheWindowsPrintedFigures) {
    // Each register is written as a car file; the code 3802 total goes in as a whole number of
    // rand.
    for (const CompCarCase& c : gu::test::CompCarCases()) {
        SCOPED_TRACE(c.name);
        const Json doc = Run({"compcar", "--cars", File("cars.csv", CarsCsv(c)), "--actual-3802", Number(c.actual3802)});
        ASSERT_TRUE(doc.contains("cars")) << doc;
        // One output car per input car, in file order, so index i matches.
        ASSERT_EQ(doc["cars"].size(), c.cars.size());
        for (std::size_t i = 0; i < c.cars.size(); ++i) {
            const Json& car = doc["cars"][i];
            EXPECT_EQ(car.value("CCRegNumber", ""), c.cars[i].reg);  // carried through
            for (const auto& [name, value] : Figures(c.cars[i].figures))
                EXPECT_EQ(car.value(name, -1.0), value) << c.cars[i].reg << " " << name;
        }
        // The total across all cars of the case.
        EXPECT_EQ(doc.value("TotAdjustTaxableInc", -1.0), c.TotAdjustTaxableInc);
    }
}

// Of these columns only "id" is no input, so it alone is carried before the results; the second
// car has no end date and counts the full 365 days.
TEST_F(VehicleCli, CompCarCsvHasOneHeaderRowAndATotalRow) {
    const CliRun run = Gu({"compcar", "--cars", File("cars.csv", "CCPrice,CCEndDate,id\n100000,16/09/2012,x\n"
                                                                 "100000,,y\n"),
                           "--actual-3802", "36500", "--format", "csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 36500 shared 200 : 365 gives 12920.35 and 23579.65; a full year on a price of 100000 gives
    // 42000, and 200 of 365 days of it 23014; the adjustments 23014 - 12920.35 and 42000 -
    // 23579.65 print as 10094.00 and 18420.00, and the Total row fills only the last column with
    // their sum, 28514.00.
    EXPECT_EQ(gu::test::TextLines(run.out),
              (std::vector<std::string>{
                  "id,CarDays,PrivateDistance,TrueInclusion,FuelComponent,Arr_FuelClaim,TotAddExpense,FuelExp,"
                  "FB3802ThisCar,AdjustTaxableInc",
                  // 36500 shared 200 : 365.
                  "x,200,0.00,23014.00,0.00,0.00,0.00,0.00,12920.35,10094.00",
                  "y,365,0.00,42000.00,0.00,0.00,0.00,0.00,23579.65,18420.00", "Total,,,,,,,,,28514.00"}));
}

// Without the split each car keeps the share its line gives.
TEST_F(VehicleCli, CompCarTypedShares) {
    // The typed shares 20000 and 16500 add up to the 36500 total.
    const std::string cars = File("cars.csv", "CCRegNumber,CCPrice,FB3802ThisCar\nA,300000,20000\nB,300000,16500\n");
    // --no-auto-split keeps each car's typed FB3802ThisCar instead of sharing the total by days.
    const Json typed = Run({"compcar", "--cars", cars, "--actual-3802", "36500", "--no-auto-split"});
    EXPECT_EQ(typed["cars"][0].value("FB3802ThisCar", -1.0), 20000);
    // The adjustment is the inclusion less the share: 126000 - 20000 = 106000 for A and 126000 -
    // 16500 = 109500 for B, 215500 in all.
    EXPECT_EQ(typed["cars"][0].value("AdjustTaxableInc", -1.0), 106000);
    EXPECT_EQ(typed["cars"][1].value("AdjustTaxableInc", -1.0), 109500);
    EXPECT_EQ(typed.value("TotAdjustTaxableInc", -1.0), 215500);
    // With it (the default) the two full years share the total evenly.
    const Json split = Run({"compcar", "--cars", cars, "--actual-3802", "36500"});
    // Both cars run the full 365 days, so the even split gives each 36500 / 2 = 18250.
    EXPECT_EQ(split["cars"][1].value("FB3802ThisCar", -1.0), 18250);
}

// A reimbursement above the fuel paid raised the taxable value: the
// claim is never below nil, and the working says so.
TEST_F(VehicleCli, CompCarFuelClaimNeverBelowNil) {
    // Car file with a reimbursement of 3000 but no ActualExpEmployee column, so no fuel paid by
    // the employee.
    const std::string cars =
        File("cars.csv", "CCPrice,BussMilage,TotalDistance,BusDistance,FuelReimbEmployer\n300000,yes,30000,10000,3000\n");
    // With a code 3802 total of 0 no share is taken off, so the adjustment equals the inclusion.
    const Json doc = Run({"compcar", "--cars", cars, "--actual-3802", "0"});
    EXPECT_EQ(doc["cars"][0].value("TrueInclusion", -1.0), 84000);
    // The fuel claim and fuel expense stay at 0 rather than going negative by the 3000 reimbursed.
    EXPECT_EQ(doc["cars"][0].value("Arr_FuelClaim", -1.0), 0);
    EXPECT_EQ(doc["cars"][0].value("FuelExp", -1.0), 0);
    EXPECT_EQ(doc["cars"][0].value("AdjustTaxableInc", -1.0), 84000);
    EXPECT_EQ(doc.value("TotAdjustTaxableInc", -1.0), 84000);
    const CliRun explained = Gu({"compcar", "--cars", cars, "--actual-3802", "0", "--explain"});
    EXPECT_EQ(explained.exitCode, 0) << explained.err;
    // The explained working must state the nil floor in its text.
    EXPECT_NE(explained.out.find("A reduction is never below nil"), std::string::npos) << explained.out;
}

TEST_F(VehicleCli, CompCarBadInputNamesTheFieldOrTheLine) {
    const struct {
        const char* csv;
        std::vector<std::string> more;
        std::string says;
    } cases[] = {
        {"CCPrice,CCEndDate\n300000,\n1,31/02/2013\n", {}, "cars.csv line 3: CCEndDate: '31/02/2013' is not a date"},
        {"CCPrice\n300000.5\n", {}, "cars.csv line 2: CCPrice: '300000.5' is not an amount in whole rand"},
        {"CCPrice,SARSTable\n300000,maybe\n", {}, "cars.csv line 2: SARSTable: 'maybe' is not yes or no"},
        {"ccprice,CCStartDate,CCEndDate\n1,01/06/2012,31/05/2012\n", {},
         "cars.csv line 2: The date entered is not correct please enter a date between 01/06/2012 and 28/02/2013"},
        {"CCPrize\n1\n", {}, "cars.csv line 1: column \"CCPrize\" is not known: did you mean \"CCPrice\"?"},
        {"CCPrice,CCPrice\n1,2\n", {}, "column 'CCPrice' appears twice"},
        {"CCPrice,TrueInclusion\n1,2\n", {}, "column 'TrueInclusion' has the name of a result"},
        {"CCPrice,id\n1\n", {}, "cars.csv line 2: 1 values for 2 columns"},
        {"CCPrice\n", {}, "the header row has no cars under it"},
        {"", {}, "cars.csv: the file is empty"},
        {"CCPrice\n1\n", {"--actual-3802", "1.5"}, "--actual-3802: '1.5' is not an amount in whole rand"},
        {"CCPrice\n1\n", {"--csv", "x.csv"}, "--csv"},
    };
    // The "ccprice" entry reaches the date check, so column names match whatever their case; the
    // first car's empty CCEndDate in the first entry is accepted and only the second car is
    // refused.
    for (const auto& k : cases) {
        std::vector<std::string> args = {"compcar", "--cars", File("cars.csv", k.csv)};
        // --actual-3802 is required (see below), so a valid 1000 is added unless the entry brings
        // its own value to test.
        if (k.more.empty() || k.more.front() != "--actual-3802") args.insert(args.end(), {"--actual-3802", "1000"});
        args.insert(args.end(), k.more.begin(), k.more.end());
        ExpectRefused(Gu(args), k.csv, {k.says});
    }
    // Each required input left out, and a car file that does not exist, is refused by name.
    ExpectRefused(Gu({"compcar", "--actual-3802", "1"}), "no cars", {"--cars is required"});
    ExpectRefused(Gu({"compcar", "--cars", File("cars.csv", "CCPrice\n1\n")}), "no total", {"--actual-3802 is required"});
    ExpectRefused(Gu({"compcar", "--actual-3802", "1", "--cars", path("none.csv")}), "missing", {"none.csv"});
}

// --explain: a Working array of steps, each printed figure's last step its
// value; a car's figures named by the car's number.
void ExpectWorkingOf(const Json& doc, const std::vector<std::pair<std::string, double>>& figures) {
    // A Working array of objects with exactly four keys, Figure, Text, Uses and Result, each of
    // the type checked below and with non-empty text.
    ASSERT_TRUE(doc.contains("Working")) << doc.dump();
    const Json& working = doc["Working"];
    ASSERT_TRUE(working.is_array());
    // A figure may take several steps; the map keeps the Result of its last step, which alone must
    // match the printed value.
    std::map<std::string, double> last;
    for (const Json& step : working) {
        ASSERT_TRUE(step.is_object() && step.size() == 4) << step.dump();
        ASSERT_TRUE(step["Figure"].is_string() && step["Text"].is_string() && step["Uses"].is_object() &&
                    step["Result"].is_number())
            << step.dump();
        EXPECT_FALSE(step["Text"].get<std::string>().empty());
        last[step["Figure"].get<std::string>()] = step["Result"].get<double>();
    }
    for (const auto& [figure, value] : figures) {
        ASSERT_TRUE(last.count(figure)) << figure << " has no working";
        // Within half a cent, as the step's Result may carry more decimals than the printed
        // figure.
        EXPECT_NEAR(last.at(figure), value, 0.005) << figure;
    }
}

TEST_F(VehicleCli, TravelExplainsEveryFigure) {
    for (const TravelCase& c : gu::test::TravelCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = TravelArgs(c);
        args.push_back("--explain");
        const Json doc = Run(args);
        std::vector<std::pair<std::string, double>> figures;
        // The values expected are read from the same output, so this checks that the working
        // agrees with what was printed.
        for (const auto& [name, value] : Figures(c.figures)) figures.emplace_back(name, doc.value(name, -1.0));
        ExpectWorkingOf(doc, figures);
    }
    // Without --explain the output has no Working key at all.
    EXPECT_FALSE(Run(TravelArgs(gu::test::TravelCases()[0])).contains("Working"));

    // Beside CSV, one indented line a step under each figure's name.
    std::vector<std::string> args = TravelArgs(gu::test::TravelCases()[0]);
    // Beside CSV the working follows as text after the rows.
    args.insert(args.end(), {"--explain", "--format", "csv"});
    const CliRun text = Gu(args);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // A figure's name indented by two spaces and ending in a colon, each of its steps under it
    // indented by four.
    EXPECT_NE(text.out.find("\nWorking:\n  PeriodDays:\n    From 01/03/2012 to 28/02/2013: 365 days\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  FixedCentsPerKm:\n    The fixed cost over the total of 20 000 km: R 1.9363 a km\n"),
              std::string::npos)
        << text.out;
    // Every line after "Working:" is either a step or a figure's name, nothing else.
    const auto lines = gu::test::TextLines(text.out.substr(text.out.find("Working:")));
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].rfind("    ", 0) == 0 || (lines[i].rfind("  ", 0) == 0 && lines[i].back() == ':'))
            << lines[i];

    // A batch gives each row its working, as JSON only.
    const std::string csv = File("travel.csv", "vehicle-value,close-km,business-km\n100000,20000,15000\n"
                                               "250000,45000,30000\n");
    // With --explain a batch gives each row's JSON its own working.
    const CliRun batch = Gu({"travel", "--csv", csv, "--explain", "--format", "json"});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    const auto rows = gu::test::TextLines(batch.out);
    ASSERT_EQ(rows.size(), 2u);
    for (const std::string& row : rows) {
        const Json doc = Json::parse(row, nullptr, false);
        ExpectWorkingOf(doc, {{"DeductionClaim", doc.value("DeductionClaim", -1.0)}});
    }
    // The same batch with --explain but without --format json ends with status 2.
    EXPECT_EQ(Gu({"travel", "--csv", csv, "--explain"}).exitCode, 2);
}

// Each car's figures appear in the working as "Car N name", N counting from 1, beside the total.
TEST_F(VehicleCli, CompCarExplainsEachCarAndTheTotal) {
    for (const CompCarCase& c : gu::test::CompCarCases()) {
        SCOPED_TRACE(c.name);
        const Json doc = Run({"compcar", "--cars", File("cars.csv", CarsCsv(c)), "--actual-3802",
                              Number(c.actual3802), "--explain"});
        ASSERT_EQ(doc["cars"].size(), c.cars.size());
        std::vector<std::pair<std::string, double>> figures = {
            {"TotAdjustTaxableInc", doc.value("TotAdjustTaxableInc", -1.0)}};
        for (std::size_t i = 0; i < c.cars.size(); ++i)
            for (const auto& [name, value] : Figures(c.cars[i].figures))
                figures.emplace_back("Car " + std::to_string(i + 1) + " " + name, doc["cars"][i].value(name, -1.0));
        ExpectWorkingOf(doc, figures);
    }

    // Typed shares: each car's working ends in the share it printed.
    const Json typed = Run({"compcar", "--cars",
                            File("cars.csv", "CCRegNumber,CCPrice,FB3802ThisCar\nA,300000,20000\nB,300000,16500\n"),
                            "--actual-3802", "36500", "--no-auto-split", "--explain"});
    // Typed shares are recorded as typed in the working, not recomputed by days.
    ExpectWorkingOf(typed, {{"Car 1 FB3802ThisCar", 20000},
                            {"Car 2 FB3802ThisCar", 16500},
                            {"Car 2 AdjustTaxableInc", 109500},
                            {"TotAdjustTaxableInc", 215500}});

    // After the rows and their total, the steps of each car under its number.
    const CliRun text = Gu({"compcar", "--cars", File("cars.csv", CarsCsv(gu::test::CompCarCases()[3])),
                            "--actual-3802", "36500", "--explain", "--format", "csv"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const std::size_t working = text.out.find("\nWorking:\n");
    ASSERT_NE(working, std::string::npos) << text.out;
    // The Total row comes before the working, not after it.
    EXPECT_NE(text.out.rfind("\nTotal,", working), std::string::npos) << text.out;
    // Car 2's 165 of the 365 days of all cars take 36500 * 165 / 365 = 16500 of the total; amounts
    // are printed with a space between thousands.
    for (const char* says : {"  TotCarDays:\n    The days of use of all cars, by which they share the code 3802 "
                             "total: 365\n",
                             "  Car 2 FB3802ThisCar:\n    The car's 165 of the 365 days of use of all cars: ",
                             "    That part of the code 3802 total R 36 500.00: R 16 500.00\n",
                             "  TotAdjustTaxableInc:\n    The adjustments of all cars: R 5 500.00\n"})
        EXPECT_NE(text.out.find(says, working), std::string::npos) << says << "\n" << text.out;
}

// Each help text names its options with the form of value each takes, and compcar's also names its
// file's columns and its "Total" row.
TEST_F(VehicleCli, HelpSaysWhatIsAccepted) {
    const CliRun travel = Gu({"travel", "--help"});
    EXPECT_EQ(travel.exitCode, 0);
    for (const char* says : {"--vehicle-value RAND", "--close-km KM", "whole km, 0 to 99999999999", "--records-kept",
                             "--exclude-fuel", "--start DD/MM/YYYY", "--csv FILE", "deemed cost method"})
        EXPECT_NE(travel.out.find(says), std::string::npos) << says;
    const CliRun compcar = Gu({"compcar", "--help"});
    EXPECT_EQ(compcar.exitCode, 0);
    for (const char* says : {"--cars FILE", "--actual-3802 RAND", "--no-auto-split", "CCPrice: Price of the vehicle",
                             "CCStartDate: Start date", "SARSTable:", "\"Total\""})
        EXPECT_NE(compcar.out.find(says), std::string::npos) << says;
    // compcar takes its cars through --cars, so its help never offers --csv, which it refuses (see
    // the bad input cases).
    EXPECT_EQ(compcar.out.find("--csv"), std::string::npos);
}

}  // namespace
