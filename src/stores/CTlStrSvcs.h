#pragma once
// What the store database object needs of the subsystems above it. The business logic, the
// main window and the saved-set writer implement these and hand them to CTlStrAcc, so the
// store builds and is tested without them.
#include <QMap>
#include <QString>

class CGrdDbStr;
class CKwdDta;
class CMlDbStr;
class QWidget;

// The current result set, as the business logic holds it, and the business services the
// saved result sets use. Runs on the user-interface thread except where noted.
class CTlStrBusSvc {
public:
    virtual ~CTlStrBusSvc() = default;
    // The current row table; null when there is none (any thread).
    virtual CGrdDbStr* GtTLGrdDBPtr() = 0;
    // The row table, mail store and keyword data of the current set together; 1 when all
    // three exist (any thread).
    virtual int GtAllGrdDBNKwdDtaPtrs(CGrdDbStr*& rws, CMlDbStr*& ml, CKwdDta*& kwd) = 0;
    // The comments of a grid row (selector 0: from the result set's mail store).
    virtual QString GtCmtRResByIdx(int row, int sel) = 0;
    // The current result set takes the name it was saved under.
    virtual void SvCurRsFlNme(const QString& name) = 0;

    // The current set's keyword data; 1 when it exists.
    virtual int GtKwdDtaPtr(CKwdDta*& kwd) const = 0;
    // The current set's row table and mail store; 1 when both exist.
    virtual int GtGrdDBMlDBPtr(CGrdDbStr*& rws, CMlDbStr*& ml) const = 0;
    virtual int GtCurrGridDbRecCnt() const = 0;
    // Converts a resume into new working files (text and plain text); the converter's
    // answer, above 0 when converted.
    virtual int CnvResToTxt(const QString& src, QString& cnv, QString& pln, int knd) = 0;
    // Makes (or reuses) the result set a run fills; with noAccm 1 always a new one.
    virtual int AllGrdStrGrbPrc(int wthnRes, int noAccm) = 0;
    // The current set remembers its selected row before another takes its place.
    virtual void SveLstSelRwInfInGrdStr() = 0;
    // Drops the current set when it has no rows.
    virtual void DelCurEmptGrdDb(int shwPrv) = 0;
    // The found count in the main window's count pane.
    virtual void UpdPrcFleCntr(const QString& sel) = 0;
};

// User-column captions of the grid by column (28 to 35).
using CUsrClmnHdngs = QMap<int, QString>;

// The windows the store speaks to, all on the user-interface thread. A missing window makes
// its calls do nothing (and its questions answer No).
class CTlStrWndSvc {
public:
    virtual ~CTlStrWndSvc() = default;
    // Asks whether a saved set of the same name is to be replaced; 1 for Yes.
    virtual int AskRplc(QWidget* owner) = 0;
    // Shows the name of the open saved set in the main window's title.
    virtual void StMnFrmTtl(const QString& name) = 0;

    // Main window in front: asks whether the changes of the open saved set are to be saved;
    // 1 for Yes.
    virtual int AskSvChngs(const QString& name) = 0;
    // Tells the user that the changes of the saved set could not be saved.
    virtual void ShSvFld(const QString& name) = 0;
    // The wait cursor on (1) or off (0).
    virtual void ShWtCrsr(int on) = 0;

    // Preview: a blank page of the kind; the keyword box back to its start; the short modal
    // pause that lets queued paints through; a row in a view mode; show a row again (0xBD0).
    virtual void ShEmptRes(int knd) = 0;
    virtual void ClrKwdCmb(int flg) = 0;
    virtual void RunPause() = 0;
    virtual void ShCurrRes(int row, int vwMd, int flg) = 0;
    virtual void PstPrvwShRw(int row) = 0;

    // Main window: keyword box, the three status texts, grid prepared for new results, the
    // start and end of a run, one status text, the grid adds new rows (2705).
    virtual void StSrchKwdTxt(const QString& txt) = 0;
    virtual void RstStsTxts() = 0;
    virtual int PrpGrd4NwRsts(int frc) = 0;
    virtual void OnGrbStrt() = 0;
    virtual void OnGrbCmplt() = 0;
    virtual void StStsTxt(const QString& txt, int pn) = 0;
    virtual void PstRfrsGrd(int cnt) = 0;

    // Grid view: user-column captions (false without a grid view), the visit timer, the
    // selection status, the current row.
    virtual bool GtUsrClmnHdngs(CUsrClmnHdngs& hdngs) = 0;
    virtual void StUsrClmnHdngs(const CUsrClmnHdngs& hdngs) = 0;
    virtual void StrtTmr4RecVst(int flg) = 0;
    virtual void UpdSelSts() = 0;
    virtual void SelCurRw() = 0;
    virtual void StGrdRwCnt(int cnt) = 0;
    virtual int GtCurGrdRw() = 0;
};

// The Open dialog's loading progress. Its Abort button sets GlblSt::LdAbrtFlg.
class CLdPrgsSvc {
public:
    virtual ~CLdPrgsSvc() = default;
    // The progress bar's range.
    virtual void PstLdPrgs(int ttl) = 0;
    // One row more: "Loading resume result(s) %d of %d..."; pending window events are handled.
    virtual void DsblNPstLdPrgs(int ttl) = 0;
};

// Writing the rows of a saved result set (the saved-set operations of the store).
class CTlStrSvdRsSvc {
public:
    virtual ~CTlStrSvdRsSvc() = default;
    // Stores every row of the current result set under the GUID; 1 when all were stored.
    virtual int InsRecInStor(const QString& guid) = 0;
    // Rewrites the stored rows of the saved set of that name from the current grid; 1 done.
    virtual int UpdSvdSrchRes(const QString& name) = 0;
};
