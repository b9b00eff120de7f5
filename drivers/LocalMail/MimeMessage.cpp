#include "MimeMessage.h"

#include "platform/Win1252.h"

#include <QStringDecoder>

namespace {

// Header block and body, split at the first empty line (CR LF or LF ends).
void splitHeader(const QByteArray& raw, QByteArray& hdr, QByteArray& body)
{
    qsizetype pos = 0;
    while (pos < raw.size()) {
        const qsizetype nl = raw.indexOf('\n', pos);
        if (nl < 0) break;
        const QByteArray line = raw.mid(pos, nl - pos);
        if (line.isEmpty() || line == "\r") {
            hdr = raw.left(pos);
            body = raw.mid(nl + 1);
            return;
        }
        pos = nl + 1;
    }
    hdr = raw;
    body.clear();
}

QList<QByteArray> lines(const QByteArray& text)
{
    QList<QByteArray> out = text.split('\n');
    for (QByteArray& l : out)
        if (l.endsWith('\r')) l.chop(1);
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

// A parameter of a structured field value ("boundary", "charset", "filename", "name"),
// with the RFC 2231 form name*=charset''value understood.
QString param(const QByteArray& value, const QByteArray& name)
{
    const QList<QByteArray> parts = value.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray p = parts[i].trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = p.left(eq).trimmed().toLower();
        QByteArray val = p.mid(eq + 1).trimmed();
        if (val.size() >= 2 && val.startsWith('"') && val.endsWith('"')) val = val.mid(1, val.size() - 2);
        if (key == name) return MimeMessage::decodeWords(val);
        if (key == name + '*') {
            const qsizetype q1 = val.indexOf('\'');
            const qsizetype q2 = q1 < 0 ? -1 : val.indexOf('\'', q1 + 1);
            if (q2 < 0) return QString::fromLatin1(QByteArray::fromPercentEncoding(val));
            return MimeMessage::decodeCharset(QByteArray::fromPercentEncoding(val.mid(q2 + 1)), val.left(q1));
        }
    }
    return {};
}

QByteArray mainType(const QByteArray& value)
{
    const qsizetype semi = value.indexOf(';');
    return (semi < 0 ? value : value.left(semi)).trimmed().toLower();
}

QByteArray decodeTransfer(const QByteArray& body, const QByteArray& enc)
{
    const QByteArray e = enc.trimmed().toLower();
    if (e == "base64") return QByteArray::fromBase64(body, QByteArray::IgnoreBase64DecodingErrors);
    if (e == "quoted-printable") return MimeMessage::decodeQuotedPrintable(body);
    return body;
}

// Only what the program keeps: characters outside Windows-1252 become "?".
QString to1252(const QString& text) { return Win1252::toUnicode(Win1252::fromUnicode(text)); }

struct Walk {
    QString plain;
    QString html;
    QList<MimeAttachment> atts;

    void part(const QByteArray& hdr, const QByteArray& body, int depth)
    {
        QByteArray ctype = MimeMessage::field(hdr, "content-type");
        if (ctype.isEmpty()) ctype = "text/plain";
        const QByteArray type = mainType(ctype);
        const QByteArray disp = MimeMessage::field(hdr, "content-disposition");
        if (type.startsWith("multipart/") && depth < 16) {
            const QByteArray boundary = param(ctype, "boundary").toLatin1();
            if (!boundary.isEmpty()) {
                multipart(body, "--" + boundary, depth);
                return;
            }
        }
        const QByteArray data = decodeTransfer(body, MimeMessage::field(hdr, "content-transfer-encoding"));
        QString name = param(disp, "filename");
        if (name.isEmpty()) name = param(ctype, "name");
        const bool isAtt = mainType(disp) == "attachment" || !name.isEmpty() ||
                           !(type == "text/plain" || type == "text/html");
        if (isAtt) {
            if (type == "message/rfc822" && name.isEmpty()) name = QStringLiteral("message.eml");
            atts.append({MimeMessage::cleanFileName(name), data});
            return;
        }
        const QString text = MimeMessage::decodeCharset(data, param(ctype, "charset").toLatin1());
        QString& slot = type == "text/html" ? html : plain;
        if (slot.isEmpty()) slot = text;
    }

    void multipart(const QByteArray& body, const QByteArray& delim, int depth)
    {
        QList<QByteArray> cur;
        bool in = false;
        for (const QByteArray& l : lines(body)) {
            if (l.startsWith(delim)) {
                if (in) sub(cur, depth);
                cur.clear();
                in = !l.mid(delim.size()).startsWith("--");
                if (!in) return;
                continue;
            }
            if (in) cur.append(l);
        }
        if (in) sub(cur, depth);
    }

    void sub(const QList<QByteArray>& ls, int depth)
    {
        QByteArray raw = ls.join("\n");
        raw += '\n';
        QByteArray hdr;
        QByteArray body;
        splitHeader(raw, hdr, body);
        // The line break before the next delimiter belongs to the delimiter.
        if (body.endsWith('\n')) body.chop(1);
        part(hdr, body, depth + 1);
    }
};

}  // namespace

