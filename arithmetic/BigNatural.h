#pragma once

#include <cstdint>
#include <vector>

// Unsigned integers of any size, least significant 32 bits first: just the few
// operations the exact roundings of payments and interest need (the core uses
// no big-number library). Only the rare figures that come within a hair of a
// half cent are worked out this way.
using Limbs = std::vector<std::uint32_t>;

__extension__ typedef unsigned __int128 WideUnsigned;

Limbs limbsOf(WideUnsigned value);
void multiply(Limbs& x, std::uint64_t factor);
Limbs product(const Limbs& a, const Limbs& b);
Limbs power(std::uint32_t base, int exponent);
Limbs power(const Limbs& base, int exponent);
// -1, 0 or 1 as a is less than, equal to or greater than b.
int compare(const Limbs& a, const Limbs& b);
// a - b for a >= b.
Limbs difference(const Limbs& a, const Limbs& b);
Limbs sum(const Limbs& a, const Limbs& b);
