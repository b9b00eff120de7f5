// Feeds arbitrary bytes to the parser's text entry points: the resume test, the text parse,
// the handed-over text, the mail subject, and reads every field into small buffers.
// The entry points are called directly, so their declarations are wanted here.
#define ZRD_BUILDING
#include "ZaRizuruDudero/ZaRizuruDudero.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void readAllFields()
{
    for (int sel = -1; sel <= 18; ++sel) {
        for (int size : {1, 7, 256}) {
            char buf[257];
            std::memset(buf, 0x5A, sizeof buf);
            const int r = ordinal_6(sel, buf, size);
            if ((r != 0 && r != 1) || std::memchr(buf, '\0', static_cast<std::size_t>(size)) == nullptr ||
                buf[size] != 0x5A)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int n = static_cast<int>(text.size());

    const int det = ordinal_9(text.c_str(), 16, "");
    if (det < 0 || det > 2) std::abort();

    if (ordinal_8(text.c_str(), n, 1, 0) > 1) std::abort();
    readAllFields();

    // A length that cuts the text short, then the handed-over text.
    ordinal_8(text.c_str(), n / 2, 1, 0);
    ordinal_10(text.c_str(), n, 0);
    ordinal_8(nullptr, 0, 1, 0);
    readAllFields();

    // The first line handed over as the record's file path, whose title backs the name.
    const std::string path = "/r/" + text.substr(0, text.find('\n'));
    ordinal_10(path.c_str(), static_cast<int>(path.size()), 0);
    if (ordinal_8(text.c_str(), n, 1, 0) > 1) std::abort();
    readAllFields();

    // The text as a mail subject with nothing to read.
    ordinal_2(nullptr, nullptr, text.c_str(), 2, 3, "");
    readAllFields();
    return 0;
}
