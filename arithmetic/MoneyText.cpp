/*
 * Turns a double or a count of cents into currency text: the digits are grouped, set into a
 * regional layout and, where needed, wrapped in direction isolates. The double routes share
 * money(), which rounds a decimal expansion and may switch to scientific form; curCents cuts up
 * integer text and rounds nothing. Outside scientific form the layout supplies the sign, so the
 * number put into it must be unsigned.
 */
#include "MoneyText.h"

#include "DecimalDigits.h"
#include "Money.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr int kPrecision = 10;
constexpr int kDecimals = 2;

// "$" stands for the currency symbol, "*" for the number.
constexpr std::array<std::string_view, 4> kPositive{"$*", "*$", "$ *", "* $"};
// The position in the table is the format number in the regional settings, so the entries cannot
// be reordered.
constexpr std::array<std::string_view, 16> kNegative{
    "($*)", "-$*", "$-*", "$*-", "(*$)", "-*$", "*-$", "*$-",
    "-* $", "-$ *", "* $-", "$ *-", "$ -*", "*- $", "($ *)", "(* $)"};

// A separator of more than one character falls back; an empty one stays empty.
std::string separatorOrDefault(const std::string& separator, const char* fallback)
{
    // Counts characters, not bytes: a no-break space takes two bytes in UTF-8 and is still kept as
    // a separator.
    return utf8CharCount(separator) > 1 ? std::string(fallback) : separator;
}

std::string scientific(const DecimalDigits& d, const std::string& decimal)
{
    // No layout is applied in this form, so the minus sign is written here. 12345678912 at 10
    // digits has its point after 11 digits and gives "1.234567891E10".
    std::string out = d.negative ? "-" : "";
    out.push_back(d.digits().front());
    if (d.digits().size() > 1) {
        out += decimal;
        out += d.digits().substr(1);
    }
    const std::string exponent = std::to_string(d.pointPosition - 1);
    out += "E" + std::string(exponent.size() < 2 ? 2 - exponent.size() : 0, '0') + exponent;
    return out;
}

std::string applyPattern(std::string_view pattern, const std::string& symbol, const std::string& number)
{
    std::string out;
    // A single pass over the pattern: a symbol that is itself "$" is copied in and not substituted
    // again.
    for (const char c : pattern) {
        if (c == '$')
            out += symbol;
        else if (c == '*')
            out += number;
        else
            out.push_back(c);
    }
    return out;
}

// The strong right-to-left characters: the Hebrew, Arabic and related blocks,
// their presentation forms and the right-to-left mark (Unicode's default R and
// AL ranges). Standard C++ has no character properties; these ranges suffice.
bool isRightToLeft(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || c == 0x200F || (c >= 0xFB1D && c <= 0xFDFF)
           || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// Needs the finished text, since the symbol or a separator can bring in a right-to-left character,
// and the isolates must also enclose signs and parentheses, whose placement depends on the
// surrounding direction.
std::string readingTheSameEverywhere(std::string text)
{
    bool rightToLeft = false;
    forEachCodePoint(text, [&rightToLeft](char32_t c) { rightToLeft = rightToLeft || isRightToLeft(c); });
    return rightToLeft ? "\u2066" + text + "\u2069" : text;
}

template <std::size_t N>
std::string_view patternAt(const std::array<std::string_view, N>& patterns, int index)
{
    // Numbers past the table use its last layout; negative ones its first.
    if (index < 0)
        index = 0;
    return patterns[std::min<std::size_t>(static_cast<std::size_t>(index), N - 1)];
}

} // namespace

// The view points into a string literal, so it stays valid after the call.
std::string_view positiveCurrencyLayout(int format)
{
    return patternAt(kPositive, format);
}

std::string_view negativeCurrencyLayout(int format)
{
    return patternAt(kNegative, format);
}

namespace {

std::string money(double x, int decimals, int precision, const RegionalSettings& regional)
{
    const std::string decimal = separatorOrDefault(regional.decimalSeparator, ".");
    const std::string thousands = separatorOrDefault(regional.thousandsSeparator, ",");
    const DecimalDigits d = roundHalfAwayFromZero(expand18(x), decimals, precision);
    // Tested after rounding, so a carry into a new integer digit counts: 9999999999.6 at 10 digits
    // becomes ten billion and goes scientific.
    if (d.pointPosition > precision)
        return scientific(d, decimal);

    std::string integer = d.integerDigits();
    // Amounts below one have no integer digits, and the "0" stands in for them: 0.5 gives "0.50".
    std::string number = groupedDigits(integer.empty() ? "0" : integer, thousands);
    if (decimals > 0)
        number += decimal + d.fractionDigits(decimals);
    return readingTheSameEverywhere(applyPattern(d.negative ? negativeCurrencyLayout(regional.negativeCurrencyFormat)
                                                            : positiveCurrencyLayout(regional.positiveCurrencyFormat),
                                                 regional.currencySymbol, number));
}

} // namespace

std::string cur(double x, const RegionalSettings& regional)
{
    return money(x, kDecimals, kPrecision, regional);
}

std::string curDecimals(double x, int decimals, const RegionalSettings& regional)
{
    // The 15 digits are shared between both sides of the point: with seven integer digits only
    // eight decimals are significant, and a ninth is a filler zero.
    return money(x, std::clamp(decimals, 0, 9), 15, regional);
}

std::string curCents(Money cents, const RegionalSettings& regional)
{
    const std::string decimal = separatorOrDefault(regional.decimalSeparator, ".");
    const std::string thousands = separatorOrDefault(regional.thousandsSeparator, ",");
    const bool negative = cents < Money();
    // "-1234.56": the digits before and after the point.
    const std::string plain = cents.toText();
    // Two decimals put the point three characters from the end. For "-1234.56" begin is 1 and
    // point is 5, so "1234" is grouped to "1,234" and "56" follows; the "-" is skipped because
    // layout 0, "($*)", would otherwise show it inside the parentheses.
    const std::size_t begin = negative ? 1 : 0, point = plain.size() - 3;
    const std::string number = groupedDigits(std::string_view(plain).substr(begin, point - begin), thousands) + decimal
                               + plain.substr(point + 1);
    return readingTheSameEverywhere(applyPattern(negative ? negativeCurrencyLayout(regional.negativeCurrencyFormat)
                                                          : positiveCurrencyLayout(regional.positiveCurrencyFormat),
                                                 regional.currencySymbol, number));
}
