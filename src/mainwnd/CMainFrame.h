#pragma once
// The main window: created hidden at start-up with its placement restored from the profile;
// menu bar, the Standard and logo bars in one row with the Header bar below, a status bar
// with a progress bar and three text panes, and the client area split into the grid view
// (upper pane) and the preview (lower pane). It opens, follows and completes every run and
// is the target of the driver threads' messages. Its close button only hides it; every way
// of ending the program goes through one gate (ReqExt).
#include "CFrgrndTrckr.h"
#include "CGrbDta.h"
#include "CMnFrmSvcs.h"
#include "CMnFrmTrnWnds.h"
#include "CMnPntMgr.h"
#include "CPrvwHdrGrd.h"
#include "processing/CBusWnds.h"
#include "platform/WinMsg.h"
#include "processing/CRunSink.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;
class CBusLgc;
class CDstOpts;
class CGrdMnWndSvc;
class CPrvwMnWnd;
class CMnSpltr;
class CBusStps;
class CQueueMgr;
class CSrcEnu;
class CTLGridView;
class CTLPreviewView;
class CTlDlg;
class CTrnStsDlg;
class Desktop;
class WinMsgEvent;

class CMainFrame : public QMainWindow, public CRunSink, public CBusWnds {
    Q_OBJECT
public:
    static constexpr int kMinW = 650;
    static constexpr int kMinH = 450;
    static constexpr int kSplshWtMs = 2000;
    static constexpr const char* kPlcmntSctn = "TL_MAINFRAME_WINDOW_PLACEMENT";
    static constexpr const char* kPlcmntEntry = "MainFrameWindowPosition";
    static constexpr const char* kCptn = "Talentra Pro v5.0";
    // The pictures' size on the Standard and Header bars (menus and the grid take 16).
    static constexpr int kBarIcnSz = 22;
    static constexpr const char* kBsyMsg =
        "Talentra is currently processing resumes. Please wait for the current process to complete or Hit on "
        "\"Stop / Abort\" button and try again!";
    static constexpr const char* kNoResMsg = "No resume(s) found.";
    // Private messages of this window.
    static constexpr unsigned kMsgRlyt = 0x805;  // one pixel right and back: a forced re-layout
    static constexpr unsigned kMsgExt = 10060;   // the orderly end of the program from outside
    static constexpr unsigned kMsgPpdSts = 0x810;
    static constexpr unsigned kMsgPpdRec = 0x811;
    static constexpr int kCmdGrb = 31002;
    // The result-count pane's width is the window's less this and the borders.
    static constexpr int kCntPnRsrv = 620;
    // The product's home page.
    static constexpr const char* kHmPgUrl = "https://www.norvane.com/talentra";

    // One command of the menus, bars, accelerators and the grid pop-up menu.
    struct CCmd {
        int id = 0;
        QAction* act = nullptr;
        std::function<void()> run;           // null: handled by another window's code
        std::function<bool()> enbl;          // null: always enabled
        std::function<int()> chk;            // null: no check mark; else 0/1
    };

    CMainFrame();
    ~CMainFrame() override;

    // The window's creation; false when it failed (the program then ends).
    bool Crt();
    void RstrMnFrmPlcmnt();
    // "Talentra Pro v5.0", or "Talentra Pro v5.0 - [name]"; 1.
    int StMnFrmTtl(const QString& name);
    void StSrchKwdTxt(const QString& txt);
    QString GtSrchKwdTxt() const;
    // The caption of a Standard-bar control by command id ("" when missing).
    void StMnFrmCntrlTxt(int id, const QString& txt);
    QString GtMnFrmCntrlTxt(int id);

    // ---- Collaborators (set by the application object at start-up) -----------------------
    void StTlDlg(CTlDlg* tl);
    void StDsk(Desktop* dsk) { m_pDsk = dsk; }
    void StSrcEnu(CSrcEnu* enu) { m_pSrcEnu = enu; }
    void StStps(CBusStps* stps) { m_pStps = stps; }
    void StQueMgr(CQueueMgr* mgr) { m_pQueMgr = mgr; }
    // The business logic; null while there is none (every call on it is then skipped).
    void StBusLgc(CBusLgc* bus);
    // The preview, dialog and navigation services; null restores the quiet defaults.
    void StSvcs(CMnFrmSvcs* svcs);
    CMnFrmSvcs& Svcs() const { return *m_pSvcs; }

