#pragma once
// Windows-1252, the byte form of every text file and RTF code page the converter handles.
#include <string>

namespace vzd {

char32_t cp1252ToUnicode(unsigned char byte);
// 0 when the character has no Windows-1252 byte.
unsigned char unicodeToCp1252(char32_t ch);

// Decodes UTF-8; malformed sequences become U+FFFD.
std::u32string fromUtf8(std::string_view bytes);
std::u32string fromCp1252(std::string_view bytes);

}  // namespace vzd
