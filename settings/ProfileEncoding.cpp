#include "ProfileEncoding.h"

#include <cstdint>

// Hand-written rather than Qt's or iconv's converters: those replace unpaired
// surrogates, and a save must keep every byte it does not change.
namespace profile_encoding {

namespace {

constexpr std::string_view kBomLE = "\xFF\xFE";
constexpr std::string_view kBomBE = "\xFE\xFF";

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendUnit(std::string& out, std::uint16_t unit, bool bigEndian)
{
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The code point of the UTF-8 sequence at `pos` (surrogates included), and
// its length; a byte that starts no valid sequence stands for itself (U+0000
// to U+00FF), so that any text encodes.
std::uint32_t nextCode(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos);
    int length = first < 0x80 ? 1 : first >= 0xC2 && first < 0xE0 ? 2 : first >= 0xE0 && first < 0xF0 ? 3
                                 : first >= 0xF0 && first < 0xF5                               ? 4
                                                                                                : 0;
    std::uint32_t code = length == 1 ? first : length == 2 ? first & 0x1F : length == 3 ? first & 0x0F : first & 0x07;
    bool valid = length > 0 && pos + length <= text.size();
    for (int i = 1; valid && i < length; ++i) {
        valid = (byte(pos + i) & 0xC0) == 0x80;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms and code points beyond U+10FFFF do not decode.
    if (valid && ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))))
        valid = false;
    if (!valid) {
        ++pos;
        return first;
    }
    pos += static_cast<std::size_t>(length);
    return code;
}

} // namespace

Decoded decode(std::string bytes)
{
    Decoded decoded;
    const bool le = bytes.starts_with(kBomLE), be = bytes.starts_with(kBomBE);
    if (!le && !be) {
        decoded.text = std::move(bytes);
        return decoded;
    }
    decoded.encoding = le ? Encoding::Utf16LE : Encoding::Utf16BE;
    std::size_t end = bytes.size();
    if ((end - 2) % 2 != 0)
        decoded.oddByte = bytes.substr(--end);
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return le ? a | (b << 8) : (a << 8) | b;
    };
    decoded.text.reserve(end - 2);
    for (std::size_t i = 2; i < end; i += 2) {
        std::uint32_t code = unitAt(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 2 < end) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(decoded.text, code);
    }
    return decoded;
}

std::string encode(Decoded decoded)
{
    if (decoded.encoding == Encoding::Bytes)
        return std::move(decoded.text);
    const bool be = decoded.encoding == Encoding::Utf16BE;
    std::string out(be ? kBomBE : kBomLE);
    out.reserve(2 + 2 * decoded.text.size() + decoded.oddByte.size());
    for (std::size_t pos = 0; pos < decoded.text.size();) {
        const std::uint32_t code = nextCode(decoded.text, pos);
        if (code < 0x10000) {
            appendUnit(out, static_cast<std::uint16_t>(code), be);
        } else {
            appendUnit(out, static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)), be);
            appendUnit(out, static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)), be);
        }
    }
    return out + decoded.oddByte;
}

} // namespace profile_encoding
