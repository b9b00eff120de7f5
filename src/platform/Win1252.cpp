#include "Win1252.h"

#include "common/Cp1252Table.h"

#include <cstring>

namespace Win1252 {

char16_t toUnicode(unsigned char byte) { return cp1252::toUnicode(byte); }

unsigned char fromUnicode(char16_t ch) { return cp1252::fromUnicode(ch); }

QString toUnicode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray fromUnicode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0) {
            out.append('\0');
            continue;
        }
        // A surrogate pair is one character outside the code page: one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ++i;
        const unsigned char b = fromUnicode(c);
        out.append(b ? static_cast<char>(b) : '?');
    }
    return out;
}

QString fromCString(const char* text)
{
    if (!text) return {};
    return toUnicode(QByteArrayView(text, static_cast<qsizetype>(std::strlen(text))));
}

void toBuffer(QStringView text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0) return;
    const QByteArray bytes = fromUnicode(text);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), size - 1);
    std::memcpy(buffer, bytes.constData(), n);
    buffer[n] = '\0';
}

}  // namespace Win1252
