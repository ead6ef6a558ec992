#include "FieldText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A mask's text with the default separators ("-1,234.56") as a count of its
// last decimal; nothing when it does not fit 64 bits.
std::optional<std::int64_t> maskedTextAsInteger(const std::string& text, int decimals)
{
    std::string plain;
    for (const char c : text)
        if (c != ',')
            plain.push_back(c);
    return fixedFromText(plain, decimals);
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

// More integer positions than any double has digits.
constexpr int kEveryDigit = 320;

} // namespace

FieldShows asShown(double x, const DisplayMask& mask)
{
    const std::string shown = formatMasked(x, mask, MaskSeparators{});
    const std::optional<std::int64_t> units = maskedTextAsInteger(shown, mask.decimals);
    if (!units || !std::isfinite(x))
        return {units.value_or(0), false};
    // Whole when a field with room for every digit and the sign shows the same.
    const DisplayMask roomy{kEveryDigit, mask.decimals, mask.grouped};
    return {*units, mask.integerPositions >= kEveryDigit || shown == formatMasked(x, roomy, {})};
}

std::optional<std::int64_t> asTyped(std::string_view text, const DisplayMask& mask)
{
    const std::optional<double> value = plainNumber(text);
    if (!value)
        return std::nullopt;
    const FieldShows shown = asShown(*value, mask);
    return shown.whole ? std::optional(shown.units) : std::nullopt;
}
