/*
 * Converts single characters between Unicode and Windows-1252 through a shared table, and decodes
 * UTF-8 one character at a time for the whole-string converters and for other readers.
 */
#include "Cp1252.h"

#include "common/Cp1252Table.h"

namespace vzd {
char32_t cp1252ToUnicode(unsigned char byte) { return cp1252::toUnicode(byte); }

unsigned char unicodeToCp1252(char32_t ch) { return cp1252::fromUnicode(ch); }

char32_t nextUtf8(std::string_view bytes, std::size_t& i)
{
    const std::size_t n = bytes.size();
    // i must be below bytes.size(), because the lead byte is read unchecked.
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    // The lead byte fixes the length and its payload bits: E2 82 AC starts at 2, becomes 0x82 and
    // then 0x20AC.
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    }
    // A stray continuation byte or an unknown lead leaves len at 0, and a sequence cut off by the
    // end fails here.
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
        const auto cc = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        if ((cc & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogate code points and values above U+10FFFF are refused like malformed bytes, advancing
    // only one byte.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

std::u32string fromUtf8(std::string_view bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) out.push_back(nextUtf8(bytes, i));
    return out;
}

std::u32string fromCp1252(std::string_view bytes)
{
    std::u32string out;
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = cp1252ToUnicode(static_cast<unsigned char>(bytes[i]));
    return out;
}

}  // namespace vzd
