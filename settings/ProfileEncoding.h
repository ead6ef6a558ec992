#pragma once

#include <string>
#include <string_view>

// How a profile file's bytes become the text that profile_text works on, and
// back. A file that starts with a UTF-16 byte-order mark (either byte order) is
// UTF-16 and is written back as UTF-16 with the same mark; any other file is
// taken byte for byte. decode() then encode() gives back every byte, even of a
// malformed UTF-16 file (unpaired surrogates, an odd last byte).
namespace profile_encoding {

enum class Encoding { Bytes, Utf16LE, Utf16BE };

struct Decoded {
    Encoding encoding = Encoding::Bytes;
    std::string text;     // UTF-8 for a UTF-16 file (unpaired surrogates kept as
                          // their 3-byte forms), else the bytes themselves
    std::string oddByte;  // the last byte of a UTF-16 file of odd length
};

Decoded decode(std::string bytes);
std::string encode(Decoded decoded);

} // namespace profile_encoding
