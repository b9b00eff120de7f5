#include "MailRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int runMailProgram(const QString& exe, const QStringList& args, int waitMs, int* statusFd)
{
    if (statusFd) *statusFd = -1;
    const QByteArray path = QFile::encodeName(exe);
    std::vector<QByteArray> store;
    store.reserve(std::size_t(args.size()) + 1);
    store.push_back(path);
    for (const QString& a : args) store.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : store) argv.push_back(b.data());
    argv.push_back(nullptr);

    // The mail program's exit status comes back through a pipe from a waiter that is no child
    // of ours: a child that ends at once forks it and is reaped here, the waiter is adopted by
    // the system and reaps the mail program whenever that ends.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t mid = ::fork();
    if (mid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (mid == 0) {
        // Only calls that are safe after a fork from here on.
        ::close(fds[0]);
        const pid_t waiter = ::fork();
        if (waiter != 0) ::_exit(waiter < 0 ? 1 : 0);
        const pid_t mailer = ::fork();
        if (mailer == 0) {
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::signal(SIGPIPE, SIG_DFL);
            ::execv(path.constData(), argv.data());
            ::_exit(127);
        }
        unsigned char code = 255;
        int st = 0;
        if (mailer > 0) {
            while (::waitpid(mailer, &st, 0) < 0 && errno == EINTR) {
            }
            code = WIFEXITED(st) ? (unsigned char)WEXITSTATUS(st) : 255;
        }
        // Nobody may read any more when the wait is long over.
        ::signal(SIGPIPE, SIG_IGN);
        [[maybe_unused]] const ssize_t w = ::write(fds[1], &code, 1);
        ::_exit(0);
    }
    ::close(fds[1]);
    int st = 0;
    while (::waitpid(mid, &st, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
        ::close(fds[0]);
        return -1;
    }
    QElapsedTimer t;
    t.start();
    int r = 1;  // still running when the wait ends: the message is in the mail program's hands
    bool ended = false;
    for (qint64 left = waitMs; left > 0; left = waitMs - t.elapsed()) {
        pollfd p{fds[0], POLLIN, 0};
        const int n = ::poll(&p, 1, int(qMin<qint64>(left, 100)));
        if (n < 0 && errno != EINTR) break;
        if (n > 0) {
            // No status (the waiter was killed) is no hand-over either.
            unsigned char code = 255;
            const ssize_t got = ::read(fds[0], &code, 1);
            r = (got == 1 && code == 0) ? 1 : -1;
            ended = true;
            break;
        }
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The status of one still running is the caller's when asked for; a closed pipe costs the
    // waiter nothing (it ignores SIGPIPE).
    if (!ended && statusFd)
        *statusFd = fds[0];
    else
        ::close(fds[0]);
    return r;
}
