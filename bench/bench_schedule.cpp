// The schedule engine over a whole 30-year loan, with and without extra
// payments, and its CSV text. Run: build/bench/bench_schedule
#include "Schedule.h"
#include "ScheduleCsv.h"

#include <benchmark/benchmark.h>

namespace {

// 427,500.00 at 3.875 % for 30 years, 2,010.26 a month.
ScheduleInput loan(bool extras)
{
    ScheduleInput in{Money(42750000), Rate(38750), 360, Money(201026), {}};
    if (extras)
        in.extras = {Money(1), 1, Money(0), 0}; // one cent a month keeps all 360 rows
    return in;
}

} // namespace

static void BM_Schedule360(benchmark::State& state)
{
    ScheduleInput in = loan(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const Schedule s = buildSchedule(in);
        benchmark::DoNotOptimize(s.rows.data());
    }
    state.counters["rows"] = static_cast<double>(buildSchedule(in).rows.size());
}
BENCHMARK(BM_Schedule360)->ArgName("extras")->Arg(0)->Arg(1);

// Extras that end the loan early: a monthly extra and a lump sum.
static void BM_SchedulePaidOffEarly(benchmark::State& state)
{
    ScheduleInput in = loan(false);
    in.extras = {Money(20000), 13, Money(5000000), 60};
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const Schedule s = buildSchedule(in);
        benchmark::DoNotOptimize(s.rows.data());
    }
    state.counters["rows"] = static_cast<double>(buildSchedule(in).rows.size());
}
BENCHMARK(BM_SchedulePaidOffEarly);

// 100,000.00 over 50 years paid weekly: about 2,600 rows, the rate a root
// when compounded semi-annually or monthly.
static void BM_ScheduleWeekly2600(benchmark::State& state)
{
    ScheduleInput in{Money(10000000), Rate(state.range(0) == 0 ? 0 : 50000), 600, Money(0), {}};
    in.frequency = PaymentFrequency::Weekly;
    in.compounding = Compounding(state.range(0) == 0 ? 0 : state.range(0) - 1);
    in.payment = Money(in.rate == Rate(0) ? 16667 : 45415); // the level payment over 50 years
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const Schedule s = buildSchedule(in);
        benchmark::DoNotOptimize(s.rows.data());
    }
    state.counters["rows"] = static_cast<double>(buildSchedule(in).rows.size());
}
// 0: 0 %; 1: with each payment; 2: semi-annually; 3: monthly.
BENCHMARK(BM_ScheduleWeekly2600)->ArgName("compounding")->Arg(0)->Arg(1)->Arg(2)->Arg(3);

static void BM_ScheduleCsv(benchmark::State& state)
{
    const Schedule s = buildSchedule(loan(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(scheduleCsv(s, std::chrono::year(2027) / 1));
}
BENCHMARK(BM_ScheduleCsv);

BENCHMARK_MAIN();
