// One libFuzzer target per reader: FUZZ_KIND names the reader (built four times).
#include "Converter.h"
#include "Writers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto doc = vzd::read(bytes, vzd::InKind::FUZZ_KIND);
    if (doc) {
        // The writers see whatever a reader can produce.
        (void)vzd::writeText(*doc);
        (void)vzd::writeRtf(*doc);
        (void)vzd::writeHtml(*doc);
    }
    return 0;
}
