#pragma once

#include "Money.h"

#include <cstdint>

// How the yearly rate j becomes the rate of one payment.
enum class Compounding {
    WithEachPayment, // j / k: the US way
    SemiAnnually,    // (1 + j/2)^(2/k) - 1: Canadian fixed rates
    Monthly,         // (1 + j/12)^(12/k) - 1: Canadian variable rates
};

// The rate of one payment. Compounded with each payment it is R / (1,000,000 k)
// (R in ten-thousandths of a percent), a fraction; otherwise it is
// (P / D)^(a / b) - 1 with P = D + R: D = 2,000,000 and a/b = 2/k semi-annually,
// D = 12,000,000 and a/b = 12/k monthly. Monthly payments compounded monthly
// are the fraction again.
class PeriodRate {
public:
    // The rate of one of k payments a year at the yearly rate `yearly`.
    PeriodRate(Rate yearly, int k, Compounding compounding);

    // balance x rate rounded half away from zero to the cent.
    Wide interest(Wide balance) const;

private:
    Wide interestOfPositive(Wide balance) const;

    std::int64_t rate_ = 0;
    std::int64_t divisor_ = 0; // the fraction's divisor, or 0 for a root
    std::int64_t d_ = 0;
    int a_ = 1, b_ = 1;
    long double approx_ = 0;
};