    // ---- The one gate for every end of the program ----------------------------------------
    // Refused (0) while a run or a transfer is open, after the warning; otherwise, with ask 1
    // the save question first, then the saved-set check, and the loop ends with code 0 (1).
    // The question is asked here only, so the tool window's close and Exit ask nothing.
    int ReqExt(int ask);
    // WM_CLOSE (the tool window's close and Exit, 0x808): ReqExt with the save question.
    void OnClose();
    // File Exit and message 10060.
    void OnExt();
    // WM_DESTROY: pane sizes, rows, placement and the flags of a closing window (once).
    void OnDstry();

    // ---- Messages -----------------------------------------------------------------------
    // Every message of the window: driver and run messages, WM_CLOSE, WM_COMMAND.
    LRESULT OnMsg(unsigned msg, WPARAM wParam, LPARAM lParam);

    // ---- Run control (the CRunSink operations and the main window's own) ------------------
    void OnGrbStrt() override;
    void OnGrbCmplt() override;
    // Message 0xBDA: completes the run it names (wParam) while that run is open; a late one
    // of an ended run completes nothing. One naming no run (0: another process) completes the
    // current run.
    void OnRunCmpltMsg(std::uint64_t run);
    void StPrgsFlTxt(const QString& txt) override;
    void RfrshGrd(int cnt) override;
    QString GtFndCntTxt() override;
    void StFndCntTxt(const QString& txt, int flg) override;
    void UpdPrvNxtBtns() override;
    void StStsTxt(const QString& txt, int flg);
    QString GtStsTxt() const { return m_StsTxt; }
    QString GtPrgsTxt() const { return m_PrgsTxt; }
    void RstStsTxts(const QString& prgs, const QString& sts);
    void RstPrgsBr();
    void ClrPrgsBr();
    int StRowTrnSts(int row, const QString& t1, const QString& t2);
    int IsEmlSrc() const;
    // The grab gesture's run: target window, keyword edit, run opened and started. One start at
    // a time: a Grab that reaches it while another's start goes on (waiting for an earlier
    // driver, the messages flowing) is refused.
    void OnGrbCmd();
    // True from a Grab's press to its driver's start, whatever ended its run meanwhile.
    bool IsGrbStrtng() const { return m_bGrbStrtng; }
    // The window a grab acts on: the first suitable window of another program below the main
    // window; TrgtWnd stays when none qualifies. The window found, 0 for none.
    std::uintptr_t FndTrgtWnd();
    // Message 0xBDD: a driver's call returned; the run it names (0: the current run) ends when
    // the queues are empty, unless that run has ended already.
    int OnChkNStpPrcs(std::uint64_t run = 0);
    void OnStpBtnClk();
    void ClrGrdNPrvw(int keepCmts);
    int OnPpdSts(const QString& txt);
    int OnEpnSts(const QString& txt);
    // One e-mail of a driver thread started for run (0: not known); dropped once that run ended.
    int OnEpnPrsng(std::uint64_t run, LPARAM lParam);
    // One page record of a parser thread started for run (0: not known); dropped once that run ended.
    int OnPpdRec(std::uint64_t run, LPARAM lParam);

    // ---- CBusWnds ----------------------------------------------------------------------
    bool HsPrvw() const override;
    bool HsMnWnd() const override { return true; }
    bool HsGrdVw() const override;
    void ShEmptRes(int knd, const QString& txt) override;
    void ClrKwdCmb(int flg) override;
    int PrpGrd4NwRsts(int frc) override;
    void HndNvgBtn(int knd) override;
    void StNwRsVals(int a, int b, int c) override;

