#pragma once
// The application object: the program's start-up and shut-down sequences, the windows and
// the single-instance channel. It is the composition root: the one place above every layer,
// which makes the windows and wires the interfaces through which lower layers call upper
// ones. What the layers reach of it without the windows (the application-wide objects made
// on first request, the framework profile, the splash) is its base, CTlAppBs.
#include "CAppGrdSvcs.h"
#include "CAppOptsDlgs.h"
#include "CAppVws.h"
#include "CAppSvdRs.h"
#include "core/CTlAppBs.h"
#include "options/CDstFldrRnr.h"
#include "options/COptShtRnr.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

class CAppHst;
class CBusLgc;
class CFltLkMgr;
class CQueueMgr;
class CTlDlg;
class CTrnWnds;
class CTrnStsDlg;
class CMainFrame;
class CTLGridView;
class CTLPreviewView;
class InstanceChannel;
class QWidget;

class CTalentraApp : public CTlAppBs {
    Q_OBJECT
public:
    static constexpr const char* kInstNme = "TalentraPro Map";
    static constexpr const char* kClngAppNme = "Talentra Pro v5.0";
    static constexpr const char* kDwnldFldr = "Downloaded Resumes";
    // Why a start is refused before anything of its own is made.
    static constexpr const char* kNoGrdMsg =
        "Talentra Pro cannot make sure that it runs only once for this user: the runtime folder is "
        "not private to you and no private folder could be made. Talentra Pro will now close.";
    static constexpr const char* kNoWrkDirMsg =
        "Talentra Pro cannot create a private working folder for your data. Talentra Pro will now close.";

    // Every pointer is null; the new object becomes the current application object.
    CTalentraApp();
    ~CTalentraApp() override;
    CTalentraApp(const CTalentraApp&) = delete;
    CTalentraApp& operator=(const CTalentraApp&) = delete;

    // InitInstance; the message loop when it succeeded; the windows are destroyed; then
    // ExitInstance, whose result is the program's exit code.
    int Run();
    // 1 to run the message loop, 0 to end the program.
    int InitInstance();
    int ExitInstance();
    // Destroys the tool window and the main window with its views (after the loop ended).
    void DstryWnds();

    // ---- Application-wide objects -----------------------------------------------------------
    CUtls* GtUtlsInst();
    CDriverFactory* GtDrvFctryInst();
    CParserFactory* GtPrsrFctryInst();
    CGrddbFctry* GtGrddbFctryInst();
    CFtrMgr* GtFtrMgrInst();
    CTlStrAcc* GtStrAccInst();
    // Null when the business logic could not be made (the next request tries again).
    CBusLgc* GtBusLgcPtr();
    // Deletes the application-wide objects, the utility object last.
    void DelAllClsPtrs();
    void DelUtlsInst();
    void DelDrvFctryInst();
    void DelStrAccInst();

    // The processing-queue manager: null before start-up made it and after shut-down.
    CQueueMgr* GtQueMgr() const { return m_pQueMgr.get(); }

    // ---- Windows ----------------------------------------------------------------------------
    CTlDlg* GtToolDlg() const { return m_pTlDlg.get(); }
    QWidget* GtToolDlgWnd() const;
    CMainFrame* GtMnFrm() const { return m_pMnFrm; }
    // The views are the main window's panes.
    CTLGridView* GtGrdVw() const;
    CTLPreviewView* GtPrvwVw() const;

    // ---- Single instance ----------------------------------------------------------------------
    // 1 when another copy runs (after asking it to bring its window forward), else 0.
    int ChkPrvInst();
    // Shows and brings forward the top-level window of the class: this copy's own, or the
    // first copy's when this one is a second copy. Its id, 0 for a blank name or none.
    std::uintptr_t ActvtToolWnd(QString clsNme);
    bool IsScndCpy() const { return m_bScndCpy; }
    // Ends the start before anything of this copy's own exists: tells the user why.
    void StpStrt(const QString& why);
    bool IsStrtStpd() const { return m_bStrtStpd; }
    // The first copy's answer to a request of another copy.
    QByteArray OnInstReq(const QByteArray& req);

    // ---- Start-up and shut-down helpers ---------------------------------------------------------
    void CrtReqFlds();
    int ShtDwnHlpr();
    // The About dialog (dialog 100), modal.
    void OnAppAbout();
    // Commands sent to the application object; 1 when handled.
    int OnCmdMsg(int id);

protected:
    bool event(QEvent* ev) override;

private:
    // The saved result sets' links to the windows and the business logic; they outlive both.
    CAppStrWnds m_StrWnds;
    CAppSvdRsTrk m_SvdRsTrk;
    CAppMnSvcs m_MnSvcs;
    CAppVws m_Vws;
    CAppOptsDlgs m_OptsDlgs;
    // The options sheet as the business logic runs it.
    COptShtRnr m_OptSht;
    // The destination-folder dialog as the business logic runs it for "System Folders".
    CDstFldrRnr m_DstFldrRnr;
    // The result grid's links to the business logic and the main window.
    std::unique_ptr<CAppGrdBus> m_pGrdBus;
    // The business logic and the worker's queues belong to the composition root, which wires
    // them to the windows and the result sets.
    std::recursive_mutex m_busMtx;
    std::unique_ptr<CBusLgc> m_pBusLgc;
    std::unique_ptr<CQueueMgr> m_pQueMgr;
    // The enumerator's host with the desktop; it goes after the worker, before the queues.
    std::unique_ptr<CAppHst> m_pHst;
    // The transfer's windows as the worker reaches them (through the queue manager's
    // hand-over, so it goes before the queue manager).
    std::unique_ptr<CTrnWnds> m_pTrnWnds;
    // "Talentra Transfer": made hidden at start-up, deleted at shut-down once the worker is
    // joined.
    std::unique_ptr<CTrnStsDlg> m_pTrnStsDlg;

    std::unique_ptr<CTlDlg> m_pTlDlg;
    std::unique_ptr<CMainFrame> m_pMnFrmOwnd;
    CMainFrame* m_pMnFrm = nullptr;

    std::unique_ptr<InstanceChannel> m_pInst;
    // The flat look of the dialogs, on from start-up to shut-down.
    std::unique_ptr<CFltLkMgr> m_pFltLkMgr;
    bool m_bScndCpy = false;
    bool m_bStrtStpd = false;
    bool m_bWrdFlgsSt = false;
    bool m_bExtd = false;
};

// The current application object (the current CTlAppBs); a default one is made when that is
// none.
CTalentraApp* TlApp();
