// gu2013 annual|monthly|weekly|daily: the payroll tax calculators, for one
// employee from the options or for a payroll from a CSV file.

#include "cli/command.h"
#include "core/payroll/annualcalc.h"
#include "core/payroll/dailycalc.h"
#include "core/payroll/monthlycalc.h"
#include "core/payroll/payrollinputs.h"
#include "core/payroll/weeklycalc.h"

#include <vector>

namespace gu::cli {

namespace {

// The inputs every payroll window has: the fields of PayrollCase (the
// annual window has a count of beneficiaries for each month instead).
CaseOptions<PayrollCase> PayInputs(Command& cmd, bool withBeneficiaries) {
    // The monthly, weekly and daily windows keep every PayrollCase field. The annual window drops
    // the single beneficiaries field, because it takes a count for each month through
    // --month-beneficiaries instead.
    if (withBeneficiaries) return CaseOptions<PayrollCase>(cmd, kPayrollInputs, {"age"});
    return CaseOptions<PayrollCase>(cmd, kPayrollInputs, {"age"}, {kBeneficiariesInput.name});
}

// The results the monthly, weekly and daily windows share.
struct PeriodFigures {
    // The eight figures the monthly, weekly and daily commands report alike, declared once and set
    // once for each.
    Figure medicalDeduction, tax, credit, taxCredit, totalTaxDeduction, employeeUIF, employerUIF, sdl;

    // creditName names the one figure that differs between the windows: MonthCredit, WeekCredit or
    // DayCredit.
    void Declare(Command& cmd, const char* creditName) {
        medicalDeduction = cmd.money("MedicalDeduction");
        tax = cmd.money("Tax");
        credit = cmd.money(creditName);
        taxCredit = cmd.money("TaxCredit");
        totalTaxDeduction = cmd.money("TotalTaxDeduction");
        employeeUIF = cmd.money("EmployeeUIFAmount");
        employerUIF = cmd.money("EmployerUIFAmount");
        sdl = cmd.money("SDLAmount");
    }

