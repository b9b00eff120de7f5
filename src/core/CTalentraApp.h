#pragma once
// The application object: the program's start-up and shut-down sequences, the
// application-wide objects made on first request, the windows every subsystem reaches
// through it, the single-instance channel and the framework profile in the registry.
#include "AppObjs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

class CBusLgc;
class CQueueMgr;
class CTlDlg;
class CMainFrame;
class CTLGridView;
class CTLPreviewView;
class CSplashWnd;
class InstanceChannel;
class QWidget;

class CTalentraApp : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kInstNme = "TalentraPro Map";
    static constexpr const char* kToolDlgCls = "TalentraToolDlgClass";
    static constexpr const char* kMnFrmCls = "TalentraProClass";
    static constexpr const char* kPrvInstTtl = "Talentra Pro";
    static constexpr const char* kRgstryKy = "Local AppWizard-Generated Applications";
    static constexpr const char* kPrflApp = "Talentra";
    static constexpr const char* kClngAppNme = "Talentra Pro v5.0";
    static constexpr const char* kDwnldFldr = "Downloaded Resumes";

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
    // The one gate of shut-down: the first call ends the message loop (exit code 0) and
    // answers 1; every later call answers 0. From then on every window accepts its close.
    int EndLp();
    bool IsClsng() const { return m_bClsng; }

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
    CTLGridView* GtGrdVw() const { return m_pGrdVw; }
    CTLPreviewView* GtPrvwVw() const { return m_pPrvwVw; }
    // Written by the windows' constructors and cleared by their destructors.
    void StMnFrm(CMainFrame* p) { m_pMnFrm = p; }
    void StGrdVw(CTLGridView* p) { m_pGrdVw = p; }
    void StPrvwVw(CTLPreviewView* p) { m_pPrvwVw = p; }

    // ---- Single instance ----------------------------------------------------------------------
    // 1 when another copy runs (after asking it to bring its window forward), else 0.
    int ChkPrvInst();
    // Shows and brings forward the top-level window of the class: this copy's own, or the
    // first copy's when this one is a second copy. Its id, 0 for a blank name or none.
    std::uintptr_t ActvtToolWnd(QString clsNme);
    bool IsScndCpy() const { return m_bScndCpy; }
    // The first copy's answer to a request of another copy.
    QByteArray OnInstReq(const QByteArray& req);

    // ---- Start-up and shut-down helpers ---------------------------------------------------------
    void CrtReqFlds();
    int ShtDwnHlpr();
    // The About dialog (dialog 100), modal.
    void OnAppAbout();
    // Commands sent to the application object; 1 when handled.
    int OnCmdMsg(int id);

    // ---- Framework profile ------------------------------------------------------------------------
    void StRgstryKy(const QString& key);
    // Reads the recent-file list of at most n entries.
    void LdStdPrflSttngs(int n);
    QString GtPrflStr(const QString& section, const QString& entry, const QString& def = {}) const;
    int WrtPrflStr(const QString& section, const QString& entry, const QString& value) const;
    QString GtPrflKy(const QString& section) const;
    const QStringList& GtRcntFls() const { return m_rcntFls; }

    // ---- Splash -------------------------------------------------------------------------------
    void StSplshEnbld(int flg) { m_nSplshEnbld = flg; }
    int GtSplshEnbld() const { return m_nSplshEnbld; }
    CSplashWnd* GtCurSplsh() const { return m_pSplsh.get(); }
    void StCurSplsh(std::unique_ptr<CSplashWnd> splsh);
    // Drops the current splash (its window is gone).
    void DelCurSplsh();

protected:
    bool event(QEvent* ev) override;

private:
    std::recursive_mutex m_objMtx;
    std::unique_ptr<CUtls> m_pUtls;
    std::unique_ptr<CDriverFactory> m_pDrvFctry;
    std::unique_ptr<CParserFactory> m_pPrsrFctry;
    std::unique_ptr<CGrddbFctry> m_pGrddbFctry;
    std::unique_ptr<CFtrMgr> m_pFtrMgr;
    std::unique_ptr<CBusLgc> m_pBusLgc;
    std::unique_ptr<CTlStrAcc> m_pTlStrAcc;
    std::unique_ptr<CQueueMgr> m_pQueMgr;

    std::unique_ptr<CTlDlg> m_pTlDlg;
    std::unique_ptr<CMainFrame> m_pMnFrmOwnd;
    CMainFrame* m_pMnFrm = nullptr;
    CTLGridView* m_pGrdVw = nullptr;
    CTLPreviewView* m_pPrvwVw = nullptr;

    std::unique_ptr<InstanceChannel> m_pInst;
    bool m_bScndCpy = false;
    bool m_bWrdFlgsSt = false;
    bool m_bClsng = false;
    bool m_bExtd = false;

    QString m_rgstryKy;
    QStringList m_rcntFls;

    int m_nSplshEnbld = 0;
    std::unique_ptr<CSplashWnd> m_pSplsh;

    CTalentraApp* m_pPrvApp = nullptr;
};

// The current application object; a default one is made when the program has none (the
// tests of single subsystems).
CTalentraApp* TlApp();
