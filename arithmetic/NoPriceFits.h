#pragma once

#include "Affordability.h"

#include <cstdint>
#include <functional>
#include <string>

// How the figures of a sentence are written where it is shown: the window
// in the user's currency, the command line in plain figures.
struct AffordFigureText {
    std::function<std::string(Cents)> money;
    std::function<std::string(std::int64_t)> price; // a whole-dollar price
    std::function<std::string(Percent)> percent;
};

// Why no price fits, one clause without a capital or a full stop ("your other
// debts already take 38 % of your income; the total limit is 36 %"): the one
// wording of the window and of --afford. Empty for an answer and for input out
// of range.
std::string whyNoPriceFits(const AffordInput& input, const Affordability& answer, const AffordFigureText& text);
