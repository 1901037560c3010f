// A month's payroll run of a thousand employees: the figures only, what Run
// costs the window and gu2013 run before anything is shown or written; and
// gu2013 run --reports writing the PDF of 200, 2 000 and 20 000 monthly
// reports and the summary, its time and the peak memory of the whole
// process, beside the yardstick of a bare Qt program laying out one
// document a page of the same Monthly report into one PDF file.

#include "childprocess.h"
#include "core/common/dates.h"
#include "core/common/numformat.h"
#include "core/payroll/payrollrun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A staff of every age and pay: salaries from 3 000 to 120 000, some with
// medical aid, bonus and travel allowance.
std::vector<gu::Employee> PayRunStaff(int count) {
    std::vector<gu::Employee> staff;
    for (int i = 0; i < count; ++i) {
        gu::Employee e;
        e.Number = std::to_string(1000 + i);
        e.Name = "Employee " + e.Number;
        e.BirthDate = gu::ToSerial(1945 + i % 50, 1 + i % 12, 1 + i % 28);
        e.Pay.Salary = 3000 + (i * 117) % 117000 + 0.25 * (i % 4);
        e.Pay.EmployeeMedical = i % 3 == 0 ? 1800 : 0;
        e.Pay.EmployerMedical = i % 3 == 0 ? 900 : 0;
        e.Pay.Beneficiaries = static_cast<std::int16_t>(i % 5);
        e.Pay.Bonus = i % 10 == 0 ? 5000 : 0;
        e.Pay.TravelAllowance = i % 7 == 0 ? 3500 : 0;
        e.Pay.PensionContrib = e.Pay.Salary * 0.075;
        staff.push_back(std::move(e));
    }
    return staff;
}

void BM_PayrollRun(benchmark::State& state) {
    const std::vector<gu::Employee> staff = PayRunStaff(static_cast<int>(state.range(0)));
    const gu::SetupRecord settings{
        .EmployeeUIF = 1, .EmployerUIF = 1, .SkillLevy = 1, .UIFLimit = 14872, .TAIncRate8020 = 0.8};
    for (auto _ : state) {
        const gu::PayrollRun run = gu::RunPayroll({2012, 10}, staff, settings);
        benchmark::DoNotOptimize(run.Totals.ToPay);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PayrollRun)->Arg(1000)->Unit(benchmark::kMicrosecond);

namespace fs = std::filesystem;

std::string Cents(double value) { return gu::Fixed2(value); }

// A program folder of its own, so that the reports' records never go into
// the build's delivered report store: gu2013 beside its render module,
// copies of the stores and templates, and the staff file.
class ProgramCopy {
public:
    ProgramCopy() {
        std::string pattern = (fs::temp_directory_path() / "gu_payrun_bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const fs::path built = fs::path(GU_CLI).parent_path();
        std::error_code ec;
        fs::copy_file(GU_CLI, folder_ / "gu2013", ec);
        fs::create_symlink(built / "gu2013-render.so", folder_ / "gu2013-render.so", ec);
        for (const auto& entry : fs::directory_iterator(built, ec)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".mdb" || ext == ".rpt" || ext == ".rpp") fs::copy_file(entry.path(), folder_ / entry.path().filename(), ec);
        }
    }
    ~ProgramCopy() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

    std::string program() const { return (folder_ / "gu2013").string(); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The staff of PayRunStaff as the file gu2013 run --staff reads.
    std::string Staff(int count) const {
        const std::string file = path("staff" + std::to_string(count) + ".csv");
        std::ofstream out(file);
        out << "number,name,birth-date,salary,employee-medical,employer-medical,beneficiaries,bonus,"
               "travel-allowance,pension-contrib\n";
        for (const gu::Employee& e : PayRunStaff(count))
            out << e.Number << ',' << e.Name << ',' << gu::FormatDate(e.BirthDate) << ',' << Cents(e.Pay.Salary) << ','
                << Cents(e.Pay.EmployeeMedical) << ',' << Cents(e.Pay.EmployerMedical) << ',' << e.Pay.Beneficiaries
                << ',' << Cents(e.Pay.Bonus) << ',' << Cents(e.Pay.TravelAllowance) << ','
                << Cents(e.Pay.PensionContrib) << '\n';
        return file;
    }

private:
    fs::path folder_;
};

void BM_PayrollRunReports(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ProgramCopy copy;
    const std::vector<std::string> args = {"run", "--month", "10/2012", "--staff", copy.Staff(count),
                                           "--reports", copy.path("reports.pdf")};
    gu::bench::ChildRun o;
    for (auto _ : state) {
        o = gu::bench::RunChild(copy.program(), args);
        state.SetIterationTime(o.seconds);
    }
    std::error_code ec;
    if (o.exitCode != 0 || fs::file_size(copy.path("reports.pdf"), ec) == 0)
        state.SkipWithError("gu2013 run --reports did not write the PDF");
    state.counters["reports"] = count;
    state.counters["per_report_ms"] = o.seconds / count * 1e3;
    state.counters["cpu_s"] = o.cpuSeconds;
    state.counters["peak_MB"] = o.peakMb;
    state.counters["pdf_MB"] = static_cast<double>(fs::file_size(copy.path("reports.pdf"), ec)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PayrollRunReports)->Arg(200)->Arg(2000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The yardstick: page_anchor, one QTextDocument a page into one QPdfWriter.
void BM_OneDocumentAPageAnchor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ProgramCopy copy;
    const std::vector<std::string> args = {copy.path("Monthly.rpt"), std::to_string(count), copy.path("anchor.pdf")};
    gu::bench::ChildRun o;
    for (auto _ : state) {
        o = gu::bench::RunChild(GU_PAGE_ANCHOR, args);
        state.SetIterationTime(o.seconds);
    }
    if (o.exitCode != 0) state.SkipWithError("page_anchor did not write the PDF");
    state.counters["reports"] = count;
    state.counters["per_report_ms"] = o.seconds / count * 1e3;
    state.counters["cpu_s"] = o.cpuSeconds;
    state.counters["peak_MB"] = o.peakMb;
}
BENCHMARK(BM_OneDocumentAPageAnchor)->Arg(200)->Arg(2000)->Arg(20000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
