#pragma once
// Windows-1252, the byte encoding of every file and library buffer the program exchanges.
// Qt has no codec for it, and Latin-1 differs in 0x80-0x9F.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Win1252 {

// Bytes to text. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value, as Windows does.
QString toUnicode(QByteArrayView bytes);
// Text to bytes; a character Windows-1252 cannot hold becomes '?'.
QByteArray fromUnicode(QStringView text);

// Single characters.
char16_t toUnicode(unsigned char byte);
// 0 when the character has no Windows-1252 byte.
unsigned char fromUnicode(char16_t ch);

// A NUL-terminated Windows-1252 C string (null gives an empty text).
QString fromCString(const char* text);
// Copies text into a fixed buffer of `size` bytes, cut to fit and always terminated.
void toBuffer(QStringView text, char* buffer, std::size_t size);

}  // namespace Win1252
