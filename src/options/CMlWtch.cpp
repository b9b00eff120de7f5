#include "CMlWtch.h"

#include "core/CLogFile.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void CMlWtch::Wtch(int fd, QString lgLn, QString cptn, QString txt, QWidget* ownr)
{
    if (fd < 0) return;
    // Read only when the notifier says so; a spurious wake-up must not block the window.
    if (!QCoreApplication::instance() || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    // Owned by the application object until the program ends.
    new CMlWtch(fd, std::move(lgLn), std::move(cptn), std::move(txt), ownr);
}

CMlWtch::CMlWtch(int fd, QString lgLn, QString cptn, QString txt, QWidget* ownr)
    : QObject(QCoreApplication::instance()),
      m_Fd(fd),
      m_Ntfr(fd, QSocketNotifier::Read),
      m_LgLn(std::move(lgLn)),
      m_Cptn(std::move(cptn)),
      m_Txt(std::move(txt)),
      m_pOwnr(ownr)
{
    connect(&m_Ntfr, &QSocketNotifier::activated, this, &CMlWtch::OnEnd);
}

CMlWtch::~CMlWtch()
{
    m_Ntfr.setEnabled(false);
    if (m_Fd >= 0) ::close(m_Fd);
}

void CMlWtch::OnEnd()
{
    unsigned char code = 255;
    ssize_t got = 0;
    while ((got = ::read(m_Fd, &code, 1)) < 0 && errno == EINTR) {
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    m_Ntfr.setEnabled(false);
    ::close(m_Fd);
    m_Fd = -1;
    // No byte: the status was lost, which is no hand-over either.
    if (got != 1 || code != 0) {
        WrtLg(m_LgLn);
        QMessageBox bx(QMessageBox::Warning, m_Cptn, m_Txt, QMessageBox::Ok, m_pOwnr);
        bx.exec();
    }
    deleteLater();
}
