#include "FieldText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A masked text with the default separators ("-1,234.56") as a count of its
// last decimal. The masks never hold more than 13 digits: always in range.
std::int64_t maskedTextAsInteger(const std::string& text, const DisplayMask& mask)
{
    std::string plain;
    for (const char c : text)
        if (c != ',')
            plain.push_back(c);
    return fixedFromText(plain, mask.decimals).value_or(0);
}

// The value of plain decimal text, or nothing when it is not "-ddd.ddd".
std::optional<double> plainNumber(std::string_view text)
{
    if (text.size() > 32)
        return std::nullopt;
    std::size_t i = text.starts_with('-') ? 1 : 0;
    bool digits = false, point = false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] >= '0' && text[j] <= '9')
            digits = true;
        else if (text[j] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A typed value as its field shows it, when the field can show all of it: the
// same value through a mask with room for every digit and the sign reads alike.
std::optional<std::int64_t> asTyped(std::string_view text, const DisplayMask& mask)
{
    const std::optional<double> value = plainNumber(text);
    if (!value)
        return std::nullopt;
    const std::string shown = formatMasked(*value, {mask.integerPositions, mask.decimals, false}, {});
    if (shown != formatMasked(*value, {48, mask.decimals, false}, {}))
        return std::nullopt;
    return maskedTextAsInteger(shown, mask);
}

} // namespace

Cents centsAsShown(double x)
{
    return Money(maskedTextAsInteger(formatMasked(x, kMoneyMask, MaskSeparators{}), kMoneyMask));
}

Rate rateAsShown(double percent)
{
    return Rate(maskedTextAsInteger(formatMasked(percent, kRateMask, MaskSeparators{}), kRateMask));
}

std::optional<Cents> amountAsTyped(std::string_view text)
{
    const std::optional<std::int64_t> cents = asTyped(text, kMoneyMask);
    return cents ? std::optional<Cents>(Money(*cents)) : std::nullopt;
}

std::optional<Rate> rateAsTyped(std::string_view text)
{
    const std::optional<std::int64_t> rate = asTyped(text, kRateMask);
    return rate ? std::optional<Rate>(Rate(*rate)) : std::nullopt;
}

bool shownWhole(double x, const DisplayMask& mask)
{
    return std::isfinite(x)
           && formatMasked(x, {mask.integerPositions, mask.decimals, false}, {})
                  == formatMasked(x, {48, mask.decimals, false}, {});
}

std::optional<std::int64_t> valueAsTyped(std::string_view text, const DisplayMask& mask)
{
    return asTyped(text, mask);
}
