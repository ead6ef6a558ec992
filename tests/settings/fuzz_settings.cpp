// libFuzzer target over everything that reads text from the settings file:
// the decoding of the file's bytes (8-bit, UTF-16 in either byte order), the
// profile reader and writer (LF, CRLF and lone-CR lines) and the number readers.
// An input that starts with byte 01 is repeated to a file of up to 256 KiB, so
// that huge files are read and written too (a slow one trips -timeout).
#include "NumberEncoding.h"
#include "ProfileEncoding.h"
#include "ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string fileBytes(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 3 || data[0] != 0x01)
        return bytes;
    const std::string unit = bytes.substr(2);
    const std::size_t target = (std::size_t(data[1]) + 1) * 1024;
    bytes.clear();
    while (bytes.size() < target)
        bytes += unit;
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = fileBytes(data, size);
    // Reading and writing back a file changes none of its bytes.
    profile_encoding::Decoded decoded = profile_encoding::decode(bytes);
    if (profile_encoding::encode(decoded) != bytes)
        __builtin_trap();
    const std::string& content = decoded.text;

    std::string value;
    for (const char* key : {"SalesPrice", "Term", "Run"}) {
        if (profile_text::find(content, "LastValues", key, value)) {
            if (value.size() > profile_text::kMaxValueLength)
                __builtin_trap();
            if (auto real = parseReal(value, "."))
                (void)storeAsDouble(*real > 1e300L || *real < -1e300L ? 0.0L : *real);
            (void)parseReal(value, ",");
            (void)parseInteger(value);
        }
    }
    if (size < 4096) {
        (void)parseReal(content, ".");
        (void)parseInteger(content);
    }
    // A write keeps every other byte: the key must then read back as written,
    // also after the text has gone through the file's encoding and back.
    decoded.text = profile_text::withValue(content, "LastValues", "Term", "30");
    if (!profile_text::find(decoded.text, "LastValues", "Term", value) || value != "30")
        __builtin_trap();
    const profile_encoding::Decoded reread = profile_encoding::decode(profile_encoding::encode(decoded));
    if (!profile_text::find(reread.text, "LastValues", "Term", value) || value != "30")
        __builtin_trap();
    return 0;
}
