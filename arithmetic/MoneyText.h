#pragma once

#include "RegionalSettings.h"

#include <string>
#include <string_view>

// x as money with 10 significant digits and 2 decimals in the regional
// currency format; 10^10 and above in scientific form without the symbol.
std::string cur(double x, const RegionalSettings& regional);

// An exact count of cents in the same currency format, every digit kept
// whatever the size: for figures that promise the cent.
std::string curCents(long long cents, const RegionalSettings& regional);

// The layouts behind the pattern numbers, "$" for the symbol and "*" for the
// number: positive 0..3 and negative 0..15.
inline constexpr int kPositiveCurrencyFormats = 4;
inline constexpr int kNegativeCurrencyFormats = 16;
std::string_view positiveCurrencyLayout(int format);
std::string_view negativeCurrencyLayout(int format);
