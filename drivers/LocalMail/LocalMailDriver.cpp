// "LocalMail.epn": an e-mail personality driver over a local mail folder, as Linux mail
// clients keep them: a Maildir (a folder with "cur" and "new") or an mbox file. The folder is
// chosen in the driver's setup and kept in "LocalMail.ini" in the driver's own data folder,
// beside the "Attachments" folder where it saves the attachments it hands over.
// Mode 9 hands over the whole folder; mode 0 the messages listed in the selection file, one
// line each: a Maildir message's file name (the part before ":") or a Message-ID.
#include "MimeMessage.h"
#include "core/plugins/DrvApi.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>

namespace {

constexpr const char* kLinkName = "Local Mail";
constexpr const char* kSection = "LocalMail";

std::atomic<TlEpnEmlCb> gEmlCb{nullptr};
std::atomic<TlEpnStsCb> gStsCb{nullptr};

QString ownDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString dir = QDir(base.isEmpty() ? QDir::homePath() : base).filePath(QStringLiteral("LocalMail"));
    QDir().mkpath(dir);
    return dir;
}

QString iniPath() { return QDir(ownDir()).filePath(QStringLiteral("LocalMail.ini")); }

QString setting(const char* key, const QString& def = {})
{
    const QString v = IniFile(iniPath()).readString(QString::fromLatin1(kSection), QString::fromLatin1(key));
    return v.isEmpty() ? def : v;
}

QString folder() { return setting("Folder"); }
QString selectionFile() { return setting("SelectionFile", QDir(ownDir()).filePath(QStringLiteral("Selection.txt"))); }

bool isMaildir(const QString& path)
{
    const QDir d(path);
    return QFileInfo(path).isDir() && (d.exists(QStringLiteral("cur")) || d.exists(QStringLiteral("new")));
}

bool isMbox(const QString& path) { return QFileInfo(path).isFile(); }

int fill(char* buffer, int size, const QString& text)
{
    if (!buffer || size <= 0) return 0;
    Win1252::toBuffer(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(std::strlen(buffer));
}

struct RawMsg {
    QString key;  // Maildir file name before ":"; empty for mbox messages
    QByteArray bytes;
};

QList<RawMsg> readMaildir(const QString& path)
{
    QList<RawMsg> out;
    QStringList files;
    for (const char* sub : {"cur", "new"}) {
        const QDir d(QDir(path).filePath(QString::fromLatin1(sub)));
        for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            files << fi.absoluteFilePath();
    }
    // Delivery order: Maildir names begin with the delivery time.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    for (const QString& f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString name = QFileInfo(f).fileName();
        out.append({name.left(name.indexOf(QLatin1Char(':')) < 0 ? name.size() : name.indexOf(QLatin1Char(':'))),
                    file.readAll()});
    }
    return out;
}

// mbox: messages begin at lines "From "; quoted ">From " lines (any number of ">") lose one ">".
QList<RawMsg> readMbox(const QString& path)
{
    QList<RawMsg> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    QByteArray cur;
    bool in = false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.startsWith("From ")) {
            if (in) out.append({{}, cur});
            cur.clear();
            in = true;
            continue;
        }
        if (!in) continue;
        qsizetype gt = 0;
        while (gt < line.size() && line[gt] == '>') ++gt;
        if (gt > 0 && line.mid(gt).startsWith("From ")) line.remove(0, 1);
        cur += line;
    }
    if (in) out.append({{}, cur});
    return out;
}

QStringList selection()
{
    QStringList out;
    QFile f(selectionFile());
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& l : f.readAll().split('\n')) {
        QString s = QString::fromUtf8(l).trimmed();
        if (s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>'))) s = s.mid(1, s.size() - 2);
        if (!s.isEmpty()) out << s;
    }
    return out;
}

bool selected(const RawMsg& m, const QStringList& sel)
{
    if (!m.key.isEmpty() && sel.contains(m.key)) return true;
    QByteArray id = MimeMessage::field(m.bytes.left(m.bytes.indexOf("\n\n") < 0 ? m.bytes.size() : m.bytes.indexOf("\n\n")), "message-id");
    id = id.trimmed();
    if (id.startsWith('<') && id.endsWith('>')) id = id.mid(1, id.size() - 2);
    return !id.isEmpty() && sel.contains(QString::fromUtf8(id));
}

void status(const QString& text)
{
    const TlEpnStsCb cb = gStsCb.load();
    if (!cb) return;
    const QByteArray bytes = Win1252::fromUnicode(text);
    TlEpnSts sts{bytes.constData()};
    cb(&sts);
}

