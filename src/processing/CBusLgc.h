#pragma once
// The business-logic object: one per process, made by the application object on first
// request (GtBusLgc). Every window turns its commands into calls on it and the worker runs
// each record through it. It holds what the grab, the field mapping and the address services
// need and the small tables of choices and usage that several dialogs share.
#include "CDstLstBldr.h"
#include "CEpnMnuMp.h"
#include "CKwdSrchr.h"
#include "CRecPrcsr.h"
#include "CRunCtx.h"
#include "core/plugins/CAddrVrfRec.h"
#include "core/plugins/CAddressFormatDll.h"
#include "core/plugins/CSearcherDll.h"
#include "stores/CKwdDta.h"
#include "stores/CQvUsrFldMgr.h"
#include "stores/CTlStrSvcs.h"
#include "platform/BucketOrderMap.h"
#include "CSnptBldr.h"

#include <QHash>
#include <QObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CBusStps;
class CDriver;
class CGrdDb;
class CGrdDbStr;
class CMlDbStr;
class CMlMsg;
class CBusWnds;
class CDstTplMnu;
class CLnkOptWnds;
class CRunSink;
class CQueueMgr;
class CBusVws;
class COptSht;
class CSvdRsTrk;
class CDriver;
class CPRDDll;
class CGrdDb;
class CTrnDtaWrp;
class CTrnWnds;
class QImage;

// Destination field id -> field name.
using CDstFldMap = BucketOrderMap<int, QString>;

class CBusLgc : public CRecPrcsr, public CTlStrBusSvc, public CDstOpts {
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
    int AllGrdStrGrbPrc(int wthnRes, int noAccm) override;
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
    int CnvResToTxt(const QString& src, QString& cnv, QString& pln, int knd) override;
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
    void UpdPrcFleCntr(const QString& sel) override;
    // The count pane's text for n results, from the pane's current text and the selection.
    static QString FrmtFndCnt(int n, const QString& cur, const QString& sel);
    // 1 when the row's city, state or zip is a preferred one, else -1.
    int IsPrefLctn(const QStringList& row) const;
    // Copies the resume into the selected-text folder under the cleaned name; the copy's path.
    QString CrtFld2SvSltdTxtFls(const QString& src, const QString& nme);
    // A captured e-mail body file takes the candidate's name.
    void ChkNChngFlNme(CQueueRec& rec);
    // A name from outside text as a plain file name: no separators, control characters,
    // characters files may not carry, or leading dots and blanks; at most kMxFlNmeBytes bytes
    // of UTF-8 with its extension kept; "" when nothing is left.
    static QString ClnFlNme(const QString& nme);
    // Leaves room within a file name's 255 bytes for the number a unique name gets.
    static constexpr qsizetype kMxFlNmeBytes = 240;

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
    int SndMsgToRfsGrd(int cnt, const CQueueRec& rec) override;
    void EndDrctTrn(const CRunCtx* ctx) override;
    // Abort of a direct transfer when no record of the run is in the worker's hands (nothing
    // else would end it): the run's end is claimed and the run ended as an aborted transfer
    // ends it. 1 when this ended the run.
    int EndAbrtdRun();
    // Where a direct run's new row stands when the send hook is called (the worker's thread):
    // added to its result set, before anything is checked; checked, about to go to the
    // destination. Tests hold the worker there.
    enum : int { kSndRowAdded = 0, kSndToDst = 1 };
    void StSndHk(std::function<void(int)> hk) { m_sndHk = std::move(hk); }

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
    void LdSelDstOpts() override;
    int IsSelDstOpt(const QString& opt) const override { return m_SelDstOpts.contains(opt) ? 1 : 0; }
    int GtSelDstOptCnt() const override { return int(m_SelDstOpts.size()); }

    // ---- The user's destination folders in menu order -------------------------------------
    void ClrDstFldrs() override { m_DstFldrs.clear(); }
    void AddDstFldr(const QString& fldr) override { m_DstFldrs.push_back(fldr); }
    // Folder i; "" when i is negative or not below the count.
    QString GtDstFldrByIdx(int idx) const { return m_DstFldrs.value(idx); }

