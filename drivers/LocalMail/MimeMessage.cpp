#include "MimeMessage.h"

#include "platform/FileName.h"
#include "platform/Win1252.h"

#include <QStringDecoder>

#include <map>

namespace {

using View = QByteArrayView;

// The lines of a text, each without its "\n" and a "\r" before it.
struct Lines {
    View text;
    qsizetype pos = 0;
    qsizetype start = 0;  // where the line last returned begins
    bool ended = false;   // whether it ended in "\n"

    bool next(View& line)
    {
        if (pos >= text.size()) return false;
        start = pos;
        const qsizetype nl = text.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? text.size() : nl;
        pos = nl < 0 ? text.size() : nl + 1;
        ended = nl >= 0;
        line = text.sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        return true;
    }
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexVal(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

bool equalsNoCase(View a, View b) { return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0; }

QByteArray lower(View v) { return v.toByteArray().toLower(); }

// "%XX" escapes decoded; a "%" not before two hex digits stays.
QByteArray percentDecode(View v)
{
    QByteArray out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 2 < v.size() && isHex(v[i + 1]) && isHex(v[i + 2])) {
            out += char(hexVal(v[i + 1]) * 16 + hexVal(v[i + 2]));
            i += 2;
        } else {
            out += v[i];
        }
    }
    return out;
}

// Only what the program keeps: characters outside Windows-1252 become "?" (a surrogate
// pair one "?"), in place.
void keep1252(QString& text)
{
    qsizetype w = 0;
    QChar* d = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == 0 || Win1252::fromUnicode(c) != 0) {
            d[w++] = QChar(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) ++i;
        d[w++] = QLatin1Char('?');
    }
    text.truncate(w);
}

QByteArray mainType(View value)
{
    const qsizetype semi = value.indexOf(';');
    return lower((semi < 0 ? value : value.first(semi)).trimmed());
}

// One parameter of a structured field as written: its name (lower case) and value, the
// quotes taken off and their backslash escapes read.
struct Param {
    QByteArray key;
    QByteArray value;
};

QList<Param> params(View value)
{
    QList<Param> out;
    qsizetype i = value.indexOf(';');
    if (i < 0) return out;
    const qsizetype n = value.size();
    while (i < n) {
        while (i < n && (value[i] == ';' || isBlank(value[i]) || value[i] == '\r' || value[i] == '\n')) ++i;
        const qsizetype ks = i;
        while (i < n && value[i] != '=' && value[i] != ';') ++i;
        const View key = value.sliced(ks, i - ks).trimmed();
        if (i >= n || value[i] == ';') continue;  // a word without "=": nothing to take
        ++i;
        while (i < n && isBlank(value[i])) ++i;
        QByteArray val;
        if (i < n && value[i] == '"') {
            for (++i; i < n && value[i] != '"'; ++i) {
                if (value[i] == '\\' && i + 1 < n) ++i;
                val += value[i];
            }
            // Whatever follows the closing quote up to the next ";" is not part of the value.
            while (i < n && value[i] != ';') ++i;
        } else {
            const qsizetype vs = i;
            while (i < n && value[i] != ';') ++i;
            val = value.sliced(vs, i - vs).trimmed().toByteArray();
        }
        if (!key.isEmpty()) out.append({lower(key), val});
    }
    return out;
}

// An RFC 2231 value with its charset: "charset'language'%XX..." or a bare percent text.
QString extValue(View v)
{
    const qsizetype q1 = v.indexOf('\'');
    const qsizetype q2 = q1 < 0 ? -1 : v.indexOf('\'', q1 + 1);
    if (q2 < 0) return QString::fromLatin1(percentDecode(v));
    return MimeMessage::decodeCharset(percentDecode(v.sliced(q2 + 1)), v.first(q1));
}

QByteArray decodeTransfer(View body, View enc, bool unixEnds)
{
    const QByteArray e = lower(enc.trimmed());
    // Base64 is read straight from the message's buffer.
    if (e == "base64")
        return QByteArray::fromBase64(QByteArray::fromRawData(body.data(), body.size()), QByteArray::IgnoreBase64DecodingErrors);
    // Line ends are made LF before decoding, so an encoded "=0D=0A" stays CR LF.
    QByteArray raw = body.toByteArray();
    if (unixEnds && body.contains('\r')) raw.replace("\r\n", "\n");
    return e == "quoted-printable" ? MimeMessage::decodeQuotedPrintable(raw) : raw;
}

struct Walk {
    QString plain;
    QString html;
    QList<MimeAttachment> atts;

