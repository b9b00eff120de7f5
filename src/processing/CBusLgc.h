#pragma once
// The business-logic object: one per process, made by the application object on first
// request (GtBusLgc). Every window turns its commands into calls on it and the worker runs
// each record through it. It holds what the grab, the field mapping and the address services
// need and the small tables of choices and usage that several dialogs share.
#include "CKwdSrchr.h"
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
#include <vector>

class CBusStps;
class CGrdDb;
class CGrdDbStr;
class CMlDbStr;
class CMlMsg;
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
    // Filters, converts, searches and parses one record: 1 ready for a row, -5 not a resume,
    // <= 0 another failure (the converter's answer when the conversion failed).
    int PrcResmDta(CQueueRec& rec) override;
    // The record becomes a row of its run's result set: 1 added, -1 skipped or dropped, 0 on an
    // exception.
    int AdResDtaToGrd(CQueueRec& rec) override;

    // ---- Steps of one record ----------------------------------------------------------------
    static constexpr qint64 kMxTxtLd = 71860;  // converted files from this size on stay on disk
    static constexpr const char* kSltdTxtDir = "SelTxtFiles";

    // The source converted into the working files; the converter's or copy's answer, -1 with
    // no converter or a kind it cannot take, 0 on an exception.
    int CnvResToTxt(const QString& src, QString& cnv, QString& pln, int knd);
    // 1 when the converted file could be opened (text loaded when below the limit), else 0.
    int LdCnvTxt(CQueueRec& rec);
    // 1 searched (or nothing to search), 0 not searchable or not validated.
    int SrchForKywrds(CQueueRec& rec, const QString& txtPth);
    void CpyHitCnts(CQueueRec& rec);
    // 1 parsed; -5 not a resume; -1 no parser store or no converted file; 0 on an exception.
    int PrsNGtRests(CQueueRec& rec);
    // "yyyyMMdd" of a date written "%m/%d/%Y"; "-10-10-1" for a text that is no such date.
    static QString GtMdfDt2Srt(const QString& dt);
    // Age of a past date as the utility object words it, without brackets; "" otherwise.
    static QString GtRsmAg(const QString& dt);
    // 1 drop the row (none of its keywords with hits were kept with the contact); -1 keep it.
    int ChkCandRej(const QStringList& row, const QString& kwds, const QString& pth);
    // The found count in the main window's count pane.
    void UpdPrcFleCntr(const QString& sel);
    // The count pane's text for n results, from the pane's current text and the selection.
    static QString FrmtFndCnt(int n, const QString& cur, const QString& sel);
    // 1 when the row's city, state or zip is a preferred one, else -1.
    int IsPrefLctn(const QStringList& row) const;
    // Copies the resume into the selected-text folder under the cleaned name; the copy's path.
    QString CrtFld2SvSltdTxtFls(const QString& src, const QString& nme);
    // A captured e-mail body file takes the candidate's name.
    void ChkNChngFlNme(CQueueRec& rec);
    // A name from outside text as a plain file name: no separators, control characters,
    // characters files may not carry, or leading dots; "" when nothing is left.
    static QString ClnFlNme(const QString& nme);

    // ---- Keyword searcher and search within results -------------------------------------
    CKwdSrchr& GtKwdSrchr() { return m_KwdSrchr; }
    // Re-processes the current result set's rows with new keywords into a new result set.
    int SrchWthnSrch(const QString& kwds);
    int StrtSrchWthnSrch();
    // The row's keywords with their counts ("kwd (n), ..."), with zero counts when inclZr is 1.
    QString GtFrmKwdStrCnt(const QStringList& cells, int inclZr);
    // The same for the hot words among the keywords, without zero counts.
    QString GtFrmHtKwdStrCnt(const QStringList& cells);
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

    // ---- Mail hand-over -------------------------------------------------------------------
    // The companion program beside the program file that composes the e-mail.
    static constexpr const char* kMlClntPrg = "LaunchMailClient";
    // Prepares an e-mail (recipient, attachment path, subject, body) and hands it to the
    // companion program through a hand-over file; nothing is started when the file cannot
    // be written.
    void SndRptAsEmal2(const QString& to, const QString& att, const QString& sbj, const QString& bdy);
    // Writes the hand-over file into the system's temporary folder under an unpredictable
    // name, readable by the user only, every value escaped. Its path, "" when not written.
    static QString WrtMlHndOvr(const QString& to, const QString& att, const QString& sbj, const QString& bdy);

    int GtPrvGrdDbIdx() const { return m_nPrvGrdDbIdx; }
    const CSearcherDll& GtSrchrDll() const { return m_SrchrDll; }
    CQvUsrFldMgr& GtUsrFldMgr() { return m_UsrFldMgr; }

private:
    // The row table, mail store and keyword data a record's row goes into: the record's run
    // target, else the current result set. hld keeps the set alive while it is used.
    struct CRsPtrs {
        std::shared_ptr<CGrdDb> hld;
        CGrdDbStr* rws = nullptr;
        CMlDbStr* ml = nullptr;
        CKwdDta* kwd = nullptr;
    };
    static int GtRsPtrs(const CRunCtx* ctx, CRsPtrs& p);
    static QString FrmKwdStrCnt(const CKwdDta& kwd, const QStringList& cells, int inclZr, int htOnly);
    int AdRw(CQueueRec& rec, QStringList& row, const CMlMsg& msg, const CRsPtrs& p);
    // ChkCandRej against the given keyword data.
    static int ChkCandRej(const CKwdDta& kwd, const QStringList& row, const QString& kwds);
    void FllUsrCls(QStringList& row);
    static int Rlvnc(const CQueueRec& rec, QString& val);
    // A new working file "<stem><n><ext>" in the folder, reserved by creating it. The search
    // starts after the last name handed out, so a run of many records does not probe every
    // earlier name again.
    QString UnqTmpNme(const QString& dir, const QString& stem, const QString& ext);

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
    CKwdSrchr m_KwdSrchr{m_SrchrDll};
    // Records of a search within results waiting to be queued (user-interface thread).
    std::vector<std::unique_ptr<CQueueRec>> m_ResDta;
    QHash<QString, int> m_TmpNo;  // next number per working-file stem (worker thread only)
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
