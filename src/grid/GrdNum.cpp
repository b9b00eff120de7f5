#include "GrdNum.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace GrdNum {

namespace {

// The ASCII prefix of a text that a number can stand in, after leading blanks.
QByteArray AsciiHead(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' ||
                               text[i] == u'\r' || text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    QByteArray out;
    for (; i < text.size() && i < 400 && text[i].unicode() < 0x80; ++i) out.append(char(text[i].unicode()));
    return out;
}

// Takes an optional sign off the front; true for a minus.
bool TkSgn(const char*& b, const char* e)
{
    if (b == e || (*b != '+' && *b != '-')) return false;
    return *b++ == '-';
}

}  // namespace

QString FmtNum(double value, int decimals)
{
    // The widest fixed-format double has 309 integer digits.
    std::array<char, 400> buf{};
    const int prec = decimals < 0 ? 6 : std::min(decimals, 60);
    if (!std::isfinite(value)) return std::isnan(value) ? QStringLiteral("nan") : (value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf"));
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, prec);
    if (res.ec != std::errc()) return QString();
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

double RdNum(QStringView text)
{
    const QByteArray head = AsciiHead(text);
    const char* b = head.constData();
    const char* e = b + head.size();
    const bool neg = TkSgn(b, e);
    // from_chars takes no sign of its own besides '-'; a second sign is not a number.
    if (b == e || *b == '+' || *b == '-') return 0.0;
    double v = 0.0;
    const auto res = std::from_chars(b, e, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // atof gives HUGE_VAL or 0 here; keep the sign and magnitude class.
        const bool tiny = [&] {
            for (const char* p = b; p != res.ptr; ++p)
                if (*p == 'e' || *p == 'E') return p + 1 != res.ptr && p[1] == '-';
            return false;
        }();
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc()) {
        return 0.0;
    }
    return neg ? -v : v;
}

long long RdInt(QStringView text)
{
    const QByteArray head = AsciiHead(text);
    const char* b = head.constData();
    const char* e = b + head.size();
    const bool neg = TkSgn(b, e);
    long long v = 0;
    for (; b != e && *b >= '0' && *b <= '9'; ++b) {
        if (v > (std::numeric_limits<long long>::max() - 9) / 10) break;
        v = v * 10 + (*b - '0');
    }
    return neg ? -v : v;
}

}  // namespace GrdNum
