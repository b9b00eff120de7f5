/*
 * Reads the clipboard through Desktop: the constructor takes the offered formats once, and every
 * getter picks the first listed format found there, so data arriving later is not seen. Text is
 * cut at its first zero byte, UTF-8 plain text wins over the Latin-1 forms, and HTML with a
 * byte-order mark is decoded as UTF-16.
 */
#include "CClpbrdRdr.h"

#include <QStringDecoder>
#include <QUrl>

namespace {
QByteArray UptoNul(const QByteArray& b)
{
    const qsizetype z = b.indexOf('\0');
    return z < 0 ? b : b.left(z);
}

// Browsers have put text/html on the clipboard as UTF-16 with a byte-order mark.
QString DcdHtml(const QByteArray& b)
{
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16);
        QString s = dec(b);
        const qsizetype z = s.indexOf(QChar(0));
        return z < 0 ? s : s.left(z);
    }
    return QString::fromUtf8(UptoNul(b));
}
}  // namespace

CClpbrdRdr::CClpbrdRdr(Desktop& dsk) : m_dsk(dsk)
{
    // When the desktop is unavailable m_bOpn stays unset and every getter returns empty.
    if (!m_dsk.available()) return;
    m_fmts = m_dsk.clipboardFormats();
    m_bOpn = 1;
}

QByteArray CClpbrdRdr::GtFrst(std::initializer_list<const char*> fmts)
{
    if (!m_bOpn) return {};
    for (const char* f : fmts)
        if (m_fmts.contains(QLatin1String(f))) return m_dsk.clipboardData(QLatin1String(f));
    return {};
}

QString CClpbrdRdr::GtTxt()
{
    const QByteArray utf8 = GtFrst({"text/plain;charset=utf-8", "UTF8_STRING"});
    if (!utf8.isEmpty()) return QString::fromUtf8(UptoNul(utf8));
    return QString::fromLatin1(UptoNul(GtFrst({"text/plain", "STRING", "TEXT"})));
}

QString CClpbrdRdr::GtHtml() { return DcdHtml(GtFrst({"text/html"})); }

QString CClpbrdRdr::GtRtf()
{
    return QString::fromUtf8(UptoNul(GtFrst({"text/rtf", "application/rtf", "text/richtext"})));
}

QStringList CClpbrdRdr::GtFls()
{
    QStringList out;
    if (!m_bOpn) return out;
    QByteArray data;
    if (m_fmts.contains(QLatin1String("text/uri-list")))
        data = m_dsk.clipboardData(QStringLiteral("text/uri-list"));
    else if (m_fmts.contains(QLatin1String("x-special/gnome-copied-files")))
        data = m_dsk.clipboardData(QStringLiteral("x-special/gnome-copied-files"));
    // Lines are trimmed after the split on newline, so the CRLF endings of a URI list are removed.
    for (const QByteArray& raw : UptoNul(data).split('\n')) {
        const QByteArray ln = raw.trimmed();
        // Comments of the URI list, and the "copy"/"cut" line of the file managers' form.
        if (ln.isEmpty() || ln.startsWith('#') || !ln.contains(':')) continue;
        const QUrl url = QUrl::fromEncoded(ln);
        // Only local file URLs are kept; an empty or blank path adds nothing.
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile().trimmed();
        if (!path.isEmpty()) out << path;
    }
    return out;
}
