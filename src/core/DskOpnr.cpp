#include "DskOpnr.h"

#include "platform/Paths.h"
#include "platform/Waiter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads the waiter's answer on the application's thread for its watch time, then lets go. Goes
// before the application object does: its callbacks may hold widgets.
class CDskOpnWtch : public QObject {
public:
    CDskOpnWtch(int fd, std::function<void(const QString&)> onFail, std::function<void()> onEnd, int wtchMs)
        : QObject(QCoreApplication::instance()),
          m_fd(fd),
          m_ntfr(fd, QSocketNotifier::Read),
          m_onFail(std::move(onFail)),
          m_onEnd(std::move(onEnd))
    {
        connect(&m_ntfr, &QSocketNotifier::activated, this, [this] { OnRd(); });
        // Past the window the opener holds its handler: stop watching, never kill it. A timer
        // of the watch's own, so that nothing of it outlives it (its code may lie in a driver
        // that is unloaded later). Precise: a coarse timer may end the watch up to 5 % early,
        // and a failure just inside the window would go untold.
        m_tmr.setSingleShot(true);
        m_tmr.setTimerType(Qt::PreciseTimer);
        connect(&m_tmr, &QTimer::timeout, this, [this] { End(false, {}); });
        m_tmr.start(wtchMs);
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { delete this; });
    }
    ~CDskOpnWtch() override { Stp(); }
    CDskOpnWtch(const CDskOpnWtch&) = delete;
    CDskOpnWtch& operator=(const CDskOpnWtch&) = delete;

private:
    void Stp()
    {
        if (m_fd < 0) return;
        m_ntfr.setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
    }

    void OnRd()
    {
        if (m_fd < 0) return;
        char b[2048];
        for (;;) {
            const ssize_t k = ::read(m_fd, b, sizeof b);
            if (k > 0) {
                if (m_got.size() < qsizetype(4 * Waiter::kTailMax)) m_got.append(b, k);
                continue;
            }
            if (k < 0 && errno == EINTR) continue;
            if (k < 0) return;  // more to come
            break;
        }
        // No status byte: the waiter was lost, which tells nothing of the opener either way.
        End(!m_got.isEmpty() && m_got.at(0) != 0, DskOpnrMsg(m_got.mid(1)));
    }

    void End(bool failed, const QString& msg)
    {
        Stp();
        std::function<void(const QString&)> fail;
        if (failed) fail = std::move(m_onFail);
        m_tmr.stop();
        if (fail || m_onEnd) {
            // Told from a frame of its own: the box runs a loop of its own.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [fail = std::move(fail), end = std::move(m_onEnd), msg] {
                    if (fail) fail(msg);
                    if (end) end();
                },
                Qt::QueuedConnection);
        }
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_ntfr;
    QTimer m_tmr;
    std::function<void(const QString&)> m_onFail;
    std::function<void()> m_onEnd;
    QByteArray m_got;
};

}  // namespace

QString DskOpnrMsg(const QByteArray& err)
{
    const QList<QByteArray> lines = err.split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString ln = QString::fromLocal8Bit(*it).trimmed();
        if (!ln.isEmpty()) return ln.size() > kDskOpnMsgMax ? ln.left(kDskOpnMsgMax - 3) + QStringLiteral("...") : ln;
    }
    return {};
}

QByteArray DskOpnrArg(const QUrl& url)
{
    // A local file by its absolute path: a relative name could start with "-" and be taken for
    // an option.
    if (url.isLocalFile()) return QFile::encodeName(QFileInfo(url.toLocalFile()).absoluteFilePath());
    QByteArray arg = url.toEncoded();
    // An address with a scheme never starts with "-"; one without is a name relative to here.
    if (arg.startsWith('-')) arg.prepend("./");
    return arg;
}

bool StrtDskOpnr(const QString& exe, const QUrl& url, std::function<void(const QString&)> onFail,
                 std::function<void()> onEnd, QString* noWtr, int wtchMs)
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app) return false;
    const QString wtr = Paths::join(Paths::programDir(), QLatin1String(Waiter::kExe));
    const int fd = Waiter::start(wtr, Waiter::Err::Tail, QFile::encodeName(exe), {DskOpnrArg(url)});
    if (fd < 0) {
        // Without its waiter the opener still opens it, only unwatched: the watch ends at once.
        if (!Waiter::startUnwatched(QFile::encodeName(exe), {DskOpnrArg(url)})) return false;
        if (noWtr) *noWtr = wtr;
        if (onEnd) QMetaObject::invokeMethod(app, std::move(onEnd), Qt::QueuedConnection);
        return true;
    }
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    if (QThread::currentThread() == app->thread()) {
        new CDskOpnWtch(fd, std::move(onFail), std::move(onEnd), wtchMs);  // owned by the application object
    } else {
        QMetaObject::invokeMethod(
            app, [fd, fn = std::move(onFail), end = std::move(onEnd), wtchMs]() mutable { new CDskOpnWtch(fd, std::move(fn), std::move(end), wtchMs); },
            Qt::QueuedConnection);
    }
    return true;
}
