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