// Saves the attachments of one message in a folder of their own, named after the message's
// content so a second grab of the same message writes the same files.
QStringList saveAttachments(const QByteArray& raw, const QList<MimeAttachment>& atts)
{
    QStringList paths;
    if (atts.isEmpty()) return paths;
    const QString key = QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha1).toHex().left(16));
    const QDir dir(QDir(ownDir()).filePath(QStringLiteral("Attachments/") + key));
    QDir().mkpath(dir.path());
    QStringList used;
    for (const MimeAttachment& a : atts) {
        QString name = a.fileName;
        // Two attachments of one message with one name keep both.
        for (int n = 2; used.contains(name, Qt::CaseInsensitive); ++n) {
            const QFileInfo fi(a.fileName);
            name = fi.completeBaseName() + QStringLiteral(" (%1)").arg(n) +
                   (fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix());
        }
        used << name;
        QSaveFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(a.data) != a.data.size() || !f.commit()) continue;
        paths << dir.filePath(name);
    }
    return paths;
}

// Widgets live on the program's main thread; the driver is called on a driver thread.
int onMainThread(const std::function<int()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) return 0;
    if (QThread::currentThread() == app->thread()) return fn();
    int r = 0;
    QMetaObject::invokeMethod(app, [&] { r = fn(); }, Qt::BlockingQueuedConnection);
    return r;
}

int chooseFolder()
{
    return onMainThread([] {
        const QString dir = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Choose the mail folder (Maildir)"), folder());
        if (dir.isEmpty()) return 0;
        return IniFile(iniPath()).writeString(QString::fromLatin1(kSection), QStringLiteral("Folder"), dir) ? 1 : 0;
    });
}

}  // namespace

extern "C" {

TL_DRV_EXPORT int nvEmailGetLinkName(char* buffer, int size) { return fill(buffer, size, QString::fromLatin1(kLinkName)); }

TL_DRV_EXPORT int nvEPNGetInfo(char* buffer, int size, int)
{
    return fill(buffer, size, QStringLiteral("Reads the e-mails of a local Maildir or mbox folder."));
}

TL_DRV_EXPORT int nvEPNGetCapability(int) { return 1; }

// The driver needs no mail client: it is always there.
TL_DRV_EXPORT int nvEPNIsAppInstalled(int) { return 1; }

// "Running" once a readable mail folder is chosen.
TL_DRV_EXPORT int nvEPNIsAppActive(int)
{
    const QString f = folder();
    return !f.isEmpty() && (isMaildir(f) || isMbox(f)) ? 1 : 0;
}

// The program asks to launch the client when no folder is chosen: the setup lets the user
// choose one.
TL_DRV_EXPORT int nvEPNRunApp(int) { return chooseFolder(); }

TL_DRV_EXPORT int nvEmailPersonalitySetup(int) { return chooseFolder(); }

TL_DRV_EXPORT int nvEmailSetEmailCallback(TlEpnEmlCb cb, int)
{
    gEmlCb.store(cb);
    return 1;
}

TL_DRV_EXPORT int nvEmailSetStatusCallback(TlEpnStsCb cb, int)
{
    gStsCb.store(cb);
    return 1;
}

TL_DRV_EXPORT int nvEPNGetSelectedEmails(int mode)
{
    const TlEpnEmlCb cb = gEmlCb.load();
    const QString f = folder();
    if (!cb || f.isEmpty()) return 0;
    status(QStringLiteral("Reading %1").arg(QDir::toNativeSeparators(f)));
    QList<RawMsg> msgs = isMaildir(f) ? readMaildir(f) : readMbox(f);
    if (mode != TL_EPN_MODE_FOLDER) {
        const QStringList sel = selection();
        QList<RawMsg> kept;
        for (const RawMsg& m : msgs)
            if (selected(m, sel)) kept.append(m);
        msgs = kept;
    }
    int handed = 0;
    for (qsizetype i = 0; i < msgs.size(); ++i) {
        status(QStringLiteral("Reading e-mail %1 of %2").arg(i + 1).arg(msgs.size()));
        const MimeMessage m = MimeMessage::parse(msgs[i].bytes);
        TlEpnEml eml{m.header, m.body, saveAttachments(msgs[i].bytes, m.attachments), {0, 0, 0, 0, 0}};
        if (cb(&eml) != 1) break;  // refused: the run is being stopped
        ++handed;
    }
    return handed;
}

}  // extern "C"
