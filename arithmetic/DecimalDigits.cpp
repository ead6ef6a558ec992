#include "DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace {

void normalise(DecimalDigits& d)
{
    const auto last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
    } else if (first > 0) {
        d.digits.erase(0, first);
        d.pointPosition -= static_cast<int>(first);
    }
    if (d.digits.empty()) {
        d.negative = false;
        d.pointPosition = 0;
    }
}

} // namespace

std::string DecimalDigits::integerDigits() const
{
    if (pointPosition <= 0)
        return {};
    std::string out = digits.substr(0, static_cast<std::size_t>(pointPosition));
    out.resize(static_cast<std::size_t>(pointPosition), '0');
    return out;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const int index = pointPosition + i;
        const bool inside = index >= 0 && index < static_cast<int>(digits.size());
        out.push_back(inside ? digits[static_cast<std::size_t>(index)] : '0');
    }
    return out;
}

DecimalDigits expand18(double x)
{
    DecimalDigits d;
    if (!std::isfinite(x) || x == 0.0)
        return d;
    // Scientific with 17 decimals gives d.ddddddddddddddddde±XX: 18 significant
    // digits. to_chars is used because it ignores the C locale.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                   std::chars_format::scientific, 17).ptr;
    d.negative = std::signbit(x);
    d.digits.push_back(buffer[0]);
    d.digits.append(buffer + 2, 17);
    int exponent = 0;
    std::from_chars(buffer + 21, end, exponent);
    d.pointPosition = (buffer[20] == '-' ? -exponent : exponent) + 1;
    normalise(d);
    return d;
}

DecimalDigits roundHalfAwayFromZero(DecimalDigits d, int decimals, int maxSignificant)
{
    const int keep = std::min(d.pointPosition + decimals, maxSignificant);
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    if (keep < 0) {
        d.digits.clear();
        normalise(d);
        return d;
    }
    const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.erase(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPosition;
        }
    }
    normalise(d);
    return d;
}
