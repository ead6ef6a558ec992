#pragma once

#include "Money.h"

#include <cstdint>
#include <vector>

// Whether payments discounted at the monthly rate a / d add up to more than
// `amount` (+1), exactly as much (0) or less (-1), decided with integers only:
//   sum of pays[k-1] x d^k x (d + a)^(n-k)  against  amount x (d + a)^n.
// For deciding a rate that lies very near a rounding boundary. Needs every
// payment >= 0, amount >= 0, d > 0 and d + a > 0.
int presentValueSign(const std::vector<Cents>& pays, Cents amount, std::int64_t a, std::int64_t d);
