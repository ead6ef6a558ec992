// Four loan offers worked out side by side: payments, schedules, mortgage
// insurance, APRs and break-even months. Run: build/bench/bench_offers
#include "OfferComparison.h"

#include <benchmark/benchmark.h>

namespace {

// 95 % of a 450,000 home: three 30-year offers and a 15-year one, with points,
// fees and mortgage insurance.
OfferComparisonInput fourOffers()
{
    return {{{Money(42750000), Rate(67500), 30, Percent(0), Money(99500), Percent(550)},
             {Money(42750000), Rate(63750), 30, Percent(1250), Money(145000), Percent(550)},
             {Money(42750000), Rate(61250), 30, Percent(2000), Money(234000), Percent(500)},
             {Money(42750000), Rate(60000), 15, Percent(500), Money(99500), Percent(350)}},
            Money(45000000),
            5};
}

} // namespace

static void BM_CompareFourOffers(benchmark::State& state)
{
    OfferComparisonInput in = fourOffers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const OfferComparison c = compareOffers(in);
        benchmark::DoNotOptimize(c.offers.data());
    }
}
BENCHMARK(BM_CompareFourOffers)->Unit(benchmark::kMicrosecond);

static void BM_ComparisonCsv(benchmark::State& state)
{
    const OfferComparisonInput in = fourOffers();
    const OfferComparison c = compareOffers(in);
    for (auto _ : state)
        benchmark::DoNotOptimize(comparisonCsv(in, c));
}
BENCHMARK(BM_ComparisonCsv);

BENCHMARK_MAIN();
