#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How numbers are spelled in the settings file.

// General format: up to 15 significant digits rounded half away from zero,
// trailing zeros dropped, the given decimal separator, no grouping; plain from
// 0.0001 up to 999999999999999, otherwise scientific ("1E15", "1.5E-5").
std::string formatReal(double value, std::string_view decimalSeparator);

// Optional blanks, optional sign, digits, optionally the decimal separator and
// digits, optionally "E"/"e" with optional sign and digits, optional blanks,
// nothing else; at least a digit or the separator after the sign. Returns the
// value in extended precision, nothing when the text does not fit or lies
// beyond the extended range. Values below the range read as 0.
std::optional<long double> parseReal(std::string_view text, std::string_view decimalSeparator);

// The text parseReal reads, as C spells it: the sign as written, the digits,
// "." for the separator, "e" and the exponent's sign and digits where it has
// them ("-12.5e+3"); no blanks. Nothing when parseReal would not read it.
std::optional<std::string> plainReal(std::string_view text, std::string_view decimalSeparator);

// Reads a real that this or another user's session saved: with the current
// decimal separator first, else with the other decimal separators regional
// settings write ("." "," and the Arabic "\u066b"). The settings file is shared
// by every user of the machine, each with regional settings of their own.
// Grouping is never read: "1,000" is one.
std::optional<long double> parseStoredReal(std::string_view text, std::string_view decimalSeparator);

// The same for an amount of money, which no session writes with three
// decimals: one separator followed by exactly three digits, where it is the
// current thousands separator, groups thousands and is not read as another
// locale's decimal ("350,000" under en_US does not read; "350,5" is 350.5).
std::optional<long double> parseStoredAmount(std::string_view text, std::string_view decimalSeparator,
                                             std::string_view thousandsSeparator);

// Rounds a value read by parseReal to double; throws MathError when it lies
// beyond the double range.
double storeAsDouble(long double value);

std::string formatInteger(std::int32_t value);

// Optional blanks, optional sign, then hexadecimal after "$", "x", "X", "0x" or
// "0X" (at most 8 significant digits, wrapping to negative above 7FFFFFFF) or
// decimal digits within the 32-bit range; nothing after.
std::optional<std::int32_t> parseInteger(std::string_view text);