QByteArray MimeMessage::field(const QByteArray& header, const QByteArray& name)
{
    const QByteArray key = name.toLower() + ':';
    const QList<QByteArray> ls = lines(header);
    for (qsizetype i = 0; i < ls.size(); ++i) {
        if (!ls[i].toLower().startsWith(key)) continue;
        QByteArray v = ls[i].mid(key.size()).trimmed();
        for (qsizetype j = i + 1; j < ls.size() && !ls[j].isEmpty() && (ls[j][0] == ' ' || ls[j][0] == '\t'); ++j)
            v += ' ' + ls[j].trimmed();
        return v;
    }
    return {};
}

QByteArray MimeMessage::decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c != '=') {
            out += c;
            continue;
        }
        // Soft line break: "=" at the end of a line (CR LF or LF), trailing blanks allowed.
        qsizetype j = i + 1;
        while (j < in.size() && (in[j] == ' ' || in[j] == '\t')) ++j;
        if (j < in.size() && (in[j] == '\n' || (in[j] == '\r' && j + 1 < in.size() && in[j + 1] == '\n'))) {
            i = in[j] == '\r' ? j + 1 : j;
            continue;
        }
        if (j >= in.size()) break;
        const QByteArray hex = in.mid(i + 1, 2);
        bool ok = false;
        const int v = hex.size() == 2 ? hex.toInt(&ok, 16) : 0;
        if (ok) {
            out += char(v);
            i += 2;
        } else {
            out += c;  // a stray "=" stays as it is
        }
    }
    return out;
}

QString MimeMessage::decodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    const QByteArray cs = charset.trimmed().toLower();
    QString text;
    if (cs == "utf-8" || cs == "utf8") {
        text = QString::fromUtf8(bytes);
    } else if (cs == "iso-8859-1" || cs == "latin1" || cs == "us-ascii" || cs == "ascii") {
        text = QString::fromLatin1(bytes);
    } else if (cs.isEmpty() || cs == "windows-1252" || cs == "cp1252") {
        text = Win1252::toUnicode(bytes);
    } else {
        QStringDecoder dec(cs.constData());
        text = dec.isValid() ? dec.decode(bytes) : Win1252::toUnicode(bytes);
    }
    return to1252(text);
}

QString MimeMessage::decodeWords(const QByteArray& value)
{
    QString out;
    qsizetype pos = 0;
    bool lastWasWord = false;
    while (pos < value.size()) {
        const qsizetype s = value.indexOf("=?", pos);
        const qsizetype q1 = s < 0 ? -1 : value.indexOf('?', s + 2);
        const qsizetype q2 = q1 < 0 ? -1 : value.indexOf('?', q1 + 1);
        const qsizetype e = q2 < 0 ? -1 : value.indexOf("?=", q2 + 1);
        if (e < 0) {
            out += decodeCharset(value.mid(pos), "utf-8");
            break;
        }
        const QByteArray between = value.mid(pos, s - pos);
        // Blanks between two encoded words are not part of the text.
        if (!(lastWasWord && between.trimmed().isEmpty())) out += decodeCharset(between, "utf-8");
        const QByteArray cs = value.mid(s + 2, q1 - s - 2);
        const QByteArray enc = value.mid(q1 + 1, q2 - q1 - 1).toLower();
        QByteArray txt = value.mid(q2 + 1, e - q2 - 1);
        if (enc == "b") {
            txt = QByteArray::fromBase64(txt);
        } else {
            txt.replace('_', ' ');
            txt = decodeQuotedPrintable(txt);
        }
        out += decodeCharset(txt, cs.left(cs.indexOf('*') < 0 ? cs.size() : cs.indexOf('*')));
        lastWasWord = true;
        pos = e + 2;
    }
    return out;
}

QString MimeMessage::cleanFileName(const QString& name)
{
    // Only the last path element of a name the sender chose, without control characters or
    // characters that file systems refuse.
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
    QString out;
    for (const QChar ch : n) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F || QStringLiteral(":*?\"<>|").contains(ch)) continue;
        out += ch;
    }
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
    if (out.isEmpty()) out = QStringLiteral("attachment.bin");
    return out.left(200);
}

MimeMessage MimeMessage::parse(const QByteArray& raw)
{
    QByteArray hdr;
    QByteArray body;
    splitHeader(raw, hdr, body);
    MimeMessage m;
    for (const QByteArray& l : lines(hdr)) {
        const QString line = QString::fromUtf8(l);
        // Raw 8-bit header bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
        const bool utf8 = !line.contains(QChar::ReplacementCharacter);
        const QString text = utf8 ? line : Win1252::toUnicode(l);
        // Encoded words ("=?utf-8?B?...?=") are read out, so the program sees plain names.
        m.header += (text.contains(QStringLiteral("=?")) ? decodeWords(text.toUtf8()) : to1252(text)) + QStringLiteral("\r\n");
    }
    Walk w;
    w.part(hdr, body, 0);
    m.body = !w.plain.isEmpty() ? w.plain : w.html;
    m.attachments = w.atts;
    return m;
}
