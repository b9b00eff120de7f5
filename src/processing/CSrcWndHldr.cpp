/*
 * Drives a capture-source window through key presses so that it copies its text to the clipboard,
 * with a pause after every key event. CpySrcWndTxt builds a holder for the global target window
 * and chooses between copying the selection and selecting all before copying. Each holder method
 * first checks that the window still exists and returns without pressing keys when it does not.
 */
#include "CSrcWndHldr.h"

#include "core/GlblSt.h"
#include "platform/WindowClassMap.h"

QString GtWndCls(Desktop& dsk, WndId w)
{
    return WindowClassMap::toPlatformClass(dsk.windowClass(w)).trimmed();
}

void CSrcWndHldr::KyDn(Desktop& dsk, Desktop::Key k)
{
    dsk.keyDown(k);
    dsk.sleepMs(kKyPsMs);
}

void CSrcWndHldr::KyUp(Desktop& dsk, Desktop::Key k)
{
    dsk.keyUp(k);
    dsk.sleepMs(kKyPsMs);
}

void CSrcWndHldr::PrssKy(Desktop& dsk, Desktop::Key k)
{
    KyDn(dsk, k);
    KyUp(dsk, k);
}

void CSrcWndHldr::PrssCtrlKy(Desktop& dsk, Desktop::Key k)
{
    KyDn(dsk, Desktop::Key::Ctrl);
    KyDn(dsk, k);
    KyUp(dsk, k);
    KyUp(dsk, Desktop::Key::Ctrl);
    // Only Ctrl+C gets the extra wait. A copy therefore takes 4 x 75 + 550 = 850 ms before the
    // caller reads the clipboard.
    if (k == Desktop::Key::C) dsk.sleepMs(kCpyPsMs);
}

void CSrcWndHldr::BrngFrwrd()
{
    m_dsk.activate(m_hWnd);
    m_dsk.activate(m_hWnd);
}

int CSrcWndHldr::Cpy()
{
    if (!HsWnd()) return 0;
    m_dsk.clearClipboard();
    return SndCpyCmd();
}

int CSrcWndHldr::SndCpyCmd()
{
    if (!HsWnd()) return 0;
    BrngFrwrd();
    // No mail client or word processor is sent a menu command: every program copies on
    // Ctrl+C.
    PrssCtrlKy(m_dsk, Desktop::Key::C);
    return 1;
}

int CSrcWndHldr::SelAllNCpy()
{
    if (!HsWnd()) return 0;
    m_dsk.clearClipboard();
    BrngFrwrd();
    PrssKy(m_dsk, Desktop::Key::Home);
    // After Home and Ctrl+A, Cpy clears the clipboard again and brings the window forward again
    // before sending Ctrl+C.
    PrssCtrlKy(m_dsk, Desktop::Key::A);
    return Cpy();
}

int CSrcWndHldr::GoHome()
{
    // A missing window gives -1 here, unlike the 0 of the copy methods.
    if (!HsWnd()) return -1;
    m_dsk.activate(m_hWnd);
    PrssKy(m_dsk, Desktop::Key::Home);
    return 1;
}

int CpySrcWndTxt(Desktop& dsk, int selAll)
{
    dsk.clearClipboard();
    CSrcWndHldr hldr(dsk);
    // With a zero or vanished target, both calls below return 0 without pressing any key.
    hldr.StHwnd(WndId(GlblSt::TrgtWnd.load()));
    if (selAll != 0)
        hldr.SelAllNCpy();
    else
        hldr.SndCpyCmd();
    // The copy's result is dropped.
    return 1;
}