    // ---- Commands -----------------------------------------------------------------------
    const CCmd* GtCmd(int id) const;
    QAction* GtCmdAct(int id) const;
    // Whether the command's enabling rule lets it run now; false for an unknown command.
    bool IsCmdEnbld(int id) const;
    // Runs the command when it is enabled; false otherwise.
    bool RunCmd(int id);
    // The one update pass: enabling, check marks and captions of every command.
    void UpdCmdUI();
    // The grid's pop-up menu (menu 192), shown by the grid view.
    QMenu* GtGrdPpMnu() const { return m_pGrdPpMnu; }
    // The icon of a command (its resource number's artwork); null icon when it has none.
    static QIcon GtCmdIcn(int id);
    // The artwork of an icon resource; null icon for 0.
    static QIcon GtRsIcn(int res);
    static int GtCmdIcnRes(int id);
    // A command's icon changed for the rest of the run, and the one it shows now.
    void StCmdIcn(int id, int icnRes);
    // The destination option of the Transfer To box's selection.
    int DstIdx() const;
    int GtCurCmdIcnRes(int id) const;
    void OnFlNw();
    void OnFlSv();
    void OnFlSvAs();
    void OnFlOpn();
    void OnSrch();
    void InvkSrch() { OnSrch(); }
    void OnTbTrnsfr();
    void OnPpTrnsfr();
    void OnTbOptns();
    void OnOptns();
    void OnVrfyAddr();
    void OnGrdDel();
    void OnHmPg();
    void AskSvRslts();

    // ---- Pane layout and destination combo ------------------------------------------------
    // The splitter's panes: hide or show the preview (32877), the grid through the preview's
    // header bar (32902), stacked or side by side (32912).
    void OnHdSnp();
    void OnHdGrd();
    void OnGrdHrzVertVw();
    void HdGrdPne();
    void ShPne();
    // The sizes the first pane has or had: the stored ones, the splitter's where it shows.
    void UpdPnSzs();
    int IsPnsSdBySd() const;
    // The grid after a layout change; mode 1 also moves its leftmost column.
    void RefGrdVw(int mode);
    int GtFrstPnHght() const { return m_nFrstPnHght; }
    int GtFrstPnWdth() const { return m_nFrstPnWdth; }
    // The preview's header bar (the quiet default until the preview brings its own).
    void StPrvwHdrGrd(CPrvwHdrGrd* hdr) { m_pPrvwHdr = hdr ? hdr : &m_DfltPrvwHdr; }
    // The destination combo: rebuilt from the destination drivers or folders; its selection
    // mirrored into the grab bar and back.
    void RldDstCmb();
    void RldDstItmMnNTb();
    Q_INVOKABLE void SlDstCmbItm(int n);
    void OnDstCmbSelChng();
    // The selected destination options and folder list the combo uses: the business logic's
    // unless set.
    void StDstOpts(CDstOpts* opts) { m_pDstOpts = opts; }
    CMnSpltr* GtMnSpltr() const { return m_pSpltr; }

