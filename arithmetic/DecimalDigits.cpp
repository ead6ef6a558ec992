#include "DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

void DecimalDigits::normalise()
{
    while (count_ > 0 && buffer_[static_cast<std::size_t>(count_ - 1)] == '0')
        --count_;
    int leading = 0;
    while (leading < count_ && buffer_[static_cast<std::size_t>(leading)] == '0')
        ++leading;
    if (leading > 0) {
        std::memmove(buffer_.data(), buffer_.data() + leading, static_cast<std::size_t>(count_ - leading));
        count_ -= leading;
        pointPosition -= leading;
    }
    if (count_ == 0) {
        negative = false;
        pointPosition = 0;
    }
}

std::string DecimalDigits::integerDigits() const
{
    if (pointPosition <= 0)
        return {};
    std::string out(digits().substr(0, static_cast<std::size_t>(pointPosition)));
    out.resize(static_cast<std::size_t>(pointPosition), '0');
    return out;
}

std::string DecimalDigits::fractionDigits(int count) const
{
    std::string out(static_cast<std::size_t>(std::max(count, 0)), '0');
    for (int i = 0; i < count; ++i) {
        const int index = pointPosition + i;
        if (index >= 0 && index < count_)
            out[static_cast<std::size_t>(i)] = buffer_[static_cast<std::size_t>(index)];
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
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 17).ptr;
    d.negative = std::signbit(x);
    d.buffer_[0] = text[0];
    std::memcpy(d.buffer_.data() + 1, text + 2, 17);
    d.count_ = 18;
    int exponent = 0;
    std::from_chars(text + 21, end, exponent);
    d.pointPosition = (text[20] == '-' ? -exponent : exponent) + 1;
    d.normalise();
    return d;
}

DecimalDigits roundHalfAwayFromZero(DecimalDigits d, int decimals, int maxSignificant)
{
    const int keep = std::min(d.pointPosition + decimals, maxSignificant);
    if (keep >= d.count_)
        return d;
    if (keep < 0) {
        d.count_ = 0;
        d.normalise();
        return d;
    }
    const bool roundUp = d.buffer_[static_cast<std::size_t>(keep)] >= '5';
    d.count_ = keep;
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && d.buffer_[static_cast<std::size_t>(i)] == '9')
            d.buffer_[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.buffer_[static_cast<std::size_t>(i)];
        } else {
            // All nines: 1 followed by the zeros, one place further left.
            std::memmove(d.buffer_.data() + 1, d.buffer_.data(), static_cast<std::size_t>(d.count_));
            d.buffer_[0] = '1';
            ++d.count_;
            ++d.pointPosition;
        }
    }
    d.normalise();
    return d;
}