    // A part's own line ends stay as written only for a whole single-part message; the
    // parts of a multipart come with LF ends.
    void part(View hdr, View body, int depth, bool unixEnds)
    {
        QByteArray ctype = MimeMessage::field(hdr, "content-type");
        if (ctype.isEmpty()) ctype = "text/plain";
        const QByteArray type = mainType(ctype);
        const QByteArray disp = MimeMessage::field(hdr, "content-disposition");
        if (type.startsWith("multipart/") && depth < 16) {
            const QByteArray boundary = MimeMessage::param(ctype, "boundary").toLatin1();
            if (!boundary.isEmpty()) {
                multipart(body, "--" + boundary, depth);
                return;
            }
        }
        QString name = MimeMessage::param(disp, "filename");
        if (name.isEmpty()) name = MimeMessage::param(ctype, "name");
        const bool isAtt = mainType(disp) == "attachment" || !name.isEmpty() ||
                           !(type == "text/plain" || type == "text/html");
        QString& slot = type == "text/html" ? html : plain;
        // A second text body is not kept: it need not be decoded either.
        if (!isAtt && !slot.isEmpty()) return;
        const QByteArray data = decodeTransfer(body, MimeMessage::field(hdr, "content-transfer-encoding"), unixEnds);
        if (isAtt) {
            if (type == "message/rfc822" && name.isEmpty()) name = QStringLiteral("message.eml");
            atts.append({MimeMessage::cleanFileName(name), data});
            return;
        }
        slot = MimeMessage::decodeCharset(data, MimeMessage::param(ctype, "charset").toLatin1());
    }

    void multipart(View body, const QByteArray& delim, int depth)
    {
        Lines ls{body};
        View l;
        qsizetype partStart = -1;
        while (ls.next(l)) {
            if (!l.startsWith(delim)) continue;
            if (partStart >= 0) sub(body, partStart, ls.start, depth);
            if (l.sliced(delim.size()).startsWith("--")) return;
            partStart = ls.pos;
        }
        if (partStart >= 0) sub(body, partStart, body.size(), depth);
    }

    // The part between its delimiter line and the next one (whose line break before it
    // belongs to that delimiter).
    void sub(View body, qsizetype from, qsizetype to, int depth)
    {
        if (to > from && body[to - 1] == '\n') --to;
        if (to > from && body[to - 1] == '\r') --to;
        const View raw = body.sliced(from, std::max<qsizetype>(0, to - from));
        qsizetype bodyStart = 0;
        const qsizetype he = MimeMessage::headerEnd(raw, &bodyStart);
        if (he < 0)
            part(raw, {}, depth + 1, true);
        else
            part(raw.first(he), raw.sliced(bodyStart), depth + 1, true);
    }
};

}  // namespace

qsizetype MimeMessage::headerEnd(QByteArrayView raw, qsizetype* bodyStart)
{
    Lines ls{raw};
    View l;
    while (ls.next(l)) {
        // The last line without a line break is a header line, not the empty line.
        if (l.isEmpty() && ls.ended) {
            if (bodyStart) *bodyStart = ls.pos;
            return ls.start;
        }
    }
    if (bodyStart) *bodyStart = raw.size();
    return -1;
}

QByteArray MimeMessage::field(QByteArrayView header, QByteArrayView name)
{
    Lines ls{header};
    View l;
    while (ls.next(l)) {
        if (l.size() <= name.size() || l[name.size()] != ':' || !equalsNoCase(l.first(name.size()), name)) continue;
        QByteArray v = l.sliced(name.size() + 1).trimmed().toByteArray();
        // Folded continuation lines begin with a blank.
        for (Lines more = ls; more.next(l) && !l.isEmpty() && isBlank(l[0]); ls = more) v += ' ' + l.trimmed().toByteArray();
        return v;
    }
    return {};
}

