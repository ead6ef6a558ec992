// Four loan offers worked out side by side: payments, schedules, mortgage
// insurance, APRs and break-even months. Run: build/bench/bench_offers
#include "OfferComparison.h"

#include <benchmark/benchmark.h>

namespace {

// 95 % of a 450,000 home: three 30-year offers and a 15-year one, with points,
// fees and mortgage insurance.
OfferComparisonInput fourOffers()
{
    return {{{42750000, 67500, 30, 0, 99500, 550},
             {42750000, 63750, 30, 1250, 145000, 550},
             {42750000, 61250, 30, 2000, 234000, 500},
             {42750000, 60000, 15, 500, 99500, 350}},
            45000000,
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
