#include "MailFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace MailFolder {

namespace {

// A header block longer than this is not a header block: reading stops there.
constexpr qsizetype kMaxHeader = 1 << 20;
constexpr qint64 kChunk = 1 << 16;

// A Maildir message's header block, read only up to its first empty line.
QByteArray readHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray buf;
    while (buf.size() < kMaxHeader) {
        const QByteArray chunk = f.read(kChunk);
        if (chunk.isEmpty()) break;
        // The empty line may begin in the chunk before: look again from the last line start.
        const qsizetype from = buf.lastIndexOf('\n') + 1;
        buf += chunk;
        const qsizetype end = MimeMessage::headerEnd(QByteArrayView(buf).sliced(from));
        if (end >= 0) return buf.left(from + end);
    }
    return buf;
}

QList<Loc> listMaildir(const QString& path, const QSet<QString>* sel)
{
    struct Entry {
        QString name;
        QString path;
    };
    std::vector<Entry> files;
    for (const char* sub : {"cur", "new"}) {
        const QDir d(QDir(path).filePath(QString::fromLatin1(sub)));
        for (const QString& name : d.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            files.push_back({name, d.filePath(name)});
    }
    // Delivery order: Maildir names begin with the delivery time.
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    QList<Loc> out;
    for (const Entry& e : files) {
        const qsizetype colon = e.name.indexOf(QLatin1Char(':'));
        // The file name answers first; only a message it does not select is opened.
        bool take = !sel || sel->contains(colon < 0 ? e.name : e.name.left(colon));
        if (!take && !sel->isEmpty()) {
            const QString id = messageId(readHeader(e.path));
            take = !id.isEmpty() && sel->contains(id);
        }
        if (take) out.append({e.path, 0, -1, false});
    }
    return out;
}

// mbox: messages begin at lines "From "; read as a stream of line pieces, so no line and no
// message is ever held whole.
QList<Loc> listMbox(const QString& path, const QSet<QString>* sel)
{
    QList<Loc> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    qint64 bodyStart = -1;  // where the current message's text begins
    bool inFromLine = false;
    bool hdrDone = false;
    QByteArray hdr;
    bool atLineStart = true;
    const auto finish = [&](qint64 end) {
        if (bodyStart < 0) return;
        const bool take = !sel || [&] {
            const QString id = messageId(hdr);
            return !id.isEmpty() && sel->contains(id);
        }();
        if (take) out.append({path, bodyStart, end - bodyStart, true});
        bodyStart = -1;
    };
    for (;;) {
        const qint64 at = f.pos();
        const QByteArray piece = f.readLine(kChunk);
        if (piece.isEmpty()) {
            finish(at);
            break;
        }
        const bool lineStart = atLineStart;
        atLineStart = piece.endsWith('\n');
        if (lineStart && piece.startsWith("From ")) {
            finish(at);
            inFromLine = true;
            hdrDone = false;
            hdr.clear();
        }
        if (inFromLine) {
            if (atLineStart) {
                inFromLine = false;
                bodyStart = f.pos();
            }
            continue;
        }
        if (bodyStart < 0 || hdrDone || !sel) continue;
        if (lineStart && (piece == "\n" || piece == "\r\n"))
            hdrDone = true;
        else if (hdr.size() < kMaxHeader)
            hdr += piece;
    }
    return out;
}

// Same-named attachments: one lookup per name, with a counter per name for the next " (n)".
class Names {
public:
    QString take(const QString& name)
    {
        const QString key = name.toLower();
        if (!m_taken.contains(key)) {
            m_taken.insert(key);
            return name;
        }
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString ext = dot > 0 ? name.mid(dot) : QString();
        int& n = m_next[key];
        for (n = std::max(n, 2);; ++n) {
            const QString cand = stem + QStringLiteral(" (%1)").arg(n) + ext;
            if (!m_taken.contains(cand.toLower())) {
                ++n;
                m_taken.insert(cand.toLower());
                return cand;
            }
        }
    }

private:
    QSet<QString> m_taken;       // lower-cased names given out
    QHash<QString, int> m_next;  // lower-cased name -> the next number to try
};

// Attachments are the driver's own copies, written again the same on a second grab: no
// temporary file and no sync to disk for each of what may be thousands.
bool write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = f.write(data) == data.size() && f.flush();
    f.close();
    if (!ok) QFile::remove(path);
    return ok;
}

}  // namespace

QSet<QString> readSelection(const QString& file)
{
    QSet<QString> out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& l : f.readAll().split('\n')) {
        QString s = QString::fromUtf8(l).trimmed();
        if (s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>'))) s = s.mid(1, s.size() - 2);
        if (!s.isEmpty()) out.insert(s);
    }
    return out;
}

bool isMaildir(const QString& path)
{
    const QDir d(path);
    return QFileInfo(path).isDir() && (d.exists(QStringLiteral("cur")) || d.exists(QStringLiteral("new")));
}

QList<Loc> list(const QString& folder, const QSet<QString>* selection)
{
    if (isMaildir(folder)) return listMaildir(folder, selection);
    if (QFileInfo(folder).isFile()) return listMbox(folder, selection);
    return {};
}

QByteArray read(const Loc& loc)
{
    QFile f(loc.file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    if (!loc.mbox) return f.readAll();
    if (!f.seek(loc.offset)) return {};
    QByteArray raw = f.read(std::max<qint64>(0, loc.length));
    // Quoted ">From " lines (any number of ">") lose one ">", in place.
    char* d = raw.data();
    const qsizetype n = raw.size();
    qsizetype w = 0;
    for (qsizetype pos = 0; pos < n;) {
        const qsizetype nl = raw.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? n : nl + 1;
        qsizetype gt = pos;
        while (gt < end && d[gt] == '>') ++gt;
        const qsizetype from = gt > pos && QByteArrayView(d + gt, end - gt).startsWith("From ") ? pos + 1 : pos;
        std::copy(d + from, d + end, d + w);
        w += end - from;
        pos = end;
    }
    raw.truncate(w);
    return raw;
}

QString messageId(QByteArrayView header)
{
    QByteArray id = MimeMessage::field(header, "message-id").trimmed();
    if (id.startsWith('<') && id.endsWith('>')) id = id.mid(1, id.size() - 2);
    return QString::fromUtf8(id);
}

Saved save(const QString& dir, const QList<MimeAttachment>& atts, const std::function<bool()>& stop)
{
    Saved out;
    if (atts.isEmpty()) return out;
    QDir().mkpath(dir);
    Names names;
    for (const MimeAttachment& a : atts) {
        if (stop && stop()) {
            out.stopped = true;
            break;
        }
        const QString name = names.take(a.fileName);
        if (write(QDir(dir).filePath(name), a.data)) {
            out.paths << QDir(dir).filePath(name);
            continue;
        }
        // The resume must not go missing for its name: it comes under a plain one.
        const QString plain = names.take(QStringLiteral("attachment.bin"));
        if (write(QDir(dir).filePath(plain), a.data)) {
            out.paths << QDir(dir).filePath(plain);
            out.notes << QStringLiteral("Attachment \"%1\" could not be saved under its name; saved as \"%2\"").arg(name, plain);
        } else {
            out.notes << QStringLiteral("Attachment \"%1\" could not be saved").arg(name);
        }
    }
    return out;
}

}  // namespace MailFolder
