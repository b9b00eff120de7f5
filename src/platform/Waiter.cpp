#include "Waiter.h"

#include "DfltSigs.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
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

// The started program gets plain signal handling, whatever this process blocks or ignores.
void PlainSignals(SpawnSetup& s)
{
    sigset_t none;
    sigset_t dflt;
    sigemptyset(&none);
    sigemptyset(&dflt);
    sigaddset(&dflt, SIGPIPE);
    sigaddset(&dflt, SIGCHLD);
    posix_spawnattr_setsigmask(&s.attr, &none);
    posix_spawnattr_setsigdefault(&s.attr, &dflt);
    posix_spawnattr_setflags(&s.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// A message of one byte with room for one descriptor.
struct FdMsg {
    char one;
    iovec io{&one, 1};
    alignas(cmsghdr) char ctl[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    explicit FdMsg(char b) : one(b)
    {
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = ctl;
        m.msg_controllen = sizeof ctl;
    }
    FdMsg(const FdMsg&) = delete;
    FdMsg& operator=(const FdMsg&) = delete;
};

}  // namespace

int start(const QString& waiter, Err err, const QByteArray& exe, const QList<QByteArray>& args, int out)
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
            PlainSignals(s);
            // Stdout first: out may be the descriptor the answer's pipe becomes.
            if (out >= 0) posix_spawn_file_actions_adddup2(&s.acts, out, STDOUT_FILENO);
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

bool startUnwatched(const QByteArray& exe, const QList<QByteArray>& args)
{
    if (::access(exe.constData(), X_OK) != 0) return false;
    QByteArray prg = exe;
    QList<QByteArray> rest = args;
    std::vector<char*> argv{prg.data()};
    for (QByteArray& a : rest) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The go-between is reaped here, the program, no child of ours, by the system. After the
    // fork only calls that are safe in the copy of a process with threads; the go-between's
    // signals are blocked while it sets the dispositions the program inherits, and the
    // program itself shares its memory (vfork) until its exec, so nothing is copied twice.
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        sigset_t all;
        sigfillset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        DfltSigs();
        // Shared with the go-between until the program's exec: set when that fails.
        volatile int failed = 0;
        const pid_t prgPid = ::vfork();
        if (prgPid == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            if (in >= 0 && (in == STDIN_FILENO || ::dup2(in, STDIN_FILENO) == STDIN_FILENO)) {
                if (::close_range(STDERR_FILENO + 1, ~0U, 0) != 0)
                    for (int fd = STDERR_FILENO + 1; fd < 65536; ++fd) ::close(fd);
                sigset_t none;
                sigemptyset(&none);
                ::sigprocmask(SIG_SETMASK, &none, nullptr);
                ::execve(argv[0], argv.data(), environ);
            }
            failed = 1;
            ::_exit(127);
        }
        ::_exit(prgPid < 0 || failed ? 1 : 0);
    }
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

bool passStatus(int sock, int status)
{
    FdMsg f('s');
    msghdr& m = f.m;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &status, sizeof(int));
    ssize_t n = -1;
    // A reader that is gone must not end this process.
    while ((n = ::sendmsg(sock, &m, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return n == 1;
}

int takeStatus(int sock)
{
    FdMsg f(0);
    msghdr& m = f.m;
    ssize_t n = -1;
    while ((n = ::recvmsg(sock, &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (n != 1) return -1;
    int fd = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len == CMSG_LEN(sizeof(int)))
            std::memcpy(&fd, CMSG_DATA(c), sizeof(int));
    return fd;
}

}  // namespace Waiter
