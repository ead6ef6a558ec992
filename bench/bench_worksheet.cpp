// The cost of one payment and of one whole recalculation, next to the bare
// logl + expl + division they are built around. Run: build/bench/bench_worksheet
#include "HeadlessWorksheetView.h"
#include "MoneyText.h"
#include "Payment.h"
#include "Worksheet.h"

#include <benchmark/benchmark.h>

#include <cmath>

static void BM_BareExpression(benchmark::State& state)
{
    long double base = 1.005L, principal = 80000.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(principal);
        const long double f = std::exp(-360.0L * std::log(base));
        benchmark::DoNotOptimize(principal * 0.005L / (1.0L - f));
    }
}
BENCHMARK(BM_BareExpression);

static void BM_CalcPayment(benchmark::State& state)
{
    long double principal = 80000.0L, rate = 6.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(principal);
        benchmark::DoNotOptimize(rate);
        benchmark::DoNotOptimize(CalcPayment(principal, rate, 360, kMonthlyPeriodCode));
    }
}
BENCHMARK(BM_CalcPayment);

static void BM_Cur(benchmark::State& state)
{
    const RegionalSettings us;
    double amount = 92670.55124399;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(cur(amount, us));
    }
}
BENCHMARK(BM_Cur);

static void BM_Calculate(benchmark::State& state)
{
    HeadlessWorksheetView view;
    view.setValue(NumericFieldId::edtSalesPrice, 100000);
    view.setValue(NumericFieldId::edtDownPayment, 20000);
    view.setValue(NumericFieldId::edtInterestRate, 6);
    view.setValue(NumericFieldId::edtAnnualTaxes, 500);
    view.setValue(NumericFieldId::edtAnnualInsurance, 500);
    WorksheetValues values;
    const RegionalSettings us;
    for (auto _ : state) {
        Calculate(view, values, us);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_Calculate);

BENCHMARK_MAIN();
