#include "Payment.h"

#include "MathError.h"

#include <cmath>

int periodsPerYear(std::int32_t PeriodCode)
{
    switch (PeriodCode) {
    case 1: return 365;
    case 2: return 360;
    case 3: return 52;
    case 4: return 26;
    case 5: return 24;
    case 6: return 12;
    case 7: return 4;
    case 8: return 2;
    case 9: return 1;
    default: return 0;
    }
}

namespace {

long double powerUnchecked(long double base, long double exponent)
{
    if (base == 0.0L)
        return 0.0L;
    double t = static_cast<double>(exponent * std::log(base));
    if (t > 88.0)
        t = 88.0; // keeps e^t below about 1.65e38
    return std::exp(static_cast<long double>(t));
}

} // namespace

long double getPower(long double base, long double exponent)
{
    clearMathFlags();
    const long double result = powerUnchecked(base, exponent);
    throwOnMathFlags();
    return result;
}

double CalcPayment(long double principal, long double annualRate, std::int32_t periods,
                   std::int32_t PeriodCode)
{
    if (periods == 0)
        return 0.0;
    clearMathFlags();
    double payment;
    if (annualRate == 0.0L) {
        // Without interest the loan is simply paid back in equal parts.
        payment = static_cast<double>(principal / periods);
    } else {
        long double r = annualRate / 100.0L;
        if (const int divisor = periodsPerYear(PeriodCode))
            r /= divisor;
        // The base is rounded to double before its logarithm is taken; the
        // stored payments of earlier versions depend on that rounding point.
        const double base = static_cast<double>(r + 1.0L);
        const long double f = powerUnchecked(base, -static_cast<long double>(periods));
        payment = static_cast<double>((principal * r) / (1.0L - f));
    }
    throwOnMathFlags();
    return payment;
}
