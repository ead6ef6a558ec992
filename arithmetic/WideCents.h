#pragma once

#include "Schedule.h"

#include <limits>

// Cents times a rate or a count needs more than 64 bits: such figures are
// worked out in 128 bits and checked back into the Cents range.
__extension__ typedef __int128 Wide;

inline constexpr Wide kCentsMax = std::numeric_limits<Cents>::max();
inline constexpr Wide kCentsMin = std::numeric_limits<Cents>::min();

inline bool fits(Wide x)
{
    return x >= kCentsMin && x <= kCentsMax;
}

// numerator / divisor rounded half away from zero; divisor > 0.
inline Wide roundedQuotient(Wide numerator, Wide divisor)
{
    Wide quotient = numerator / divisor;
    const Wide remainder = numerator % divisor; // takes the sign of the numerator
    if (remainder * 2 >= divisor)
        ++quotient;
    else if (remainder * 2 <= -divisor)
        --quotient;
    return quotient;
}
