/*
 * Starts a headless X server and then a window manager on it for the tests, and ends them in the
 * reverse order. startServer runs Xvfb with -displayfd pointed at a pipe, reads the display number
 * the server writes there and opens an X connection to that display. startWindowManager needs that
 * display and connection: it starts openbox on the display and polls the connection until openbox
 * owns WM_S0. stop ends the window manager, closes the connection, then ends the server; healthy
 * reports whether both processes still run.
 */
#include "Desktop.h"

#include "Wait.h"

#include <QDir>
#include <QStandardPaths>

#include <X11/Xlib.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace e2e {

namespace {

constexpr milliseconds kServerStart{10000};
constexpr milliseconds kWmStart{10000};

// Reads the display number the server writes once it listens; empty on timeout or EOF.
QString readDisplayNumber(int fd, milliseconds timeout)
{
    QByteArray got;
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Reads may return the number in pieces, so bytes pile up until a newline comes: "1\n" gives
    // "1" after trimming, and the display becomes ":1".
    while (!got.contains('\n')) {
        // The time left is worked out again on each pass, so the whole read stays within `timeout`
        // rather than each poll getting the full budget.
        const auto left = std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return {};
        char buf[32];
        const auto n = ::read(fd, buf, sizeof buf);
        // Zero means end of file: the server has closed its end of the pipe, typically because it
        // exited.
        if (n <= 0) return {};
        got.append(buf, n);
    }
    return QString::fromLatin1(got.trimmed());
}

}  // namespace

Desktop::~Desktop() { stop(); }

bool Desktop::start(const Options& opts)
{
    return startServer(opts) && startWindowManager(opts);
}

bool Desktop::startServer(const Options& opts)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_err = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
        return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_err = QStringLiteral("pipe failed");
        return false;
    }
    ChildProcess::Options o;
    o.program = xvfb;
    // -displayfd: the server picks a free display and says which; -br: a black root, so a
    // screenshot shows only what windows painted.
    o.args = {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
              QStringLiteral("%1x%2x24").arg(opts.screen.width()).arg(opts.screen.height()),
              QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-br"), QStringLiteral("-noreset")};
    o.env = opts.env;
    o.outputFile = QDir(opts.logDir).filePath(QStringLiteral("xvfb.log"));
    o.stdoutFd = fds[1];
    const bool started = m_server.start(o);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        m_err = m_server.errorString();
        return false;
    }
    const QString num = readDisplayNumber(fds[0], scaled(kServerStart));
    ::close(fds[0]);
    if (num.isEmpty()) {
        m_err = QStringLiteral("Xvfb did not report a display (see %1)").arg(o.outputFile);
        return false;
    }
    m_display = QLatin1Char(':') + num;
    m_x = std::make_unique<XClient>(m_display);
    if (!m_x->ok()) {
        m_err = QStringLiteral("cannot connect to %1").arg(m_display);
        return false;
    }
    return true;
}

bool Desktop::startWindowManager(const Options& opts)
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        m_err = QStringLiteral("openbox is not installed (scripts/install-deps installs it)");
        return false;
    }
    ChildProcess::Options o;
    o.program = openbox;
    o.env = opts.env;
    o.env.insert(QStringLiteral("DISPLAY"), m_display);
    o.outputFile = QDir(opts.logDir).filePath(QStringLiteral("openbox.log"));
    if (!m_wm.start(o)) {
        m_err = m_wm.errorString();
        return false;
    }
    // A window manager announces itself by owning the screen's WM_S0 selection; until then
    // a window's map request would not pass through it.
    const Atom wmSel = XInternAtom(m_x->raw(), "WM_S0", False);
    // The wait also ends early if openbox exits, and the check below then treats that as a failed
    // start.
    const auto ready = waitUntil([&] { return XGetSelectionOwner(m_x->raw(), wmSel) != None || !m_wm.running(); },
                                 scaled(kWmStart), "the window manager");
    if (!ready || !m_wm.running()) {
        m_err = QStringLiteral("openbox did not start (see %1)").arg(o.outputFile);
        return false;
    }
    return true;
}

bool Desktop::healthy() { return m_server.running() && m_wm.running(); }

void Desktop::stop()
{
    // The window manager goes first, while its display still exists, and the connection is closed
    // before the server it talks to stops.
    m_wm.stop();
    m_x.reset();
    m_server.stop();
}

}  // namespace e2e
