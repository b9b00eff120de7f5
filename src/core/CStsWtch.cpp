#include "CStsWtch.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Goes before the application object does: its callback may hold widgets.
class CStsRdr : public QObject {
public:
    CStsRdr(int fd, std::function<void(int)> onEnd)
        : QObject(QCoreApplication::instance()), m_fd(fd), m_ntfr(fd, QSocketNotifier::Read), m_onEnd(std::move(onEnd))
    {
        connect(&m_ntfr, &QSocketNotifier::activated, this, [this] { OnRd(); });
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { delete this; });
    }
    ~CStsRdr() override
    {
        m_ntfr.setEnabled(false);
        ::close(m_fd);
    }
    CStsRdr(const CStsRdr&) = delete;
    CStsRdr& operator=(const CStsRdr&) = delete;

private:
    void OnRd()
    {
        unsigned char code = 0;
        ssize_t got = 0;
        while ((got = ::read(m_fd, &code, 1)) < 0 && errno == EINTR) {
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        m_ntfr.setEnabled(false);
        // Told from a frame of its own: a box runs a loop of its own.
        QTimer::singleShot(0, QCoreApplication::instance(), [end = std::move(m_onEnd), sts = got == 1 ? int(code) : -1] { end(sts); });
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_ntfr;
    std::function<void(int)> m_onEnd;
};

}  // namespace

void CStsWtch::Wtch(int fd, std::function<void(int)> onEnd)
{
    if (fd < 0) return;
    // Read only when the notifier says so; a spurious wake-up must not block the window.
    if (!QCoreApplication::instance() || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    new CStsRdr(fd, std::move(onEnd));  // owned by the application object
}