    // ---- E-mail items of the grab-source menu -----------------------------------------------
    CEpnMnuMp& GtEpnMnuMp() { return m_EpnMnu; }
    void ClrEpnMnuMps() { m_EpnMnu.Clr(); }
    void StEpnMnuItm(int pos, int drvIdx, int fldr) { m_EpnMnu.StItm(drvIdx, pos, fldr); }
    // The driver index of the item; 0 for a position not in the map.
    int GtEpnDrvIdx(int pos) const { return std::max(0, m_EpnMnu.GtDrvIdx(pos)); }
    int IsEpnFldrItm(int pos) const { return m_EpnMnu.IsFldrItm(pos); }
    // 1 when a page-parser driver delivers whole result pages (it is then named by its title).
    static int IsPpdSpsBlkDta(const CDriver* drv);

    // ---- Transfer to folders and destination product drivers ----------------------------
    static constexpr const char* kDefTrnDir = "DefaultTransfer";
    static constexpr const char* kAppCptn = "Talentra Pro v5.0";
    // The windows a transfer shows and marks (status dialog, row marks, message boxes).
    void StTrnWnds(CTrnWnds* wnds) { m_pTrnWnds = wnds; }
    // Resumes a transfer could not copy: how many of how many rows, the folder they were
    // meant for and the first reason.
    struct CTrnFls {
        int fld = 0;
        int ttl = 0;
        QString fldr;
        QString rsn;
    };
    // Carries the rows to the current destination; usrCmd 1 for the Transfer command, 0 for
    // the direct transfer of a run's newest row. 1 ran (also when aborted), 0 refused/failed.
    int TrnRec(const QList<int>& rows, int usrCmd);
    // The same on the given row table (a direct transfer names its record's result set, which
    // stays the record's even when the current set changes meanwhile) for the record's run:
    // a direct transfer goes on only while that run is open and ends nothing else.
    int TrnRec(const QList<int>& rows, int usrCmd, CGrdDbStr* rws, std::uint64_t run);
    // Ends the driver's transfer of a direct run and closes the status dialog; copies of the
    // run that failed are reported in one box.
    void InvEdTrnNClsStsDlg(int rslt);
    // Ends the driver's transfer a direct run started and left open (with rslt, logged under
    // who), unless the worker is inside a send, which then ends it itself. 1 when this ended
    // it. Any thread; whatever ends a run calls it.
    int EndOpnDrctTrn(int rslt, const char* who);
    // Copies (or moves) the rows' resume files into the destination folder of opt. 1 done,
    // 0 folder not accessible or no copy could be made.
    int TrnFldStup(int opt, const QList<int>& rows, CGrdDbStr* rws, int usrCmd, std::uint64_t run);
    // The one place a transfer reports resumes it could not put in a folder: one
    // error box "<fld> of <ttl> resumes could not be copied to <fldr>: <rsn>" and its log
    // line; nothing for fld <= 0.
    void ShTrnFlBx(int fld, int ttl, const QString& fldr, const QString& rsn);
    // A direct transfer removes the row it added.
    void DltRcdAdd4DrtTrans(int usrCmd);
    void DltRcdAdd4DrtTrans(int usrCmd, CGrdDbStr* rws);
    // Opens the destination folder or starts the destination product (checkOnly: 1 when it
    // is installed). 1 opened, 0 otherwise.
    int OpnDest(int chkOnly);
    // Field id -> name of every field the current destination driver offers, filled in
    // ascending id order (the setup page lists them in the map's order); 0 without one.
    int GtDstFldsInMap(CDstFldMap& mp);
    // The current destination driver's table with its file name (telling the driver the
    // action first); null when there is none.
    CPRDDll* GtPrdClsPtr(QString& flNme);
    CPRDDll* GtPrdClsPtr();
    // 1 when the file lies directly in the folder, compared as the file system does (case
    // kept).
    static int IsSrcEqDstFldr(const QString& pth, const QString& fldr);
    void ShTrnStsDlg(const QImage& icn, int rng);
    // The same for a direct run's transfer: shown, with its busy flag, only while the run is
    // open and not aborted, as judged on the main window's thread where Stop and Abort are
    // pressed. 1 shown; every run shows (kNoRun).
    int ShTrnStsDlg(const QImage& icn, int rng, std::uint64_t run);
    void StTrnStsTxt(const QString& txt);
    void HdTrnStsDlg();

