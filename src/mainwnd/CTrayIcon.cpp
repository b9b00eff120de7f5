/*
 * Keeps one notification-area icon in step through Tray: StIcn picks add, modify or delete from
 * whether an icon is held and one is given, and clicks reach the window set by StNtfyWnd as posted
 * mouse messages tagged with the icon id.
 */
#include "CTrayIcon.h"

#include "TlRes.h"
#include "controls/IcnTbl.h"
#include "res/MsgIds.h"

CTrayIcon::CTrayIcon(Tray& tray, int icnId) : m_tray(tray), m_nIcnId(icnId)
{
    connect(&m_tray, &Tray::clicked, this, &CTrayIcon::OnClck);
}

// StIcnRes(0) removes the icon if one is shown.
CTrayIcon::~CTrayIcon() { StIcnRes(0); }

void CTrayIcon::StNtfyWnd(QObject* wnd, unsigned msg)
{
    m_pWnd = wnd;
    m_nMsg = msg;
}

int CTrayIcon::StIcn(const QIcon& icn, const QString& tip)
{
    Tray::Data d;
    Tray::Cmd cmd = Tray::Cmd::Modify;
    if (!icn.isNull()) {
        d.flags |= Tray::Icon;
        // The first icon is added; later ones modify it.
        cmd = m_icn.isNull() ? Tray::Cmd::Add : Tray::Cmd::Modify;
    } else {
        // Removing when nothing is shown sends nothing and reports success.
        if (m_icn.isNull()) return 1;
        cmd = Tray::Cmd::Delete;
    }
    m_icn = icn;
    // A null tip keeps the previous one; an empty one clears it.
    if (!tip.isNull()) m_sTip = Cut(tip);
    d.icon = m_icn;
    d.tip = m_sTip;
    if (!m_sTip.isEmpty()) d.flags |= Tray::Tip;
    if (m_nMsg != 0 && m_pWnd) d.flags |= Tray::Message;
    const bool ok = m_tray.notify(cmd, d);
    // Forgetting the icon after a delete or failure makes the next StIcn an Add again.
    if (cmd == Tray::Cmd::Delete || !ok) m_icn = QIcon();
    return ok ? 1 : 0;
}

int CTrayIcon::StIcnRes(int id)
{
    if (id == 0) return StIcn(QIcon());
    // The program's own pictures come from the icon table, the rest from the tool window's.
    if (!IcnTbl::Nme(id).isEmpty()) return StIcn(IcnTbl::Icn(id));
    InitTlRes();
    return StIcn(QIcon(QStringLiteral(":/ico/%1").arg(id)));
}

int CTrayIcon::StTip(const QString& tip)
{
    m_sTip = Cut(tip);
    Tray::Data d;
    d.icon = m_icn;
    d.tip = m_sTip;
    if (!m_sTip.isEmpty()) d.flags |= Tray::Tip;
    return m_tray.notify(Tray::Cmd::Modify, d) ? 1 : 0;
}

int CTrayIcon::OnTrayNtfy(WPARAM, LPARAM) { return 1; }

void CTrayIcon::OnClck(Tray::Click c)
{
    // Clicks are dropped until StNtfyWnd gives a window and a nonzero message.
    if (!m_pWnd || m_nMsg == 0) return;
    unsigned ms = MsgIds::WM_MOUSEMOVE;
    switch (c) {
    case Tray::Click::Left: ms = MsgIds::WM_LBUTTONDOWN; break;
    case Tray::Click::Right: ms = MsgIds::WM_RBUTTONDOWN; break;
    case Tray::Click::Double: ms = MsgIds::WM_LBUTTONDBLCLK; break;
    case Tray::Click::Other: break;
    }
    PostMsg(m_pWnd, m_nMsg, WPARAM(m_nIcnId), LPARAM(ms));
}
