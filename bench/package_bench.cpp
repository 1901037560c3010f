// The net-to-gross search walks one rand per step, so its cost is the
// number of steps times the cost of one step; the counter reports the time
// of one step (seconds per step, shown in ns or us).

#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"

#include <benchmark/benchmark.h>

namespace {

gu::PackageCase AnnualCase(double net) {
    gu::PackageCase c;
    c.direction = gu::PackageDirection::NetToGross;
    c.period = gu::PackagePeriod::Annual;
    // The delivered settings of 2012/13.
    c.settings.pEE = 7.5;
    c.settings.uEE = 1;
    c.settings.uER = 1;
    c.settings.L = 14872;
    c.settings.sdl = 1;
    c.settings.tr = 0.8;
    c.settings.cr = 0.8;
    c.age = 40;
    c.N = net;
    c.ME = 24000;
    c.MR = 24000;
    c.M = 24;
    return c;
}

void BM_NetToGrossAnnual(benchmark::State& state) {
    const gu::PackageCase start = AnnualCase(static_cast<double>(state.range(0)));
    double steps = 0;
    for (auto _ : state) {
        gu::PackageCase c = start;
        const gu::PackageStatus status = gu::CalcNetToGross(c);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(c.X);
        steps = c.S;
    }
    state.counters["steps"] = steps;
    state.counters["per_step"] =
        benchmark::Counter(steps * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_NetToGrossAnnual)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The search given up at its annual limit: what the user waits before the
// "cannot be reached" message.
void BM_NetToGrossAnnualUnreachable(benchmark::State& state) {
    gu::PackageCase start = AnnualCase(1'000'000);
    start.settings.pEE = 100;
    for (auto _ : state) {
        gu::PackageCase c = start;
        benchmark::DoNotOptimize(gu::CalcNetToGross(c));
    }
    state.counters["per_step"] = benchmark::Counter(gu::kWalkLimitAnnual * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_NetToGrossAnnualUnreachable)->Unit(benchmark::kMillisecond);

}  // namespace
