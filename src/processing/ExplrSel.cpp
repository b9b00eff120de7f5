/*
 * Recognises file-manager windows by the class name GtWndCls gives them, and puts their selection
 * on the clipboard with a keyed Ctrl+C. GtExplrSelFls chains this: CpyExplrSel focuses the window
 * and sends the keys, then Wt4Clpbrd waits for the clipboard, and CClpbrdRdr reads the file paths.
 */
#include "ExplrSel.h"

#include "CClpbrdCap.h"
#include "CClpbrdRdr.h"
#include "CSrcWndHldr.h"
#include "core/GlblSt.h"

#include <QFileInfo>

namespace {
constexpr int kShlKyPsMs = 100;

// The whole string is compared, ignoring case.
bool IsCls(const QString& cls, const char* nme) { return cls.compare(QLatin1String(nme), Qt::CaseInsensitive) == 0; }
}  // namespace

int ISfLDeXISTS(Desktop& dsk, WndId w)
{
    const QString frst = dsk.fileManagerFirstSelected(w).trimmed();
    // An empty selection or a path that is not a directory gives -1.
    return (!frst.isEmpty() && QFileInfo(frst).isDir()) ? 7 : -1;
}

int ChkExplrWnd(Desktop& dsk, WndId w)
{
    const QString cls = GtWndCls(dsk, w);
    bool shl = false;
    // Three classes count at once; CabinetWClass counts only when hasFileList says it shows files.
    if (IsCls(cls, "ExploreWClass") || IsCls(cls, "SHELLDLL_DefView") || IsCls(cls, "WorkerW"))
        shl = true;
    else if (IsCls(cls, "CabinetWClass"))
        shl = dsk.hasFileList(w);
    if (!shl) return 0;
    // For example, a shell window whose first selected item is a folder gives 7; a selected file
    // or no selection gives 1.
    return ISfLDeXISTS(dsk, w) == 7 ? 7 : 1;
}

int CpyExplrSel(Desktop& dsk)
{
    WndId trgt = 0;
    const WndId src = WndId(GlblSt::TrgtWnd.load());
    const QString cls = src ? GtWndCls(dsk, src) : QString();
    // The source window wins when its class matches. Otherwise every top-level window is searched
    // for ExploreWClass before any is searched for CabinetWClass, and the desktop view is never
    // picked this way.
    if (src && (IsCls(cls, "ExploreWClass") || IsCls(cls, "CabinetWClass") || IsCls(cls, "SHELLDLL_DefView"))) {
        trgt = src;
    } else {
        for (const char* want : {"ExploreWClass", "CabinetWClass"}) {
            for (WndId w : dsk.topLevelWindows())
                if (IsCls(GtWndCls(dsk, w), want)) {
                    trgt = w;
                    break;
                }
            if (trgt) break;
        }
    }
    if (!trgt) return -2;
    if (!dsk.clearClipboard()) return -3;
    // The desktop's view copies on the same keystroke as a folder window here, so both take
    // the keyed road; only a folder window is kept on top meanwhile.
    const bool dsktp = IsCls(GtWndCls(dsk, trgt), "SHELLDLL_DefView");
    if (!dsktp) dsk.setAbove(trgt, true);
    dsk.activate(trgt);
    // Three pauses of 100 ms separate the four key events, and none follows the last.
    dsk.keyDown(Desktop::Key::Ctrl);
    dsk.sleepMs(kShlKyPsMs);
    dsk.keyDown(Desktop::Key::C);
    dsk.sleepMs(kShlKyPsMs);
    dsk.keyUp(Desktop::Key::C);
    dsk.sleepMs(kShlKyPsMs);
    dsk.keyUp(Desktop::Key::Ctrl);
    // The window stays on top only while the keys are sent.
    if (!dsktp) dsk.setAbove(trgt, false);
    return 1;
}

int GtExplrSelFls(Desktop& dsk, QStringList& fls)
{
    fls.clear();
    const int rslt = CpyExplrSel(dsk);
    // On -2 or -3, fls stays empty.
    if (rslt <= 0) return rslt;
    // A file manager takes the clipboard a moment after the keystroke, not during it.
    if (!Wt4Clpbrd(dsk, CClpbrdCap::kSelPssMs)) return rslt;
    CClpbrdRdr rdr(dsk);
    fls = rdr.GtFls();
    return rslt;
}
