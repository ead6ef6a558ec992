#pragma once

#include "Money.h"

#include <limits>

// Figures worked out in 128 bits (Wide) come back into the Cents range only
// when they fit it.

inline constexpr Wide kCentsMax = std::numeric_limits<Cents>::max();
inline constexpr Wide kCentsMin = std::numeric_limits<Cents>::min();

inline bool fits(Wide x)
{
    return x >= kCentsMin && x <= kCentsMax;
}
