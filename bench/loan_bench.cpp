// The loan searches and schedules. PER and BPER walk the months one by one
// and then raise the repayment by cents (in runs, not cent by cent); Rate
// adds steps of 5, 1, 0.1 and 0.01, or gives up past its limit.

#include "core/finance/amortisation.h"
#include "core/finance/loanbuster.h"
#include "core/finance/loancalc.h"

#include <benchmark/benchmark.h>

namespace {

gu::LoanSection Loan(double P, double n, double rate) {
    gu::LoanSection loan;
    loan.LoanPrincipal = P;
    loan.LoanPeriod = n;
    loan.LoanRate = rate;
    return loan;
}

// The worked example: 215 months, 153 cents.
void BM_PER_Example(benchmark::State& state) {
    for (auto _ : state) {
        gu::LoanSection loan = Loan(100000, 0, 10);
        gu::LoanShared shared{999.99, 0};
        benchmark::DoNotOptimize(gu::PER(loan, shared));
        benchmark::DoNotOptimize(shared.LoanRepayment);
    }
}
BENCHMARK(BM_PER_Example)->Unit(benchmark::kMicrosecond);

// No period within 600 months: every month is tried.
void BM_PER_NotWithin600(benchmark::State& state) {
    for (auto _ : state) {
        gu::LoanSection loan = Loan(100000, 0, 10);
        gu::LoanShared shared{799.99, 0};
        benchmark::DoNotOptimize(gu::PER(loan, shared));
    }
}
BENCHMARK(BM_PER_NotWithin600)->Unit(benchmark::kMicrosecond);

// Thirteen months found, then some 11.8 million cents to add one by one.
void BM_PER_LongCentRaise(benchmark::State& state) {
    for (auto _ : state) {
        gu::LoanSection loan = Loan(99999999.99, 0, 50);
        gu::LoanShared shared{9999999.99, 0};
        benchmark::DoNotOptimize(gu::PER(loan, shared));
        benchmark::DoNotOptimize(shared.LoanRepayment);
    }
}
BENCHMARK(BM_PER_LongCentRaise)->Unit(benchmark::kMicrosecond);

void BM_Rate_Example(benchmark::State& state) {
    for (auto _ : state) {
        gu::LoanSection loan = Loan(100000, 240, 0);
        gu::LoanShared shared{1000, 0};
        benchmark::DoNotOptimize(gu::Rate(loan, shared));
        benchmark::DoNotOptimize(loan.LoanRate);
    }
}
BENCHMARK(BM_Rate_Example)->Unit(benchmark::kMicrosecond);

// A repayment a million times the principal: the search gives up past its limit.
void BM_Rate_BeyondLimit(benchmark::State& state) {
    for (auto _ : state) {
        gu::LoanSection loan = Loan(100000, 240, 0);
        gu::LoanShared shared{100000.0 * 1'000'000, 0};
        benchmark::DoNotOptimize(gu::Rate(loan, shared));
    }
}
BENCHMARK(BM_Rate_BeyondLimit)->Unit(benchmark::kMicrosecond);

// The buster's worked example: BRPAYMENT, then BPER over 183 months.
void BM_BBCalc_Example(benchmark::State& state) {
    for (auto _ : state) {
        gu::BustSection bust{100000, 10, 100};
        gu::BustWindow window;
        window.BustPeriod = 240;
        gu::LoanShared shared;
        gu::BBCalc(bust, window, shared);
        benchmark::DoNotOptimize(window.XTotSavings);
    }
}
BENCHMARK(BM_BBCalc_Example)->Unit(benchmark::kMicrosecond);

// A long bond: 536 months tried one by one, then 47 cents.
void BM_BPER_LongBond(benchmark::State& state) {
    for (auto _ : state) {
        gu::BustSection bust{1500000, 9.5f, 0};
        gu::BustWindow window;
        gu::LoanShared shared{12050.50, 0};
        benchmark::DoNotOptimize(gu::BPER(bust, window, shared));
        benchmark::DoNotOptimize(window.WorkPeriod);
    }
}
BENCHMARK(BM_BPER_LongBond)->Unit(benchmark::kMicrosecond);

void BM_CalcAnnAmort_600Months(benchmark::State& state) {
    gu::LoanSection loan = Loan(1500000, 600, 9.5);
    gu::LoanShared shared;
    gu::RPAYMENT(loan, shared);
    for (auto _ : state) {
        const gu::AnnualSchedule years = gu::CalcAnnAmort(loan, shared);
        benchmark::DoNotOptimize(years.rows.data());
    }
}
BENCHMARK(BM_CalcAnnAmort_600Months)->Unit(benchmark::kMicrosecond);

}  // namespace
