#include "ChildProcess.h"

#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace {

// Owns the bytes of an argv/envp array built before fork, since the child may not allocate.
struct CStrings {
    std::vector<QByteArray> store;
    std::vector<char*> ptrs;
    explicit CStrings(const QStringList& items)
    {
        for (const QString& s : items) store.push_back(s.toLocal8Bit());
        for (QByteArray& b : store) ptrs.push_back(b.data());
        ptrs.push_back(nullptr);
    }
};

}  // namespace

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::start(const Options& opts)
{
    if (m_pid > 0) {
        m_err = QStringLiteral("already started");
        return false;
    }
    CStrings argv(QStringList{opts.program} + opts.args);
    CStrings envp(opts.env.toStringList());
    const QByteArray prog = opts.program.toLocal8Bit();
    const QByteArray dir = opts.workDir.toLocal8Bit();
    const QByteArray out = opts.outputFile.isEmpty() ? QByteArray("/dev/null") : opts.outputFile.toLocal8Bit();
    const int outFd = ::open(out.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (outFd < 0) {
        m_err = QStringLiteral("cannot open %1: %2").arg(QString::fromLocal8Bit(out), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    int errPipe[2];  // carries errno of a failed exec back to the parent
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outFd);
        m_err = QStringLiteral("pipe failed");
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        ::dup2(opts.stdoutFd >= 0 ? opts.stdoutFd : outFd, 1);
        ::dup2(outFd, 2);
        // Nothing of the test program (its X connection, its pipes) leaks into the child.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != errPipe[1]) ::close(fd);
        if (!dir.isEmpty() && ::chdir(dir.constData()) != 0) {
            const int e = errno;
            [[maybe_unused]] const auto n = ::write(errPipe[1], &e, sizeof e);
            ::_exit(127);
        }
        ::execve(prog.constData(), argv.ptrs.data(), envp.ptrs.data());
        const int e = errno;
        [[maybe_unused]] const auto n = ::write(errPipe[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(outFd);
    ::close(errPipe[1]);
    if (pid < 0) {
        ::close(errPipe[0]);
        m_err = QStringLiteral("fork failed");
        return false;
    }
    // Set the group from this side too, so that it exists before anyone signals it.
    ::setpgid(pid, pid);
    m_pid = pid;
    m_reaped = false;
    int childErr = 0;
    const auto n = ::read(errPipe[0], &childErr, sizeof childErr);
    ::close(errPipe[0]);
    if (n == sizeof childErr) {
        reap(true);
        m_err = QStringLiteral("cannot start %1: %2").arg(opts.program, QString::fromLocal8Bit(std::strerror(childErr)));
        m_pid = -1;
        return false;
    }
    return true;
}

bool ChildProcess::reap(bool block)
{
    if (m_pid <= 0 || m_reaped) return true;
    // Look without reaping first: while the ended leader is not reaped its number cannot be
    // given to another process, so signalling its group reaches only what it left behind.
    siginfo_t info{};
    int r;
    do {
        r = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG));
    } while (r < 0 && errno == EINTR);
    if (r < 0 || info.si_pid != m_pid) return false;
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {}
    m_status = status;
    m_reaped = true;
    return true;
}

bool ChildProcess::running() { return m_pid > 0 && !reap(false); }

bool ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::optional<int> ChildProcess::exitCode() const
{
    if (!m_reaped || !WIFEXITED(m_status)) return std::nullopt;
    return WEXITSTATUS(m_status);
}

int ChildProcess::termSignal() const { return m_reaped && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0; }

void ChildProcess::stop(std::chrono::milliseconds grace)
{
    if (m_pid <= 0 || !running()) return;
    ::kill(-m_pid, SIGTERM);
    if (!waitForExit(grace)) {
        ::kill(-m_pid, SIGKILL);
        reap(true);
    }
}

}  // namespace e2e
