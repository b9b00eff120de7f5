#include "CMailHdr.h"

#include <array>

namespace {

const QString kEpnPrsn = QStringLiteral("WTL-EPNPerson:");

// Searched in this order; the first entry found cuts the date.
const std::array<const char*, 14> kTmZns = {"+",   "-",   "\"GMT\"", "(GMT)", "GMT", "MDT", "MST",
                                            "UT",  "EST", "EDT",     "CST",   "CDT", "PST", "PDT"};

// Lower case one code unit at a time, so positions in the copy match the original.
QString LwrSmLen(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = c.toLower();
    return out;
}

QString Unfld(QString text)
{
    text.replace(QStringLiteral("\r\n\t"), QStringLiteral(" "));
    text.replace(QStringLiteral("\n\t"), QStringLiteral(" "));
    return text;
}

QString TrmBlnks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.mid(b, e - b);
}

bool HasDgt(const QString& text)
{
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

// The leading number of a text, as the C library's atoi reads it (0 when there is none).
long LdngNmbr(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) neg = text[i++] == u'-';
    long val = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && val < 100000000; ++i)
        val = val * 10 + (text[i].unicode() - u'0');
    return neg ? -val : val;
}

// The rest of the line after a name at the start of a line. The search runs in a lower-cased
// copy with "\n" put in front so the first line counts; `unfold` joins tab-continued lines.
// Null when the name is missing.
QString LnVal(const QString& hdr, const QString& name, bool unfold)
{
    QString cased = QStringLiteral("\r\n") + hdr + QStringLiteral("\r\n");
    if (unfold) cased = Unfld(cased);
    const QString lower = LwrSmLen(cased);
    const QString key = QStringLiteral("\n") + LwrSmLen(name);
    const qsizetype at = lower.indexOf(key);
    if (at < 0) return QString();
    const qsizetype from = at + key.size();
    const qsizetype lf = cased.indexOf(u'\n', from);
    QString val = cased.mid(from, lf < 0 ? -1 : lf - from);
    if (val.isNull()) val = QStringLiteral("");
    return val;
}

QString CutAtTmZn(const QString& text)
{
    for (const char* zn : kTmZns) {
        const qsizetype at = text.indexOf(QLatin1String(zn));
        if (at >= 0) return text.left(at);
    }
    return text;
}

}  // namespace

QString CMailHdr::GtFld(const QString& name) const
{
    const QString val = LnVal(m_Txt, name, true);
    return val.isNull() ? QString() : TrmBlnks(val);
}

QString CMailHdr::GtFrm() const { return GtFld(QStringLiteral("From:")); }
QString CMailHdr::GtSbj() const { return GtFld(QStringLiteral("Subject:")); }
QString CMailHdr::GtMsgId() const { return GtFld(QStringLiteral("Message-Id:")); }
QString CMailHdr::GtTo() const { return GtFld(QStringLiteral("To:")).trimmed(); }
QString CMailHdr::GtCc() const { return GtFld(QStringLiteral("Cc:")).trimmed(); }
QString CMailHdr::GtEpnPrsn() const { return GtFld(kEpnPrsn); }

int CMailHdr::IsHghPrty() const
{
    QString val = GtFld(QStringLiteral("X-Priority:"));
    const qsizetype paren = val.indexOf(u'(');
    if (paren >= 0) val = val.left(paren);
    if (val.isEmpty()) return 0;
    const long n = LdngNmbr(val);
    return (n == 1 || n == 2) ? 1 : 0;
}

QString CMailHdr::GtToBlk() const
{
    const QString key = QStringLiteral("\nTo:");
    const qsizetype at = m_Txt.indexOf(key);
    if (at < 0) return {};
    QString blk = m_Txt.mid(at + key.size());
    const qsizetype colon = blk.indexOf(u':');
    if (colon >= 0) {
        blk = blk.left(colon);
        const qsizetype lf = blk.lastIndexOf(u'\n');
        blk = lf < 0 ? QString() : blk.left(lf);
        blk = blk.trimmed();
    } else {
        const qsizetype crlf = blk.indexOf(QStringLiteral("\r\n"));
        if (crlf >= 0) blk = blk.left(crlf).trimmed();
    }
    blk.remove(QStringLiteral("\r\n"));
    return blk;
}

QString CMailHdr::GtDt() const
{
    // The first Received line carries the date the message arrived, after its ";".
    const QString rcvd = LnVal(m_Txt, QStringLiteral("received:"), true);
    if (!rcvd.isNull()) {
        const QString line = rcvd.trimmed();
        const qsizetype semi = line.indexOf(u';');
        if (semi >= 0) {
            const QString dt = NrmlzDt(line.mid(semi + 1).trimmed());
            if (!dt.isEmpty()) return dt;
        }
    }
    const QString date = LnVal(m_Txt, QStringLiteral("date:"), false);
    if (date.isNull()) return {};
    return NrmlzDt(date.trimmed());
}

QString CMailHdr::CutTrlngWrd(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.lastIndexOf(u' ');
    if (blank < 0) return t;
    const QString last = t.mid(blank + 1);
    if (!last.isEmpty() && !HasDgt(last)) return t.left(blank);
    return t;
}

QString CMailHdr::NrmlzDt(const QString& date)
{
    QString t = date;
    // Up to three trailing words without digits: a zone name, "(PST)", or a described zone.
    for (int i = 0; i < 3; ++i) t = CutTrlngWrd(t);
    if (t.isEmpty()) return QStringLiteral("");
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0) return CutAtTmZn(t.mid(comma + 1)).trimmed();
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0) return t;
    if (!HasDgt(t.left(blank))) t = t.mid(blank + 1);
    return CutAtTmZn(t).trimmed();
}

QString CMailHdr::StEpnPrsn(const QString& header, const QString& person)
{
    const QString key = LwrSmLen(kEpnPrsn);
    QStringList kept;
    const QStringList lines = header.split(QStringLiteral("\n"));
    bool dropping = false;
    for (const QString& line : lines) {
        if (dropping && line.startsWith(u'\t')) continue;
        dropping = LwrSmLen(line).startsWith(key);
        if (!dropping) kept.append(line);
    }
    QString out = kept.join(u'\n');
    if (out.endsWith(u'\r')) out += u'\n';
    else if (!out.isEmpty() && !out.endsWith(u'\n')) out += QStringLiteral("\r\n");
    // The driver name is the program's own; it must not start a further header line.
    QString name = person;
    name.remove(u'\r');
    name.replace(u'\n', u' ');
    return out + kEpnPrsn + u' ' + name + QStringLiteral("\r\n");
}

QString GtStrBtwn(const QString& text, const QString& start, const QString& end)
{
    const qsizetype s = text.indexOf(start);
    const qsizetype e = text.indexOf(end);
    if (s < 0 || e < 0) return text;
    const qsizetype from = s + start.size();
    if (e < from) return QStringLiteral("");
    return text.mid(from, e - from);
}

int GtAllStrBtwn(const QString& text, const QString& start, const QString& end, QStringList& out)
{
    out.clear();
    // An empty end marker would match in place for ever: it counts as missing.
    if (end.isEmpty()) return 0;
    QString rest = text;
    for (;;) {
        const qsizetype s = rest.indexOf(start);
        const qsizetype e = rest.indexOf(end);
        if (s < 0 || e < 0) break;
        const qsizetype from = s + start.size();
        out.append(e < from ? QStringLiteral("") : rest.mid(from, e - from));
        rest = rest.mid(e + end.size());
    }
    return static_cast<int>(out.size());
}
