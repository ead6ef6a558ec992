#pragma once

#include "DisplayMask.h"

#include <QChar>
#include <QString>

// The calculator-style typing rules of a numeric field, on the text as typed
// (sign, digits, at most one decimal character, no grouping).
class NumericTyping {
public:
    NumericTyping(const DisplayMask& mask, QChar decimal) : mask_(mask), decimal_(decimal) {}

    enum class Outcome { Accepted, Swallowed, Rejected };

    // Applies one typed character to `typed`. Digits (of any script, kept as
    // ASCII digits); the decimal character
    // once; "-" toggles the sign when an integer position is free; at most the
    // mask's integer digits (one fewer with a sign) and integer positions + 1 +
    // decimals characters in all, so more decimals than the mask shows may be
    // typed (the mask rounds them when the field is left). A "0" before any
    // other digit is swallowed. Everything else is rejected and leaves `typed`
    // unchanged.
    Outcome type(QString& typed, QChar c) const;

private:
    DisplayMask mask_;
    QChar decimal_;
};
