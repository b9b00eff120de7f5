#pragma once
// The source enumerator: turns one grab of the current grab source into queue records: the
// text selected in another program's window, the files or folders selected in a file
// manager, or the start of an e-mail or page-parser driver. It also keeps the result-data
// list of the search within the results and tells which driver belongs to a window title.
#include "CActvWndDet.h"
#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CDriver;
class CDrvLst;
class CPPDDriver;
class QObject;
struct CPpdDta;
class CQueueMgr;
class CQueueRec;

// What the enumeration needs of the windows and of the business services around it.
class CSrcEnuHst {
public:
    enum : int { kOwnTl = 0, kOwnMn = 1 };
    virtual ~CSrcEnuHst() = default;

    // ---- Windows --------------------------------------------------------------------------
    virtual bool HsMnWnd() = 0;
    virtual bool HsToolWnd() = 0;
    virtual void BrngToolWndFrnt() = 0;
    virtual void BrngMnWndFrnt() = 0;
    // An error box with the program's caption, owned by the tool or the main window.
    virtual void MsgBx(const QString& txt, int own) = 0;
    virtual void OnGrbCmplt() = 0;
    virtual void StStsTxt(const QString& txt, int flg) = 0;

    // ---- Business services ---------------------------------------------------------------
    virtual int AllGrdStrGrbPrc(int wthnRes, int noAccm) = 0;
    virtual int DelCurEmptGrdDb(int flg) = 0;
    // The number of destination drivers; a destination index equal to it is the folders.
    virtual int GtDstDrvCnt() = 0;
    virtual QString GtDstFldrByIdx(int idx) = 0;
    // 1 when the file lies directly in the folder. Linux folder names differ by case, so
    // the comparison keeps it.
    virtual int IsSrcEqDstFldr(const QString& file, const QString& fldr);
    virtual int IsEpnFldrItm(int pos) = 0;
    virtual int GtEpnDrvIdx(int pos) = 0;
    // The name a page-parser driver is known by in window titles ("" without its library).
    virtual QString GtPpdWndNme(CDriver& drv) = 0;

    // ---- Driver roads --------------------------------------------------------------------
    // Checks the destination product and starts the e-mail driver on its grab.
    virtual int StrtEpnDrv(CDriver& drv) = 0;
    // The capture-source list of the driver factory, null when there is none.
    virtual CDrvLst* GtCapSrcLst() = 0;

    // ---- Page-parser roads ----------------------------------------------------------------
    // The main window, which receives a page parser's records and status texts; null for none.
    virtual QObject* GtDrvDtaWnd() = 0;
    // The main window's handle given to a page parser; 0 for none.
    virtual WndId GtMnWndHnd() = 0;
    // The wait cursor on or off.
    virtual void ShWtCrsr(bool on) = 0;
    // The main window hidden, then shown through the tool window's show-or-hide.
    virtual void ShMnWndFrmTl() = 0;
    // The tool window's keyword box emptied and the focus given to the main window.
    virtual void ClrTlKwdNFcsMn() = 0;
    // The current result set shown again after a page parser's cancel.
    virtual void ShCurGrdDb() = 0;
};

class CSrcEnu {
public:
    static constexpr int kSelTxt = 15500;
    static constexpr int kSelAll = 15501;
    static constexpr int kSelFls = 15503;
    static constexpr int kSelFldrs = 15504;
    static constexpr int kPpdFrst = 15551;
    static constexpr int kPpdLst = 15601;
    static constexpr int kEpnFrst = 15625;
    static constexpr int kEpnLst = 15675;
    static constexpr int kSelTxtWtMs = 100;
    static constexpr const char* kRsmBse = "TLResume";
    static constexpr const char* kDefTrnFldr = "DefaultTransfer";

    CSrcEnu(Desktop& dsk, CSrcEnuHst& hst, CQueueMgr& queMgr, const CActvWndDet& det);
    virtual ~CSrcEnu();
    CSrcEnu(const CSrcEnu&) = delete;
    CSrcEnu& operator=(const CSrcEnu&) = delete;

    // Starts the enumeration of the current grab source. 1, 0 after an exception.
    int BgEnuPrc();
    int BgnSelAllEnu();
    int BgnPcFlsEnu();
    int BgnPCFlsEnu();
    int BgnEnuEPNFls();
    // One e-mail a driver delivered: a record per attachment of a kind the program reads, or
    // one for the body when none was queued, all of run (0: the run open as each is queued).
    // 1 done, -1 aborted, 0 after an exception.
    int StrtPrcEmlNFllpDta(const QString& hdr, const QString& body, const QStringList& atts, std::uint64_t run = 0);
    // Counts one scanned file when the results go to the grid first.
    void UpdEnuFlCnt();

