#include "TextCompare.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Order of the ASCII punctuation; the blank comes first.
constexpr char16_t kPunct[] = u" !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

constexpr quint32 kPunctBase = 0x001000;
constexpr quint32 kSymbolBase = 0x002000;  // + code unit, below every digit
constexpr quint32 kDigitBase = 0x020000;
constexpr quint32 kLatinBase = 0x030000;  // + 16 per letter of a..z
constexpr quint32 kLetterBase = 0x040000; // + code unit for other scripts

struct CharInfo {
    quint32 w1[2] = {0, 0};  // primary weights; n of them are used
    quint16 w2 = 0;          // accent or variant; 0 for the plain character
    quint8 n = 0;            // 0: ignored at the first two levels
    char16_t folded = 0;
};

quint32 latin(char16_t lower) { return kLatinBase + quint32(lower - u'a') * 16; }

int punctIndex(char16_t c)
{
    for (std::size_t i = 0; i + 1 < std::size(kPunct); ++i)
        if (kPunct[i] == c) return int(i);
    return -1;
}

CharInfo computeInfo(char16_t c)
{
    CharInfo info;
    const char16_t f = QChar(c).toCaseFolded().unicode();
    info.folded = f;
    const QChar fc(f);
    const auto cat = fc.category();
    if (f == u'-' || f == u'\'' || f == 0x00AD || f == 0x2010 || f == 0x2011 || cat == QChar::Other_Control
        || cat == QChar::Other_Format)
        return info;

    info.n = 1;
    if (f == 0x00A0) {  // no-break space sorts as a blank
        info.w1[0] = kPunctBase;
        info.w2 = f;
        return info;
    }
    if (const int p = punctIndex(f); p >= 0) {
        info.w1[0] = kPunctBase + quint32(p);
        return info;
    }
    if (const int d = fc.digitValue(); d >= 0 && d <= 9) {
        info.w1[0] = kDigitBase + quint32(d);
        info.w2 = (f == u'0' + d) ? 0 : f;
        return info;
    }
    if (!fc.isLetter()) {
        info.w1[0] = kSymbolBase + f;
        return info;
    }

    // Letters that are two letters, or a letter of their own near a base letter.
    switch (f) {
    case 0x00E6: info.n = 2; info.w1[0] = latin(u'a'); info.w1[1] = latin(u'e'); info.w2 = f; return info;
    case 0x0153: info.n = 2; info.w1[0] = latin(u'o'); info.w1[1] = latin(u'e'); info.w2 = f; return info;
    case 0x00DF: info.n = 2; info.w1[0] = latin(u's'); info.w1[1] = latin(u's'); info.w2 = f; return info;
    case 0x00F0: case 0x0111: info.w1[0] = latin(u'd'); info.w2 = f; return info;
    case 0x00F8: info.w1[0] = latin(u'o'); info.w2 = f; return info;
    case 0x0142: info.w1[0] = latin(u'l'); info.w2 = f; return info;
    case 0x0131: info.w1[0] = latin(u'i'); info.w2 = f; return info;
    case 0x0127: info.w1[0] = latin(u'h'); info.w2 = f; return info;
    case 0x00FE: info.w1[0] = latin(u'z') + 8; return info;  // thorn follows z
    default: break;
    }

    // Strip accents: follow the decomposition while it starts with a letter.
    char16_t base = f;
    char16_t mark = 0;
    for (int depth = 0; depth < 4; ++depth) {
        const QString dec = QChar::decomposition(base);
        if (dec.isEmpty() || !dec.at(0).isLetter() || dec.at(0).unicode() == base) break;
        if (mark == 0) mark = dec.size() > 1 ? dec.at(1).unicode() : base;
        base = dec.at(0).toCaseFolded().unicode();
    }
    if (base >= u'a' && base <= u'z') {
        info.w1[0] = latin(base);
        info.w2 = mark;
    } else {
        info.w1[0] = kLetterBase + base;
        info.w2 = mark;
    }
    return info;
}

// The characters of Windows-1252 and the Latin blocks are looked up; the rest is computed.
constexpr char16_t kTableSize = 0x0250;

const std::array<CharInfo, kTableSize>& table()
{
    static const std::array<CharInfo, kTableSize> t = [] {
        std::array<CharInfo, kTableSize> a{};
        for (char16_t c = 0; c < kTableSize; ++c) a[c] = computeInfo(c);
        return a;
    }();
    return t;
}

inline CharInfo infoOf(char16_t c) { return c < kTableSize ? table()[c] : computeInfo(c); }

inline void put(QByteArray& k, quint32 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) k.append(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

namespace TextCompare {

QByteArray sortKey(QStringView text)
{
    const qsizetype n = text.size();
    std::array<CharInfo, 64> local;
    std::vector<CharInfo> heap;
    CharInfo* infos = local.data();
    if (n > qsizetype(local.size())) {
        heap.resize(std::size_t(n));
        infos = heap.data();
    }
    for (qsizetype i = 0; i < n; ++i) infos[i] = infoOf(text[i].unicode());

    QByteArray k;
    k.reserve(n * 9 + 11);
    // Each level ends in zeros that sort below every entry of that level, so a text that
    // is a prefix of another sorts first.
    for (qsizetype i = 0; i < n; ++i)
        for (int j = 0; j < infos[i].n; ++j) put(k, infos[i].w1[j], 3);
    put(k, 0, 3);
    for (qsizetype i = 0; i < n; ++i)
        for (int j = 0; j < infos[i].n; ++j) put(k, infos[i].w2, 2);
    put(k, 0, 2);
    for (qsizetype i = 0; i < n; ++i) {
        if (infos[i].n != 0) continue;
        put(k, quint32(i + 1), 4);
        put(k, infos[i].folded, 2);
    }
    put(k, 0, 4);
    put(k, 0, 2);
    for (qsizetype i = 0; i < n; ++i) put(k, infos[i].folded, 2);
    return k;
}

int compare(QStringView a, QStringView b)
{
    const QByteArray ka = sortKey(a);
    const QByteArray kb = sortKey(b);
    const qsizetype m = std::min(ka.size(), kb.size());
    if (const int r = std::memcmp(ka.constData(), kb.constData(), std::size_t(m)); r != 0) return r < 0 ? -1 : 1;
    return ka.size() < kb.size() ? -1 : (ka.size() > kb.size() ? 1 : 0);
}

bool equalsNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (infoOf(a[i].unicode()).folded != infoOf(b[i].unicode()).folded) return false;
    return true;
}

}  // namespace TextCompare
