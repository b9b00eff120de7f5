/*
 * Converts names between the system's bytes and QString with no loss: Dec reads UTF-8 and keeps
 * each byte it cannot read as one character of U+DC80..U+DCFF, and Enc writes those back as the
 * bytes they came from. Spl and Spld work on names already decoded.
 */
#include "ArcNms.h"

#include <algorithm>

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
        if (c < 0x80) {
            out += QChar(char16_t(c));
            ++i;
            continue;
        }
        // A lead byte sets the length and keeps its payload bits; least is the smallest code point
        // that length may carry. A continuation byte, or 0xF8..0xFF as a lead, leaves len at 0, so
        // that byte is escaped.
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
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, values past U+10FFFF and surrogates are refused: C0 80 gives cp 0, below
        // least 0x80, so C0 becomes U+DCC0 and the lone 80 after it U+DC80.
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += QChar(char16_t(0xDC00 + c));
            // Only the lead byte is escaped; the bytes after it are read again on their own.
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
        // For example U+00E9 gives C3 A9: 0xC0 | 0x03, then 0x80 | 0x29.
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
        // A paired surrogate becomes one four-byte sequence; U+DC80..U+DCFF give back the bytes
        // 0x80..0xFF Dec took them from; any other lone surrogate becomes U+FFFD, written EF BF
        // BD.
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
            put(QChar::surrogateToUcs4(u, s[i + 1].unicode()));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += char(u - 0xDC00);  // a byte that was no UTF-8
        } else if (QChar::isSurrogate(u)) {
            put(0xFFFD);
        } else {
            put(u);
        }
    }
    return out;
}

std::pair<QString, QString> Spl(const QString& rel)
{
    const qsizetype cut = rel.lastIndexOf(QLatin1Char('/'));
    // "a/b/c.txt" gives {"a/b", "c.txt"}; "c.txt" gives {"", "c.txt"}.
    return cut < 0 ? std::pair{QString(), rel} : std::pair{rel.left(cut), rel.mid(cut + 1)};
}

QString Spld(const QString& nme)
{
    // A name with no escaped byte is returned as it is.
    if (std::none_of(nme.cbegin(), nme.cend(), [](QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; })) return nme;
    static constexpr char16_t kHi[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
    };
    QString out;
    // Otherwise the whole name is re-encoded and read byte by byte, its well-formed non-ASCII
    // characters included: a byte below 0x80 stands for itself, any other is looked up in kHi at
    // its value less 0x80.
    for (const char b : Enc(nme)) {
        const auto u = static_cast<unsigned char>(b);
        out += QChar(u < 0x80 ? char16_t(u) : kHi[u - 0x80]);
    }
    return out;
}

}  // namespace ArcNms
