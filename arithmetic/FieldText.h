#pragma once

#include "DisplayMask.h"
#include "Money.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Values as the numeric fields show them: a double or typed text put through a
// field's display mask and read back exactly as a count of its last decimal.

// A money value as a money field shows it, in cents (the kMoneyMask text read exactly).
Cents centsAsShown(double x);
// A rate as the rate field shows it, in ten-thousandths of a percent (kRateMask).
Rate rateAsShown(double percent);

// Plain text with "." as decimal point ("1234.5", "-0.125", ".5"; no sign other
// than a leading "-", no grouping, no exponent) as a field would show it once
// typed and left: rounded to the mask's decimals. Nothing when the text is
// malformed or the value needs more integer positions than the mask has.
std::optional<Cents> amountAsTyped(std::string_view text);
std::optional<Rate> rateAsTyped(std::string_view text);
// The same for a field of any mask, in units of its last decimal.
std::optional<std::int64_t> valueAsTyped(std::string_view text, const DisplayMask& mask);
// Whether a field with this mask shows x with all of its integer digits and its sign.
bool shownWhole(double x, const DisplayMask& mask);
