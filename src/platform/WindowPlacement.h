#pragma once
// A window's placement as the settings keep it: flags, show command, minimised and
// maximised positions and the normal rectangle (left, top, right, bottom), stored as the
// text "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d".
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

struct WindowPlacement {
    static constexpr unsigned SW_SHOWNORMAL = 1;
    static constexpr unsigned SW_SHOWMINIMIZED = 2;
    static constexpr unsigned SW_SHOWMAXIMIZED = 3;
    static constexpr unsigned SW_RESTORE = 9;
    static constexpr int kIconSize = 32;  // the desktop's icon width and height

    unsigned flags = 0;
    unsigned showCmd = SW_SHOWNORMAL;
    int minX = -1;
    int minY = -1;
    int maxX = -1;
    int maxY = -1;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The placement when all ten numbers could be read, else nothing.
    static std::optional<WindowPlacement> parse(const QString& text);
    QString format() const;

    // The current placement of a top-level window (flags 0; a minimised window reports
    // SW_RESTORE so that it comes back restored).
    static WindowPlacement of(const QWidget* wnd);
    // Pulls a left edge at or beyond (screen width - icon width) back to that value, and a
    // top edge likewise.
    void clampTo(const QSize& screen);
    // Sets the normal rectangle and the maximised state without showing the window.
    void applyTo(QWidget* wnd) const;

    QRect normalRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

    // Where the X server has the shown top-level window's client area, in screen coordinates;
    // nothing without X11 or before the window shows. The toolkit's own idea of it can lag.
    static std::optional<QPoint> serverPos(const QWidget* wnd);
    // Whether the left mouse button is down, as the X server sees it: while the window
    // manager drags a window it holds the pointer and the toolkit sees no button. The
    // toolkit's own idea of it without X11.
    static bool leftButtonDown();
    // Centres a window on the primary screen's available area.
    static void centre(QWidget* wnd);
    // The primary screen's size, or 1024 x 768 when there is no screen.
    static QSize screenSize();
};
