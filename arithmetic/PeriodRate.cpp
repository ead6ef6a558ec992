#include "PeriodRate.h"

#include "BigNatural.h"

#include <cmath>
#include <numeric>

PeriodRate::PeriodRate(Rate yearly, int k, Compounding compounding) : rate_(yearly.units())
{
    const std::int64_t rate = rate_;
    const int a = compounding == Compounding::SemiAnnually ? 2 : 12;
    const int g = std::gcd(a, k);
    if (compounding == Compounding::WithEachPayment || a % k == 0 || rate == 0) {
        // a % k == 0 never happens for k >= 12 but monthly at 12/12.
        divisor_ = 1'000'000 * static_cast<std::int64_t>(k);
        return;
    }
    d_ = compounding == Compounding::SemiAnnually ? 2'000'000 : 12'000'000;
    a_ = a / g;
    b_ = k / g;
    approx_ = std::expm1l(static_cast<long double>(a_) / b_ * std::log1pl(static_cast<long double>(rate) / d_));
}

Wide PeriodRate::interest(Wide balance) const
{
    if (divisor_ != 0)
        return roundedQuotient(balance * rate_, divisor_);
    if (balance < 0)
        return -interestOfPositive(-balance);
    return interestOfPositive(balance);
}

Wide PeriodRate::interestOfPositive(Wide balance) const
{
    if (balance == 0)
        return 0;
    // Extended precision decides all but the values within a hair of a
    // half cent; those are settled with integers.
    const long double x = static_cast<long double>(balance) * approx_;
    const long double margin = std::fabs(x) * 1e-15L + 1e-9L;
    const long double low = std::floor(x - margin + 0.5L), high = std::floor(x + margin + 0.5L);
    if (low == high)
        return static_cast<Wide>(low);
    // x is near N + 1/2: B r >= N + 1/2  <=>  (P/D)^(a/b) >= (2B + 2N + 1) / 2B
    //                                     <=>  P^a (2B)^b >= D^a (2B + 2N + 1)^b.
    const Wide n = static_cast<Wide>(std::floor(x));
    const Wide q = 2 * balance + 2 * n + 1;
    if (q <= 0)
        return static_cast<Wide>(low);
    Limbs left = power(static_cast<std::uint32_t>(d_ + rate_), a_);
    left = product(left, power(limbsOf(static_cast<WideUnsigned>(2 * balance)), b_));
    Limbs right = power(static_cast<std::uint32_t>(d_), a_);
    right = product(right, power(limbsOf(static_cast<WideUnsigned>(q)), b_));
    const int order = compare(left, right);
    // Exactly half a cent (a rational root) rounds away from zero.
    return order > 0 || (order == 0 && 2 * n + 1 > 0) ? n + 1 : n;
}
