#pragma once
// Windows-1252, the byte form of every text file and RTF code page the converter handles.
#include <string>
#include <string_view>

namespace vzd {

char32_t cp1252ToUnicode(unsigned char byte);
// 0 when the character has no Windows-1252 byte.
unsigned char unicodeToCp1252(char32_t ch);

// The character at i, moving i past it; a malformed sequence gives U+FFFD and moves one byte.
char32_t nextUtf8(std::string_view bytes, std::size_t& i);
// Decodes UTF-8; malformed sequences become U+FFFD.
std::u32string fromUtf8(std::string_view bytes);
std::u32string fromCp1252(std::string_view bytes);

}  // namespace vzd
