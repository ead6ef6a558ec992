#pragma once

#include "Money.h"
#include "RegionalSettings.h"

#include <string>
#include <string_view>

// Every amount the program shows, copies or prints is one of these texts. One
// that holds a right-to-left character (an Arabic or Hebrew symbol, say) comes
// between a left-to-right isolate and its end (U+2066, U+2069), so that it is
// drawn the same in a table cell, a sentence or a page of either direction.

// x as money with 10 significant digits and 2 decimals in the regional
// currency format; 10^10 and above in scientific form without the symbol.
std::string cur(double x, const RegionalSettings& regional);

// An exact count of cents in the same currency format, every digit kept
// whatever the size: for figures that promise the cent.
std::string curCents(Money cents, const RegionalSettings& regional);

// x as money with the given number of decimals (0..9, at most 15 significant
// digits), for a figure quoted beyond the cent, as an unrounded payment.
std::string curDecimals(double x, int decimals, const RegionalSettings& regional);

// The layouts behind the pattern numbers, "$" for the symbol and "*" for the
// number: positive 0..3 and negative 0..15.
inline constexpr int kPositiveCurrencyFormats = 4;
inline constexpr int kNegativeCurrencyFormats = 16;
std::string_view positiveCurrencyLayout(int format);
std::string_view negativeCurrencyLayout(int format);