    // The period's tax and credit are passed in from the case; the other six come from the
    // display. So Set must follow a successful calculation.
    void Set(Results& out, const PeriodDisplay& shown, double periodCredit, double periodTax) const {
        out.set(medicalDeduction, shown.MedicalDeduction);
        out.set(tax, periodTax);
        out.set(credit, periodCredit);
        out.set(taxCredit, shown.TaxCredit);
        out.set(totalTaxDeduction, shown.TotalTaxDeduction);
        out.set(employeeUIF, shown.EmployeeUIF);
        out.set(employerUIF, shown.EmployerUIF);
        out.set(sdl, shown.SDL);
    }
};

Input DateInput(Command& cmd, const char* name, const char* help) {
    return cmd.input({.name = name, .kind = ValueKind::Date, .help = help});
}

void AddAnnual(CLI::App& app, Context& ctx) {
    Command cmd("annual", "Employees' tax and medical credit of the 2012/13 tax year or a part of it");
    const CaseOptions<PayrollCase> pay = PayInputs(cmd, false);
    const Input start = DateInput(cmd, "start", "First day of the period (default 01/03/2012)");
    const Input end = DateInput(cmd, "end", "Last day of the period (default 28/02/2013)");
    // Twelve counts in tax-year order, March first. Each is capped at kMaxMonthBeneficiaries, and
    // a count above the cap is refused with kMaxMonthBeneficiariesMessage.
    const Input months = cmd.input({.name = "month-beneficiaries",
                                    .kind = ValueKind::Count,
                                    .help = "Beneficiaries of each month, March to February, e.g. 2,2,2,2,2,2,2,2,2,2,2,2",
                                    .maximum = kMaxMonthBeneficiaries,
                                    .listOf = 12,
                                    .aboveRange = std::string(kMaxMonthBeneficiariesMessage)});
    cmd.settings(SetupFields::Payroll);
    const Figure days = cmd.whole("Days");
    const Figure medicalDeduction = cmd.money("MedicalDeduction");
    const Figure medicalCredit = cmd.money("MedicalCredit");
    const Figure totalTax = cmd.money("TotalTax");
    const Figure site = cmd.money("SITE");
    const Figure paye = cmd.money("PAYE");
    const Figure taxCredit = cmd.money("TaxCredit");
    const Figure totalTaxDeduction = cmd.money("TotalTaxDeduction");
    const Figure payeLessCredit = cmd.money("PAYELessCredit");
    const Figure monthCounts = cmd.counts("MonthBeneficiaries");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        AnnualCase c;
        pay.fill(in, c);
        // Without dates the period is the whole 2012/13 tax year.
        c.StartDate = in.date(start).value_or(kTaxYearStart);
        c.EndDate = in.date(end).value_or(kTaxYearEnd);
        const std::vector<double>& counts = in.numbers(months);
        // The i-th count goes to the month key kTaxYearMonths[i], so the first count is March's.
        // Fewer than twelve counts leave the remaining months as the case holds them.
        for (std::size_t i = 0; i < counts.size() && i < kTaxYearMonths.size(); ++i)
            c.MonthBeneficiaries[kTaxYearMonths[i]] = static_cast<std::int16_t>(counts[i]);
        const AnnualDisplay shown = AnnualCalc(c, in.setup(), out.working());
        // A refusal returns the calculation's own message, and no figure is set.
        if (!shown.status.ok()) return shown.status.message;
        std::vector<double> byTaxYear;
        // Read back from the case in tax-year order, so the reported counts are those the case
        // held for the calculation.
        for (int month : kTaxYearMonths) byTaxYear.push_back(c.MonthBeneficiaries[month]);
        // The day count includes both ends: 01/03/2012 to 28/02/2013 is 364 serials apart, giving
        // 365 days.
        out.set(days, c.EndDate - c.StartDate + 1);
        out.set(medicalDeduction, shown.MedicalDeduction);
        out.set(medicalCredit, c.MedicalCredit);
        out.set(totalTax, c.TotalTax);
        out.set(site, c.SITE);
        out.set(paye, c.PAYE);
        out.set(taxCredit, shown.TaxCredit);
        out.set(totalTaxDeduction, shown.TotalTaxDeduction);
        out.set(payeLessCredit, shown.PAYE);
        out.set(monthCounts, std::move(byTaxYear));
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

void AddMonthly(CLI::App& app, Context& ctx) {
    Command cmd("monthly", "Tax, UIF, skills levy and medical credit of a month or of days within one month");
    const CaseOptions<PayrollCase> pay = PayInputs(cmd, true);
    const Input start =
        DateInput(cmd, "start", "First day of the period (default: the first day of the end's month, else 01/03/2012)");
    const Input end = DateInput(cmd, "end", "Last day of the period (default: the last day of the start's month)");
    cmd.settings(SetupFields::Payroll);
    const Figure days = cmd.whole("Days");
    const Figure monthDays = cmd.whole("MonthDays");
    const Figure taxablePart = cmd.money("TaxablePart");
    PeriodFigures figures;
    figures.Declare(cmd, "MonthCredit");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        MonthlyCase c;
        pay.fill(in, c);
        // One date alone stands for its whole month.
        const auto first = in.date(start), last = in.date(end);
        // With neither date, the case keeps the dates it starts with.
        if (first && last) {
            c.StartDate = *first;
            c.EndDate = *last;
        } else if (first) {
            const Ymd s = FromSerial(*first);
            c.StartDate = *first;
            // Only a start date ends the period on its month's last day: 15/06/2012 runs to
            // 30/06/2012.
            c.EndDate = ToSerial(s.year, s.month, DaysInMonth(s.year, s.month));
        } else if (last) {
            const Ymd e = FromSerial(*last);
            // Only an end date starts the period on its month's first day: 10/02/2013 starts on
            // 01/02/2013.
            c.StartDate = ToSerial(e.year, e.month, 1);
            c.EndDate = *last;
        }
        const PeriodDisplay shown = MonthlyCalc(c, in.setup(), out.working());
        if (!shown.status.ok()) return shown.status.message;
        // Both ends count, so a whole June gives 30 days.
        out.set(days, c.EndDate - c.StartDate + 1);
        // The month's length is taken from the start date's month, the one month the period lies
        // in.
        out.set(monthDays, MonthDays(FromSerial(c.StartDate).month));
        // The window shows the taxable part as a whole number.
        out.set(taxablePart, shown.TaxablePart);
        figures.Set(out, shown, c.MonthCredit, c.Tax);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

void AddWeekly(CLI::App& app, Context& ctx) {
    Command cmd("weekly", "Tax, UIF, skills levy and medical credit of one week's pay for the days worked");
    const CaseOptions<PayrollCase> pay = PayInputs(cmd, true);
    // The weekly window adds its own week fields on top of the payroll fields, and both are filled
    // into the one case.
    const CaseOptions<WeeklyCase> week(cmd, kWeeklyInputs);
    cmd.settings(SetupFields::Payroll);
    PeriodFigures figures;
    figures.Declare(cmd, "WeekCredit");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        WeeklyCase c;
        pay.fill(in, c);
        week.fill(in, c);
        const PeriodDisplay shown = WeeklyCalc(c, in.setup(), out.working());
        if (!shown.status.ok()) return shown.status.message;
        figures.Set(out, shown, c.WeekCredit, c.Tax);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

void AddDaily(CLI::App& app, Context& ctx) {
    Command cmd("daily", "Tax, UIF, skills levy and medical credit of one day's pay");
    const CaseOptions<PayrollCase> pay = PayInputs(cmd, true);
    cmd.settings(SetupFields::Payroll);
    PeriodFigures figures;
    figures.Declare(cmd, "DayCredit");
    cmd.explains();
    cmd.calculate([=](const Inputs& in, Results& out) -> std::string {
        DailyCase c;
        pay.fill(in, c);
        const PeriodDisplay shown = DailyCalc(c, in.setup(), out.working());
        if (!shown.status.ok()) return shown.status.message;
        // The daily credit and tax come from the case; the other figures come from the display.
        figures.Set(out, shown, c.DayCredit, c.Tax);
        return {};
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace

// Registers the annual, monthly, weekly and daily subcommands.
void AddPayrollCommands(CLI::App& app, Context& ctx) {
    AddAnnual(app, ctx);
    AddMonthly(app, ctx);
    AddWeekly(app, ctx);
    AddDaily(app, ctx);
}

}  // namespace gu::cli
