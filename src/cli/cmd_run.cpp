// gu2013 run: a month's payroll for the whole staff, from the register in
// Payroll.mdb or from a CSV file of employees.

#include "cli/command.h"
#include "cli/progress.h"
#include "cli/rendermodule.h"
#include "io/employeechecks.h"
#include "io/staffcsv.h"
#include "core/payroll/payrollrun.h"
#include "store/payrollrunparts.h"
#include "store/payrollstore.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unistd.h>

namespace gu::cli {

using io::kMostEmployees;
using io::kNameColumn;
using io::kNumberColumn;
using io::StaffText;
using io::WriteStaffCsv;

namespace {

// The register as the file --staff would give, in a private temporary file.
std::string RegisterFile(Context& ctx, std::string& file) {
    // Returns an error message, or an empty string once file names a new CSV of the register's
    // employees; file is left unchanged on every failure path.
    const std::string store = PayrollStorePath(ctx);
    EmployeeRegister reg;
    std::string error;
    if (!LoadRegister(store, reg, error)) return error;
    // An empty register ends the command with a hint to give the staff with --staff instead.
    if (reg.empty()) return store + " holds no employees: give them in a file with --staff FILE";
    std::error_code ec;
    // mkstemp needs the six trailing X characters and rewrites them in place, so pattern then
    // holds the real name; if no temporary folder is found, ec is set, the path is empty and the
    // file is made in the current folder.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "gu2013-staff-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    // Only the name is needed: the descriptor is closed and WriteStaffCsv opens the file again by
    // that name.
    if (fd < 0) return "Cannot make a temporary file for the employees of " + store;
    ::close(fd);
    if (!WriteStaffCsv(pattern, reg, std::nullopt, error, StaffText::AsStored)) {
        // A half-written temporary file is removed, so a failed write leaves nothing behind.
        std::filesystem::remove(pattern, ec);
        return error;
    }
    file = pattern;
    return {};
}

// The cell of a carried column ("name"), empty when the file has none.
std::string CarriedCell(const std::vector<std::string>& names, const std::vector<std::string>& cells,
                        const char* column) {
    // The column's position among the carried names is the index of its cell; for names {"number",
    // "name"} and cells {"E1"}, asking for "name" gives index 1, past the one cell, and so an
    // empty string.
    const auto at = std::find(names.begin(), names.end(), column);
    const auto i = static_cast<std::size_t>(at - names.begin());
    return at == names.end() || i >= cells.size() ? std::string() : cells[i];
}

// What the calculation hands on to the writing of the reports.
struct Printed {
    // A copy of the whole run, made in the calculation and read afterwards to build the PDF's
    // parts.
    PayrollRun run;
    std::string store;  // the report store the reports go through
};

void AddRun(CLI::App& app, Context& ctx) {
    Command cmd("run", "A month's payroll for the whole staff: each employee's tax, UIF and skills levy, and totals");
    cmd.notes("Each employee's figures are those of gu2013 monthly for the whole month, the age being the age on "
              "the month's last day. The staff comes from the register in Payroll.mdb, or from --staff FILE: the "
              "columns number, name and birth-date and the monthly inputs by their option names (the file the "
              "Payroll run window exports, which gu2013 monthly --csv reads too). The totals "
              "follow the employees: the tax before the medical credit, the credits, the tax after them (PAYE), "
              "both UIF contributions, the skills levy and the last four together, to pay over. With --reports FILE.pdf every employee's monthly report "
              "(as the Monthly window prints it, with the employee's name) and a summary page of the rows and "
              "totals are written to one PDF file, in the --language chosen; the file is put in place only when "
              "whole, and is never one of the stores or of the program's own files. With --explain each "
              "employee's working is that of gu2013 monthly, its figures named after the employee's number "
              "(\"Employee E1 Tax\"), and each total's is the sum of the employees' figures.");
    // The months of the tax year as words: --month 03/2012 gives 0.
    std::vector<std::string> months;
    // December rolls over to January of the next year, and the loop stops at the first month
    // valid() rejects; a word's index in months is the number --month yields.
    for (RunMonth m{2012, 3}; m.valid(); m = m.month == 12 ? RunMonth{m.year + 1, 1} : RunMonth{m.year, m.month + 1})
        months.push_back(FormatRunMonth(m));
    const Input month = cmd.input({.name = "month",
                                   .help = "The month to run, MM/YYYY (03/2012 to 02/2013)",
                                   .required = true,
                                   .words = months,
                                   .typeName = "MM/YYYY"});
    // Rows the checks refuse are skipped, not fatal; without --staff the otherwise callback
    // supplies the register as a temporary CSV in the same format.
    const RecordList staff = cmd.records({.name = "staff",
                                          .help = "CSV file of the employees, one a line (default: the register)",
                                          .record = "employee",
                                          .key = kNumberColumn,
                                          .most = kMostEmployees,
                                          .skipRefused = true,
                                          .refusedWhen = "no birth-date, born after the month run, a number an "
                                                         "earlier line already gives, a case the monthly "
                                                         "calculation refuses",
                                          .otherwise = [&ctx](std::string& file) { return RegisterFile(ctx, file); }});
    // The shared birth-date declaration is copied so only this command's help text changes.
    io::InputDeclaration birthDate = io::BirthDateDeclaration();
    birthDate.help = "Date of birth";
    const Field birth = cmd.field(staff, std::move(birthDate));
    // The options keep pointers to the declarations: they must outlive the run.
    static const std::vector<CaseInput<PayrollCase>> kept = [] {
        std::vector<CaseInput<PayrollCase>> inputs;
        for (const auto* in : EmployeeInputs()) inputs.push_back(*in);
        return inputs;
    }();
    const CaseOptions<PayrollCase, Field> pay(cmd, staff, kept);
    cmd.settings(SetupFields::Payroll);
    // The index of the chosen word is what decides the language: 0 is english, 1 is afrikaans.
    const Input language = cmd.input({.name = "language",
                                      .help = "The language of the --reports (default: english)",
                                      .words = {"english", "afrikaans"}});
    const OutputFile reports = cmd.outputFile(
        {.name = "reports", .help = "Also write every employee's report and the summary to this PDF file",
         .typeName = "FILE.pdf"});

    constexpr FigureKind kMoney = FigureKind::Money;
    // The column order here is the order of the values each addRow call below passes.
    cmd.table({.name = "employees",
               .columns = {{"Age", FigureKind::Whole},
                           {"Tax", kMoney},
                           {"TaxCredit", kMoney},
                           {"TotalTaxDeduction", kMoney},
                           {"EmployeeUIFAmount", kMoney},
                           {"EmployerUIFAmount", kMoney},
                           {"SDLAmount", kMoney},
                           {"ToPay", kMoney}},
               .records = staff});
    // Each total is tied to a table column by name; its value is set from the run's own totals
    // once the rows are added.
    const Figure totalLiability = cmd.total("TotalTax", "Tax");
    const Figure totalCredit = cmd.total("TotalTaxCredit", "TaxCredit");
    const Figure totalTax = cmd.total("TotalPAYE", "TotalTaxDeduction");
    const Figure totalEmployee = cmd.total("TotalEmployeeUIF", "EmployeeUIFAmount");
    const Figure totalEmployer = cmd.total("TotalEmployerUIF", "EmployerUIFAmount");
    const Figure totalSdl = cmd.total("TotalSDL", "SDLAmount");
    const Figure totalToPay = cmd.total("TotalToPay", "ToPay");
    cmd.explains();

    // Both lambdas copy this pointer, so the calculation and the afterwards step share one
    // Printed: the first fills it, the second reads it.
    auto printed = std::make_shared<Printed>();
    cmd.calculate([=, &ctx, months = std::move(months)](const Inputs& in, Results& out) -> std::string {
        // The --reports path is checked before any employee is worked out, so a bad path fails the
        // command at once; the store found here is kept for the rendering.
        if (const std::string& pdf = in.file(reports); !pdf.empty()) {
            printed->store = ReportStorePath(ctx);
            if (const std::string problem = PdfOutProblem(ctx, "--reports", pdf, printed->store); !problem.empty())
                return problem;
        }
        // The index of the --month word picks its text, which is parsed back into the month to
        // run.
        const RunMonth runMonth = *ParseRunMonth(months[static_cast<std::size_t>(in.number(month))]);
        const SetupRecord& settings = in.setup();
        // An employee the month cannot be worked out for is named and left
        // out, as a row of the file that cannot be read is; the others run.
        std::vector<Employee> employees;
        // Kept in step with employees: kept[i] is the record employee i came from, so each result
        // row can carry that record's columns.
        std::vector<const ListRecord*> kept;
        std::unordered_map<std::string, long> lineOf;  // by number: the line it was first given on
        for (const ListRecord& r : in.records(staff)) {
            Employee e;
            // The number and name are the row's own columns, carried into its result.
            e.Number = CarriedCell(in.carriedNames(staff), r.carried(), kNumberColumn);
            e.Name = CarriedCell(in.carriedNames(staff), r.carried(), kNameColumn);
            pay.fill(r, e.Pay);
            const std::string whose = r.who().empty() ? std::string() : " of " + r.who();
            std::string refusal;
            // The first refusal that applies wins: no birth date, then born after the month's last
            // day, then a repeated number, then a case the monthly calculation refuses.
            if (!r.given(birth)) {
                refusal = kBirthDateColumn + whose + ": a value is required";
            } else if (e.BirthDate = *r.date(birth); AgeOn(e.BirthDate, runMonth.last()) < 0) {
                refusal = kBirthDateColumn + whose + ": born after " + FormatDate(runMonth.last());
            } else if (const auto first = lineOf.find(e.Number); !e.Number.empty() && first != lineOf.end()) {
                refusal = std::string(kNumberColumn) + " " + e.Number + " is already given on line " +
                          std::to_string(first->second);
            } else {
                // Each employee is worked out alone first, so a case the monthly calculation
                // refuses drops only that row, with its message.
                MonthlyCase alone = MonthCase(e, runMonth);
                if (const PeriodDisplay shown = MonthlyCalc(alone, settings); !shown.status.ok())
                    refusal = (r.who().empty() ? std::string() : r.who() + ": ") + shown.status.message;
            }
            if (!refusal.empty()) {
                out.refuse(r, refusal);
                continue;
            }
            // Only kept rows record their line, and emplace keeps the first line a number appeared
            // on.
            if (!e.Number.empty()) lineOf.emplace(e.Number, r.line());
            employees.push_back(std::move(e));
            kept.push_back(&r);
        }
        // A failed run returns its error, and no rows or totals are set.
        const PayrollRun run = RunPayroll(runMonth, employees, settings, out.working());
        if (!run.ok()) return run.Error;
        // Row i is taken as employee i's, so its carried columns come from kept[i].
        for (std::size_t i = 0; i < run.Rows.size(); ++i) {
            const PayrollRunRow& row = run.Rows[i];
            out.addRow({static_cast<double>(row.Case.Age), row.Case.Tax, row.Shown.TaxCredit,
                        row.Shown.TotalTaxDeduction, row.Shown.EmployeeUIF, row.Shown.EmployerUIF, row.Shown.SDL,
                        row.ToPay()},
                       kept[i]->carried());
        }
        out.set(totalLiability, run.Totals.Liability);
        out.set(totalCredit, run.Totals.Credit);
        out.set(totalTax, run.Totals.Tax);
        out.set(totalEmployee, run.Totals.EmployeeUIF);
        out.set(totalEmployer, run.Totals.EmployerUIF);
        out.set(totalSdl, run.Totals.SDL);
        out.set(totalToPay, run.Totals.ToPay);
        // The run is copied only when a PDF is wanted.
        if (!in.file(reports).empty()) printed->run = run;
        return {};
    });
    cmd.afterwards([=, &ctx](const Inputs& in, int& exitCode) -> std::string {
        const std::string& pdf = in.file(reports);
        // Without --reports there is nothing to do and the exit status is left as the calculation
        // set it.
        if (pdf.empty()) return {};
        std::string error;
        // The report module is loaded only here, so a run without --reports never needs it.
        const auto render = reinterpret_cast<ReportsEntry>(RenderModuleEntry(ctx.programFolder, kReportsEntry, error));
        if (!render) {
            exitCode = kExitCannotRun;
            return error;
        }
        // Any index other than 1, including no --language at all, gives English.
        const Language chosen = in.number(language) == 1 ? Language::Afrikaans : Language::English;
        // The part callback holds a reference to the run inside Printed, which stays alive through
        // the shared pointer this lambda captured.
        ReportsRequest request{.folder = ctx.files.templatesFolder(),
                               .store = printed->store,
                               .partCount = PayrollRunPartCount(printed->run),
                               .part = [&run = printed->run, chosen](std::size_t i) {
                                   return PayrollRunPart(run, chosen, i);
                               },
                               .out = pdf,
                               .creator = kProgramTitle};
        // Thousands of reports take a while: their count on a terminal.
        Progress progress;
        progress.Start();
        request.progress = [&progress](std::size_t done, std::size_t total) {
            progress.Count(static_cast<long>(done), static_cast<long>(total), "report steps");
        };
        RenderResult result;
        render(request, result);
        // The progress count is cleared before any error is returned, so a message is not printed
        // over it.
        progress.Clear();
        // The module's own exit status becomes the command's, whether or not it succeeded.
        exitCode = result.exitCode;
        return result.exitCode == kExitDone ? std::string() : result.error;
    });
    AddCommand(app, ctx, std::move(cmd));
}

}  // namespace

void AddPayrollRunCommand(CLI::App& app, Context& ctx) { AddRun(app, ctx); }

}  // namespace gu::cli
