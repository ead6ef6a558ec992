#include "PresentValueSign.h"

namespace {

__extension__ typedef unsigned __int128 WideUnsigned;

// Unsigned integers of any size, least significant 32 bits first; just the
// three operations needed here (the core uses no big-number library).
using Limbs = std::vector<std::uint32_t>;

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
}

void add(Limbs& x, const Limbs& y)
{
    if (x.size() < y.size())
        x.resize(y.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        carry += static_cast<std::uint64_t>(x[i]) + (i < y.size() ? y[i] : 0);
        x[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        x.push_back(static_cast<std::uint32_t>(carry));
}

int compare(Limbs a, Limbs b)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
    while (!b.empty() && b.back() == 0)
        b.pop_back();
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

} // namespace

int presentValueSign(const std::vector<Cents>& pays, Cents amount, std::int64_t a, std::int64_t d)
{
    const auto q = static_cast<std::uint64_t>(d + a);
    // Horner: after payment k, sum = sum of pays[j-1] x d^j x q^(k-j) over j <= k.
    Limbs sum{0}, dk{1}, qn{1};
    for (const Cents pay : pays) {
        multiply(sum, q);
        multiply(dk, static_cast<std::uint64_t>(d));
        Limbs term = dk;
        multiply(term, static_cast<std::uint64_t>(pay));
        add(sum, term);
        multiply(qn, q);
    }
    multiply(qn, static_cast<std::uint64_t>(amount));
    return compare(sum, qn);
}
