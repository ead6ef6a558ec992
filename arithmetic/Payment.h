#pragma once

#include <cfloat>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64,
              "Quorvel's payment arithmetic needs the 80-bit extended long double "
              "(64-bit mantissa) of x86-64; this compiler/target does not provide it");

// Period codes: how the annual rate is divided into a per-period rate.
// 1 daily/365, 2 daily/360, 3 weekly, 4 bi-weekly, 5 semi-monthly, 6 monthly,
// 7 quarterly, 8 semi-annual, 9 annual; any other code uses the annual fraction.
inline constexpr std::int32_t kMonthlyPeriodCode = 6;

// Level payment per period of a fully amortising loan. annualRate is in percent.
// Throws MathError on an invalid operation, division by zero or overflow.
double CalcPayment(long double principal, long double annualRate, std::int32_t periods,
                   std::int32_t PeriodCode);

// For the tests: the power step CalcPayment takes (base raised to exponent
// through the natural logarithm, the exponent of e rounded to double and
// capped at 88; a zero base gives 0), with its own flag check. CalcPayment
// does not call it.
long double getPower(long double base, long double exponent);

// The per-period divisor of a period code, or 0 when the code has none.
int periodsPerYear(std::int32_t PeriodCode);
