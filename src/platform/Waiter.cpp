#include "Waiter.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Waiter {

namespace {

// The descriptor the waiter answers on.
constexpr int kStsFd = 3;

// posix_spawn's attribute and file actions, freed whatever happens.
struct SpawnSetup {
    posix_spawnattr_t attr{};
    posix_spawn_file_actions_t acts{};
    bool ok = false;
    SpawnSetup()
    {
        if (posix_spawnattr_init(&attr) != 0) return;
        if (posix_spawn_file_actions_init(&acts) != 0) {
            posix_spawnattr_destroy(&attr);
            return;
        }
        ok = true;
    }
    ~SpawnSetup()
    {
        if (!ok) return;
        posix_spawn_file_actions_destroy(&acts);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

int start(const QString& waiter, Err err, const QByteArray& exe, const QList<QByteArray>& args)
{
    QByteArray path = QFile::encodeName(waiter);
    QByteArray mode(err == Err::Tail ? "e" : "s");
    QByteArray prg = exe;
    QList<QByteArray> rest = args;
    std::vector<char*> argv{path.data(), mode.data(), prg.data()};
    for (QByteArray& a : rest) argv.push_back(a.data());
    argv.push_back(nullptr);

    int sts[2];
    if (::pipe2(sts, O_CLOEXEC) != 0) return -1;
    // The write end must differ from the descriptor it becomes in the waiter: a dup2 onto
    // itself would keep its close-on-exec flag.
    if (sts[1] == kStsFd) {
        const int moved = ::fcntl(sts[1], F_DUPFD_CLOEXEC, kStsFd + 1);
        ::close(sts[1]);
        if (moved < 0) {
            ::close(sts[0]);
            return -1;
        }
        sts[1] = moved;
    }
    pid_t pid = -1;
    int rc = -1;
    {
        SpawnSetup s;
        if (s.ok) {
            // posix_spawn does not copy this process (no fork of a large process, no pages it
            // keeps); the waiter gets plain signal handling and only the answer's pipe beyond
            // the standard files (it closes anything else that slipped through).
            sigset_t none;
            sigset_t dflt;
            sigemptyset(&none);
            sigemptyset(&dflt);
            sigaddset(&dflt, SIGPIPE);
            sigaddset(&dflt, SIGCHLD);
            posix_spawnattr_setsigmask(&s.attr, &none);
            posix_spawnattr_setsigdefault(&s.attr, &dflt);
            posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
            posix_spawn_file_actions_adddup2(&s.acts, sts[1], kStsFd);
            rc = ::posix_spawn(&pid, path.constData(), &s.acts, &s.attr, argv.data(), environ);
        }
    }
    ::close(sts[1]);
    if (rc != 0) {
        ::close(sts[0]);
        return -1;
    }
    // It forks the waiter and ends at once.
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
        ::close(sts[0]);
        return -1;
    }
    return sts[0];
}

}  // namespace Waiter
