// gu2013 travel / compcar: the vehicle calculators. travel works out one
// car's travel allowance deduction as the car allowance window does (or a
// CSV batch of them); compcar works out a whole register of company cars,
// read from a CSV file of cars, as the company car window prints it.

#include "cli/command.h"
#include "core/vehicle/carallowance.h"
#include "core/vehicle/compcar.h"
#include "core/vehicle/compcarregister.h"
#include "core/vehicle/vehicleinputs.h"
#include "core/vehicle/vehiclereports.h"
#include "core/vehicle/vehiclestatus.h"

#include <string>
#include <utility>
#include <vector>

namespace gu::cli {

namespace {

void AddTravel(CLI::App& app, Context& ctx) {
    Command cmd("travel", "Deduction against a travel allowance for one vehicle, by the actual or the deemed cost method");
    cmd.notes("Without --records-kept the deemed cost method applies: the cost scale row of the vehicle's value gives "
             "the rates in cents per km, applied to the business km; it needs the value, the period and the log "
             "book's business km, and gives 0 without one of them. With --records-kept the actual costs are shared "
             "by the business part of the distance, or, with no km at all, private use is valued on the vehicle. "
             "The claim never exceeds the allowance received. Wear and tear and lease payments are not taken "
             "together; the dates lie within the tax year, the start not after the end.");
    // Two groups of options fill the same case: the amounts from kCarAllowanceInputs and the
    // payments from kCarPaymentInputs.
    const CaseOptions<CarAllowanceCase> amounts(cmd, kCarAllowanceInputs);
    const CaseOptions<CarAllowanceCase> payments(cmd, kCarPaymentInputs);
    const Input recordsKept = cmd.input({.name = "records-kept",
                                         .kind = ValueKind::Flag,
                                         .help = "Accurate records of the actual costs kept: the actual cost method "
                                                 "(default: the deemed cost method of the scale)"});
    const Input excludeFuel = cmd.input(
        {.name = "exclude-fuel", .kind = ValueKind::Flag, .help = "Leave the fuel costs out (Include Fuel Costs unticked)"});
    const Input excludeMaintenance = cmd.input({.name = "exclude-maintenance",
                                                .kind = ValueKind::Flag,
                                                .help = "Leave the maintenance costs out (Include Maintenance Costs unticked)"});
    // Both dates are optional; a missing one falls back to the start or end of the tax year in the
    // calculation.
    const Input start = cmd.input({.name = "start", .kind = ValueKind::Date, .help = "Start date (default 01/03/2012)"});
    const Input end = cmd.input({.name = "end", .kind = ValueKind::Date, .help = "End date (default 28/02/2013)"});

    // Each figure is set, in this order, from the case as CarAllCalc leaves it.
    const Figure periodDays = cmd.whole("PeriodDays");
    const Figure totalKm = cmd.money("TotalKm");
    const Figure busKm = cmd.money("BusinessKm");
    const Figure privateKm = cmd.money("PrivateKm");
    const Figure totalCosts = cmd.money("TotalCosts");
    const Figure privateUse = cmd.money("PrivateUse");
    const Figure claim = cmd.money("DeductionClaim");
    const Figure fixedCost = cmd.money("FixedCost");
    const Figure fixedCents = cmd.money("FixedCentsPerKm");
    const Figure fuelCents = cmd.money("FuelCentsPerKm");
    const Figure maintCents = cmd.money("MaintCentsPerKm");
    const Figure totalCents = cmd.money("TotalCentsPerKm");
    cmd.explains();

    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        // The case the window holds once these are typed.
        CarAllowanceCase c;
        // The case keeps its boxes as 1 or 0, as the window's ticks are held.
        c.RecordsKept = in.flag(recordsKept) ? 1 : 0;
        amounts.fill(in, c);
        payments.fill(in, c);
        // The flags are inverted: giving --exclude-fuel sets IncludeFuel to 0, and leaving it out
        // sets 1.
        c.IncludeFuel = in.flag(excludeFuel) ? 0 : 1;
        c.IncludeMaintenance = in.flag(excludeMaintenance) ? 0 : 1;
        const DaySerial first = in.date(start).value_or(kTaxYearStart);
        const DaySerial last = in.date(end).value_or(kTaxYearEnd);
        // The window's checks: its date fields and its two payment fields.
        if (const VehicleStatus period = CheckVehiclePeriod(first, last); !period.ok()) return period.message;
        if (const VehicleStatus single = CheckSinglePayment(c); !single.ok()) return single.message;

        // CarAllCalc fills the derived fields of c in place, and those fields are what the figures
        // below read.
        CarAllCalc(c, first, last, out.working());
        out.set(periodDays, c.PeriodDays);
        out.set(totalKm, c.TotalKm);
        out.set(busKm, c.BusinessKm);
        out.set(privateKm, c.PrivateKm);
        out.set(totalCosts, c.TotalCosts);
        out.set(privateUse, c.PrivateUse);
        out.set(claim, c.DeductionClaim);
        out.set(fixedCost, c.FixedCost);
        out.set(fixedCents, c.FixedCentsPerKm);
        out.set(fuelCents, c.FuelCentsPerKm);
        out.set(maintCents, c.MaintCentsPerKm);
        out.set(totalCents, c.TotalCentsPerKm);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

void AddCompCar(CLI::App& app, Context& ctx) {
    Command cmd("compcar",
                "Company car fringe benefits of a register of cars and the adjustment to taxable income");
    cmd.notes("The figures are those the company car window prints after Calculate: each car's inclusion by its "
             "price and days of use (less its private share with a log book), its fuel and expense reductions, its "
             "share of the code 3802 total and its adjustment; the total adjustment of all cars beside them. One car "
             "takes the whole 3802 total. The registration number (a CCRegNumber column) comes back with each car.");
    // The only source of cars is this file: it is required, and each line becomes one vehicle in
    // the register.
    const RecordList cars = cmd.records({.name = "cars",
                                         .help = "CSV file of the cars, one car a line",
                                         .record = "car",
                                         .required = true});
    // The helpers capture cmd by reference and are only called while the options are declared.
    const auto flag = [&](const char* name, const char* help) {
        return cmd.field(cars, {.name = name, .kind = ValueKind::Flag, .help = help});
    };
    const auto date = [&](const char* name, const char* help) {
        return cmd.field(cars, {.name = name, .kind = ValueKind::Date, .help = help});
    };
    const CaseOptions<CompCarVehicle, Field> amounts(cmd, cars, kCompCarInputs);
    const Field maintIncluded = flag("MaintIncluded", "Maintenance plan included");
    const Field startDate = date("CCStartDate", "Start date (default 01/03/2012)");
    const Field endDate = date("CCEndDate", "End date (default 28/02/2013)");
    const Field bussMilage = flag("BussMilage", "A log book detailing business mileage was kept");
    const Field sarsTable = flag("SARSTable", "Use SARS's cents/km fuel table instead of ActualExpEmployee");
    const Input actual3802 = cmd.input(Declared(kActual3802Input, true));
    // The flag's default is on: in.flag(autoSplit, true) below gives true unless --no-auto-split
    // is given.
    const Input autoSplit = cmd.input({.name = "auto-split",
                                       .kind = ValueKind::Flag,
                                       .help = "Share the 3802 total among several cars by their days of use "
                                               "(default); --no-auto-split takes each car's FB3802ThisCar"});

    constexpr FigureKind kMoney = FigureKind::Money;
    // The column order here is the order of the values each addRow call below passes.
    cmd.table({.name = "cars",
               .columns = {{"CarDays", FigureKind::Whole},
                           {"PrivateDistance", kMoney},
                           {"TrueInclusion", kMoney},
                           {"FuelComponent", kMoney},
                           {"Arr_FuelClaim", kMoney},
                           {"TotAddExpense", kMoney},
                           {"FuelExp", kMoney},
                           {"FB3802ThisCar", kMoney},
                           {"AdjustTaxableInc", kMoney}},
               .records = cars});
    // The total is read from the printout's total adjustment, not summed from the rows.
    const Figure totalAdjustment = cmd.total("TotAdjustTaxableInc", "AdjustTaxableInc");
    cmd.explains();

    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        // The register the window holds once these cars are added.
        CompCarRegister r;
        // The code 3802 total belongs to the register, not to a car.
        r.Actual3802 = in.number(actual3802);
        for (const ListRecord& car : in.records(cars)) {
            CompCarVehicle v;
            amounts.fill(car, v);
            v.MaintIncluded = car.flag(maintIncluded) ? 1 : 0;
            // A missing date takes the start or end of the tax year, as the travel command does.
            v.CCStartDate = car.date(startDate).value_or(kTaxYearStart);
            v.CCEndDate = car.date(endDate).value_or(kTaxYearEnd);
            v.BussMilage = car.flag(bussMilage) ? 1 : 0;
            // The fuel table box as the window ticks it: no fuel expense of the employee's own.
            SetSARSTable(v, car.flag(sarsTable));
            // Unlike gu2013 run, a bad car is not skipped: the first one ends the whole command,
            // named by where it was read.
            if (const VehicleStatus period = CheckVehiclePeriod(v.CCStartDate, v.CCEndDate); !period.ok())
                return car.where() + ": " + period.message;
            r.vehicles.push_back(std::move(v));
        }
        // The window turns the split on with the second car. A register read
        // from a file has no car on display, so no typed share is replaced.
        r.AutoCalc3802 = r.CMVMaxNum() > 1 && in.flag(autoSplit, true) ? 1 : 0;
        r.CurrentCar = 0;

        // Calculate (one car takes the whole 3802 total), then the print's
        // calculation. The working is Calculate's: the print works the same
        // cars out again to the same figures, but then gives a car with a
        // typed share the whole total, which is not the share it printed.
        CompCarCalculate(r, out.working());
        const CompCarPrintout printed = CompCarPrint(r, "");
        const std::vector<ListRecord>& records = in.records(cars);
        // Each record added exactly one vehicle, so vehicle i, printed car i and record i are the
        // same car.
        for (std::size_t i = 0; i < r.vehicles.size(); ++i) {
            const CompCarFigures& f = printed.results.cars[i];
            // FuelComponent and AdjustTaxableInc come from the register as the calculation left
            // it; the other columns come from the printout.
            out.addRow({static_cast<double>(f.CarDays), f.PrivateDistance, f.TrueInclusion, r.vehicles[i].FuelComponent,
                        f.Arr_FuelClaim, f.TotAddExpense, f.FuelExp, f.FB3802ThisCar, r.vehicles[i].AdjustTaxableInc},
                       records[i].carried());
        }
        out.set(totalAdjustment, printed.results.TotAdjustTaxableInc);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace

// Both vehicle commands are added in turn, travel first.
void AddVehicleCommands(CLI::App& app, Context& ctx) {
    AddTravel(app, ctx);
    AddCompCar(app, ctx);
}

}  // namespace gu::cli
