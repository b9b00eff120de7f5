#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QWindow>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

std::optional<WindowPlacement> WindowPlacement::parse(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    WindowPlacement p;
    const int n = std::sscanf(bytes.constData(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd, &p.minX, &p.minY,
                              &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom);
    if (n != 10) return std::nullopt;
    return p;
}

QString WindowPlacement::format() const
{
    return QString::asprintf("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", flags, showCmd, minX, minY, maxX, maxY, left, top, right, bottom);
}

WindowPlacement WindowPlacement::of(const QWidget* wnd)
{
    WindowPlacement p;
    if (!wnd) return p;
    const QRect r = wnd->normalGeometry().isValid() ? wnd->normalGeometry() : wnd->geometry();
    p.left = r.left();
    p.top = r.top();
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    if (wnd->isMinimized())
        p.showCmd = SW_RESTORE;
    else if (wnd->isMaximized())
        p.showCmd = SW_SHOWMAXIMIZED;
    return p;
}

std::optional<QPoint> WindowPlacement::serverPos(const QWidget* wnd)
{
    if (!wnd || !wnd->isVisible() || !wnd->windowHandle()) return std::nullopt;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return std::nullopt;
    const auto w = xcb_window_t(wnd->windowHandle()->winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geo(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    if (!geo) return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, geo->root, 0, 0), nullptr), &std::free);
    if (!at) return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

bool WindowPlacement::leftButtonDown()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* scr = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data : nullptr;
    if (scr) {
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> ptr(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, scr->root), nullptr), &std::free);
        if (ptr) return (ptr->mask & XCB_BUTTON_MASK_1) != 0;
    }
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void WindowPlacement::clampTo(const QSize& screen)
{
    const int maxLeft = screen.width() - kIconSize;
    const int maxTop = screen.height() - kIconSize;
    if (left >= maxLeft) {
        right += maxLeft - left;
        left = maxLeft;
    }
    if (top >= maxTop) {
        bottom += maxTop - top;
        top = maxTop;
    }
}

void WindowPlacement::applyTo(QWidget* wnd) const
{
    if (!wnd) return;
    const QRect r = normalRect();
    if (r.width() > 0 && r.height() > 0)
        wnd->setGeometry(r);
    else
        wnd->move(left, top);
    Qt::WindowStates st = wnd->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    if (showCmd == SW_SHOWMAXIMIZED) st |= Qt::WindowMaximized;
    wnd->setWindowState(st);
}

QSize WindowPlacement::screenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

void WindowPlacement::centre(QWidget* wnd)
{
    if (!wnd) return;
    const QScreen* s = QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(QPoint(0, 0), screenSize());
    QRect r = wnd->geometry();
    r.moveCenter(area.center());
    wnd->move(r.topLeft());
}
