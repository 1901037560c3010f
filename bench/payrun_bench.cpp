// A month's payroll run of a thousand employees, figures only: what Run
// costs the window and gu2013 run before anything is shown or written.

#include "core/payroll/payrollrun.h"

#include <benchmark/benchmark.h>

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
    const gu::PayrollSettings settings{1, 1, 1, 14872, 0.8};
    for (auto _ : state) {
        const gu::PayrollRun run = gu::RunPayroll({2012, 10}, staff, settings);
        benchmark::DoNotOptimize(run.Totals.ToPay);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PayrollRun)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
