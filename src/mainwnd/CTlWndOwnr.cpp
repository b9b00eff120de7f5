#include "CTlWndOwnr.h"

#include "CTlDlg.h"

#include "platform/WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {
// Marks a window whose owner was made the tool window, so its own owner comes back once the
// tool window no longer stays on top.
constexpr char kTlOwndPrp[] = "tlOwnd";
}  // namespace

CTlWndOwnr::CTlWndOwnr(CTlDlg& tl) : m_tl(tl) {}

CTlWndOwnr::~CTlWndOwnr() { qApp->removeEventFilter(this); }

void CTlWndOwnr::Strt() { qApp->installEventFilter(this); }

bool CTlWndOwnr::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == &m_tl) {
        // Shown, restored, or raised and made active: the windows it owns go above it again.
        switch (ev->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate: KpAbv(); break;
        case QEvent::WindowStateChange:
            if (!m_tl.isMinimized()) KpAbv();
            break;
        default: break;
        }
    } else if (ev->type() == QEvent::Show && obj->isWidgetType()) {
        // The type first: a receiver of another event may be an object the sanitizers cannot
        // read as a QObject (Qt's own classes, or one being destroyed).
        // The show event comes before the window is mapped, while its owner can still change.
        auto* w = static_cast<QWidget*>(obj);
        if (w->isWindow()) OnSh(*w);
    }
    return QObject::eventFilter(obj, ev);
}

void CTlWndOwnr::KpAbv()
{
    if (m_bPstd) return;
    m_bPstd = true;
    // Posted: a show maps the tool window only after its show event, and the window manager
    // must have it before it hears of the windows it owns.
    QTimer::singleShot(0, this, &CTlWndOwnr::PtAbv);
}

bool CTlWndOwnr::IsOwnd(const QWidget& w) const
{
    switch (w.windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        break;
    default:
        return false;
    }
    return !w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowModality() != Qt::WindowModal;
}

bool CTlWndOwnr::HsTpOwnr(const QWindow& win) const
{
    const QWindow* tl = m_tl.windowHandle();
    for (const QWindow* p = win.transientParent(); p; p = p->transientParent())
        if (p == tl || p->flags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

void CTlWndOwnr::OnSh(QWidget& w)
{
    QWindow* win = w.windowHandle();
    if (!win || !IsOwnd(w)) return;
    QWindow* tl = m_tl.windowHandle();
    if (tl && m_tl.isVisible() && m_tl.IsTpMst()) {
        if (HsTpOwnr(*win)) return;
        win->setTransientParent(tl);
        w.setProperty(kTlOwndPrp, true);
    } else if (w.property(kTlOwndPrp).toBool()) {
        const QWidget* prnt = w.parentWidget();
        win->setTransientParent(prnt ? prnt->window()->windowHandle() : nullptr);
        w.setProperty(kTlOwndPrp, QVariant());
    }
}

void CTlWndOwnr::PtAbv()
{
    m_bPstd = false;
    QWindow* tl = m_tl.windowHandle();
    if (!tl || !m_tl.isVisible() || m_tl.isMinimized()) return;
    const bool tp = m_tl.IsTpMst();
    // The windows the tool window owns itself; a window owned through one of them comes with it.
    std::vector<QWidget*> ownd;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &m_tl || !w->isVisible() || w->isMinimized() || !IsOwnd(*w)) continue;
        QWindow* win = w->windowHandle();
        if (!win) continue;
        if (win->transientParent() != tl) {
            // Only while the tool window stays on top does it take a window shown before.
            if (!tp || HsTpOwnr(*win)) continue;
            win->setTransientParent(tl);
            w->setProperty(kTlOwndPrp, true);
        }
        ownd.push_back(w);
    }
    // Raised in turn: the box the user must answer first ends on top of the others.
    const QWidget* mdl = QApplication::activeModalWidget();
    const auto rnk = [mdl](const QWidget* w) { return w == mdl ? 2 : w->isModal() ? 1 : 0; };
    std::stable_sort(ownd.begin(), ownd.end(), [&](const QWidget* a, const QWidget* b) { return rnk(a) < rnk(b); });
    for (QWidget* w : ownd) {
        WindowOwner::announce(*w->windowHandle());
        w->raise();
    }
}
