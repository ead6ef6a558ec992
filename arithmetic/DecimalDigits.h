#pragma once

#include <string>

// A number as significant decimal digits: value = 0.d1d2d3... × 10^pointPosition.
// pointPosition is thus the count of integer digits when positive.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int pointPosition = 0;

    bool isZero() const { return digits.empty(); }
    // The digits before the decimal point, "" when there are none.
    std::string integerDigits() const;
    // Exactly `count` digits after the decimal point, zero padded.
    std::string fractionDigits(int count) const;
};

// The decimal expansion of x to 18 significant digits (correctly rounded from
// the binary value). Infinities and NaN expand as zero.
DecimalDigits expand18(double x);

// Rounds half away from zero to `decimals` digits after the point, keeping at
// most `maxSignificant` significant digits. A result of zero is never negative.
DecimalDigits roundHalfAwayFromZero(DecimalDigits d, int decimals, int maxSignificant = 1000);
