/*
 * Converts between bytes and QString as UTF-8 that keeps any byte: Dec decodes valid sequences and
 * turns each byte that is no valid UTF-8 into the lone code unit 0xDC00 plus that byte, and Enc
 * turns 0xDC80..0xDCFF back into the byte. Spl splits a slash-separated path at its last slash.
 */
#include "ArcNms.h"

namespace ArcNms {

QString Dec(const QByteArray& b)
{
    QString out;
    out.reserve(b.size());
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // An ASCII byte is taken as is.
        if (c < 0x80) {
            out += QChar(char16_t(c));
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
            least = 0x10000;
        }
        // A lead byte without enough bytes left, or a byte that starts no sequence (0x80..0xBF,
        // 0xF8..0xFF), fails here; example: C3 A9 gives len 2, cp 0x03, then (0x03 << 6) | 0x29 =
        // 0xE9.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Rejects overlong forms, values past 0x10FFFF and surrogate code points; C0 80 gives cp
        // 0, below least 0x80, so it is escaped.
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            // Only the lead byte is escaped and the scan goes on at the next byte, so the bytes
            // after it are judged each on their own.
            out += QChar(char16_t(0xDC00 + c));
            ++i;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        i += len;
    }
    return out;
}

QByteArray Enc(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    const auto put = [&](char32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        // A high surrogate followed by a low one is one code point and becomes four bytes.
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            put(QChar::surrogateToUcs4(u, s[i + 1].unicode()));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += char(u - 0xDC00);  // a byte that was no UTF-8
        } else if (QChar::isSurrogate(u)) {
            // Any other lone surrogate is written as the replacement character U+FFFD.
            put(0xFFFD);
        } else {
            put(u);
        }
    }
    return out;
}

std::pair<QString, QString> Spl(const QString& rel)
{
    // "a/b/c.txt" gives "a/b" and "c.txt"; without a slash the folder is empty and the name is the
    // whole text.
    const qsizetype cut = rel.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? std::pair{QString(), rel} : std::pair{rel.left(cut), rel.mid(cut + 1)};
}

}  // namespace ArcNms
