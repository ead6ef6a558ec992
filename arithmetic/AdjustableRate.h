#pragma once

#include "Money.h"
#include "Schedule.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Adjustable-rate loans: the note's terms, the rate at each change under its
// caps on an index path, and the payment recast at each change on the balance
// over the payments left. Rates are in ten-thousandths of a percent, as the
// rate field holds them. Standard C++ only.

// How index + margin becomes the fully indexed rate: to an eighth of a point.
enum class ArmRounding {
    Nearest,   // to the nearest eighth, a tie going down (Fannie Mae's rule)
    NearestUp, // to the nearest eighth, a tie going up
    Up,        // up to the next eighth
};
const char* armRoundingName(ArmRounding rounding); // "nearest", "nearest-up", "up"
std::optional<ArmRounding> armRoundingNamed(std::string_view name);

inline constexpr Rate kEighthPoint{1'250};

// F/A:MARGIN:INITIAL/PERIODIC/LIFETIME, such as 5/6:2.75:2/1/5.
struct ArmTerms {
    int fixedYears = 5;          // F: 1, 3, 5, 7 or 10 years at the start rate ...
    int adjustMonths = 6;        // ... then a change every 12 (A = 1) or 6 (A = 6) months
    Rate margin{27'500};
    Rate initialCap{20'000};     // the most the first change moves the rate, either way
    Rate periodicCap{10'000};    // the most each later change moves it
    Rate lifetimeCap{50'000};    // the most the rate rises above the start rate
    std::optional<Rate> minimum; // the floor; none: the margin
    std::optional<Rate> maximum; // the ceiling; none: the start rate + the lifetime cap
    ArmRounding rounding = ArmRounding::Nearest;
    bool operator==(const ArmTerms&) const = default;
};

// The terms written F/A:MARGIN:INITIAL/PERIODIC/LIFETIME (F one of 1, 3, 5, 7,
// 10; A 1 or 6; the margin and caps in percent, up to four decimals, 0 to
// 99.9999), or nothing when the text is not such a spec.
std::optional<ArmTerms> armTermsFromText(std::string_view text);
// The spec again, each figure with only the decimals it needs: "5/6:2.75:2/1/5".
std::string armTermsText(const ArmTerms& terms);
// A rate with only the decimals it needs: 2.7500 -> "2.75", 5.0000 -> "5".
std::string shortRateText(Rate rate);

Rate armFloor(const ArmTerms& terms);
Rate armCeiling(const ArmTerms& terms, Rate start);

// Index + margin rounded to an eighth by the terms' rule, a negative index counting as 0.
Rate fullyIndexedRate(const ArmTerms& terms, Rate index);

// The payments at which the rate changes within `months`: F x 12 + 1, then every 6 or 12.
std::vector<int> armChangeDates(const ArmTerms& terms, int months);

// Which way the rate goes at each change.
enum class ArmPathKind {
    IndexHeld, // the index stays at `index` (what a disclosure assumes: its value at consummation)
    WorstCase, // each change up by its cap to the ceiling
    BestCase,  // each change down by its cap to the floor
    Indexes,   // the index at each change from `indexes`, the last holding after it
};
struct ArmPath {
    ArmPathKind kind = ArmPathKind::IndexHeld;
    Rate index{};
    std::vector<Rate> indexes{};
    bool operator==(const ArmPath&) const = default;
};
// An index that starts at `index` and moves `perYear` a year: its value at each
// change date, (date - 1) / 12 years on, to the ten-thousandth.
ArmPath steadyIndexPath(const ArmTerms& terms, Rate index, Rate perYear, int months);

// The rate from each change on (one per change date, `changes` of them): the
// target moved at most the cap (the initial one at the first change, the
// periodic one after) from the rate before, then kept between floor and ceiling.
std::vector<Rate> armRates(const ArmTerms& terms, Rate start, const ArmPath& path, int changes);

// Why an adjustable rate does not apply to a schedule's input.
enum class ArmProblem {
    NotMonthly,     // only monthly payments with interest each month
    AppliedMonthly, // the servicer's plan for payments every two weeks
    FloorAboveCeiling,
    NoSchedule,     // the fixed-rate schedule of the input has no rows
    Overflow,       // a recast payment leaves the range of amounts
};
struct ArmChanges {
    std::optional<ArmProblem> problem;
    std::vector<RateChange> changes; // each with its recast payment
};
// The rate changes of `input` as an adjustable loan starting at input.rate: at
// each change date still reached that moves the rate, the payment recast as the
// level payment of the balance after the payment before over the payments
// left, at the new rate (a change to the same rate keeps the payment).
ArmChanges armRateChanges(const ScheduleInput& input, const ArmTerms& terms, const ArmPath& path);

// The yearly rate of each of `count` payments of `input`: its rate, then each change's from its payment on.
std::vector<Rate> rateOfEachPayment(const ScheduleInput& input, int count);
