#pragma once
// The source enumerator: turns one grab of the current grab source into queue records: the
// text selected in another program's window, the files or folders selected in a file
// manager, or the start of an e-mail or page-parser driver. It also keeps the result-data
// list of the search within the results and tells which driver belongs to a window title.
#include "CActvWndDet.h"
#include "platform/Desktop.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CDriver;
class CDrvLst;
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
    // The page-parser grab of the current source.
    virtual int BgnEnuPpdFls() = 0;
    // Checks the destination product and starts the e-mail driver on its grab.
    virtual int StrtEpnDrv(CDriver& drv) = 0;
    // The capture-source list of the driver factory, null when there is none.
    virtual CDrvLst* GtCapSrcLst() = 0;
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
    // one for the body when none was queued. 1 done, -1 aborted, 0 after an exception.
    int StrtPrcEmlNFllpDta(const QString& hdr, const QString& body, const QStringList& atts);
    // Counts one scanned file when the results go to the grid first.
    void UpdEnuFlCnt();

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

    Desktop& m_dsk;
    CSrcEnuHst& m_hst;
    CQueueMgr& m_queMgr;
    const CActvWndDet& m_det;
    std::vector<std::unique_ptr<CQueueRec>> m_ResDta;
};
