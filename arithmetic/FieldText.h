#pragma once

#include "DisplayMask.h"
#include "Money.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Values as the numeric fields show them.

// What a field with this mask shows for x: x rounded half away from zero to
// the mask's decimals, the integer digits beyond its positions dropped and a
// "-" only where a position is free, read back exactly as a count of the
// mask's last decimal. Every value a field, a document or a job takes "as its
// field shows it" goes through here.
// `whole` when it shows every integer digit of x and its sign; never when x
// is not finite or the count does not fit 64 bits (units is then 0).
struct FieldShows {
    std::int64_t units = 0;
    bool whole = false;
};
FieldShows asShown(double x, const DisplayMask& mask);

// Plain text with "." as decimal point ("1234.5", "-0.125", ".5"; no sign other
// than a leading "-", no grouping, no exponent) as a field of this mask shows
// it once typed and left, in units of its last decimal. Nothing when the text
// is malformed or the field would not show it whole.
std::optional<std::int64_t> asTyped(std::string_view text, const DisplayMask& mask);

// Shorthands of asShown for the money and rate fields.
inline Cents centsAsShown(double x)
{
    return Money(asShown(x, kMoneyMask).units);
}
inline Rate rateAsShown(double percent)
{
    return Rate(asShown(percent, kRateMask).units);
}
