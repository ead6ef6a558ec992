#include "PresentValueSign.h"

#include "BigNatural.h"

int presentValueSign(const std::vector<Cents>& pays, Cents amount, std::int64_t a, std::int64_t d)
{
    const auto q = static_cast<std::uint64_t>(d + a);
    // Horner: after payment k, total = sum of pays[j-1] x d^j x q^(k-j) over j <= k.
    Limbs total, dk = limbsOf(1), qn = limbsOf(1);
    for (const Cents pay : pays) {
        multiply(total, q);
        multiply(dk, static_cast<std::uint64_t>(d));
        Limbs term = dk;
        multiply(term, static_cast<std::uint64_t>(pay.units()));
        total = sum(total, term);
        multiply(qn, q);
    }
    multiply(qn, static_cast<std::uint64_t>(amount.units()));
    return compare(total, qn);
}
