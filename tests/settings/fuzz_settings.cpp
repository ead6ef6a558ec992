// libFuzzer target over everything that reads text from the settings file:
// the profile reader and writer and the number readers.
#include "NumberEncoding.h"
#include "ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::string value;
    for (const char* key : {"SalesPrice", "Term", "Run"}) {
        if (profile_text::find(content, "LastValues", key, value)) {
            if (auto real = parseReal(value, "."))
                (void)storeAsDouble(*real > 1e300L || *real < -1e300L ? 0.0L : *real);
            (void)parseReal(value, ",");
            (void)parseInteger(value);
        }
    }
    (void)parseReal(content, ".");
    (void)parseInteger(content);
    // A write keeps every other byte: the key must then read back as written.
    const std::string written = profile_text::withValue(content, "LastValues", "Term", "30");
    if (!profile_text::find(written, "LastValues", "Term", value) || value != "30")
        __builtin_trap();
    return 0;
}