    // ---- Record data for destination product drivers ------------------------------------
    // Builds one row's contact record and hands it to the driver: the driver's answer, 0
    // without driver or row. A resume copy that fails counts into fls when given.
    int FillDataWrapperNTransfer(CDriver* drv, const QStringList& cells, int rw, int hm, CTrnFls* fls = nullptr);
    // Notes and/or the resume link to the destination's current contact: the driver's
    // answer; 0 cancelled or invalid; -5 no current contact; 1 after an exception. A resume
    // copy that fails counts into fls when given.
    int ProcessTransferOfNotesLinks(int rw, CDriver* drv, const QStringList& cells, int hm, CTrnFls* fls = nullptr);
    // The row's resume as the document setup says (copy, link, nothing). 1, or 0 when
    // resumes are not linked and lnkMd is 0. A copy into the document folder that fails
    // counts into fls when given (the record goes without it).
    int SetAttachmentsForTheRecord(const QStringList& cells, QStringList& lst, int lnkMd, CTrnFls* fls = nullptr);
    QString GtNts4dRec(const QStringList& cells, int rw);
    // Name (without extension) for a copy of the row's resume, by the document setup.
    QString GetFormattedFileNameForTheRecord(const QStringList& cells);
    // The spreadsheet destination's extra columns; 1, 0 without wrapper or row.
    int AddXlsExtFlds(CTrnDtaWrp* wrp, const QStringList& cells);
    // Cap id of a grid column for the business (hm 0) or home variant; -1 when not sent.
    static int GtCapId(int col, int hm);
    // The row's resume renamed (moved) and its path and link cells updated: the new path,
    // "" when the file stayed where it was.
    QString UptDbWthUpdFlNme(int rw, const QString& old, const QString& nw);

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

    // ---- Transfer options of the current destination ------------------------------------
    // The destination-folder dialog and the main window, set at start-up.
    void StLnkOptWnds(CLnkOptWnds* wnds) { m_pLnkOptWnds = wnds; }
    // The folder destination's dialog (2 saved, 0 cancelled) or the product driver's own
    // setup parented by prnt, else the main window (1); 0 for an invalid destination.
    int LnchLnkOptns(QWidget* prnt);

    int GtPrvGrdDbIdx() const { return m_nPrvGrdDbIdx; }
    const CSearcherDll& GtSrchrDll() const { return m_SrchrDll; }

    // ==== Result-set navigation, row access, user fields, destination options ==============
    // (CBusLgcNav.cpp: current set, rows, navigation; CBusLgcSvc.cpp: user fields, address
    // formatting, field-tag menu, options, bookkeeping, use counts.)
    static constexpr int kKwdClrCnt = 27;
    static constexpr int kSelRsm = 67;    // GtCmtRResByIdx: the resume text
    static constexpr int kSelHdr = 68;    // GtCmtRResByIdx: the header text
    static constexpr int kSelCmnts = 0;   // GtCmtRResByIdx: the comments
    static constexpr int kNvgBck = 3;
    static constexpr int kNvgFwd = 4;
    static constexpr int kNvgIdx = 5;
    static constexpr int kNvgAldOpn = 5;  // Nvg2AldOpnRsts: the set was already open
    static constexpr const char* kNtMpd = "-Click Here To Map-";
    static constexpr const char* kAppPrdTxt = "Talentra Pro v5.0";
    static constexpr const char* kOptShtCptn = "Talentra - Setup Keywords";

    // Collaborators, set at start-up: the windows, the change tracking of an open saved set,
    // the preview's snippet builder and the options sheet.
    void StVws(CBusVws* vws) { m_pVws = vws; }
    void StSvdRsTrk(CSvdRsTrk* trk) { m_pSvdRsTrk = trk; }
    void StSnptBldr(std::unique_ptr<CSnptBldrSvc> bldr);
    void StOptSht(COptSht* sht) { m_pOptSht = sht; }
    COptSht* GtOptSht() const { return m_pOptSht; }
    // The address-verification library's entries (tests hand in their own).
    void StAddrVrfFns(const CAddrVrfFns& fns);
    // The address-format library's entries (tests hand in their own).
    void StAddrFmtFns(const CAddrFmtFns& fns);

