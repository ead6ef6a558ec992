#pragma once

#include <string>

// The user's regional number and currency settings, as UTF-8 text. The pattern
// numbers follow the Windows regional settings: positive 0 "$1", 1 "1$", 2 "$ 1",
// 3 "1 $"; negative 0 "($1)" ... 15 "(1 $)".
struct RegionalSettings {
    std::string currencySymbol = "$";
    int positiveCurrencyFormat = 0;
    int negativeCurrencyFormat = 0;
    std::string thousandsSeparator = ",";
    std::string decimalSeparator = ".";

    bool operator==(const RegionalSettings&) const = default;
};
