#include "MailHandOver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <unistd.h>

#include <algorithm>

namespace {
void setErr(QString* err, const QString& why)
{
    if (err) *err = why;
}

bool isPlainChar(QChar c) { return c.isLetterOrNumber() || QStringView(u"/._-+ ").contains(c); }

// A file name of plain characters only: every other character, and every blank, becomes "_".
QString plainName(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char(' ') || !isPlainChar(c)) c = QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("_") : out;
}

// Copies made for earlier messages: folders of this user older than a day.
void removeOldCopies(const QDir& tmp)
{
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addDays(-1);
    const QStringList pattern{QLatin1String(kAttachCopyDirPrefix) + QLatin1Char('*')};
    for (const QFileInfo& d : tmp.entryInfoList(pattern, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (d.isSymLink() || d.ownerId() != ::getuid() || d.lastModified() >= cutoff) continue;
        QDir(d.absoluteFilePath()).removeRecursively();
    }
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
    // A quote is valid in an address, but it would end the address's value in the compose
    // string some mail-program branches build ("to='...'") and let the rest add fields.
    static const QRegularExpression kAddr(QStringLiteral(R"(^[A-Za-z0-9._%+=~!#$^&*{}|/`]+@[A-Za-z0-9.\-]+$)"));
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
        // xdg-email resolves links: the path it passes on is the resolved one.
        if (!isPlainAttachPath(fi.absoluteFilePath()) || !isPlainAttachPath(fi.canonicalFilePath())) {
            setErr(err, QStringLiteral("the attachment's path cannot be handed to the mail program as it stands: %1").arg(att));
            return {};
        }
        args << QStringLiteral("--attach") << fi.absoluteFilePath();
    }
    return args + rcpts;
}

bool isPlainAttachPath(const QString& path)
{
    // Blanks in a row or at the end would be lost to the shell's word splitting on the way.
    if (path.isEmpty() || path.contains(QStringLiteral("  ")) || path.endsWith(QLatin1Char(' '))) return false;
    return std::all_of(path.cbegin(), path.cend(), isPlainChar);
}

bool plainAttachment(MailHandOver& m, QString* err)
{
    const QFileInfo fi(m.attach.trimmed());
    // Nothing to attach, or nothing that can be: xdgEmailArgs says why.
    if (m.attach.trimmed().isEmpty() || !fi.isAbsolute() || !fi.isFile()) return true;
    if (isPlainAttachPath(fi.absoluteFilePath()) && isPlainAttachPath(fi.canonicalFilePath())) return true;
    // A missing temporary folder reads as "": never the current folder in its place.
    const QString tmpPth = QDir::tempPath();
    if (tmpPth.isEmpty() || !QFileInfo(tmpPth).isDir()) {
        setErr(err, QStringLiteral("no temporary folder for a copy of the attachment"));
        return false;
    }
    const QDir tmp(tmpPth);
    removeOldCopies(tmp);
    QTemporaryDir dir(tmp.filePath(QLatin1String(kAttachCopyDirPrefix) + QStringLiteral("XXXXXX")));
    if (!dir.isValid()) {
        setErr(err, QStringLiteral("no folder for a copy of the attachment can be made in %1").arg(tmp.path()));
        return false;
    }
    const QString copy = QDir(QFileInfo(dir.path()).canonicalFilePath()).filePath(plainName(fi.fileName()));
    if (!isPlainAttachPath(copy)) {
        setErr(err, QStringLiteral("the temporary folder's path cannot be handed to the mail program: %1").arg(tmp.path()));
        return false;  // the folder goes with dir
    }
    if (!QFile::copy(fi.absoluteFilePath(), copy)) {
        setErr(err, QStringLiteral("the attachment cannot be copied to %1").arg(copy));
        return false;
    }
    dir.setAutoRemove(false);
    m.attach = copy;
    return true;
}
