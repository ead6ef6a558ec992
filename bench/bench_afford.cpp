// The highest price a budget carries: one answer, and the chart's 33 answers
// from 2 points below the rate to 2 above. Run: build/bench/bench_afford
#include "Affordability.h"

#include <benchmark/benchmark.h>

namespace {

// An income of 100,000 with 500 of debts, 5 % down (mortgage insurance on every
// price), taxes in percent of the price, dues.
AffordInput typicalBuyer()
{
    AffordInput in;
    in.annualIncome = Money(10'000'000);
    in.debts = Money(50'000);
    in.rate = Rate(65'000);
    in.downInPercent = true;
    in.downPercent = Percent(5'000);
    in.taxesAsRate = true;
    in.taxRate = Percent(1'200);
    in.annualInsurance = Money(150'000);
    in.monthlyDues = Money(25'000);
    in.mortgageInsurance = Percent(550);
    return in;
}

} // namespace

static void BM_OneAnswer(benchmark::State& state)
{
    AffordInput in = typicalBuyer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const Affordability a = affordability(in);
        benchmark::DoNotOptimize(a.answer.price);
    }
}
BENCHMARK(BM_OneAnswer)->Unit(benchmark::kMicrosecond);

static void BM_ChartAnswers(benchmark::State& state)
{
    AffordInput in = typicalBuyer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const std::vector<RatePoint> points = highestPriceByRate(in);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_ChartAnswers)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
