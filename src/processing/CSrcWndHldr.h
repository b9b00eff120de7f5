#pragma once
// The window a capture copies from, and the key presses that make it copy: its selection
// (Ctrl+C) or all its text (Home, Ctrl+A, Ctrl+C), with the pauses the other program needs
// to act on each key.
#include "platform/Desktop.h"

class CSrcWndHldr {
public:
    static constexpr int kKyPsMs = 75;       // after every key event
    static constexpr int kCpyPsMs = 550;     // further, after Ctrl+C

    explicit CSrcWndHldr(Desktop& dsk) : m_dsk(dsk) {}
    virtual ~CSrcWndHldr() = default;

    void StHwnd(WndId w) { m_hWnd = w; }
    WndId GtHwnd() const { return m_hWnd; }
    // Empties the clipboard, then SndCpyCmd. 1, 0 without a window.
    int Cpy();
    // Brings the window forward and presses Ctrl+C in it. 1, 0 without a window.
    int SndCpyCmd();
    // Home, select all, then Cpy. The result of Cpy, 0 without a window.
    int SelAllNCpy();
    // Brings the window forward and presses Home. 1, -1 without a window.
    int GoHome();

    // Key down or up with its pause; a press; Ctrl+key with the copy's further pause.
    static void KyDn(Desktop& dsk, Desktop::Key k);
    static void KyUp(Desktop& dsk, Desktop::Key k);
    static void PrssKy(Desktop& dsk, Desktop::Key k);
    static void PrssCtrlKy(Desktop& dsk, Desktop::Key k);

private:
    // A window that is gone counts as none: key presses would land in whatever has focus.
    bool HsWnd() { return m_hWnd != 0 && m_dsk.exists(m_hWnd); }
    void BrngFrwrd();

    Desktop& m_dsk;
    WndId m_hWnd = 0;
};

// The class name the program compares for a window: its X11 class mapped to the name
// Windows gives the same kind of program's windows.
QString GtWndCls(Desktop& dsk, WndId w);

// Empties the clipboard and makes the capture-source window copy its selection, or all its
// text when selAll is not 0. 1.
int CpySrcWndTxt(Desktop& dsk, int selAll);
