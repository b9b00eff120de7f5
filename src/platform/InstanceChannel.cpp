#include "InstanceChannel.h"

#include "FileTrust.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLockSuffix[] = ".lock";
const char kPrivateDirPrefix[] = "/talentra-runtime-";

// The folder this program makes for itself when the user has no private runtime folder. A
// name another user took first, or a link, is never used.
QString ownRuntimeDir(uid_t uid)
{
    const QString dir = QDir::cleanPath(QDir::tempPath()) + QLatin1String(kPrivateDirPrefix) + QString::number(uid);
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // Our own folder with a looser mode (a changed umask, a copy) is ours to close again.
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077))
        ::chmod(native.constData(), S_IRWXU);
    return FileTrust::privateFolderFault(dir, uid).isEmpty() ? dir : QString();
}

}  // namespace

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_peerUid(::getuid())
{
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, [this] {
        if (m_lock && !isServing()) listen();
    });
}

InstanceChannel::~InstanceChannel() { release(); }

QString InstanceChannel::runtimeDir()
{
    const uid_t uid = ::getuid();
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A shared or foreign folder would let another user answer for us or hold our name.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && FileTrust::privateFolderFault(xdg, uid).isEmpty())
        return QDir::cleanPath(xdg);
    return ownRuntimeDir(uid);
}

QString InstanceChannel::socketPath() const
{
    const QString dir = runtimeDir();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + m_name;
}

QString InstanceChannel::lockPath() const
{
    const QString sock = socketPath();
    return sock.isEmpty() ? QString() : sock + QLatin1String(kLockSuffix);
}

bool InstanceChannel::isServing() const { return m_server && m_server->isListening(); }

InstanceChannel::Claim InstanceChannel::claim()
{
    if (m_owner) return Claim::First;
    const QString lockFile = lockPath();
    if (lockFile.isEmpty()) return Claim::Unguarded;
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a dead holder frees the name, never the age of the lock.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return lock->error() == QLockFile::LockFailedError ? Claim::Other : Claim::Unguarded;
    m_lock = std::move(lock);
    m_owner = true;
    listen();
    m_watch.start();
    return Claim::First;
}

bool InstanceChannel::listen()
{
    m_server.reset();
    // A socket file left by a copy that died is ours to replace now that we hold the lock.
    const QString path = socketPath();
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(kMaxClients);
    if (!server->listen(path)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    connect(server.get(), &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
    m_server = std::move(server);
    return true;
}

void InstanceChannel::release()
{
    m_watch.stop();
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
    m_owner = false;
}

bool InstanceChannel::isTrustedPeer(const QLocalSocket& socket) const
{
    ucred cred {};
    socklen_t len = sizeof cred;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    return cred.uid == m_peerUid;
}

void InstanceChannel::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket) break;
        if (m_clients >= kMaxClients || !isTrustedPeer(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_clients;
        socket->setParent(this);
        connect(socket, &QObject::destroyed, this, [this] { --m_clients; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        QTimer::singleShot(kIdleMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0) onReadyRead(socket);
    }
}

void InstanceChannel::onReadyRead(QLocalSocket* socket)
{
    if (socket->property("tlAnswered").toBool()) return;
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLine) socket->abort();
        return;
    }
    // A line that does not end within the limit is never cut and acted on: no answer at all.
    const qsizetype nl = socket->peek(kMaxLine + 1).indexOf('\n');
    if (nl < 0) {
        socket->abort();
        return;
    }
    const QByteArray line = socket->read(nl + 1).chopped(1);
    socket->setProperty("tlAnswered", true);
    // Handled in turn, behind everything posted to this thread before the request came: its
    // answer also says that the work queued before it is done.
    QMetaObject::invokeMethod(
        this,
        [this, line, s = QPointer<QLocalSocket>(socket)] {
            const QByteArray answer = m_handler ? m_handler(line) : QByteArray();
            // A peer that gave up meanwhile gets no answer.
            if (!s) return;
            s->write(answer + '\n');
            s->flush();
            s->disconnectFromServer();
        },
        Qt::QueuedConnection);
}

std::optional<QByteArray> InstanceChannel::request(const QByteArray& line, int timeoutMs) const
{
    const QString path = socketPath();
    if (path.isEmpty() || line.contains('\n') || line.size() > kMaxLine) return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return std::nullopt;
    // Whoever listens there must be our own user before it hears or answers anything.
    if (!isTrustedPeer(socket)) return std::nullopt;
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return std::nullopt;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs) && !socket.canReadLine()) return std::nullopt;
        if (!socket.canReadLine() && socket.bytesAvailable() > kMaxLine) return std::nullopt;
    }
    const qsizetype nl = socket.peek(kMaxLine + 1).indexOf('\n');
    if (nl < 0) return std::nullopt;
    return socket.read(nl + 1).chopped(1);
}
