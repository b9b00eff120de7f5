#pragma once
// The floating tool window (dialog 102, class "TalentraToolDlgClass"): the program's visible
// face at start-up, without a system caption, painting its own caption strip, kept above
// other windows while TOOLBAR_ALWAYS_ON_FRONT says so. It carries the grab bar, the keyword
// box and the tool menu; the Grab gesture starts every run. Closing it ends the program.
#include "CLocastraBar.h"
#include "COptionsBar.h"
#include "CTlbrPntMgr.h"
#include "CTrayIcon.h"
#include "CTrayMnu.h"
#include "CTlWndOwnr.h"
#include "controls/CAcEdt.h"
#include "controls/CCmdUI.h"
#include "controls/CIcnMnu.h"
#include "core/CAboutDll.h"
#include "platform/WinMsg.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class CBusLgc;
class CMainFrame;
class QLabel;
class QLineEdit;
class CBmpStc;
class Tray;
class QWindow;

// The settings import and export dialogs, which the options layer brings; until it does,
// the commands open nothing.
class CTlOptsDlgs {
public:
    virtual ~CTlOptsDlgs() = default;
    // exp 0 import, 1 export. 1 after an import changed the settings and lists.
    virtual int ShImpExp(int exp, QWidget* prnt) = 0;
};

class CTlDlg : public QWidget, public ICmdUITrgt {
    Q_OBJECT
public:
    static constexpr int kBarX = 3;                       // the grab bar's place
    static constexpr int kBarY = 18;
    static constexpr int kCmpctDW = 175;                  // the reduced layout is this much narrower
    static constexpr int kCmpctDH = 50;                   // and lower
    static constexpr int kFllW = CLocastraBar::kFllW + 6; // full layout (grab bar, keyword box)
    static constexpr int kFllH = CLocastraBar::kBxH + 19 + kCmpctDH;
    static constexpr int kCptnH = 15;                     // the strip that drags the window
    static constexpr int kKpOnScrnMs = 200;               // quiet time after a move before it is kept on screen
    static constexpr const char* kPlcmntSctn = "TL_WINDOW_PLACEMENT";
    static constexpr const char* kPlcmntEntry = "ToolbarWindowPosition";
    static constexpr const char* kCmpctLnk = "Switch to compact toolbar";

    // Commands of the tool window, its menu and its caption buttons.
    enum : int {
        kGrb = 32771,
        kHlpBtn = 32776,
        kCmpctBtn = 32778,
        kClsBtn = 32779,
        kHdBtn = 32782,
        kNop1 = 32788,
        kNop2 = 32789,
        kShTlbr = 32792,
        kExt = 32795,
        kRptBg = 32812,
        kHlp = 32813,
        kDmo = 32814,
        kLvUpd = 32815,
        kAbt = 32816,
        kOptns = 32826,
        kSmplRtf = 32879,
        kSmplHtm = 32880,
        kSmplMr = 32881,
        kMnRptBg = 32889,
        kOpnDst = 32892,
        kShGrd = 32893,
        kMnBtn = 32906,
        kImp = 32923,
        kExp = 32924,
        kAlwysInFrnt = 32925,
        kLnkDmo = 1008,
        kLnkHlp = 1009,
        kLnkCmpct = 1011,
        kGrbToMn = 31002,  // WM_COMMAND to the main window: open a run
    };

    explicit CTlDlg(QWidget* parent = nullptr);
    ~CTlDlg() override;

    // The dialog's initialisation: placement, bars, layout, topmost, keyword history.
    void Crt();
    // 1 while the full layout is shown (the value of TOOLBAR_IS_COMPACT).
    int GtLytFlg() const { return m_nLytFlg; }

    void StKwdTxt(const QString& text);
    QString GtKwdTxt() const;
    void StKwdFcs();
    // Topmost or not; position and size stay.
    void StTpMst(bool on);
    bool IsTpMst() const;

    // The main window, which the tool window reaches directly (set at start-up).
    void StMnFrm(CMainFrame* mn);
    // The business logic, which the application object hands over before Crt.
    void StBusLgc(CBusLgc* bus)
    {
        m_pBus = bus;
        m_grbHst.StBusLgc(bus);
    }
    // The options layer's dialogs (none until it lands).
    void StOptsDlgs(CTlOptsDlgs* dlgs) { m_pOptsDlgs = dlgs; }

