#pragma once
// A process the harness started: in a process group of its own, so that stopping it also
// stops whatever it started (the web engine's helpers), and killed by the kernel should the
// test program itself die, so that no X server or program outlives a crashed test.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace e2e {

class ChildProcess {
public:
    struct Options {
        QString program;
        QStringList args;
        QProcessEnvironment env;
        QString workDir;      // empty: the test's own
        QString outputFile;   // stdout and stderr go here (appended); empty: /dev/null
        int stdoutFd = -1;    // when set, stdout goes to this descriptor instead
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program could not be started; errorString() says why.
    bool start(const Options& opts);
    pid_t pid() const { return m_pid; }
    bool running();
    // Waits for the process to end by itself; false when it still runs after `timeout`.
    bool waitForExit(std::chrono::milliseconds timeout);
    // The exit code once it ended normally, nothing while it runs or after a signal.
    std::optional<int> exitCode() const;
    // The signal that ended it, 0 for none.
    int termSignal() const;
    // SIGTERM to its group, SIGKILL to the group after `grace`; reaps the process.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
    QString errorString() const { return m_err; }

private:
    bool reap(bool block);

    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
    QString m_err;
};

}  // namespace e2e
