#include "BigNatural.h"

#include <algorithm>

namespace {

void trim(Limbs& x)
{
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

} // namespace

Limbs limbsOf(WideUnsigned value)
{
    Limbs x;
    for (; value != 0; value >>= 32)
        x.push_back(static_cast<std::uint32_t>(value));
    return x;
}

void multiply(Limbs& x, std::uint64_t factor)
{
    WideUnsigned carry = 0;
    for (std::uint32_t& limb : x) {
        carry += static_cast<WideUnsigned>(limb) * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    for (; carry != 0; carry >>= 32)
        x.push_back(static_cast<std::uint32_t>(carry));
    trim(x);
}

Limbs product(const Limbs& a, const Limbs& b)
{
    if (a.empty() || b.empty())
        return {};
    Limbs x(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = static_cast<std::uint64_t>(a[i]) * b[j] + x[i + j] + carry;
            x[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            const std::uint64_t t = static_cast<std::uint64_t>(x[k]) + carry;
            x[k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    trim(x);
    return x;
}

Limbs power(std::uint32_t base, int exponent)
{
    Limbs x{1};
    x.reserve(static_cast<std::size_t>(exponent) + 1);
    for (int i = 0; i < exponent; ++i)
        multiply(x, base);
    return x;
}

Limbs power(const Limbs& base, int exponent)
{
    Limbs result{1}, square = base;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1)
            result = product(result, square);
        if (exponent > 1)
            square = product(square, square);
    }
    return result;
}

int compare(const Limbs& a, const Limbs& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Limbs difference(const Limbs& a, const Limbs& b)
{
    Limbs d = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        std::int64_t v = static_cast<std::int64_t>(d[i]) - borrow - (i < b.size() ? b[i] : 0);
        borrow = v < 0 ? 1 : 0;
        d[i] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    trim(d);
    return d;
}

Limbs sum(const Limbs& a, const Limbs& b)
{
    Limbs s(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        carry += (i < a.size() ? a[i] : 0) + static_cast<std::uint64_t>(i < b.size() ? b[i] : 0);
        s[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    trim(s);
    return s;
}
