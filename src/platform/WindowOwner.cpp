#include "WindowOwner.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

bool WindowOwner::announce(const QWindow& w)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const QWindow* ownr = w.transientParent();
    if (!c || !ownr || !w.handle() || !ownr->handle()) return false;
    const auto o = xcb_window_t(ownr->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w.winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                        1, &o);
    xcb_flush(c);
    return true;
}
