#include "CTlWndOwnr.h"

#include "CTlDlg.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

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
    // The show event comes before the window is mapped, while its owner can still change.
    if (ev->type() == QEvent::Show && obj->isWidgetType()) {
        auto* w = static_cast<QWidget*>(obj);
        if (w->isWindow() && w != &m_tl) OnSh(*w);
    }
    return QObject::eventFilter(obj, ev);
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

void CTlWndOwnr::OnSh(QWidget& w)
{
    QWindow* win = w.windowHandle();
    if (!win || !IsOwnd(w)) return;
    QWindow* tl = m_tl.windowHandle();
    if (tl && m_tl.isVisible() && m_tl.IsTpMst()) {
        for (QWindow* p = win->transientParent(); p; p = p->transientParent())
            if (p == tl || p->flags().testFlag(Qt::WindowStaysOnTopHint)) return;
        win->setTransientParent(tl);
        w.setProperty(kTlOwndPrp, true);
    } else if (w.property(kTlOwndPrp).toBool()) {
        const QWidget* prnt = w.parentWidget();
        win->setTransientParent(prnt ? prnt->window()->windowHandle() : nullptr);
        w.setProperty(kTlOwndPrp, QVariant());
    }
}
