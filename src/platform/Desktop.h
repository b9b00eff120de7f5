#pragma once
// The desktop as the capture from other programs' windows needs it: the active window, the
// windows' classes, titles and processes, bringing a window forward, simulated key presses
// and the clipboard's formats. One X11 implementation (X11Desktop); the tests' in-memory
// fake (FakeDesktop) lives in tests/support. Called on the user-interface thread only.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

using WndId = std::uintptr_t;  // 0 = no window

class Desktop {
public:
    enum class Key { Ctrl, A, C, Home };

    virtual ~Desktop() = default;

    // False when there is no desktop to capture from (no X11 display, e.g. a Wayland
    // session); unavailableText() then says why in the user's words.
    virtual bool available() const = 0;
    virtual QString unavailableText() const;

    // ---- Windows ------------------------------------------------------------------------
    virtual WndId activeWindow() = 0;
    // The window manager's top-level windows, oldest first.
    virtual std::vector<WndId> topLevelWindows() = 0;
    virtual bool exists(WndId w) = 0;
    // The class part of the window's WM_CLASS, "" when unknown.
    virtual QString windowClass(WndId w) = 0;
    virtual QString windowTitle(WndId w) = 0;
    virtual long windowPid(WndId w) = 0;
    // True for a file manager's folder window, which always shows its file list.
    virtual bool hasFileList(WndId w) = 0;
    // The first item selected in a file manager's window when the file manager can be asked
    // without touching the clipboard; "" when it cannot.
    virtual QString fileManagerFirstSelected(WndId w) = 0;
    // The window manager's top-level windows in stacking order, the topmost first.
    virtual std::vector<WndId> stackingOrder() = 0;
    // True when the window is mapped and not minimised.
    virtual bool isShown(WndId w) = 0;
    // The size of the window's client area; 0 x 0 when unknown.
    virtual QSize clientSize(WndId w) = 0;
    // True for the desktop's own window (the icons behind every window).
    virtual bool isDesktop(WndId w) = 0;
    // Brings the window to the front and gives it the input focus.
    virtual void activate(WndId w) = 0;
    // Keeps the window above the others, or no longer.
    virtual void setAbove(WndId w, bool above) = 0;

    // ---- Keyboard -----------------------------------------------------------------------
    virtual void keyDown(Key k) = 0;
    virtual void keyUp(Key k) = 0;

    // ---- Clipboard ----------------------------------------------------------------------
    // Leaves the clipboard without owner; false when that cannot be done.
    virtual bool clearClipboard() = 0;
    // The formats (MIME types and X11 target names) the clipboard offers; empty when no one
    // owns it or the owner does not answer.
    virtual QStringList clipboardFormats() = 0;
    // The clipboard's data in one format, empty when absent.
    virtual QByteArray clipboardData(const QString& format) = 0;

    // ---- Time ---------------------------------------------------------------------------
    // Milliseconds of a monotonic clock, and a pause of the calling thread.
    virtual std::int64_t tickMs() = 0;
    virtual void sleepMs(int ms) = 0;
};
