#pragma once
// Automatic choice of the grab source: every 150 ms on the main thread the window in front is
// read through the desktop interface and the grab source that fits it (desktop, file manager,
// e-mail client, a browser page a page parser knows, else the selected text) goes to the tool
// window, which passes it to its grab bar only when it differs from the current one. The
// program's own windows are left alone, and so is everything while a run is open (the
// AutoSrcTrckFlg flag) or the user switched the feature off.
#include "platform/Desktop.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// What one step reads of the window in front.
struct CFrgrndSnp {
    WndId wnd = 0;
    bool own = false;    // a window of this process (_NET_WM_PID)
    bool shwn = false;   // mapped and not minimised
    bool dsktp = false;  // the desktop's own window
    QString cls;         // the class as the program names it (see WindowClassMap)
    QString ttl;
    QSize clnt;          // client area
};

// The program's own top-level window as the step compares it: its id and title.
struct COwnWnd {
    WndId wnd = 0;
    QString ttl;
};

class CFrgrndTrckr : public QObject {
    Q_OBJECT
public:
    static constexpr int kStpMs = 150;
    // Grab sources the step chooses.
    static constexpr int kSelTxt = 15500;
    static constexpr int kSelAll = 15501;
    static constexpr int kSelFl = 15503;
    static constexpr int kSelFldr = 15504;
    static constexpr const char* kNoX11Log =
        " -- StrtFrgrndTrckr -- Automatic source selection is not available without an X11 desktop -- ";

    // The lookups and the program's windows the step needs; every member is set.
    struct Hst {
        // Source of the e-mail driver / page parser a title names, -1 for none.
        std::function<int(const QString&)> epn;
        std::function<int(const QString&)> ppd;
        // The grab bar's new source (the tool window's SlSrcByCmd).
        std::function<void(int)> slSrc;
        // The program's top-level windows that exist now, and the main and tool windows'
        // ids (0 when a window is missing).
        std::function<QList<COwnWnd>()> ownWnds;
        std::function<WndId()> mnWnd;
        std::function<WndId()> tlWnd;
    };

    CFrgrndTrckr(Desktop& dsk, Hst hst, QObject* parent = nullptr);

    // Starts the steps; false (and one log line) when there is no X11 desktop to watch.
    bool Strt();
    void Stp();
    bool IsRnng() const { return m_tmr.isActive(); }
    // False when the desktop cannot tell which window is in front (no X11 display).
    bool IsAvl() const { return m_dsk.available(); }

    // One step; the source handed to the tool window, or -1 when nothing was chosen.
    int Stp1();

    // ---- The parts of a step, pure so they can be checked alone ---------------------------
    // 1 when one of the program's windows that stop every choice exists, or the window is
    // the main window.
    static int IsOwnFrgrndWnd(WndId wnd, WndId mnWnd, const QList<COwnWnd>& own);
    // The program's dialog that counts as its own when it is in front: the first of the list
    // that exists, 0 when none.
    static WndId FndOwnDlgWnd(const QList<COwnWnd>& own);
    // The source for the window in front, -1 for no change. explr answers ChkExplrWnd.
    static int ChsSrc(const CFrgrndSnp& s, const std::function<int(const QString&)>& epn,
                      const std::function<int(const QString&)>& ppd, const std::function<int()>& explr);
    // The window in front as the step reads it.
    static CFrgrndSnp TkSnp(Desktop& dsk, WndId w);

private:
    Desktop& m_dsk;
    Hst m_hst;
    QTimer m_tmr;
};
