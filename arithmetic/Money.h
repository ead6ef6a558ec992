#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Fixed-point figures: every amount, rate and percentage is an exact integer
// count of its unit, and each unit is a type of its own, so that a percentage
// cannot be passed where a rate belongs. The text, rounding and grouping rules
// of all of them are here, once.

// Products of figures (cents times a rate or a count) need more than 64 bits:
// they are worked out in 128 bits and checked back into range.
__extension__ typedef __int128 Wide;

// numerator / divisor rounded half away from zero; divisor > 0.
Wide roundedQuotient(Wide numerator, Wide divisor);

// units / 10^decimals as plain text: "." before exactly `decimals` digits,
// "-" when negative, no grouping ("-1234.56" for -123456 with 2 decimals).
std::string fixedText(std::int64_t units, int decimals);

// Plain text ("1234.5", "-0.125", ".5", "7."; a leading "-" the only sign, no
// grouping, no blanks, no exponent) as a count of units of 10^-decimals,
// decimals beyond the unit rounded half away from zero, exactly (no binary
// round trip). Nothing when the text is malformed or the count does not fit
// 64 bits: never a wrapped number.
std::optional<std::int64_t> fixedFromText(std::string_view text, int decimals);

// x rounded half away from zero to units of 10^-decimals as a field shows it
// (see Fixed::nearest).
std::optional<std::int64_t> nearestUnits(double x, int decimals);

// Decimal digits ("1234567") with `separator` between each group of three
// from the right ("1,234,567").
std::string groupedDigits(std::string_view digits, std::string_view separator);

// A count of one unit: Decimals decimal places of what the Tag names.
template <int Decimals, class Tag>
class Fixed {
public:
    using Raw = std::int64_t;
    static constexpr int decimals = Decimals;

    constexpr Fixed() = default;
    constexpr explicit Fixed(Raw units) : units_(units) {}

    constexpr Raw units() const { return units_; }

    // Sums and differences of one unit, in 64 bits as the counts themselves
    // add: nothing saturates, and a sum must stay in range. Where one may
    // leave it the callers work it out in Wide (from units()) and check it back
    // with fits() (WideCents.h).
    friend constexpr Fixed operator+(Fixed a, Fixed b) { return Fixed(a.units_ + b.units_); }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return Fixed(a.units_ - b.units_); }
    constexpr Fixed operator-() const { return Fixed(-units_); }
    constexpr Fixed& operator+=(Fixed other)
    {
        units_ += other.units_;
        return *this;
    }
    constexpr Fixed& operator-=(Fixed other)
    {
        units_ -= other.units_;
        return *this;
    }
    // No products: every scaling (a rate, a count of months) is worked out in
    // Wide from units() and rounded there.

    // The count a field shows for x: x rounded half away from zero to the unit
    // from its decimal expansion (18 significant digits, as the fields format
    // it), not from x times the scale in binary. For every value a field holds
    // (a count of units over the scale, within the field's digits) that is the
    // count itself. Nothing when x is not finite or the count does not fit 64
    // bits.
    static std::optional<Fixed> nearest(double x)
    {
        const std::optional<Raw> units = nearestUnits(x, Decimals);
        return units ? std::optional<Fixed>(Fixed(*units)) : std::nullopt;
    }

    static std::optional<Fixed> fromText(std::string_view text)
    {
        const std::optional<Raw> units = fixedFromText(text, Decimals);
        return units ? std::optional<Fixed>(Fixed(*units)) : std::nullopt;
    }
    std::string toText() const { return fixedText(units_, Decimals); }
    // The count over 10^Decimals in double arithmetic: within 2^53 units the
    // double nearest the figure, the number a field holds once it shows it.
    double toDouble() const { return static_cast<double>(units_) / kScale; }

    // Spelled out rather than <=>: moc cannot read <compare>.
    constexpr bool operator==(const Fixed&) const = default;
    constexpr bool operator<(const Fixed& other) const { return units_ < other.units_; }
    constexpr bool operator>(const Fixed& other) const { return units_ > other.units_; }
    constexpr bool operator<=(const Fixed& other) const { return units_ <= other.units_; }
    constexpr bool operator>=(const Fixed& other) const { return units_ >= other.units_; }

private:
    static constexpr double kScale = [] {
        double scale = 1;
        for (int i = 0; i < Decimals; ++i)
            scale *= 10;
        return scale;
    }();
    Raw units_ = 0;
};

struct CentsUnit;
struct RateUnit;
struct PercentUnit;

// An amount of money in cents: 1234.56 = 123456.
using Money = Fixed<2, CentsUnit>;
// An interest rate in ten-thousandths of a percent, as the rate field shows it: 6.0000 % = 60000.
using Rate = Fixed<4, RateUnit>;
// A percentage in thousandths of a percent (points, ratios, shares of a price): 1.250 % = 1250.
using Percent = Fixed<3, PercentUnit>;

// The engines' name for an amount of money.
using Cents = Money;