QString MimeMessage::param(QByteArrayView value, QByteArrayView name)
{
    const QByteArray key = lower(name);
    QString plain;
    bool plainSeen = false;
    // Numbered pieces of an RFC 2231 continuation: index -> (value, extended)
    std::map<int, std::pair<QByteArray, bool>> pieces;
    for (const Param& p : params(value)) {
        if (p.key == key) {
            if (!plainSeen) plain = decodeWords(p.value);
            plainSeen = true;
            continue;
        }
        if (!p.key.startsWith(key + '*')) continue;
        View rest = View(p.key).sliced(key.size() + 1);
        if (rest.isEmpty()) return extValue(p.value);  // name*=charset''value
        const bool ext = rest.endsWith('*');
        if (ext) rest.chop(1);
        if (rest.isEmpty() || rest.size() > 3) continue;
        int idx = 0;
        bool digits = true;
        for (const char c : rest) {
            digits = digits && c >= '0' && c <= '9';
            idx = idx * 10 + (c - '0');
        }
        if (!digits) continue;
        pieces.try_emplace(idx, p.value, ext);
    }
    if (pieces.empty() || pieces.begin()->first != 0) return plain;
    // The pieces join in order up to the first gap; the charset comes with piece 0.
    QByteArray charset;
    QByteArray bytes;
    int want = 0;
    for (const auto& [idx, piece] : pieces) {
        if (idx != want++) break;
        View v = piece.first;
        if (piece.second) {
            if (idx == 0) {
                const qsizetype q1 = v.indexOf('\'');
                const qsizetype q2 = q1 < 0 ? -1 : v.indexOf('\'', q1 + 1);
                if (q2 >= 0) {
                    charset = v.first(q1).toByteArray();
                    v = v.sliced(q2 + 1);
                }
            }
            bytes += percentDecode(v);
        } else {
            bytes += v.toByteArray();
        }
    }
    return charset.isEmpty() ? decodeWords(bytes) : decodeCharset(bytes, charset);
}

QByteArray MimeMessage::decodeQuotedPrintable(QByteArrayView in)
{
    QByteArray out;
    out.reserve(in.size());
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in[i];
        if (c != '=') {
            out += c;
            continue;
        }
        // Soft line break: "=" at the end of a line (CR LF or LF), trailing blanks allowed.
        qsizetype j = i + 1;
        while (j < n && isBlank(in[j])) ++j;
        if (j < n && (in[j] == '\n' || (in[j] == '\r' && j + 1 < n && in[j + 1] == '\n'))) {
            i = in[j] == '\r' ? j + 1 : j;
            continue;
        }
        if (j >= n) break;
        // Only "=" before two hex digits is an escape; any other "=" stays as it is.
        if (i + 2 < n && isHex(in[i + 1]) && isHex(in[i + 2])) {
            out += char(hexVal(in[i + 1]) * 16 + hexVal(in[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QString MimeMessage::decodeCharset(QByteArrayView bytes, QByteArrayView charset)
{
    const QByteArray cs = lower(charset.trimmed());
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
    keep1252(text);
    return text;
}

QString MimeMessage::decodeWords(QByteArrayView value)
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
            out += decodeCharset(value.sliced(pos), "utf-8");
            break;
        }
        const View between = value.sliced(pos, s - pos);
        // Blanks between two encoded words are not part of the text.
        if (!(lastWasWord && between.trimmed().isEmpty())) out += decodeCharset(between, "utf-8");
        const View cs = value.sliced(s + 2, q1 - s - 2);
        const QByteArray enc = lower(value.sliced(q1 + 1, q2 - q1 - 1));
        QByteArray txt = value.sliced(q2 + 1, e - q2 - 1).toByteArray();
        if (enc == "b") {
            txt = QByteArray::fromBase64(txt);
        } else {
            txt.replace('_', ' ');
            txt = decodeQuotedPrintable(txt);
        }
        const qsizetype star = cs.indexOf('*');
        out += decodeCharset(txt, star < 0 ? cs : cs.first(star));
        lastWasWord = true;
        pos = e + 2;
    }
    return out;
}

QString MimeMessage::cleanFileName(const QString& name)
{
    // Only the last path element of a name the sender chose, as a plain file name cut by
    // bytes with its extension kept.
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString out = FileName::plain(n.mid(n.lastIndexOf(QLatin1Char('/')) + 1), kMaxNameBytes);
    return out.isEmpty() ? QStringLiteral("attachment.bin") : out;
}

MimeMessage MimeMessage::parse(QByteArrayView raw)
{
    qsizetype bodyStart = 0;
    const qsizetype he = headerEnd(raw, &bodyStart);
    const View hdr = he < 0 ? raw : raw.first(he);
    const View body = he < 0 ? View() : raw.sliced(bodyStart);
    MimeMessage m;
    Lines ls{hdr};
    View l;
    while (ls.next(l)) {
        const QString line = QString::fromUtf8(l);
        // Raw 8-bit header bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
        const bool utf8 = !line.contains(QChar::ReplacementCharacter);
        QString text = utf8 ? line : Win1252::toUnicode(l);
        // Encoded words ("=?utf-8?B?...?=") are read out, so the program sees plain names.
        if (text.contains(QStringLiteral("=?")))
            text = decodeWords(text.toUtf8());
        else
            keep1252(text);
        m.header += text + QStringLiteral("\r\n");
    }
    Walk w;
    w.part(hdr, body, 0, false);
    m.body = !w.plain.isEmpty() ? w.plain : w.html;
    m.attachments = std::move(w.atts);
    return m;
}
