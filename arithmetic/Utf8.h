#pragma once

#include <cstddef>
#include <string_view>

// Count of Unicode characters in UTF-8 text (continuation bytes are not counted).
inline std::size_t utf8CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// The code points of UTF-8 text, in order; a malformed byte reads as U+FFFD.
template <typename Visit>
void forEachCodePoint(std::string_view text, Visit visit)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) {
            visit(char32_t(0xFFFD));
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        visit(c);
        i += length;
    }
}
