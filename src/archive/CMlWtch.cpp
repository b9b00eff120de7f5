#include "CMlWtch.h"

#include "core/CLogFile.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWindow>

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
    // The watch and its box go while the application object still exists: as its child the
    // watch would go only after the application is gone, and a box cannot be deleted then.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { delete this; });
}

CMlWtch::~CMlWtch()
{
    m_Ntfr.setEnabled(false);
    if (m_Fd >= 0) ::close(m_Fd);
    // Ended before its box (the application closing): the box goes too. Without a widget
    // application (no event loop was left to end it) no widget may be touched any more.
    if (m_pBx && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        disconnect(m_pBx, nullptr, this, nullptr);
        delete m_pBx.data();
    }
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
        ShwBx();
        // The watch ends with its box.
        if (m_pBx) return;
    }
    deleteLater();
}

void CMlWtch::ShwBx()
{
    // The owner is usually a dialog closed by now, whose hidden window is no place for a box:
    // over a shown window, or on its own.
    QWidget* prnt = m_pOwnr ? m_pOwnr->window() : nullptr;
    if (prnt && !prnt->isVisible()) prnt = nullptr;
    // Not a nested event loop: the owner may go while the box is open, and the box with it.
    auto* bx = new QMessageBox(QMessageBox::Warning, m_Cptn, m_Txt, QMessageBox::Ok, prnt);
    bx->setAttribute(Qt::WA_DeleteOnClose);
    // The tool window stays on top of other windows; a box that does not would open under it.
    // Not while a modal question is shown: the box would cover the question's buttons while
    // the question blocks the box, and a box modal to the question's window would block the
    // question in turn. It then opens under the question, modal to nothing, until the
    // question is answered.
    const bool qstn = GtQstn() != nullptr;
    bx->setWindowFlag(Qt::WindowStaysOnTopHint, !qstn);
    m_pBx = bx;
    connect(bx, &QObject::destroyed, this, &QObject::deleteLater);
    // Questions shown or closed while the box is open.
    qApp->installEventFilter(this);
    if (qstn) {
        bx->setWindowModality(Qt::NonModal);
        bx->show();
        StTp();
        return;
    }
    bx->open();
    bx->raise();
    bx->activateWindow();
}

QWidget* CMlWtch::GtQstn() const
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_pBx && w->isVisible() && w->windowModality() == Qt::ApplicationModal) return w;
    return nullptr;
}

bool CMlWtch::eventFilter(QObject* obj, QEvent* ev)
{
    // The box itself is never application modal: it is not looked at here, also while it is
    // being destroyed.
    if ((ev->type() == QEvent::Show || ev->type() == QEvent::Hide) && obj->isWidgetType()) {
        const auto* w = static_cast<QWidget*>(obj);
        // Settled once the show or hide is done: the question's loop runs it.
        if (w->isWindow() && w->windowModality() == Qt::ApplicationModal)
            QMetaObject::invokeMethod(this, &CMlWtch::StTp, Qt::QueuedConnection);
    }
    return QObject::eventFilter(obj, ev);
}

void CMlWtch::StTp()
{
    if (!m_pBx) return;
    QWidget* const q = GtQstn();
    if (q) {
        // Changed in place, never shown again: a box shown after the question would come
        // before it in the modal order and block it.
        if (m_pBx->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            const Qt::WindowFlags f = m_pBx->windowFlags() & ~Qt::WindowStaysOnTopHint;
            m_pBx->overrideWindowFlags(f);
            if (QWindow* w = m_pBx->windowHandle()) w->setFlags(f);
        }
        q->raise();
        q->activateWindow();
        return;
    }
    if (m_pBx->windowModality() == Qt::NonModal) {
        // A box that came during the question: modal to its owner's window from now on.
        m_pBx->hide();
        m_pBx->setWindowModality(Qt::WindowModal);
        m_pBx->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_pBx->show();
    } else if (!m_pBx->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        const Qt::WindowFlags f = m_pBx->windowFlags() | Qt::WindowStaysOnTopHint;
        m_pBx->overrideWindowFlags(f);
        if (QWindow* w = m_pBx->windowHandle()) w->setFlags(f);
    }
    m_pBx->raise();
    m_pBx->activateWindow();
}
