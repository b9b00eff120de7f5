#include "FileName.h"

namespace FileName {

namespace {

// UTF-8 length of one UTF-16 unit sequence starting at i; advances i past it.
qsizetype charBytes(const QString& s, qsizetype& i)
{
    const char16_t c = s[i].unicode();
    ++i;
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s[i].unicode())) {
        ++i;
        return 4;
    }
    return 3;
}

// The longest head of s that fits in maxBytes, never splitting a surrogate pair.
QString head(const QString& s, qsizetype maxBytes)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        qsizetype next = i;
        const qsizetype n = charBytes(s, next);
        if (used + n > maxBytes) break;
        used += n;
        i = next;
    }
    return s.left(i);
}

}  // namespace

QString capBytes(const QString& name, qsizetype maxBytes)
{
    if (maxBytes <= 0) return {};
    if (name.toUtf8().size() <= maxBytes) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    const qsizetype extBytes = ext.toUtf8().size();
    // A stem of at least one byte must remain beside the extension.
    if (ext.isEmpty() || extBytes >= maxBytes) return head(name, maxBytes);
    const QString stem = head(name.left(dot), maxBytes - extBytes);
    return stem.isEmpty() ? head(name, maxBytes) : stem + ext;
}

QString plain(const QString& name, qsizetype maxBytes)
{
    static const QString kBad = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !kBad.contains(c)) out += c;
    qsizetype lead = 0;
    while (lead < out.size() && (out[lead] == QLatin1Char('.') || out[lead].isSpace())) ++lead;
    return capBytes(out.mid(lead).trimmed(), maxBytes).trimmed();
}

}  // namespace FileName
