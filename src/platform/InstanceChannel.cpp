#include "InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const char kLockSuffix[] = ".lock";
}

InstanceChannel::InstanceChannel(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

InstanceChannel::~InstanceChannel() { release(); }

QString InstanceChannel::runtimeDir()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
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

bool InstanceChannel::claim()
{
    if (m_owner) return true;
    const QString lockFile = lockPath();
    if (lockFile.isEmpty()) {
        m_owner = true;
        return true;
    }
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a dead holder frees the name, never the age of the lock.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) return false;
        m_owner = true;
        return true;
    }
    m_lock = std::move(lock);
    m_owner = true;

    // A socket file left by a copy that died is ours to replace now that we hold the lock.
    const QString path = socketPath();
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setMaxPendingConnections(8);
    if (server->listen(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        connect(server.get(), &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
        m_server = std::move(server);
    }
    return true;
}

void InstanceChannel::release()
{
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

void InstanceChannel::onNewConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket) break;
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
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
    QByteArray line = socket->readLine(kMaxLine + 1);
    if (line.endsWith('\n')) line.chop(1);
    socket->setProperty("tlAnswered", true);
    const QByteArray answer = m_handler ? m_handler(line) : QByteArray();
    socket->write(answer + '\n');
    socket->flush();
    socket->disconnectFromServer();
}

std::optional<QByteArray> InstanceChannel::request(const QByteArray& line, int timeoutMs) const
{
    const QString path = socketPath();
    if (path.isEmpty() || line.contains('\n') || line.size() > kMaxLine) return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return std::nullopt;
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return std::nullopt;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs) && !socket.canReadLine()) return std::nullopt;
        if (!socket.canReadLine() && socket.bytesAvailable() > kMaxLine) return std::nullopt;
    }
    QByteArray answer = socket.readLine(kMaxLine + 1);
    if (answer.endsWith('\n')) answer.chop(1);
    return answer;
}
