#pragma once

#include "DisplayMask.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The one rule by which the tool windows' sections ([Schedule], [Compare],
// [Afford], [Plan]) read a number a field shows (an amount, a rate, a
// percent): as the field shows it, as the main window's fields show what the
// file holds for them.
//  - Spelled as the settings file spells any real: blanks at either end, "+"
//    or "-", an exponent ("6.5E0"); "." is the decimal point whatever the
//    regional settings.
//  - Read exactly, digits beyond the field's last decimal rounded half away
//    from zero.
//  - Integer digits beyond the field's positions dropped, as a field shows a
//    stored value: 1500 in a ###.#### field is 500.0000. The value must first
//    fit a 64-bit count of ten-thousandths (the finest unit of any field), so
//    that one bound holds whatever the field: 1e15 does not read, rather than
//    reading as a field's 0.
//  - A negative (below zero before rounding) reads only where the value takes
//    one, and only when the field has a free position for its "-": else it
//    would show as a positive number. -0 is no negative.
struct StoredFixedRule {
    DisplayMask mask;
    bool negativeFits = false; // the value takes a negative (a rate the window marks)
};

// The value as a count of units of 10^-mask.decimals; nothing when it does
// not read under the rule.
std::optional<std::int64_t> readStoredFixed(std::string_view text, const StoredFixedRule& rule);
