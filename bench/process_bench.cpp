// gu2013 as a whole process, as a script that calls it once per employee
// meets it: the CPU time (user and system, as the kernel counts it) of
// `gu2013 tax` beside a bare C++ program that prints one line, median of 20
// runs each, the two alternating; and an annual net-to-gross of
// R50 000 000 through gu2013, to be set beside BM_WalkAnnual/50000000, the
// one-rand walk of the rule in-process (package_bench.cpp).

#include "childprocess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr int kRuns = 20;

void BM_TaxProcessCpu(benchmark::State& state) {
    const std::vector<std::string> tax = {"tax", "--amount", "100000", "--age", "40"};
    for (auto _ : state) {
        std::vector<double> gu, bare;
        for (int i = 0; i < kRuns; ++i) {
            const gu::bench::ChildRun b = gu::bench::RunChild(GU_BARE_LINE, {});
            const gu::bench::ChildRun g = gu::bench::RunChild(GU_CLI, tax);
            if (g.exitCode != 0 || b.exitCode != 0) state.SkipWithError("a program did not run");
            bare.push_back(b.cpuSeconds);
            gu.push_back(g.cpuSeconds);
        }
        state.SetIterationTime(Median(gu));
        state.counters["gu2013_cpu_ms"] = Median(gu) * 1e3;
        state.counters["bare_cpu_ms"] = Median(bare) * 1e3;
    }
}
BENCHMARK(BM_TaxProcessCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GrossupR50MProcessCpu(benchmark::State& state) {
    const std::vector<std::string> grossup = {"grossup", "--annual", "--amount", "50000000", "--age", "40"};
    for (auto _ : state) {
        std::vector<double> cpu, wall;
        for (int i = 0; i < kRuns; ++i) {
            const gu::bench::ChildRun g = gu::bench::RunChild(GU_CLI, grossup);
            if (g.exitCode != 0) state.SkipWithError("gu2013 grossup did not run");
            cpu.push_back(g.cpuSeconds);
            wall.push_back(g.seconds);
        }
        state.SetIterationTime(Median(cpu));
        state.counters["cpu_ms"] = Median(cpu) * 1e3;
        state.counters["wall_ms"] = Median(wall) * 1e3;
    }
}
BENCHMARK(BM_GrossupR50MProcessCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
