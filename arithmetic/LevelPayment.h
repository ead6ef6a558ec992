#pragma once

#include "Money.h"

#include <cstdint>
#include <optional>

// The level monthly payment of a fully amortising loan, loan x r / (1 - (1 + r)^-n)
// with r = rate / 1200, rounded half away from zero to the cent exactly as the
// exact rational value rounds (at 0 %: loan / n rounded the same way).
// loan > 0; rate in ten-thousandths of a percent a year, -999.9999 % .. 999.9999 %
// (kMaxRateMagnitude either way);
// months 1..1200. Outside that, or when the payment leaves the Cents range: nothing.
std::optional<Cents> levelPayment(Cents loan, Rate rate, int months);

// The same figure worked out with integers only (slow: big powers of the rate).
// levelPayment uses it where extended precision cannot decide the rounding.
std::optional<Cents> levelPaymentByIntegers(Cents loan, Rate rate, int months);

// The largest magnitude of a rate the rate field can hold, in ten-thousandths of a percent.
inline constexpr Rate kMaxRateMagnitude{9'999'999};
