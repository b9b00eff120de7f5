// The mail library: a new message in the desktop's mail program through xdg-email, with the
// arguments the mail companion builds (its rules for attachments are compiled in).
#include "SendMail.h"

#include "MailHandOver.h"
#include "platform/Win1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#define SENDMAIL_EXPORT __attribute__((visibility("default")))

namespace {

struct Pending {
    std::mutex mtx;
    QStringList attach;
};

Pending& pending()
{
    static Pending p;
    return p;
}

// How long the mail program is waited for: xdg-email answers once it has handed the message
// over, but with some mail programs it runs on for as long as the program stays open.
constexpr int kWaitMs = 20000;

// Starts xdg-email and waits for its exit status: 1 when it handed the message over (exit 0,
// or still running when the wait ends, the mail program then running in its place), -1 when
// it could not be started or failed. It is started through a waiter of its own, so that one
// still running when the wait ends is never killed nor left unreaped; the user-interface
// thread keeps painting meanwhile.
int runMailer(const QString& exe, const QStringList& args)
{
    const QByteArray path = QFile::encodeName(exe);
    std::vector<QByteArray> store;
    store.reserve(std::size_t(args.size()) + 1);
    store.push_back(path);
    for (const QString& a : args) store.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : store) argv.push_back(b.data());
    argv.push_back(nullptr);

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
    int r = 1;  // still running when the wait ends
    while (t.elapsed() < kWaitMs) {
        pollfd p{fds[0], POLLIN, 0};
        const int n = ::poll(&p, 1, 100);
        if (n < 0 && errno != EINTR) break;
        if (n > 0) {
            unsigned char code = 255;
            const ssize_t got = ::read(fds[0], &code, 1);
            r = (got == 1 && code == 0) ? 1 : -1;
            break;
        }
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ::close(fds[0]);
    return r;
}

}  // namespace

extern "C" {

SENDMAIL_EXPORT int GetMailData(int kind, const char* data)
{
    if (kind != SENDMAIL_ATTACH || !data || !*data) return 0;
    std::lock_guard lk(pending().mtx);
    pending().attach << QFile::decodeName(data);
    return 1;
}

SENDMAIL_EXPORT int CreateMail(const char* subject, const char* body, int)
{
    QStringList attach;
    {
        std::lock_guard lk(pending().mtx);
        attach.swap(pending().attach);
    }
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (exe.isEmpty()) return -1;
    MailHandOver m;
    m.subject = Win1252::fromCString(subject);
    m.body = Win1252::fromCString(body);
    QStringList args;
    // xdg-email takes one attachment per option: the first builds the arguments, the others
    // are checked the same way and added.
    for (int i = 0; i < qMax(1, int(attach.size())); ++i) {
        MailHandOver one = m;
        one.attach = attach.value(i);
        if (i > 0) {
            one.subject.clear();
            one.body.clear();
        }
        // A file whose path the mail program could misread goes as a copy under a plain name.
        if (!plainAttachment(one)) return -1;
        QStringList a = xdgEmailArgs(one);
        if (a.isEmpty()) return -1;
        if (i > 0) a.removeFirst();  // "--utf8" once
        args += a;
    }
    return runMailer(exe, args);
}

}  // extern "C"