    // The Grab gesture: 1 when a run was handed to the main window, -1 when refused.
    int OnGrb();
    void RldGrbDstLst();
    void StGrbDst(int n);
    // Switches the grab source as the foreground tracker chose: posted, only on a change. 1.
    int SlSrcByCmd(int id);
    // Shows a hidden main window (maximised when it had no saved placement) or hides it.
    void ShRHMnFrm();
    void ChkEmtyRecds();
    void RfrshGrdRwCnt();
    void OnShGrd();
    void OnCmpctTgl();
    void OnAlwysInFrnt();
    void OnShTlbr();
    // The About box of "about.dll".
    void ShAbtBx();
    // The close gesture (caption button, Alt+F4): refused while busy; stores the layout and
    // the placement and closes the main window, which ends the program.
    void OnTlCls();
    // "E&xit Talentra".
    void OnTlExt();
    // WM_DESTROY: the running flag goes down.
    void OnDstry();
    // A command of the menu, the caption buttons, the links or the grab bar; true when handled.
    bool OnCmd(int id);
    // The enabling shared with the tray menu: false while a run, a transfer or a modal dialog
    // keeps the command away, or while the file or program it opens is not there.
    static bool IsCmdEnbld(int id);
    // The program-folder file or program a command opens ("" when it is not there); nothing
    // for the other commands.
    static std::optional<QString> GtCmdFl(int id);
    bool OnUpdCmdUI(CCmdUI& ui) override;

    void LdTlPlcmnt();
    void SvTlPlcmnt();
    // Takes the window's position from the X server when the toolkit believes another one.
    void SyncPos();

    // The notification area the tray icon goes to (the desktop's unless set before Crt).
    void StTray(std::unique_ptr<Tray> tray);
    // Adds the tray icon with the program's icon and texts.
    void InitTray();
    // The tray menu at the cursor, its items brought up to date.
    void ShTrayMnu();
    // True while the tray icon is shown: a hidden tool window can come back through it.
    bool HsTray() const { return m_pTrayIcn && m_pTrayIcn->HsIcn(); }
    // Every hide of the tool window: without a tray icon it is minimised instead, with a
    // task-list entry, so there is a way back.
    void HdTl();

    CLocastraBar* GrbBr() const { return m_pGrbBr; }
    COptionsBar* OptnsBr() const { return m_pOptnsBr; }
    CTlMnBr* MnBr() const { return m_pMnBr; }
    CTlbrPntMgr& PntMgr() { return m_pntMgr; }
    CTrayMnu& TrayMnu() { return m_trayMnu; }
    CTrayIcon* TrayIcn() const { return m_pTrayIcn.get(); }
    QLineEdit* KwdEdt() const { return m_pKwdEdt; }
    QMenu* TlMnu() const { return m_tlMnu.Mnu(); }
    QLabel* CmpctLnk() const { return m_pCmpctLnk; }
    int GtActvLk() const { return m_nActvLk; }
    void StActvLk(int on);

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void moveEvent(QMoveEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    LRESULT OnClsHdMsg(WPARAM wParam);
    LRESULT OnTrayNtfy(WPARAM wParam, LPARAM lParam);
    // A minimised tool window gets a task-list entry (a tool window has none) while there is
    // no tray icon to bring it back.
    void StTskLstEntry(bool on);
    void CrtTlBrs();
    void BldTlMnu();
    void FtTlToGrbBr();
    void LytKwdCtrls();
    void OnTlSz();
    void OnOptns();
    // Settings import (0) or export (1); after an import the lists are read again.
    void OnImpExp(int exp);
    // F1: the help, or the box that says there is none.
    void OnHlpKy();
    void ShTlMnu();
    // The refusal of Close and Exit during a run or a transfer; true when refused.
    bool RfsWhlBsy();
    void OnFcsWndChg(QWindow* w);
    void MsgBx(const QString& txt, bool wrn);

    CAboutDll m_abtDll;
    QPointer<CMainFrame> m_pMnFrm;
    CTlOptsDlgs* m_pOptsDlgs = nullptr;
    CBusLgc* m_pBus = nullptr;
    int m_nLytFlg = 0;
    int m_nActvLk = 0;
    CAppGrbBrHst m_grbHst;
    CLocastraBar* m_pGrbBr = nullptr;
    CAcEdt m_acEdt;
    QLineEdit* m_pKwdEdt = nullptr;
    QLabel* m_pKwdLbl = nullptr;
    QLabel* m_pCmpctLnk = nullptr;
    CBmpStc* m_pFllBmp = nullptr;
    // The bars' style: it outlives them (they are released first, in the destructor).
    CTlbrPntMgr m_pntMgr;
    COptionsBar* m_pOptnsBr = nullptr;
    CTlMnBr* m_pMnBr = nullptr;
    std::unique_ptr<Tray> m_pTray;
    std::unique_ptr<CTrayIcon> m_pTrayIcn;
    CTrayMnu m_trayMnu{this};
    CTlWndOwnr m_wndOwnr{*this};
    CIcnMnu m_tlMnu;
    QTimer m_kpOnScrn;
    QPoint m_drgOff;
    bool m_bDrg = false;
    bool m_bPlnCls = false;
};
