#include "DskOpnr.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The end of the opener's stderr the waiter keeps; with the status byte it goes to the watcher
// in one write, below PIPE_BUF.
constexpr std::size_t kTlMax = 1024;

// The waiter: runs the opener as its child, reaps it, sends its status byte (255 when it was
// killed or could not be forked) and the end of its stderr through sts, then reads the stderr
// on until every holder has closed it, so that a handler that kept it never writes into a
// closed pipe. Only calls that are safe after a fork.
[[noreturn]] void runWaiter(const char* path, char* const* argv, int sts)
{
    // The waiter may outlive the program: it keeps none of the program's files open (its
    // display connection above all), only the standard ones and the answer's pipe.
    const unsigned top = ~0U;
    if ((sts > 3 && ::close_range(3, unsigned(sts) - 1, 0) != 0) || ::close_range(unsigned(sts) + 1, top, 0) != 0) {
        for (int fd = 3; fd < 65536; ++fd)
            if (fd != sts) ::close(fd);
    }
    ::signal(SIGPIPE, SIG_IGN);
    char out[1 + kTlMax];
    std::size_t n = 0;
    unsigned char code = 255;
    int err[2];
    pid_t opnr = -1;
    if (::pipe2(err, O_CLOEXEC) == 0) {
        opnr = ::fork();
        if (opnr == 0) {
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::signal(SIGPIPE, SIG_DFL);
            ::dup2(err[1], STDERR_FILENO);
            ::execv(path, argv);
            static const char kNtStrtd[] = "the opener could not be started\n";
            [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, kNtStrtd, sizeof kNtStrtd - 1);
            ::_exit(127);
        }
        ::close(err[1]);
        if (opnr < 0) ::close(err[0]);
    }
    if (opnr < 0) {
        [[maybe_unused]] const ssize_t w = ::write(sts, &code, 1);
        ::_exit(0);
    }
    ::fcntl(err[0], F_SETFL, ::fcntl(err[0], F_GETFL) | O_NONBLOCK);
    bool open = true;
    // Reads what the stderr holds now, passing it on and keeping its end.
    const auto drain = [&] {
        char b[512];
        static_assert(sizeof b < kTlMax);
        for (;;) {
            const ssize_t k = ::read(err[0], b, sizeof b);
            if (k > 0) {
                [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, b, std::size_t(k));
                // A read is shorter than the end kept: drop the oldest bytes, add these.
                const std::size_t m = std::size_t(k);
                if (n + m > kTlMax) {
                    std::memmove(out + 1, out + 1 + (n + m - kTlMax), kTlMax - m);
                    n = kTlMax - m;
                }
                std::memcpy(out + 1 + n, b, m);
                n += m;
                continue;
            }
            if (k < 0 && errno == EINTR) continue;
            if (k == 0) open = false;
            return;
        }
    };
    for (bool ended = false; !ended;) {
        if (open) {
            pollfd p{err[0], POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) drain();
        }
        int st = 0;
        const pid_t r = ::waitpid(opnr, &st, open ? WNOHANG : 0);
        if (r == opnr) {
            ended = true;
            code = WIFEXITED(st) ? (unsigned char)WEXITSTATUS(st) : 255;
        } else if (r < 0 && errno != EINTR) {
            ended = true;
        }
    }
    if (open) drain();
    out[0] = char(code);
    [[maybe_unused]] const ssize_t w = ::write(sts, out, 1 + n);
    ::close(sts);
    while (open) {
        pollfd p{err[0], POLLIN, 0};
        if (::poll(&p, 1, -1) > 0)
            drain();
        else if (errno != EINTR)
            break;
    }
    ::_exit(0);
}

// Reads the waiter's answer on the application's thread for kDskOpnWtchMs, then lets go.
class CDskOpnWtch : public QObject {
public:
    CDskOpnWtch(int fd, std::function<void(const QString&)> onFail)
        : QObject(QCoreApplication::instance()), m_fd(fd), m_ntfr(fd, QSocketNotifier::Read), m_onFail(std::move(onFail))
    {
        connect(&m_ntfr, &QSocketNotifier::activated, this, [this] { OnRd(); });
        // Past the window the opener holds its handler: stop watching, never kill it.
        QTimer::singleShot(kDskOpnWtchMs, this, [this] {
            Stp();
            deleteLater();
        });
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
                if (m_got.size() < qsizetype(4 * kTlMax)) m_got.append(b, k);
                continue;
            }
            if (k < 0 && errno == EINTR) continue;
            if (k < 0) return;  // more to come
            break;
        }
        Stp();
        // No status byte: the waiter was lost, which tells nothing of the opener either way.
        if (!m_got.isEmpty() && m_got.at(0) != 0 && m_onFail) {
            // Told from a frame of its own: the box runs a loop of its own.
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [fn = std::move(m_onFail), msg = DskOpnrMsg(m_got.mid(1))] { fn(msg); });
        }
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_ntfr;
    std::function<void(const QString&)> m_onFail;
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

bool StrtDskOpnr(const QString& exe, const QUrl& url, std::function<void(const QString&)> onFail)
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app) return false;
    QByteArray path = QFile::encodeName(exe);
    QByteArray arg = url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded();
    char* const argv[] = {path.data(), arg.data(), nullptr};

    // The waiter is no child of ours: a child that ends at once forks it and is reaped here, the
    // system adopts the waiter, and the waiter reaps the opener whenever that ends.
    int sts[2];
    if (::pipe2(sts, O_CLOEXEC) != 0) return false;
    const pid_t mid = ::fork();
    if (mid < 0) {
        ::close(sts[0]);
        ::close(sts[1]);
        return false;
    }
    if (mid == 0) {
        ::close(sts[0]);
        const pid_t waiter = ::fork();
        if (waiter != 0) ::_exit(waiter < 0 ? 1 : 0);
        runWaiter(path.constData(), argv, sts[1]);
    }
    ::close(sts[1]);
    int st = 0;
    while (::waitpid(mid, &st, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0 || ::fcntl(sts[0], F_SETFL, ::fcntl(sts[0], F_GETFL) | O_NONBLOCK) != 0) {
        ::close(sts[0]);
        return false;
    }
    const int fd = sts[0];
    if (QThread::currentThread() == app->thread()) {
        new CDskOpnWtch(fd, std::move(onFail));  // owned by the application object
    } else {
        QMetaObject::invokeMethod(app, [fd, fn = std::move(onFail)]() mutable { new CDskOpnWtch(fd, std::move(fn)); },
                                  Qt::QueuedConnection);
    }
    return true;
}