    // Accessors of the current result set: the out pointers are nulled first; 1 when every
    // requested object exists, else 0. The pointers stay valid while the set is current.
    int GtGrdDBStrPtr(CGrdDb*& db) const;
    int GtTLGrdDBPtr(CGrdDbStr*& rws) const;
    CGrdDbStr* GtTLGrdDBPtr() override;
    int GtKwdDtaPtr(CKwdDta*& kwd) const override;
    int GtGrdDBMlDBPtr(CGrdDbStr*& rws, CMlDbStr*& ml) const override;
    int GtAllGrdDBNKwdDtaPtrs(CGrdDbStr*& rws, CMlDbStr*& ml, CKwdDta*& kwd) override;

    // Row services of the grid, the preview and the transfer.
    int GtCurrGridDbRecCnt() const override;
    // The row's cells; 0 on failure.
    int GtRecByIdx(int rw, QStringList& cells) const;
    // The row's message text: kSelRsm the resume, kSelHdr the header, anything else the
    // comments; "" on failure.
    QString GtCmtRResByIdx(int rw, int sel) override;
    // 1 done (also after a bad mail index was logged), -1 bad row, 0 without stores.
    int StCmntsByIdx(int rw, const QString& cmnts);
    QString GtGoggSnpt(int rw) const;
    // Fills the contact-field map (mode 1) from the row's cells; "".
    QString GtFrmDta(QString& out, const QStringList& cells, CFrmDtaMap& mp, int md) const;
    // "kwd (n), " items of the row by count, highest first; -1 without stores.
    int GtFrmKwdCnt(int rw, QStringList& items);
    // Sorts both by count, highest first; equal counts keep their order.
    static void SrtKwdOnKeyCnt(QStringList& items, QList<int>& cnts);
    // The highlight colour of each keyword with hits; -1 without stores.
    int GtFrmKwdInMp(int rw, CKwdClrMap& mp);
    // Colour pos of the 27-colour highlight table (0x00BBGGRR).
    static std::uint32_t GtKwdClr(int pos);
    // 1 when the verified address was written back into the row and the out texts.
    int Chk4VerfAddr(int rw, QString& ad1, QString& ad2, QString& cty, QString& st, QString& zip);
    int StPrevwDoc(CPrvwDocPtr doc);
    void GtPrevwDoc(CPrvwDocPtr& doc) const;
    int BldSnptPg(const QString& pth, const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b);
    int BldTxtPg(const QString& pth, const CFrmDtaMap& frm, const QString& txt, const CKwdClrMap& clrs, int a, int b);
    // The snippet builder's keyword page and link steps; -1 without a builder.
    int BldKwdSnpt(const QString& kwd);
    int ShMoreSnt(int n);
    int ShMorePara(int n);
    int ShLessSnt(int n);

    // Back (kNvgBck), forward (kNvgFwd) or open by index (kNvgIdx) over the result sets.
    void HndBckBtn(int actn, int idx, int frc);
    // Drops the result sets after the current one before a new grab.
    void DelAllFwdGrdDbPtrs();
    void GtGrdDbNvgPos(int& cur, int& cnt) const;

    // User fields: wrappers of the user-field manager, safe from any thread.
    int LdUsrFlds(int frc);
    int CrtNLdMapFle(const QString& pth);
    int SvMpngs();
    int StFldInf(int capId, const QString& fldNme, const QString& val, int colNo);
    int GtFldInf(const QString& fldNme, QString& val, int& colNo);
    int CrtNLdStFle(const QString& pth);
    int StFldUiSts(int col, const QString& cptn, int fldId);
    int RmvFldUiSts(int col, const QString& cptn, int fldId);
    int GtFldUiSts(int col, QString& cptn, int& fldId);
    int IsAlrdyStsLdd();
    int UsFldsRmvUiStsInfo();

    // 1 done, 0 bad field id or no row table; sngl 1 fills only the row and hands out the text.
    int AssgnNwClmnDtaInGrdDb(int rw, int col, QString& txt, int fldId, int sngl);
    int AssgnNwClmnMp(const QMap<int, int>& mp);
    void UpdCurRsmUsrFlds(int rw);
    // The names a row's e-mail is formatted with; each caller formats its own row.
    struct CAddrFmtNms {
        QString frst;
        QString lst;
    };
    // The text formatted for the column; columns are taken in ascending order so the names
    // of columns 10 and 11 are kept for the e-mail of column 12.
    void GtAddrFmtDta(int col, QString& txt, CAddrFmtNms& nms);
    void GtAddrFmtDta(int col, QString& txt);
    static int GtFmtFldId(int col);
    void RefFrmDtaInGrd(const QMap<int, int>& mp);

