#include "Money.h"

#include "DisplayMask.h"
#include "FieldText.h"

#include <cmath>

Wide roundedQuotient(Wide numerator, Wide divisor)
{
    Wide quotient = numerator / divisor;
    const Wide remainder = numerator % divisor; // takes the sign of the numerator
    // |remainder| < divisor: compare with the rest of the divisor, which cannot overflow.
    if (remainder > 0 && remainder >= divisor - remainder)
        ++quotient;
    else if (remainder < 0 && -remainder >= divisor + remainder)
        --quotient;
    return quotient;
}

std::string fixedText(std::int64_t units, int decimals)
{
    // Through unsigned, so that the most negative value has a magnitude too.
    const bool negative = units < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits;
    for (int d = 0; d <= decimals || magnitude != 0; ++d) {
        if (d == decimals && decimals > 0)
            digits.insert(digits.begin(), '.');
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    return (negative ? "-" : "") + digits;
}

std::optional<std::int64_t> fixedFromText(std::string_view text, int decimals)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view s) {
        for (const char c : s)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    if (integer.empty() && fraction.empty())
        return std::nullopt;
    if (!allDigits(integer) || !allDigits(fraction))
        return std::nullopt;

    // The magnitude, kept within 2^63 + 1 units so that it never wraps;
    // beyond that it cannot fit whatever the sign.
    constexpr std::uint64_t kLimit = (std::uint64_t(1) << 63) + 1;
    std::uint64_t magnitude = 0;
    const auto push = [&](char c) {
        if (magnitude > (kLimit - 9) / 10)
            return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        return true;
    };
    for (const char c : integer)
        if (!push(c))
            return std::nullopt;
    for (int d = 0; d < decimals; ++d)
        if (!push(d < static_cast<int>(fraction.size()) ? fraction[static_cast<std::size_t>(d)] : '0'))
            return std::nullopt;
    // The digits beyond the unit: half or more rounds away from zero.
    if (static_cast<int>(fraction.size()) > decimals && fraction[static_cast<std::size_t>(decimals)] >= '5')
        ++magnitude;

    constexpr std::uint64_t kMostNegative = std::uint64_t(1) << 63;
    if (negative) {
        if (magnitude > kMostNegative)
            return std::nullopt;
        return magnitude == kMostNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= kMostNegative)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::string groupedDigits(std::string_view digits, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out.push_back(digits[i]);
    }
    return out;
}

std::optional<std::int64_t> nearestUnits(double x, int decimals)
{
    // A field with room for every integer digit of any double (up to 309).
    const FieldShows shown = asShown(x, {320, decimals, false});
    return shown.whole ? std::optional(shown.units) : std::nullopt;
}
