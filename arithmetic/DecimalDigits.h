#pragma once

#include <array>
#include <string>
#include <string_view>

// A number as significant decimal digits: value = 0.d1d2d3... × 10^pointPosition.
// pointPosition is thus the count of integer digits when positive. The digits
// are kept in place (at most 19: 18 and a carry), so no copy allocates.
struct DecimalDigits {
    bool negative = false;
    int pointPosition = 0;

    // No leading or trailing zeros; empty for zero.
    std::string_view digits() const { return {buffer_.data(), static_cast<std::size_t>(count_)}; }
    bool isZero() const { return count_ == 0; }
    // The digits before the decimal point, "" when there are none.
    std::string integerDigits() const;
    // Exactly `count` digits after the decimal point, zero padded.
    std::string fractionDigits(int count) const;

private:
    friend DecimalDigits expand18(double x);
    friend DecimalDigits roundHalfAwayFromZero(DecimalDigits d, int decimals, int maxSignificant);
    void normalise();

    std::array<char, 20> buffer_{};
    int count_ = 0;
};

// The decimal expansion of x to 18 significant digits (correctly rounded from
// the binary value). Infinities and NaN expand as zero.
DecimalDigits expand18(double x);

// Rounds half away from zero to `decimals` digits after the point, keeping at
// most `maxSignificant` significant digits. A result of zero is never negative.
DecimalDigits roundHalfAwayFromZero(DecimalDigits d, int decimals, int maxSignificant = 1000);
