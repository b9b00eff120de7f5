/*
 * Locates and reads list files. GtLstFlDir gives the working directory, or the program's directory
 * when none is set, and GtLstFlPth joins a name to it. RdLstFl creates a missing file, then reads
 * it as Windows-1252 up to its first NUL byte. TrmWs and AtoI use C whitespace: space and tab
 * through carriage return.
 */
#include "LstFlUtl.h"

#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "platform/Paths.h"
#include "platform/TextMode.h"
#include "platform/Win1252.h"

#include <QFile>
#include <limits>

QString GtLstFlDir()
{
    QString dir = GtUtls()->GtWrkDir();
    if (dir.isEmpty()) dir = Paths::programDir();
    return dir;
}

int GtLstFlPth(const QString& name, QString& path)
{
    path = Paths::join(GtLstFlDir(), name).trimmed();
    return path.isEmpty() ? 0 : 1;
}

bool RdLstFl(const QString& path, QString& text)
{
    if (!TextMode::createIfMissing(path)) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    text = Win1252::toUnicode(bytes);
    return true;
}

namespace {
bool isCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}
}  // namespace

QStringView TrmWs(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isCSpace(text[b])) ++b;
    while (e > b && isCSpace(text[e - 1])) --e;
    return text.mid(b, e - b);
}

int AtoI(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) neg = text[i++] == u'-';
    long long v = 0;
    // Clamping at INT_MAX + 1 avoids overflow and still lets "-2147483648" give INT_MIN.
    // "99999999999" gives INT_MAX, its negative gives INT_MIN, and a text with no digits gives 0.
    constexpr long long cap = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > cap) v = cap;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
