#pragma once

#include "AdjustableRate.h"

#include <string>

// The rate at which a lender qualifies a buyer for an adjustable rate, by
// Fannie Mae's Selling Guide B3-6-04: fixed for three years or less, the
// highest rate the note allows in the first five years; fixed for five years,
// the greater of the note rate + 2 % and the fully indexed rate; fixed for
// seven or ten years, the greater of the note rate and the fully indexed rate.
Rate qualifyingRate(const ArmTerms& terms, Rate start, Rate index);

// Which of the rules applies, in a sentence's words: "the greater of the note
// rate + 2 % and the fully indexed rate".
std::string qualifyingRule(const ArmTerms& terms);
