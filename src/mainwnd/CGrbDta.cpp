#include "CGrbDta.h"

#include "platform/FileTrust.h"
#include "platform/InstanceChannel.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CGrbDta::~CGrbDta() { Clr(); }

void CGrbDta::Clr()
{
    m_HtmlTxt.clear();
    m_PlnTxt.clear();
    m_WndTtl.clear();
    m_Txt4.clear();
    m_hWnd = 0;
    m_pBuf.reset();
}

QString GrbDtaFl::Dir()
{
    const QString rt = InstanceChannel::runtimeDir();
    if (rt.isEmpty()) return {};
    const QString dir = rt + QLatin1Char('/') + QLatin1String(kDirNme);
    const QByteArray enc = QFile::encodeName(dir);
    if (::mkdir(enc.constData(), 0700) != 0 && errno != EEXIST) return {};
    return FileTrust::privateFolderFault(dir, ::getuid()).isEmpty() ? dir : QString();
}

bool GrbDtaFl::IsBrNme(const QString& nme)
{
    if (nme.isEmpty() || nme == QLatin1String(".") || nme == QLatin1String("..") || nme.contains(QLatin1String("..")))
        return false;
    for (const QChar c : nme)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString GrbDtaFl::Rd(const QString& dir, const QString& nme, QByteArray& out)
{
    out.clear();
    if (dir.isEmpty()) return QStringLiteral("no hand-over folder");
    if (!IsBrNme(nme)) return QStringLiteral("not a bare file name");
    const QByteArray pth = QFile::encodeName(dir + QLatin1Char('/') + nme);
    const int fd = ::open(pth.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ELOOP ? QStringLiteral("symbolic link") : QStringLiteral("cannot be opened");
    QString why;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        why = QStringLiteral("cannot be read");
    else if (!S_ISREG(st.st_mode))
        why = QStringLiteral("not a regular file");
    else if (st.st_uid != ::getuid())
        why = QStringLiteral("another user's file");
    else if (st.st_size > kMaxSz)
        why = QStringLiteral("too large");
    if (why.isEmpty()) {
        out.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, size_t(out.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        out.truncate(got);
    }
    ::close(fd);
    return why;
}

int GrbDtaFl::GtTgTxt(const QString& txt, const QString& strt, const QString& end, QString& out)
{
    out.clear();
    if (txt.isEmpty()) return 0;
    const qsizetype s = txt.indexOf(strt, 0, Qt::CaseSensitive);
    if (s < 0) return 1;
    const qsizetype e = txt.indexOf(end, 0, Qt::CaseSensitive);
    if (e < 0) return 1;
    const qsizetype from = s + strt.size();
    if (e > from) out = txt.mid(from, e - from);
    return 1;
}

std::int32_t GrbDtaFl::RdHndl(const QString& txt)
{
    qsizetype i = 0;
    while (i < txt.size() && (txt[i] == QLatin1Char(' ') || (txt[i].unicode() >= 9 && txt[i].unicode() <= 13))) ++i;
    bool neg = false;
    if (i < txt.size() && (txt[i] == QLatin1Char('+') || txt[i] == QLatin1Char('-'))) neg = txt[i++] == QLatin1Char('-');
    std::int64_t v = 0;
    for (; i < txt.size() && txt[i] >= QLatin1Char('0') && txt[i] <= QLatin1Char('9'); ++i) {
        v = v * 10 + (txt[i].unicode() - '0');
        if (v > std::int64_t(INT32_MAX) + 1) v = std::int64_t(INT32_MAX) + 1;
    }
    if (neg) v = -v;
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

namespace {

// The four sections of a grab-data file.
struct Sctn {
    QLatin1String strt;
    QLatin1String end;
};
constexpr Sctn kSctns[] = {
    {QLatin1String("<PlainText>"), QLatin1String("</PlainText>")},
    {QLatin1String("<HTMLText>"), QLatin1String("</HTMLText>")},
    {QLatin1String("<WindowTitle>"), QLatin1String("</WindowTitle>")},
    {QLatin1String("<WindowHandle>"), QLatin1String("</WindowHandle>")},
};
constexpr int kSctnCnt = int(std::size(kSctns));

// Where section i's end tag lies, searched after its content begins: the first one that ends
// the file or stands before the start tag of a section not read yet (blanks between allowed),
// so page text that holds the tag (a script's "</HTMLText>") does not end the section; without
// such a one, the first end tag. -1 when there is none.
qsizetype SctnEnd(const QString& txt, int i, qsizetype from, const bool (&rd)[kSctnCnt])
{
    const QLatin1String end = kSctns[i].end;
    qsizetype first = -1;
    for (qsizetype c = txt.indexOf(end, from); c >= 0; c = txt.indexOf(end, c + 1)) {
        if (first < 0) first = c;
        qsizetype k = c + end.size();
        while (k < txt.size() && txt[k].isSpace()) ++k;
        if (k == txt.size()) return c;
        for (int j = 0; j < kSctnCnt; ++j)
            if (j != i && !rd[j] && QStringView(txt).sliced(k).startsWith(kSctns[j].strt)) return c;
    }
    return first;
}

}  // namespace

int GrbDtaFl::Prs(CGrbDta& dta, const QString& txt)
{
    if (txt.isEmpty()) return 0;
    // Sections are read in file order, whichever comes first: each start tag after the
    // previous section's end, each end tag after its own start, so tags inside a section's
    // text (the page's own) are content, never sections.
    bool rd[kSctnCnt] = {};
    qsizetype pos = 0;
    for (;;) {
        int i = -1;
        qsizetype s = -1;
        for (int j = 0; j < kSctnCnt; ++j) {
            if (rd[j]) continue;
            const qsizetype at = txt.indexOf(kSctns[j].strt, pos);
            if (at >= 0 && (s < 0 || at < s)) {
                s = at;
                i = j;
            }
        }
        if (i < 0) break;
        rd[i] = true;
        const qsizetype from = s + kSctns[i].strt.size();
        const qsizetype e = SctnEnd(txt, i, from, rd);
        // A section without its end tag is missing; the next one is looked for after its start.
        if (e < 0) {
            pos = from;
            continue;
        }
        pos = e + kSctns[i].end.size();
        const QString v = txt.mid(from, e - from);
        if (v.isEmpty()) continue;
        switch (i) {
        case 0: dta.StPlnTxt(v); break;
        case 1: dta.StHtmlTxt(v); break;
        case 2: dta.StWndTtl(v); break;
        default: dta.m_hWnd = RdHndl(v); break;
        }
    }
    return 1;
}
