#include "MailHandOver.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {
void setErr(QString* err, const QString& why)
{
    if (err) *err = why;
}

bool parse(const QByteArray& bytes, MailHandOver& out, QString* err)
{
    if (bytes.size() > kMaxHandOverBytes) {
        setErr(err, QStringLiteral("file too large"));
        return false;
    }
    // The elements stand side by side, which XML allows only under one root: the declaration
    // is taken off and the rest read inside a root of our own.
    QByteArray rest = bytes;
    if (rest.startsWith("\xEF\xBB\xBF")) rest.remove(0, 3);
    if (rest.startsWith("<?xml")) {
        const qsizetype end = rest.indexOf("?>");
        if (end < 0) {
            setErr(err, QStringLiteral("unterminated declaration"));
            return false;
        }
        rest.remove(0, end + 2);
    }
    QXmlStreamReader rd;
    rd.addData("<SendLog>");
    rd.addData(rest);
    rd.addData("</SendLog>");
    bool seen[4] = {false, false, false, false};
    QString* fields[4] = {&out.to, &out.attach, &out.subject, &out.body};
    static const char* const kNames[4] = {"SendLogTo", "SendLogAttach", "SendLogSubject", "SendLogBody"};
    int depth = 0;
    while (!rd.atEnd()) {
        const auto tok = rd.readNext();
        if (tok == QXmlStreamReader::DTD) {
            setErr(err, QStringLiteral("a DOCTYPE is not part of the hand-over"));
            return false;
        }
        if (tok == QXmlStreamReader::Characters && depth == 1 && !rd.isWhitespace()) {
            setErr(err, QStringLiteral("text outside the elements"));
            return false;
        }
        if (tok != QXmlStreamReader::StartElement) continue;
        if (++depth == 1) continue;  // our own root
        int idx = -1;
        for (int i = 0; i < 4; ++i)
            if (rd.name() == QLatin1String(kNames[i])) idx = i;
        if (idx < 0) {
            rd.skipCurrentElement();  // elements of later versions
        } else {
            if (seen[idx]) {
                setErr(err, QStringLiteral("%1 given twice").arg(QLatin1String(kNames[idx])));
                return false;
            }
            seen[idx] = true;
            *fields[idx] = rd.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        }
        --depth;
    }
    if (rd.hasError()) {
        setErr(err, rd.errorString());
        return false;
    }
    return true;
}
}  // namespace

bool parseMailHandOver(const QByteArray& bytes, MailHandOver& out, QString* err)
{
    out = {};
    if (parse(bytes, out, err)) return true;
    out = {};  // nothing of a refused file is used
    return false;
}

QStringList xdgEmailArgs(const MailHandOver& m, QString* err)
{
    // Plain addresses only: "mailto:...?attach=..." or "--attach" would let the file's
    // writer choose fields beyond the four.
    static const QRegularExpression kAddr(QStringLiteral(R"(^[A-Za-z0-9._%+'=~!#$^&*{}|/`]+@[A-Za-z0-9.\-]+$)"));
    QStringList rcpts;
    for (const QString& raw : m.to.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const QString a = raw.trimmed();
        if (a.isEmpty()) continue;
        if (!kAddr.match(a).hasMatch() || a.startsWith(QLatin1Char('-'))) {
            setErr(err, QStringLiteral("not a plain e-mail address: %1").arg(a));
            return {};
        }
        rcpts << a;
    }
    QStringList args{QStringLiteral("--utf8")};
    if (!m.subject.isEmpty()) args << QStringLiteral("--subject") << m.subject;
    if (!m.body.isEmpty()) args << QStringLiteral("--body") << m.body;
    const QString att = m.attach.trimmed();
    if (!att.isEmpty()) {
        const QFileInfo fi(att);
        if (!fi.isAbsolute() || !fi.isFile()) {
            setErr(err, QStringLiteral("no such file to attach: %1").arg(att));
            return {};
        }
        args << QStringLiteral("--attach") << fi.absoluteFilePath();
    }
    return args + rcpts;
}
