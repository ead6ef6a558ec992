#include "DisplayMask.h"

#include "DecimalDigits.h"
#include "Money.h"
#include "Utf8.h"

#include <algorithm>
#include <charconv>

MaskSeparators MaskSeparators::normalised() const
{
    if (utf8CharCount(decimal) != 1 || utf8CharCount(thousands) != 1 || decimal == thousands)
        return MaskSeparators{};
    return *this;
}

std::string formatMasked(double x, const DisplayMask& mask, const MaskSeparators& separators)
{
    const DecimalDigits d = roundHalfAwayFromZero(expand18(x), mask.decimals);
    std::string integer = d.integerDigits();
    if (static_cast<int>(integer.size()) > mask.integerPositions)
        integer.erase(0, integer.size() - static_cast<std::size_t>(mask.integerPositions));
    const bool signFits = static_cast<int>(std::max<std::size_t>(integer.size(), 1)) < mask.integerPositions;
    if (integer.empty())
        integer = "0";

    std::string out;
    if (d.negative && signFits)
        out = "-";
    out += groupedDigits(integer, mask.grouped ? std::string_view(separators.thousands) : std::string_view());
    if (mask.decimals > 0) {
        out += separators.decimal;
        out += d.fractionDigits(mask.decimals);
    }
    return out;
}

double parseMasked(std::string_view text, const MaskSeparators& separators)
{
    // A field's text is short: anything that does not fit here is not a number.
    char plain[64];
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (!separators.thousands.empty() && rest.starts_with(separators.thousands)) {
            i += separators.thousands.size();
            continue;
        }
        char c = text[i];
        if (!separators.decimal.empty() && rest.starts_with(separators.decimal)) {
            c = '.';
            i += separators.decimal.size();
        } else {
            ++i;
        }
        if (length == sizeof plain)
            return 0.0;
        plain[length++] = c;
    }
    // from_chars takes no "+" and no locale; empty text, a lone "-" or "." read 0.
    double value = 0.0;
    const auto result = std::from_chars(plain, plain + length, value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == plain + length ? value : 0.0;
}
