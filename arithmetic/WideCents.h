#pragma once

#include "Money.h"

#include <limits>

// Figures worked out in 128 bits (Wide) come back into the Cents range only
// when they fit it.

inline constexpr Wide kCentsMax = std::numeric_limits<Money::Raw>::max();
inline constexpr Wide kCentsMin = std::numeric_limits<Money::Raw>::min();

inline constexpr bool fits(Wide x)
{
    return x >= kCentsMin && x <= kCentsMax;
}

// A figure worked out in 128 bits as money; only for one that fits().
inline constexpr Money moneyOf(Wide x)
{
    return Money(static_cast<Money::Raw>(x));
}
