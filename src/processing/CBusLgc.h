#pragma once
// The business-logic object: one per process, made by the application object on first
// request (GtBusLgc). Every window turns its commands into calls on it and the worker runs
// each record through it. It holds what the grab, the field mapping and the address services
// need and the small tables of choices and usage that several dialogs share.
#include "CRecPrcsr.h"
#include "CRunCtx.h"
#include "core/plugins/CAddrVrfRec.h"
#include "core/plugins/CAddressFormatDll.h"
#include "core/plugins/CSearcherDll.h"
#include "stores/CKwdDta.h"
#include "stores/CQvUsrFldMgr.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class CBusStps;
class CBusWnds;
class CDstTplMnu;
class CRunSink;
class CQueueMgr;

class CBusLgc : public CRecPrcsr {
public:
    static constexpr int kPpdSrcFrst = 15551;
    static constexpr int kPpdSrcLst = 15601;
    static constexpr int kGrbMdWthnRes = 2;
    static constexpr const char* kUsrFldStsFl = "GridUserFieldsSts.dat";
    static constexpr const char* kFldrDstNme = "System Folders";
    static constexpr const char* kTmpCnvDir = "TempConvPath";

    // Loads the grid's user-column captions and the keyword-search library.
    CBusLgc();
    // Saves the captions, releases the keyword-search library and the preview's hold.
    ~CBusLgc() override;
    CBusLgc(const CBusLgc&) = delete;
    CBusLgc& operator=(const CBusLgc&) = delete;

    // ---- Collaborators (set by the application object at start-up) ------------------------
    void StStps(CBusStps* stps) { m_pStps = stps; }
    void StWnds(CBusWnds* wnds) { m_pWnds = wnds; }
    // The main window for the worker's calls (any thread).
    void StRunSnk(CRunSink* snk) { m_pSnk = snk; }
    // The processing queues that records of the next run join.
    void StQueMgr(CQueueMgr* mgr) { m_pQueMgr = mgr; }
    // The field-tag menu of the options dialogs, handed over when the object is made.
    void StDstTplMnu(std::unique_ptr<CDstTplMnu> mnu);
    CDstTplMnu* GtDstTplMnu() const { return m_pDstTplMnu.get(); }

    // ---- The grab run -------------------------------------------------------------------
    // The Grab command opened a run: blank preview for an empty set, the transfer status
    // dialog for a direct transfer, then the enumeration of the source. 1, 0 on an exception.
    int StrtPrcResms();
    // Prepares the result set the run fills (reused when a grab may add to it). 1 prepared or
    // reused, -1 without a result set, 0 on an exception.
    int AllGrdStrGrbPrc(int wthnRes, int noAccm);
    // The run that records queued now join; null before the first preparation.
    CRunCtxPtr GtRunCtx() const;

    // ---- The worker's steps ---------------------------------------------------------------
    int PrcResmDta(CQueueRec& rec) override;
    int AdResDtaToGrd(CQueueRec& rec) override;
    // Hands a new row on: message 2705 to the main window, or a direct transfer. 1 or 0.
    int SndMsgToRfsGrd(int cnt, const CRunCtx* ctx) override;
    void EndDrctTrn(const CRunCtx* ctx) override;

    // ---- Services of the application object --------------------------------------------
    // Start-up: the address-format library and the selected destination options.
    void IntAddrFmtNDstOpts();
    // Deletes every file of the working folder's "TempConvPath".
    void DltAllTmpFls();
    // The grid user-column captions file, loaded when none is loaded yet or frc is 1.
    int LdUsrFldsUISts(int frc);
    int SvFldUiSts();
    // File name of the current destination driver, "System Folders" for the folder
    // destination, "" otherwise.
    QString GtLnkNme() const;
    // Where new result sets take the keyword-search library.
    CKwdEnv GtKwdEnv() const;

    // ---- Selected destination options ------------------------------------------------------
    void LdSelDstOpts();
    int IsSelDstOpt(const QString& opt) const { return m_SelDstOpts.contains(opt) ? 1 : 0; }
    int GtSelDstOptCnt() const { return int(m_SelDstOpts.size()); }

    int GtPrvGrdDbIdx() const { return m_nPrvGrdDbIdx; }
    const CSearcherDll& GtSrchrDll() const { return m_SrchrDll; }
    CQvUsrFldMgr& GtUsrFldMgr() { return m_UsrFldMgr; }

private:
    static int IsPpdSrc(int src) { return (src >= kPpdSrcFrst && src <= kPpdSrcLst) ? 1 : 0; }
    int CurGrdDbEmpt() const;
    void ShBlnkPrvw();
    // The context of the run just prepared, for the records queued from now on.
    void PblshRunCtx();

    // Members in the order the object keeps them.
    QStringList m_DstFldrs;
    std::unique_ptr<CDstTplMnu> m_pDstTplMnu;
    CQvUsrFldMgr m_UsrFldMgr;
    CSearcherDll m_SrchrDll;
    int m_nSelTgId = 0;
    QString m_SelTgTxt;
    QString m_FrstNmePrt;
    QString m_LstNmePrt;
    CAddrVrfRec m_AddrVrf;
    QHash<int, int> m_EpnMnuMp;
    QHash<int, int> m_EpnFldrMp;
    QHash<QString, int> m_RcrtStsUse;
    QHash<QString, int> m_JbCtgUse;
    CAddressFormatDll m_AddrFmtDll;
    QMap<QString, QString> m_SelDstOpts;

    int m_nPrvGrdDbIdx = -1;
    CBusStps* m_pStps = nullptr;
    CBusWnds* m_pWnds = nullptr;
    CRunSink* m_pSnk = nullptr;
    CQueueMgr* m_pQueMgr = nullptr;
    mutable std::mutex m_ctxMtx;
    CRunCtxPtr m_RunCtx;
};

// The application's business logic; null when it could not be made.
CBusLgc* GtBusLgc();
