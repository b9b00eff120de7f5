/*
 * Small helpers for the archive's messages: the log, paths made printable, figures and the
 * system's error texts.
 */
#include "ArcTxts.h"

#include "core/CLogFile.h"

#include <QDir>
#include <QLocale>

#include <cerrno>
#include <cstring>

namespace ArcTxts {

void Lg(const QString& s) { WrtLg(s); }

QString Shwn(const QString& pth)
{
    QString out;
    // ESC shows as \x1B, and an escaped byte U+DCFF as \xFF, the byte it stands for.
    const auto hex = [&](char16_t b) { out += QLatin1String("\\x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper(); };
    for (const QChar c : QDir::toNativeSeparators(pth)) {
        const char16_t u = c.unicode();
        if (u == '\t')
            out += QLatin1String("\\t");
        else if (u == '\n')
            out += QLatin1String("\\n");
        else if (u == '\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || u == 0x7F)
            hex(u);
        else if (u >= 0xDC80 && u <= 0xDCFF)
            hex(char16_t(u - 0xDC00));
        else
            out += c;
    }
    return out;
}

// English grouping whatever the system's locale: 1234567 gives "1,234,567".
QString Fgr(long long n) { return QLocale(QLocale::English).toString(n); }

QString SysErr(int err) { return QString::fromLocal8Bit(std::strerror(err ? err : EIO)); }

}  // namespace ArcTxts
