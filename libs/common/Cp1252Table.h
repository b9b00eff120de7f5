#pragma once
// The Windows-1252 code page as plain constexpr C++, shared by the program's codec and by
// our libraries, which stay free of Qt (the converter is also built with clang for fuzzing).
#include <cstddef>

namespace cp1252 {

// 0x80-0x9F; the five undefined bytes map to the C1 controls of the same value, as Windows does.
inline constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char16_t toUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : static_cast<char16_t>(byte);
}

// 0 when the character has no Windows-1252 byte.
constexpr unsigned char fromUnicode(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < 32; ++i)
        if (kHigh[i] == ch) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

static_assert(toUnicode(0x80) == 0x20AC && fromUnicode(0x2122) == 0x99 && fromUnicode(0x4E2D) == 0);

}  // namespace cp1252
