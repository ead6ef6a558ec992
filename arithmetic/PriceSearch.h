#pragma once

#include <cstdint>
#include <optional>

// Searches over whole-dollar prices by halving, for a condition that holds on
// one run of prices and fails on the rest.

// The largest p in lo..hi where fits(p) holds, when fits holds on a run of
// prices from lo and fails above it; nothing when fits(lo) fails.
template <class Fits>
std::optional<std::int64_t> lastFitting(std::int64_t lo, std::int64_t hi, Fits fits)
{
    if (lo > hi || !fits(lo))
        return std::nullopt;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// The smallest p in lo..hi where holds(p), when it fails on a run of prices up
// to there and holds above; nothing when holds(hi) fails.
template <class Holds>
std::optional<std::int64_t> firstHolding(std::int64_t lo, std::int64_t hi, Holds holds)
{
    if (lo > hi || !holds(hi))
        return std::nullopt;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
