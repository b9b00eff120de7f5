#pragma once
// The per-user single-instance channel. The first copy of the program holds a lock file and
// serves a local socket, both named after the channel in the user's runtime folder (mode
// 0600); a later copy finds the lock held and hands its request to the first copy over the
// socket instead of starting. Requests and answers are one line of text each; a request is
// handled in turn on the first copy's thread, after the events posted there before it came.
// Only a folder private to the user serves as the runtime folder, and both ends check that
// the other end belongs to the same user before they act on what it says.
#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // Answers one request line (without its line break) of another copy.
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    static constexpr int kMaxLine = 4096;
    // Connections served at once, and how long one may take to send its line: a flood of
    // idle connections never uses up the process's file handles.
    static constexpr int kMaxClients = 16;
    static constexpr int kIdleMs = 5000;
    // How often the owner checks that it still listens (and listens again when not).
    static constexpr int kWatchMs = 500;

    enum class Claim {
        First,      // this copy holds the name and serves requests
        Other,      // another live copy holds it
        Unguarded,  // no private runtime folder or no lock: a copy must not run like this
    };

    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Claim::First: the name is now ours and requests are served until release().
    Claim claim();
    void release();
    bool isOwner() const { return m_owner; }
    bool isServing() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Sends one request line to the copy that holds the name and waits for its answer;
    // nothing when that copy cannot be reached in time.
    std::optional<QByteArray> request(const QByteArray& line, int timeoutMs = 5000) const;

    // The user id a peer must run as: this process's own; tests pose as another user with it.
    void setPeerUid(uid_t uid) { m_peerUid = uid; }

    // The user's runtime folder (XDG_RUNTIME_DIR) when it is private to the user, else a
    // private folder made for the program in the temporary folder; empty when neither is.
    static QString runtimeDir();
    QString socketPath() const;
    QString lockPath() const;

private:
    bool listen();
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);
    bool isTrustedPeer(const QLocalSocket& socket) const;

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QTimer m_watch;
    Handler m_handler;
    uid_t m_peerUid;
    int m_clients = 0;
    bool m_owner = false;
};
