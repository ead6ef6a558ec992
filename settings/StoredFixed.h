#pragma once

#include "DisplayMask.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Reading the fixed-point values a tool window saved (amounts, rates,
// percents) back as counts of their field's last decimal: exactly, the
// digits beyond it rounded half away from zero. The sections of the settings
// file differ in how much of a hand-edited value they take; each says so.
struct StoredFixedRule {
    // How the value may be spelled: "-ddd.ddd" alone, or as the settings file
    // spells any real (blanks at either end, "+" or "-", an exponent "E5").
    enum class Spelling { Plain, Real };
    // Integer digits beyond the field's positions: dropped, as a field shows
    // a stored value (1500 in a ###.#### field is 500.0000), or the value
    // does not read, as when typed. When refused, a "-" needs a free position too.
    // When dropped, the value must first fit a 64-bit count of ten-thousandths
    // (the finest unit of any field), so that one bound holds whatever the
    // field: 1e15 does not read, rather than reading as a field's 0.
    enum class Surplus { Dropped, Refused };
    // A value below zero, before rounding: read, or the value does not read.
    enum class Negative { Read, Refused };

    DisplayMask mask;
    Spelling spelling;
    Surplus surplus;
    Negative negative;
};

// The value as a count of units of 10^-mask.decimals; nothing when it does
// not read under the rule or its count does not fit 64 bits (never a wrapped
// number). "." is the decimal point whatever the regional settings.
std::optional<std::int64_t> readStoredFixed(std::string_view text, const StoredFixedRule& rule);
