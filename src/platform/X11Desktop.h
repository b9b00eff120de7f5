#pragma once
// The desktop of an X11 session: EWMH for the window manager's windows and the active
// window, ICCCM for WM_CLASS and WM_NAME, XTest for key presses, and CLIPBOARD conversions
// (with INCR transfers) through a hidden window of our own.
#include "Desktop.h"

#include <memory>

class X11Desktop : public Desktop {
public:
    // Connects to the display ("" = $DISPLAY). Without an X11 display the desktop is
    // unavailable and every call answers "nothing".
    explicit X11Desktop(const QString& display = {});
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool available() const override;
    WndId activeWindow() override;
    bool isDesktop(WndId w) override;
    std::vector<WndId> topLevelWindows() override;
    std::vector<WndId> stackingOrder() override;
    bool isShown(WndId w) override;
    QSize clientSize(WndId w) override;
    bool exists(WndId w) override;
    QString windowClass(WndId w) override;
    QString windowTitle(WndId w) override;
    long windowPid(WndId w) override;
    bool hasFileList(WndId w) override;
    QString fileManagerFirstSelected(WndId w) override;
    void activate(WndId w) override;
    void setAbove(WndId w, bool above) override;
    void keyDown(Key k) override;
    void keyUp(Key k) override;
    bool clearClipboard() override;
    QStringList clipboardFormats() override;
    QByteArray clipboardData(const QString& format) override;
    std::int64_t tickMs() override;
    void sleepMs(int ms) override;

private:
    void fakeKey(int k, bool down);

    struct Impl;
    std::unique_ptr<Impl> d;
};
