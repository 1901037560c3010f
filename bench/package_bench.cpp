// The net-to-gross search against the one-rand walk of the rule, annual and
// monthly, for nets of R20 000, R1 000 000, R10 000 000 and R50 000 000
// with the delivered settings. "S" is the trial salary found (the walk's number of
// steps); the walk's "per_step" is the time of one of them. The search is
// timed once more recording its working, as --explain asks for it.
//
// The monthly walk gives up at R8 333 333 of trial salary, so at a monthly
// net of R10 000 000 or more it ends in "cannot be reached" after that many
// steps; the search finds the salary.

#include "core/common/working.h"
#include "core/package/packagecalc.h"
#include "core/package/packagecase.h"

#include <benchmark/benchmark.h>

namespace {

gu::PackageCase NetToGrossCase(gu::PackagePeriod period, double net) {
    gu::PackageCase c;
    c.direction = gu::PackageDirection::NetToGross;
    c.period = period;
    // The delivered settings of 2012/13.
    c.settings.PensionCont = 7.5;
    c.settings.EmployeeUIF = 1;
    c.settings.EmployerUIF = 1;
    c.settings.UIFLimit = 14872;
    c.settings.SkillLevy = 1;
    c.settings.TAIncRate8020 = 0.8;
    c.settings.CompCarFBRate8020 = 0.8;
    c.age = 40;
    c.amount = net;
    const bool monthly = period == gu::PackagePeriod::Monthly;
    c.medical = monthly ? 2000 : 24000;
    c.employerMedical = monthly ? 2000 : 24000;
    c.members = monthly ? 2 : 24;
    return c;
}

template <gu::PackageStatus (*Calc)(gu::PackageCase&, gu::Working*)>
void NetToGross(benchmark::State& state, gu::PackagePeriod period) {
    const gu::PackageCase start = NetToGrossCase(period, static_cast<double>(state.range(0)));
    gu::PackageCase c;
    gu::PackageStatus status = gu::PackageStatus::Done;
    for (auto _ : state) {
        c = start;
        status = Calc(c, nullptr);
        benchmark::DoNotOptimize(c.taxDue);
    }
    const bool reached = status == gu::PackageStatus::Done;
    const bool monthly = period == gu::PackagePeriod::Monthly;
    // The trial salary found; the walk given up took its limit's steps.
    const double S = reached ? c.trialSalary : monthly ? gu::kWalkLimitMonthly : gu::kWalkLimitAnnual;
    state.counters["S"] = S;
    state.counters["reached"] = reached ? 1 : 0;
    if (Calc == &gu::CalcNetToGrossWalk)
        state.counters["per_step"] = benchmark::Counter(S * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WalkAnnual(benchmark::State& state) { NetToGross<gu::CalcNetToGrossWalk>(state, gu::PackagePeriod::Annual); }
void BM_SearchAnnual(benchmark::State& state) { NetToGross<gu::CalcNetToGross>(state, gu::PackagePeriod::Annual); }
void BM_WalkMonthly(benchmark::State& state) { NetToGross<gu::CalcNetToGrossWalk>(state, gu::PackagePeriod::Monthly); }
void BM_SearchMonthly(benchmark::State& state) { NetToGross<gu::CalcNetToGross>(state, gu::PackagePeriod::Monthly); }

// The search recording its working, as gu2013 grossup --explain asks: the
// answer, the net of the rand below it and the steps of the salary found,
// told once.
void BM_SearchExplainedMonthly(benchmark::State& state) {
    const gu::PackageCase start = NetToGrossCase(gu::PackagePeriod::Monthly, static_cast<double>(state.range(0)));
    for (auto _ : state) {
        gu::PackageCase c = start;
        gu::Working working;
        benchmark::DoNotOptimize(gu::CalcNetToGross(c, &working));
        benchmark::DoNotOptimize(working.steps().size());
    }
}

#define NETS Arg(20'000)->Arg(1'000'000)->Arg(10'000'000)->Arg(50'000'000)
BENCHMARK(BM_WalkAnnual)->NETS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAnnual)->NETS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkMonthly)->NETS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchMonthly)->NETS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchExplainedMonthly)->NETS->Unit(benchmark::kMicrosecond);

// Settings where net is not known to rise with every rand (fund and UIF
// percentages of 100): the walk runs to its limit before the "cannot be
// reached" message, which is what the user waits for.
void BM_WalkUnreachableAnnual(benchmark::State& state) {
    gu::PackageCase start = NetToGrossCase(gu::PackagePeriod::Annual, 1'000'000);
    start.settings.PensionCont = 100;
    for (auto _ : state) {
        gu::PackageCase c = start;
        benchmark::DoNotOptimize(gu::CalcNetToGross(c));
    }
    state.counters["per_step"] = benchmark::Counter(gu::kWalkLimitAnnual * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WalkUnreachableAnnual)->Unit(benchmark::kMillisecond);

}  // namespace
