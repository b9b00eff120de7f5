/*
 * Shows a tooltip text per widget once the mouse rests. Moves over a registered tool, seen through
 * the event filter or relayed by CTipRly, restart a 500 ms timer. When it fires, timerEvent shows
 * the tool's text at the last point. Presses, leaving the tool or deactivation hide the tip.
 * CTipRly maps a move on the page onto the listed child under it before relaying, then restores
 * the message.
 */
#include "CTipRly.h"

#include <QMouseEvent>
#include <QTimerEvent>
#include <QToolTip>
#include <QWidget>

CTipCtl::CTipCtl(QObject* parent) : QObject(parent) {}

CTipCtl::~CTipCtl() = default;

void CTipCtl::AdTl(QWidget* tool, const QString& text)
{
    if (!tool) return;
    // Registering the same tool again replaces its text.
    m_txts.insert(tool, text);
    // Moves over a tool must be seen without a button held, also while the tool is disabled.
    tool->setMouseTracking(true);
    tool->installEventFilter(this);
    // A tool that goes takes its text along.
    connect(tool, &QObject::destroyed, this, [this, tool] { m_txts.remove(tool); });
}

void CTipCtl::RlyEvnt(QWidget* wnd, QEvent::Type msg, const QPoint& pt)
{
    switch (msg) {
    case QEvent::MouseMove:
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Hd();
        return;
    default:
        return;
    }
    if (!wnd || !m_txts.contains(wnd)) {
        Hd();
        return;
    }
    m_ptCur = pt;
    // A move over the tool whose tip is already showing leaves it in place. Every other move
    // restarts the wait, so the tip appears only after 500 ms without motion.
    if (m_pCur == wnd && QToolTip::isVisible()) return;
    m_pCur = wnd;
    m_tmr.start(kInitMs, this);
}

void CTipCtl::Actvt(bool on)
{
    m_bActv = on;
    if (!on) Hd();
}

void CTipCtl::Hd()
{
    m_tmr.stop();
    if (m_pCur && QToolTip::isVisible()) QToolTip::hideText();
    m_pCur = nullptr;
}

// Mouse events are only observed here; the tool still receives them.
bool CTipCtl::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !m_txts.contains(w)) return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        RlyEvnt(w, e->type(), static_cast<QMouseEvent*>(e)->position().toPoint());
        break;
    case QEvent::Leave:
        if (m_pCur == w) Hd();
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}

void CTipCtl::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_tmr.timerId()) return QObject::timerEvent(e);
    // Stopping the timer makes it fire once. Nothing shows when the tooltip is inactive, when the
    // tool has gone (the QPointer is null) or when its text is empty.
    m_tmr.stop();
    if (!m_bActv || !m_pCur) return;
    const QString text = m_txts.value(m_pCur);
    if (!text.isEmpty()) QToolTip::showText(m_pCur->mapToGlobal(m_ptCur), text, m_pCur);
}

CTipRly::CTipRly() = default;

CTipRly::~CTipRly() = default;

// Example: a move at (30,40) on the page, over a listed button placed at (20,30), is relayed as a
// move over the button at (10,10). cnt is clamped to 0..ctls.size(). Because the message is
// restored, the returned window is always the original one.
QWidget* CTipRly::RlyEvnt(TipMsg& m, QWidget* page, const QList<QWidget*>& ctls, int cnt, CTipCtl* tip) const
{
    const TipMsg orig = m;
    if (m.msg == QEvent::MouseMove && page && m.wnd == page) {
        const int n = std::min<qsizetype>(std::max(cnt, 0), ctls.size());
        for (int i = 0; i < n; ++i) {
            QWidget* c = ctls.at(i);
            if (!c || !page->isAncestorOf(c)) continue;
            // The control's window rectangle in the page's coordinates.
            const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
            if (!r.contains(m.pt)) continue;
            m.wnd = c;
            m.pt = c->mapFrom(page, m.pt);
            break;
        }
    }
    if (tip) {
        tip->RlyEvnt(m.wnd, m.msg, m.pt);
        tip->Actvt(true);
    }
    m = orig;
    return m.wnd;
}
