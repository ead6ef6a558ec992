#pragma once

#include <string>
#include <string_view>

// The picture of a numeric entry field: integer positions before the decimal
// character, decimals after it, and whether thousands separators group the
// integer positions.
struct DisplayMask {
    int integerPositions;
    int decimals;
    bool grouped;
};

inline constexpr DisplayMask kMoneyMask{9, 2, true}; // "###,###,###.##"
inline constexpr DisplayMask kRateMask{3, 4, false}; // "###.####"
// Discount points, percents of a price or an income, mortgage insurance: "###.###".
inline constexpr DisplayMask kPointsMask{3, 3, false};
inline constexpr DisplayMask kYearsMask{2, 0, false}; // "##"

// The decimal and thousands characters of the fields (one UTF-8 character each).
struct MaskSeparators {
    std::string decimal = ".";
    std::string thousands = ",";

    // Empty, longer than one character, or equal ones fall back to "." and ",".
    MaskSeparators normalised() const;
};

// The text a field shows for x: rounded half away from zero to the mask's
// decimals, surplus integer digits dropped, "-" only where a position is free.
std::string formatMasked(double x, const DisplayMask& mask, const MaskSeparators& separators);

// The value of a field's text as shown: thousands separators removed, the
// decimal character taken as the point. Empty or unreadable text reads 0.
double parseMasked(std::string_view text, const MaskSeparators& separators);