    // Destination field-tag popup menu: 0 show, 1 refresh, 2 build, 3 destroy.
    int ShTmpMnu(int actn, void* ownr, int x, int y);
    void StSelTag(const QString& txt, int id);
    int GtSelTgId() const;
    QString GtSelTgTxt() const;

    // Selected destination options.
    void ClrSelDstOpts() { m_SelDstOpts.clear(); }
    void AddSelDstOpt(const QString& opt) { m_SelDstOpts.insert(opt, opt); }
    void RmvSelDstOpt(const QString& opt) { m_SelDstOpts.remove(opt); }
    // Every selected option, for a dialog that puts the set back when it is cancelled.
    QStringList GtSelDstOptLst() const { return m_SelDstOpts.keys(); }
    void SvSelDstOpts();

    // Capture-source menu maps of the grab bar.
    void StAbrtSts4Drvrs(int flg);
    void ShOptSht(QWidget* prnt);
    void RfrsGrdVw(int flg);

    // Result-set bookkeeping.
    void SvCurRsFlNme();
    void SvCurRsFlNme(const QString& nme) override;
    void SveLstSelRwInfInGrdStr() override;
    void RstrFlgs4mGrdDbStr();
    // Drops the current result set when a run left it empty; from another thread the drop is
    // handed to the user-interface thread.
    void DelCurEmptGrdDb(int shwPrv) override;
    int CnAccmlteRslts();
    int Nvg2AldOpnRsts(const QString& nme);

    // Use counts of recruitment statuses and job categories.
    void IncRcrtStsUse(const QString& sts);
    void DecRcrtStsUse(const QString& sts);
    int IsRcrtStsUsd(const QString& sts) const;
    void IncJbCtgUse(const QString& ctg);
    void DecJbCtgUse(const QString& ctg);
    int IsJbCtgUsd(const QString& ctg) const;
    void UpdRecrtStsMpInfo(int col);

private:
    // Completes the record's run from the worker (see CQueueMgr::CmpltRun).
    void CmpltRun(std::uint64_t run);
    // Run (not kNoRun) has ended.
    bool IsRunEndd(std::uint64_t run) const;
    // 1 when this takes run's end (kNoRun: the current run's); 1 without a queue manager.
    int ClmRun(std::uint64_t run);
    // The driver's transfer a direct run started (its run and destination index; idx < 0:
    // none) and whether the worker is inside a send, guarded by m_DrctTrnMtx.
    struct CDrctTrn {
        std::uint64_t run = 0;
        int idx = -1;
    };
    std::mutex m_DrctTrnMtx;
    CDrctTrn m_DrctTrn;
    bool m_bInDrctSnd = false;
    // The worker begins a direct run's send.
    void MrkDrctSnd();
    // true when run's driver transfer is open; one another run left open is ended.
    bool HsDrctTrn(std::uint64_t run);
    // A direct run's send is over: when Stop or Abort ended the run meanwhile, the run's count
    // starts again and its open driver transfer is ended here.
    void EndStpdSnd(std::uint64_t run);
    void EndDrvTrn(const CDrctTrn& trn, int rslt, const char* who);
    // The current set held for the length of one service.
    std::shared_ptr<CGrdDb> CurGrdDbRef() const;
    // The mapping of one user column: fixed text and source column, or false when none.
    struct CClMpng {
        QString val;
        int clNo = 0;
    };
    // A user cell from its mapping; "<Select Status>" and "<Select Job>" in the source column
    // copy as they are (kSlctKp), as empty when equal (kSlctExct) or equal ignoring case.
    enum { kSlctKp = 0, kSlctExct = 1, kSlctNoCs = 2 };
    static QString FllFrmMpng(const CClMpng& m, const QStringList& row, int slct);
    void DelCurEmptGrdDbNw(int shwPrv);
    CPRDDll* GtDstPrdDll() const;
    void ShwNvgRs(int trgt);
    int BldPg(const char* nme, bool snpt, const QString& pth, const CFrmDtaMap& frm, const QString& txt,
              const CKwdClrMap& clrs, int a, int b);
    // A run is open and fills the current set.
    bool RunHldsCur() const;
    // The set a run still fills: its records wait in the queues or the worker's; null otherwise.
    const CGrdDb* FllngRunSt() const;