    QSplitter* GtSpltr() const;
    CTLGridView* GtGrdVw() const { return m_pGrdVw; }
    CTLPreviewView* GtPrvwVw() const { return m_pPrvwVw; }
    QLineEdit* GtKwdEdt() const { return m_pKwdEdt; }
    QComboBox* GtDstCmb() const { return m_pDstCmb; }
    QLabel* GtCntLbl() const { return m_pCntLbl; }
    QProgressBar* GtPrgsBr() const { return m_pPrgsBr; }
    QToolBar* GtStdBar() const { return m_pStdBar; }
    QToolBar* GtHdrBar() const { return m_pHdrBar; }

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void moveEvent(QMoveEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    bool OnCrtClnt();
    void CrtBars();
    void CrtStsBr();
    void CrtCmds();
    void CrtMnus();
    void RszCntPn();
    void SvMnFrmPlcmnt();
    CCmd& AdCmd(int id, const QString& txt, std::function<void()> run, std::function<bool()> enbl = {},
                std::function<int()> chk = {});
    QAction* AddLbl(QToolBar* bar, int id, const QString& txt);
    int RwCnt() const;
    int NvgPos() const;
    int StCnt() const;
    // True when the event belongs to this window or one of its children.
    bool IsOwnEvt(QObject* obj) const;
    // The pane layout the settings ask for at start-up; the combo's signal.
    void IntPnLyt();
    void IntDstCmb();
    void StCmdLk(int id, const char* txt, int icnRes);
    void WrtPnSzs();
    CDstOpts* DstOpts() const;

    int m_nFrstPnHght = 0;
    int m_nFrstPnWdth = 0;
    int m_nLftGrdCol = 0;
    CMnSpltr* m_pSpltr = nullptr;
    CTLGridView* m_pGrdVw = nullptr;
    CTLPreviewView* m_pPrvwVw = nullptr;
    QToolBar* m_pStdBar = nullptr;
    QToolBar* m_pLgoBar = nullptr;
    QToolBar* m_pHdrBar = nullptr;
    QComboBox* m_pDstCmb = nullptr;
    QLineEdit* m_pKwdEdt = nullptr;
    QProgressBar* m_pPrgsBr = nullptr;
    QLabel* m_pCntLbl = nullptr;
    QLabel* m_pStsLbl = nullptr;
    QLabel* m_pPrgsLbl = nullptr;
    QMenu* m_pGrdPpMnu = nullptr;
    QString m_FndCntTxt;
    QString m_StsTxt;
    QString m_PrgsTxt;
    std::vector<CCmd> m_Cmds;
    QHash<int, std::size_t> m_CmdIdx;
    QPointer<CTlDlg> m_pTlDlg;
    Desktop* m_pDsk = nullptr;
    CSrcEnu* m_pSrcEnu = nullptr;
    CBusStps* m_pStps = nullptr;
    CQueueMgr* m_pQueMgr = nullptr;
    CBusLgc* m_pBus = nullptr;
    // The bars' look; it outlives the bars that use it.
    CMnPntMgr m_PntMgr;
    CMnFrmQuietSvcs m_DfltSvcs;
    CMnFrmSvcs* m_pSvcs = &m_DfltSvcs;
    int m_nPrgsStp = 1;
    bool m_bDstryd = false;
    // Until the window is first shown the splitter has its construction size, not the user's.
    bool m_bEvrShwn = false;
    bool m_bInGt = false;
    bool m_bGrbStrtng = false;

    // ---- Pane layout and destination combo ----
    CPrvwHdrGrd m_DfltPrvwHdr;
    CPrvwHdrGrd* m_pPrvwHdr = &m_DfltPrvwHdr;
    CDstOpts* m_pDstOpts = nullptr;
    // The grid view's way back to ShPne when a run's first rows arrive.
    std::unique_ptr<CGrdMnWndSvc> m_pGrdMnSvc;
    // The preview's bars' way to the panes and the command icons.
    std::unique_ptr<CPrvwMnWnd> m_pPrvwMnSvc;
    // Command icons changed while the program runs (the table holds the ones at start-up).
    QHash<int, int> m_CmdIcnOvr;

    // ==== Foreground tracker, grab hand-over and the transfer's windows ===================
public:
    // A grab-data file named from inside this process: processed without opening a run.
    static constexpr unsigned kMsgGrbDta = 0xBEF;
    static constexpr const char* kGrbDtaRfsdLog = " -- PrcGrbDtaFl -- Hand-over file refused -- ";

    // The automatic choice of the grab source (after the desktop is set); without an X11
    // desktop it does not start and logs so once.
    void StrtFrgrndTrckr();
    void StpFrgrndTrckr();
    // One step; the source handed to the tool window, -1 for none.
    int TrckFrgrndWnd();
    // False when the window in front cannot be known (no X11 desktop): the options page
    // then says that automatic source selection is unavailable.
    bool IsAutoSrcAvl() const;
    CFrgrndTrckr* GtFrgrndTrckr() const { return m_pTrckr.get(); }
    CTlDlg* GtTlDlg() const;

    // Another process hands over a grab: the bare name of a grab-data file in the program's
    // hand-over folder. 1 when taken (handled right after the caller has its answer), 0 when
    // refused (logged).
    int OnCpyDtaReq(const QString& nme);
    // WM_COPYDATA with the file's path; null for a message without data (not handled: 0).
    LRESULT OnCopyData(const QString* pth);
    // 0xBEF: the file is processed after the current event, without a run being opened.
    void PstGrbDtaFl(const QString& pth);
    int PrcGrbDtaFl(const QString& pth);
    int PrsNFlXmlDta(const QString& txt);
    static int GtTgTxt(const QString& txt, const QString& strt, const QString& end, QString& out);
    const CGrbDta& GtGrbDta() const { return m_GrbDta; }

    // The transfer's windows as this window offers them to the business logic.
    CTrnWnds& GtTrnWnds() { return m_TrnWnds; }
    void StTrnStsDlg(CTrnStsDlg* dlg) { m_TrnWnds.StStsDlg(dlg); }

private:
    std::unique_ptr<CFrgrndTrckr> m_pTrckr;
    CGrbDta m_GrbDta;
    CMnFrmTrnWnds m_TrnWnds{this};
    // The file being processed came with a run this window opened for it.
    bool m_bHndOvrRun = false;
    // ==== end of the tracker, hand-over and transfer block ===================================
};
