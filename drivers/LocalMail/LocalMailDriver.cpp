// "LocalMail.epn": an e-mail personality driver over a local mail folder, as Linux mail
// clients keep them: a Maildir (a folder with "cur" and "new") or an mbox file. The folder is
// chosen in the driver's setup and kept in "LocalMail.ini" in the driver's own data folder,
// beside the "Attachments" folder where it saves the attachments it hands over.
// Mode 9 hands over the whole folder; mode 0 the messages listed in the selection file, one
// line each: a Maildir message's file name (the part before ":") or a Message-ID.
#include "MailFolder.h"
#include "MimeMessage.h"
#include "core/plugins/DrvApi.h"
#include "platform/IniFile.h"
#include "platform/Win1252.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>

namespace {

constexpr const char* kLinkName = "Local Mail";
constexpr const char* kSection = "LocalMail";
// How often a long attachment save looks for a Stop.
constexpr qint64 kStopPollMs = 100;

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

int fill(char* buffer, int size, const QString& text)
{
    if (!buffer || size <= 0) return 0;
    Win1252::toBuffer(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(std::strlen(buffer));
}

// 1 shown; -1 when the run is being stopped.
int status(const QString& text)
{
    const TlEpnStsCb cb = gStsCb.load();
    if (!cb) return 1;
    const QByteArray bytes = Win1252::fromUnicode(text);
    TlEpnSts sts{bytes.constData()};
    return cb(&sts);
}

// Saves the attachments of one message in a folder of their own, named after the message's
// content so a second grab of the same message writes the same files. While they are saved,
// the status is shown again now and then, which is where a Stop is heard.
MailFolder::Saved saveAttachments(const QByteArray& raw, const QList<MimeAttachment>& atts, const QString& shown)
{
    if (atts.isEmpty()) return {};
    const QString key = QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha1).toHex().left(16));
    QElapsedTimer since;
    since.start();
    MailFolder::Saved s = MailFolder::save(QDir(ownDir()).filePath(QStringLiteral("Attachments/") + key), atts, [&] {
        if (since.elapsed() < kStopPollMs) return false;
        since.restart();
        return status(shown) != 1;
    });
    for (const QString& n : s.notes) status(n);
    return s;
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
    return !f.isEmpty() && (MailFolder::isMaildir(f) || QFileInfo(f).isFile()) ? 1 : 0;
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
    // Mode 0 reads only the messages of the selection; neither mode holds more than one.
    const QSet<QString> sel = mode != TL_EPN_MODE_FOLDER ? MailFolder::readSelection(selectionFile()) : QSet<QString>();
    const QList<MailFolder::Loc> msgs = MailFolder::list(f, mode != TL_EPN_MODE_FOLDER ? &sel : nullptr);
    int handed = 0;
    for (qsizetype i = 0; i < msgs.size(); ++i) {
        const QString shown = QStringLiteral("Reading e-mail %1 of %2").arg(i + 1).arg(msgs.size());
        if (status(shown) != 1) break;
        const QByteArray raw = MailFolder::read(msgs[i]);
        const MimeMessage m = MimeMessage::parse(raw);
        const MailFolder::Saved saved = saveAttachments(raw, m.attachments, shown);
        if (saved.stopped) break;
        TlEpnEml eml{m.header, m.body, saved.paths, {0, 0, 0, 0, 0}};
        if (cb(&eml) != 1) break;  // refused: the run is being stopped
        ++handed;
    }
    return handed;
}

}  // extern "C"
