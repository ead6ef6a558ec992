#include "NumberEncoding.h"

#include "DecimalDigits.h"
#include "MathError.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

constexpr int kSignificantDigits = 15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The "C" locale, so that strtold reads "." whatever the program's locale is.
locale_t cLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

std::string formatReal(double value, std::string_view decimalSeparator)
{
    const DecimalDigits d = roundHalfAwayFromZero(expand18(value), 1000, kSignificantDigits);
    if (d.isZero())
        return "0";
    std::string out = d.negative ? "-" : "";
    if (d.pointPosition >= -3 && d.pointPosition <= kSignificantDigits) {
        const std::string integer = d.integerDigits();
        out += integer.empty() ? "0" : integer;
        const int decimals = static_cast<int>(d.digits().size()) - d.pointPosition;
        if (decimals > 0) {
            out += decimalSeparator;
            out += d.fractionDigits(decimals);
        }
        return out;
    }
    out.push_back(d.digits().front());
    if (d.digits().size() > 1) {
        out += decimalSeparator;
        out += d.digits().substr(1);
    }
    return out + "E" + std::to_string(d.pointPosition - 1);
}

std::optional<std::string> plainReal(std::string_view text, std::string_view decimalSeparator)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    std::string plain; // the number with "." for the separator
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        plain.push_back(text[pos++]);

    std::size_t end = skipDigits(text, pos);
    bool mantissa = end > pos;
    plain.append(text.substr(pos, end - pos));
    pos = end;
    if (!decimalSeparator.empty() && text.substr(pos).starts_with(decimalSeparator)) {
        pos += decimalSeparator.size();
        end = skipDigits(text, pos);
        plain += ".";
        plain.append(text.substr(pos, end - pos));
        pos = end;
        mantissa = true;
    }
    if (!mantissa)
        return std::nullopt;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t exponentStart = pos + 1;
        if (exponentStart < text.size() && (text[exponentStart] == '+' || text[exponentStart] == '-'))
            ++exponentStart;
        end = skipDigits(text, exponentStart);
        if (end > exponentStart) // "5E" reads as 5
            plain.append("e").append(text.substr(pos + 1, end - pos - 1));
        pos = end;
    }
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos != text.size())
        return std::nullopt;
    return plain;
}

std::optional<long double> parseReal(std::string_view text, std::string_view decimalSeparator)
{
    const std::optional<std::string> plain = plainReal(text, decimalSeparator);
    if (!plain)
        return std::nullopt;
    if (*plain == "." || *plain == "+." || *plain == "-.")
        return 0.0L;
    errno = 0;
    const long double value = ::strtold_l(plain->c_str(), nullptr, cLocale());
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt; // beyond the extended range
    return value;
}

namespace {

// True when `separator` stands in `text` once, followed by exactly three digits.
bool groupsThreeDigits(std::string_view text, std::string_view separator)
{
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos)
        return false;
    const std::size_t digits = at + separator.size();
    return skipDigits(text, digits) - digits == 3;
}

std::optional<long double> parseSavedReal(std::string_view text, std::string_view decimalSeparator,
                                          std::string_view groupingSeparator)
{
    if (auto value = parseReal(text, decimalSeparator))
        return value;
    for (const std::string_view other : {".", ",", "\u066b"}) {
        if (other == decimalSeparator || (other == groupingSeparator && groupsThreeDigits(text, other)))
            continue;
        if (auto value = parseReal(text, other))
            return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<long double> parseStoredReal(std::string_view text, std::string_view decimalSeparator)
{
    return parseSavedReal(text, decimalSeparator, {});
}

std::optional<long double> parseStoredAmount(std::string_view text, std::string_view decimalSeparator,
                                             std::string_view thousandsSeparator)
{
    return parseSavedReal(text, decimalSeparator, thousandsSeparator);
}

double storeAsDouble(long double value)
{
    clearMathFlags();
    const double stored = static_cast<double>(value);
    throwOnMathFlags();
    return stored;
}

std::string formatInteger(std::int32_t value)
{
    return std::to_string(value);
}

std::optional<std::int32_t> parseInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::string_view rest = text.substr(pos);

    std::size_t hexStart = 0;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        hexStart = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        hexStart = 2;

    std::int64_t magnitude = 0;
    if (hexStart > 0) {
        if (rest.size() == hexStart)
            return std::nullopt;
        std::uint32_t bits = 0;
        int significant = 0;
        for (const char c : rest.substr(hexStart)) {
            const int digit = hexDigit(c);
            if (digit < 0)
                return std::nullopt;
            if (significant > 0 || digit > 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        const auto wrapped = static_cast<std::int32_t>(bits);
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(wrapped)) : wrapped;
    }
    if (rest.empty())
        return std::nullopt;
    for (const char c : rest) {
        if (!isDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
