#include "StoredFixed.h"

#include "Money.h"
#include "NumberEncoding.h"

#include <algorithm>
#include <string>

namespace {

// Beyond this many places either way of the point a nonzero value is far
// outside every field: too big to count, or rounding to 0.
constexpr std::int64_t kFarPlaces = 64;

// The finest unit of any field, a rate's: what a value too big to count is counted in.
constexpr int kFinestDecimals = 4;

// The settings file's spelling of a real ("-12.5e+3") as plain decimal text
// ("-12500"), exactly; nothing when it is too big for any count of units.
// Digits far below the point are cut, keeping one nonzero digit where there
// was one, so that a negative value stays below zero.
std::optional<std::string> withoutExponent(const std::string& real)
{
    std::string_view rest = real;
    std::string sign;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        if (rest.front() == '-')
            sign = "-";
        rest.remove_prefix(1);
    }
    const std::size_t e = rest.find('e');
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = rest.substr(e + 1);
        const bool negative = digits.starts_with('-');
        if (digits.starts_with('+') || digits.starts_with('-'))
            digits.remove_prefix(1);
        for (const char c : digits)
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000); // far is far enough
        if (negative)
            exponent = -exponent;
        rest = rest.substr(0, e);
    }
    const std::size_t point = rest.find('.');
    std::string digits(rest.substr(0, point));
    std::int64_t pointAt = std::int64_t(digits.size()) + exponent; // digits before the point
    if (point != std::string_view::npos)
        digits += rest.substr(point + 1);
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return sign + "0";
    digits.erase(0, first);
    pointAt -= std::int64_t(first);
    if (pointAt > kFarPlaces)
        return std::nullopt;
    if (pointAt < -kFarPlaces)
        return sign + "0." + std::string(kFarPlaces, '0') + "1";
    if (pointAt <= 0)
        return sign + "0." + std::string(std::size_t(-pointAt), '0') + digits;
    if (pointAt >= std::int64_t(digits.size()))
        return sign + digits + std::string(std::size_t(pointAt) - digits.size(), '0');
    return sign + digits.substr(0, std::size_t(pointAt)) + "." + digits.substr(std::size_t(pointAt));
}

std::int64_t power10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<std::int64_t> readStoredFixed(std::string_view text, const StoredFixedRule& rule)
{
    const std::optional<std::string> real = plainReal(text, ".");
    if (!real)
        return std::nullopt;
    const std::optional<std::string> plain = withoutExponent(*real);
    if (!plain || !fixedFromText(*plain, std::max(kFinestDecimals, rule.mask.decimals)))
        return std::nullopt;
    const std::optional<std::int64_t> units = fixedFromText(*plain, rule.mask.decimals);
    if (!units)
        return std::nullopt;
    const std::int64_t reach = power10(rule.mask.integerPositions + rule.mask.decimals);
    // Below zero: a "-" before any nonzero digit.
    if (plain->starts_with('-') && plain->find_first_of("123456789") != std::string::npos) {
        // The "-" needs a position of its own beside every integer digit.
        if (!rule.negativeFits || *units <= -(reach / 10))
            return std::nullopt;
        return units;
    }
    return *units % reach;
}
