#pragma once
// The per-user single-instance channel. The first copy of the program holds a lock file and
// serves a local socket, both named after the channel in the user's runtime folder (mode
// 0600); a later copy finds the lock held and hands its request to the first copy over the
// socket instead of starting. Requests and answers are one line of text each.
#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // Answers one request line (without its line break) of another copy.
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    static constexpr int kMaxLine = 4096;

    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // True when this process is the first copy: the name is now ours and requests are
    // served until release(). A lock that cannot be made at all also counts as the first
    // copy, without a server. False when another live copy holds the name.
    bool claim();
    void release();
    bool isOwner() const { return m_owner; }
    bool isServing() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Sends one request line to the copy that holds the name and waits for its answer;
    // nothing when that copy cannot be reached in time.
    std::optional<QByteArray> request(const QByteArray& line, int timeoutMs = 5000) const;

    // The user's runtime folder (XDG_RUNTIME_DIR); empty when there is none.
    static QString runtimeDir();
    QString socketPath() const;
    QString lockPath() const;

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    bool m_owner = false;
};