    // ---- Page-parser sources --------------------------------------------------------------
    static constexpr int kPpdCpyWtMs = 1000;  // after the copy of the page
    static constexpr int kFrxFrntWtMs = 100;  // between the two calls that bring Firefox forward
    static constexpr int kPpdQueWtMs = 2;     // after each queued page-parser record
    static constexpr const char* kDwnldFldr = "Downloaded Resumes";

    // The page-parser grab of the current source: the browser window's page into the page
    // file, then the driver started on it. 1.
    int BgnEnuPpdFls();
    // Starts the current source's page parser on the page file. 1 started; -1 no such driver.
    int PrcPpdLnks();
    // A page another program handed over (its HTML, window title and window): the driver the
    // title names is started on it. 1 started, 0 refused, -1 when the driver is missing.
    int PrcPpdFrmBrowr(const QString& html, const QString& ttl, WndId wnd);
    // One per-page record of a page parser: 1 queued, 0 no entries, -1 none or aborted.
    int PrcPpdLPDta(const CPpdDta* dta);
    // The bulk blocks of a page parser: 1 done, 0 no bulk data, -1 none or aborted.
    int PrcPpdBlkDta(const CPpdDta* dta);
    // Saves the current resume of the page parser in "Downloaded Resumes"; field 37 = its path.
    void GtRsmCntntNSve(CQueueRec* rec);
    // The grab source of the page parser a window title names: 1 set, -1 none.
    int StSrcPpdFrmWndNme(const QString& ttl);
    // The browser window the page was read from (0 none).
    WndId GtBrwsrWnd() const { return m_hBrwsr; }
    // The clipboard's page without a description header before its markup.
    static QString RmvUnwInfo(const QString& html);
    // The local file a bulk resume link names when it lies inside the folder where the
    // program keeps downloaded resumes (links resolved, no way out), else "".
    static QString DwnldLnkPth(const QString& lnk, const QString& dwnldDir);

    // ---- Result-data list of the search within the results --------------------------------
    void AddResDta(const CQueueRec& rec);
    CQueueRec* GtResDtaPtr(int idx);
    void ClrNwSrchWithArr();
    int GtResDtaCnt() const { return int(m_ResDta.size()); }

    // ---- The driver of a window title, for the automatic source choice -------------------
    int AtDetEPNItm(const QString& ttl);
    int AtDetPPDItm(const QString& ttl);

    // Every file under the folder, hidden folders walked too, hidden files (dot names)
    // skipped, in the order the file system gives them.
    static void GtFlsFrmFldNSbFld(const QString& fldr, QStringList& fls);
    static int IsDir(const QString& path);

private:
    // The folder a direct transfer to the folder destination writes to; "" for another
    // destination.
    QString GtFldrDst();
    // A direct transfer to the folder destination would put the file back where it lies.
    int IsSmFldr(const QString& fl, const QString& dst);
    int RfsSmFldr();
    // Queues one file record unless the abort flag is set. 1 queued, 0 stopped.
    int QueFl(const QString& fl);
    // The early end of a grab: message, empty result set dropped, run completed. 0.
    int EndEmpt(const QString& msg, int own, int dropSet);

    // Page-parser steps.
    void EnAllWndOpnd();
    void ChkNEnuPpdWnd(const QString& cls, const QString& ttl, WndId w);
    int StrtPrcPpdFls();
    int CrtTmpHtmlFle4ParFrmHnd(WndId w);
    int CrHTMLTmpFle();
    int WrtMozFrxHTML2Fle(WndId w);
    QString GtMozFrxDta(WndId w);
    // The page parser of the current grab source; null (logged after the caller's prefix)
    // when the source is no page parser or its driver is missing.
    CPPDDriver* GtPpdDrv(const QString& pfx);
    // Steps 2 to 6 of the driver start: windows, parse, status, main window shown.
    void StrtPpd(CPPDDriver& drv);
    // The run ends once, however many early ends meet.
    void CmpltOnce();

    Desktop& m_dsk;
    CSrcEnuHst& m_hst;
    CQueueMgr& m_queMgr;
    const CActvWndDet& m_det;
    std::vector<std::unique_ptr<CQueueRec>> m_ResDta;
    // Browser windows found by the page-parser grab, with their titles.
    std::vector<std::pair<WndId, QString>> m_BrwsrMp;
    WndId m_hBrwsr = 0;    // the chosen browser window
    WndId m_hIeBrwsr = 0;  // the browser window of the clipboard reading
    bool m_bCmpltd = false;
};
