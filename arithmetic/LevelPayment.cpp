#include "LevelPayment.h"

#include "BigNatural.h"
#include "Schedule.h"
#include "WideCents.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// r = rate / kRateDivisor: rate in ten-thousandths of a percent a year, twelve months.
constexpr std::int64_t kRateDivisor = 12'000'000;
// Beyond this the candidate payments' doubled halves leave 64 bits.
constexpr Money::Raw kMaxLoan = Money::Raw(1) << 61;

bool validInput(Cents loan, Rate rate, int months)
{
    return loan.units() > 0 && loan.units() <= kMaxLoan && rate >= -kMaxRateMagnitude && rate <= kMaxRateMagnitude
        && months >= 1 && months <= kMaxScheduleMonths;
}

// loan / months rounded half away from zero (both positive).
Cents zeroRatePayment(Cents loan, int months)
{
    return moneyOf(roundedQuotient(loan.units(), months));
}

} // namespace

std::optional<Cents> levelPaymentByIntegers(Cents loan, Rate yearly, int months)
{
    if (!validInput(loan, yearly, months))
        return std::nullopt;
    const std::int64_t rate = yearly.units();
    if (rate == 0)
        return zeroRatePayment(loan, months);

    // With q = D + rate and r = rate / D, the exact payment is
    //   X = loan x rate x q^n / (D x (q^n - D^n)),
    // and X < c + 1/2  <=>  2 x loan x |rate| x q^n < (2c + 1) x D x |q^n - D^n|
    // (both sides' signs follow the rate's). The rounded payment is the least c
    // for which that holds, found by halving [0, 2 x loan]: the payment never
    // exceeds loan x (1 + |r|).
    const auto q = static_cast<std::uint32_t>(kRateDivisor + rate);
    const Limbs qn = power(q, months);
    const Limbs dn = power(static_cast<std::uint32_t>(kRateDivisor), months);
    Limbs left = qn;
    multiply(left, static_cast<std::uint64_t>(loan.units()));
    multiply(left, 2 * static_cast<std::uint64_t>(rate < 0 ? -rate : rate));
    Limbs right = compare(qn, dn) > 0 ? difference(qn, dn) : difference(dn, qn);
    multiply(right, static_cast<std::uint64_t>(kRateDivisor));

    const auto below = [&](Money::Raw c) {
        Limbs bound = right;
        multiply(bound, 2 * static_cast<std::uint64_t>(c) + 1);
        return compare(left, bound) < 0;
    };
    Money::Raw low = 0, high = 2 * loan.units(); // below(high) holds; find the least such c
    if (below(low))
        return Money(low);
    while (high - low > 1) {
        const Money::Raw middle = low + (high - low) / 2;
        (below(middle) ? high : low) = middle;
    }
    return Money(high);
}

std::optional<Cents> levelPayment(Cents loan, Rate yearly, int months)
{
    if (!validInput(loan, yearly, months))
        return std::nullopt;
    const std::int64_t rate = yearly.units();
    if (rate == 0)
        return zeroRatePayment(loan, months);

    // Extended precision first: 1 - (1 + r)^-n as -expm1(-n log1p(r)) keeps its
    // relative error within a few hundred units of 2^-64 (below 2e-17) for every
    // rate and term allowed. Only a value within 1e-15 of it from a half cent is
    // left to the integers.
    const long double r = static_cast<long double>(rate) / kRateDivisor;
    const long double x = static_cast<long double>(loan.units()) * r / -std::expm1l(-months * std::log1pl(r));
    const long double margin = x * 1e-15L + 1e-9L;
    const long double low = std::floor(x - margin + 0.5L), high = std::floor(x + margin + 0.5L);
    if (low == high && std::isfinite(x))
        return Money(static_cast<Money::Raw>(low));
    return levelPaymentByIntegers(loan, yearly, months);
}