    // Carries calls handed to the user-interface thread; queued calls die with it.
    std::unique_ptr<QObject> m_pMnCtx;
    CBusVws* m_pVws = nullptr;
    CSvdRsTrk* m_pSvdRsTrk = nullptr;
    COptSht* m_pOptSht = nullptr;
    std::unique_ptr<CSnptBldrSvc> m_pSnptBldr;
    CPrvwDocPtr m_pPrvwDoc;
    // The user-field manager is read by the worker while it stores a row and changed by the
    // windows; every use takes this lock.
    mutable std::mutex m_UsrFldMtx;
    // The address-format library and the kept names (one row at a time).
    std::mutex m_AddrFmtMtx;
    std::unique_ptr<CAddressFormatDll> m_pAddrFmtOvr;
    CAddressFormatDll& AddrFmt() { return m_pAddrFmtOvr ? *m_pAddrFmtOvr : m_AddrFmtDll; }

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
    // Removes a record's working files (empty names and files outside the working-file
    // folder are left alone).
    static void DelWrkFls(const QString& cnv, const QString& pln);
    int AdResDtaToGrdImpl(CQueueRec& rec);

    static int IsPpdSrc(int src) { return (src >= kPpdSrcFrst && src <= kPpdSrcLst) ? 1 : 0; }
    int CurGrdDbEmpt() const;
    void ShBlnkPrvw();
    // The context of the run just prepared, for the records queued from now on.
    void PblshRunCtx();

    // ---- Transfer helpers ---------------------------------------------------------------
    // Row table and mail text of the current result set.
    // Folder of a folder-destination option, created when missing; "" when not accessible.
    QString TrnFldr(int opt) const;
    // "Transferring resume(s) %d of %d..." for the row at position pos.
    static QString TrnStsTxt(int pos, int cnt, int usr);
    void ErrBx(const QString& txt, int ownr, int mdl);
    // Copies src into the folder under the name, cleaned and made unique; never over an
    // existing file. The copy's path, "" when nothing was copied (why, when given, says why).
    static QString CpyToUnq(const QString& src, const QString& dir, const QString& nme, QString* why = nullptr);
    // The failed copies of one transfer call: the box at once for a transfer the user
    // watches, else added to the direct run's, reported when the run's transfer ends.
    void RptTrnFls(const CTrnFls& fls, int usr);
    CTrnWnds* m_pTrnWnds = nullptr;
    CLnkOptWnds* m_pLnkOptWnds = nullptr;
    // Failed copies of a direct run's transfer (to a folder or through a driver), one row per
    // call, reported together when the run's transfer ends.
    std::mutex m_TrnFlsMtx;
    CTrnFls m_DrctTrnFls;

    // Members in the order the object keeps them.
    QStringList m_DstFldrs;
    std::unique_ptr<CDstTplMnu> m_pDstTplMnu;
    CQvUsrFldMgr m_UsrFldMgr;
    CSearcherDll m_SrchrDll;
    CKwdSrchr m_KwdSrchr{m_SrchrDll};
    // Records of a search within results waiting to be queued (user-interface thread).
    std::vector<std::unique_ptr<CQueueRec>> m_ResDta;
    std::mutex m_TmpMtx;
    QHash<QString, int> m_TmpNo;  // next number per working-file stem (under m_TmpMtx)
    int m_nSelTgId = 0;
    QString m_SelTgTxt;
    QString m_FrstNmePrt;
    QString m_LstNmePrt;
    CAddrVrfRec m_AddrVrf;
    CEpnMnuMp m_EpnMnu;
    QHash<QString, int> m_RcrtStsUse;
    QHash<QString, int> m_JbCtgUse;
    CAddressFormatDll m_AddrFmtDll;
    QMap<QString, QString> m_SelDstOpts;

    int m_nPrvGrdDbIdx = -1;
    CBusStps* m_pStps = nullptr;
    CBusWnds* m_pWnds = nullptr;
    CRunSink* m_pSnk = nullptr;
    CQueueMgr* m_pQueMgr = nullptr;
    std::function<void(int)> m_sndHk;
    mutable std::mutex m_ctxMtx;
    CRunCtxPtr m_RunCtx;
};

// The application's business logic; null when it could not be made.
CBusLgc* GtBusLgc();
