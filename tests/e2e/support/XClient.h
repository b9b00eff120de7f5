#pragma once
// The harness's own connection to the X server: finds the program's windows the way a window
// manager or a pager sees them (EWMH client list, titles, WM_CLASS, process id), types and
// clicks through XTest as a user's keyboard and mouse would, asks the window manager to close,
// minimise or activate a window, reads the clipboard and takes screenshots.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using Display = struct _XDisplay;

namespace e2e {

using XWindow = unsigned long;  // Xlib's Window

struct WindowInfo {
    XWindow id = 0;
    QString title;         // _NET_WM_NAME, else WM_NAME
    QString wmInstance;    // WM_CLASS, first part
    QString wmClass;       // WM_CLASS, second part
    long pid = 0;          // _NET_WM_PID, 0 when not set
    bool viewable = false; // mapped and all its ancestors mapped
    QRect geometry;        // in root (screen) coordinates, without the window manager's frame
    bool fixedSize = false; // WM_NORMAL_HINTS give one least and largest size: a message box,
                            // not a progress window of the same caption
};

// What to look for; empty or zero fields match anything.
struct WindowQuery {
    QString title;
    QString wmClass;
    long pid = 0;
    bool viewableOnly = true;
};

class XClient {
public:
    // Connects to the display (":N"); check ok() before use.
    explicit XClient(const QString& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool ok() const { return m_dpy != nullptr; }
    Display* raw() const { return m_dpy; }
    QSize screenSize() const;

    // ---- Windows ------------------------------------------------------------------------------
    // The window manager's clients (_NET_CLIENT_LIST), oldest first.
    std::vector<XWindow> clients() const;
    // The same bottom to top, as the window manager stacks them (_NET_CLIENT_LIST_STACKING),
    // and whether `upper` is stacked above `lower` there (false when either is not listed).
    std::vector<XWindow> stacking() const;
    bool stackedAbove(XWindow upper, XWindow lower) const;
    WindowInfo info(XWindow w) const;
    // The clients that match, oldest first.
    std::vector<WindowInfo> find(const WindowQuery& q) const;
    std::optional<WindowInfo> findOne(const WindowQuery& q) const;
    // _NET_ACTIVE_WINDOW, 0 for none.
    XWindow activeWindow() const;

    // ---- Requests to the window manager -------------------------------------------------------
    // _NET_CLOSE_WINDOW: the window manager sends the client WM_DELETE_WINDOW, as its close
    // button does.
    void requestClose(XWindow w);
    // WM_CHANGE_STATE to iconic, as the minimise button does.
    void requestIconify(XWindow w);
    // _NET_MOVERESIZE_WINDOW: moves the window's top-left corner to `topLeft`, as the user
    // does by dragging its frame (or with Alt held down anywhere in it).
    void requestMove(XWindow w, QPoint topLeft);
    // _NET_ACTIVE_WINDOW from a pager (source 2), which the window manager always honours.
    void requestActivate(XWindow w);

    // ---- Keyboard and mouse through XTest -----------------------------------------------------
    // A key or chord: "Return", "a", "Ctrl+A", "Alt+F4", "Ctrl+Shift+Home" (X keysym names,
    // modifiers Ctrl, Shift, Alt, Super).
    bool key(const QString& chord);
    // Types the text character by character, with Shift where the layout needs it; characters
    // the layout lacks are bound to a spare key code for the moment.
    bool type(const QString& text);
    void moveMouse(QPoint screenPos);
    void click(QPoint screenPos, int button = 1);
    // Presses at `from`, moves in steps to `to` and releases there, at a hand's pace.
    void drag(QPoint from, QPoint to, int button = 1);

    // ---- Clipboard ----------------------------------------------------------------------------
    // The CLIPBOARD selection as text (UTF8_STRING, else STRING); nothing when no one owns it,
    // the owner refuses, or it does not answer in time.
    std::optional<QString> clipboardText(std::chrono::milliseconds timeout) const;

    // ---- Screen -------------------------------------------------------------------------------
    // The screen's pixels (all of it for an empty rectangle).
    QImage grab(const QRect& rect = {}) const;

    void sync() const;

private:
    unsigned long atom(const char* name) const;
    void sendToRoot(XWindow w, const char* msgType, long d0, long d1 = 0, long d2 = 0) const;
    bool pressChord(const std::vector<unsigned long>& mods, unsigned long keysym);
    unsigned keycodeFor(unsigned long keysym, bool& needShift);

    Display* m_dpy = nullptr;
    XWindow m_root = 0;
    XWindow m_selWnd = 0;   // receives clipboard conversions
    unsigned m_spareKey = 0;
};

}  // namespace e2e
