#pragma once
// The result grid: the grid control specialised for the rows of the current result set. It
// keeps no rows: every painted cell is read from the current row table (through a cache of
// decoded rows) and every change goes straight back into it. It lives inside the grid view,
// which attaches it to the view's grid control.
#include "CGrdCellTypes.h"
#include "CGrdRwCch.h"
#include "CGrdWnd.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPen>
#include <QPixmap>
#include <QTimer>

class CGrdRwTbl;
class CTLGridView;
class QKeyEvent;

class CGrdCtl : public CGrdWnd {
    Q_OBJECT
public:
    static constexpr int kNumCols = 36;
    static constexpr int kFrstUsrCol = 28;
    static constexpr int kLstUsrCol = 35;
    static constexpr int kEdtLmt = 240;
    static constexpr int kVstMs = 10000;
    static constexpr int kFndTmrId = 123456;
    static constexpr int kFndTmrMs = 100;
    static constexpr int kNoEdtRw = -4;
    static constexpr ColorRef::Value kHlBkClr = 0xD2A5A5;
    static constexpr ColorRef::Value kHdgBkClr = 0xE6E9EB;
    static constexpr ColorRef::Value kVstdTxtClr = 0x800080;
    static constexpr ColorRef::Value kInactHlBkClr = 0xBEBEBE;
    static const QString kUnmpd;  // "-Click Here To Map-"

    // Bitmap resources by their ids.
    enum Bmp : int {
        kBmpWrd = 185, kBmpWeb = 183, kBmpWebFfx = 347, kBmpEml = 188, kBmpTxt = 182, kBmpPrfLoc = 249,
        kBmpHot = 189, kBmpTrn = 184, kBmpNtVstd = 253, kBmpCmnt = 395, kBmpHdg1 = 379, kBmpHdg2 = 301,
        kBmpHdg4 = 253, kBmpHdg6 = 380, kBmpHdg7 = 304, kBmpHdg5 = 378, kBmpHdg3 = 388,
    };

    explicit CGrdCtl(CTLGridView& vw);
    ~CGrdCtl() override;

    // ---- Operations of the view and the other windows -------------------------------------
    void StrtTmr4RecVst(int row);
    void StRecVstSts(int row);
    int GtRecVstSts(int row);
    // Record number (field 0) of the row (-1: the current row), and its resume path when
    // asked; -1 without rows.
    int GtCurRcGrdDbRowNo(QString* pth, int row = -1);
    void SelLstSelRec(int recNo);
    // The first row holding the record number, 0 when none.
    int FndRwOfRecNo(int recNo);
    int GtSeltRws(QList<int>& rws);
    void RldGrdDbUsrFlds(int frc);
    void LdUsrClmnHdngs();
    void StUsrClmnHdngs(const QMap<int, QString>& mp);
    void GtUsrClmnHdngs(QMap<int, QString>& mp);
    void RstUsrClmnHdngs();
    // 0 reserved, 1 when the name is already used by a user column.
    int RsrvUsrFldNm(int col, const QString& nm);
    void StGrdTxtSz(int preset);
    void StUsrClkFlg(int flg) { m_usrClk = flg; }
    int GtUsrClkFlg() const { return m_usrClk; }
    void RfrshVScrlBr();
    void StFcsToPrvWnd();
    void LdGrdBmps();
    // Starts the timer that restores the row highlight once the find dialog is closed.
    void StrtFndTmr();

    void AddRwInGrd(int col, int row, CGrdCell& cell);
    const QPixmap* GtFlTypBmp(int knd);
    const QPixmap* GtBmp(int id) const;

    void StEdtRw(int row) { m_edtRw = row; }
    int GtEdtRw() const { return m_edtRw; }
    void StInactHl(int on) { m_inactHl = on; }
    int GtInactHl() const { return m_inactHl; }
    int GtGrdFntIdx() const { return m_grdFnt; }
    int GtTxtSz() const { return m_txtSz; }

    // The current row table, null when there is none.
    CGrdRwTbl* GtTbl() const;
    // Row reads and writes through the cache of decoded rows.
    int GtCchRw(int row, QStringList& vals);
    int StVal(int row, int col, const QString& val);
    // The visited timer: the record it waits for (-1 none) and whether it runs.
    int GtVstRecNo() const { return m_vstRecNo; }
    bool IsVstTmrActv() const { return m_vstTmr.isActive(); }
    // Stops the visited timer: the result set was switched or emptied.
    void StpVstTmr();
    QTimer& GtVstTmr() { return m_vstTmr; }

    // ---- Notifications ----------------------------------------------------------------------
    void NfySetFocus(int sctn) override;
    void NfySetup() override;
    int NfyCanSizeCol(int col) override;
    int NfyCanSizeRow(int row) override;
    int NfyCanSizeTopHdg() override;
    int NfyCanSizeSideHdg() override;
    void NfyGetCell(int col, int row, CGrdCell& cell) override;
    int NfyGetHint(int col, int row, int sctn, QString& txt) override;

    // ---- The user's clicks and keys -----------------------------------------------------------
    static constexpr int kCmdCmnts = 32869;
    static constexpr int kCmdRjct = 32896;
    static constexpr int kCmdNvrShw = 32897;
    static constexpr int kIcnAddCmnts = 224;
    static constexpr int kIcnHdCmnts = 341;
    static constexpr const char* kFldUsdMsg = "\"%1\" Field is already selected.  Please select a different field.";

    void NfyLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyRClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyDblClk(int col, int row, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyThLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyThRClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyShLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyShDblClk(int col, int row, const QRect& rct, const QPoint& pt, int prcssd) override;
    void NfyKeyDown(unsigned& key, int prcssd) override;
    int NfyCellTypeEvt(int typId, int col, int row, int msg, qintptr prm) override;
    int NfyCanEdit(int col, int row, QWidget*& edt) override;
    int NfyEditFinish(int col, int row, QWidget* edt, const QString& txt, int cncld) override;
    // The edit goes on in another cell: one in another row is shown in the preview.
    int NfyEditNext(int col, int row, int& newCol, int& newRow) override;
    // Find Next: a match that made another row current is shown in the preview.
    int OnFndRplc() override;

    void SelRwOnClk(int col, int row);
    void StrtEdtIfEdtbl(int col, int row);
    // Tab and Shift+Tab while editing, Tab and F2 before the grid sees them; 1 when consumed.
    int PreTrnsltKey(QKeyEvent* ev);
    // The left button came up anywhere in the grid.
    void OnLBtnUp();
    static bool IsEdtCol(int col);
    int GtSrtCol() const { return m_srtCol; }
    int GtSrtAsc() const { return m_srtAsc; }
    int GtLstPrvwRw() const { return m_lstPrvwRw; }
    // The rows are gone: the next row shown is news to the preview.
    void FrgtPrvwRw() { m_lstPrvwRw = -1; }
    // Forgets the decoded rows (another row table took over).
    void Flsh() { m_cch.Flsh(); }

private:
    // Tells the grid view and the preview about a row the user went to; true when told.
    bool TllPrvw(int row);
    void PstRw(int row);
    void RmbClk(int col, int row);
    void ShPpMnu(int row, const QPoint& pos);
    // A check box toggled by the click now ending: its row and new state.
    int m_tglRw = -1;
    int m_tglVal = 0;

    void OnVstTmr();
    void OnFndTmr();
    // Marks transferred rows visited once the paint that found them is over.
    void WrtPndVst();
    int FndRw(int recNo);
    QString Hdg(int col);
    void StHdg(int col, const QString& txt);

    CTLGridView& m_vw;
    CGrdArrowCellType m_arrTyp;
    int m_arrTypId = -1;
    int m_srtCol = 0;
    int m_srtAsc = 1;
    int m_edtRw = kNoEdtRw;
    int m_rmbRecNo = -1;
    QHash<int, QPixmap> m_bmps;
    QPen m_blkPn;
    QPen m_whtPn;
    QHash<QString, QString> m_usdFlds;
    int m_grdFnt = -1;
    int m_vstd = 0;
    int m_lstPrvwRw = -1;
    int m_vstRw = -1;
    int m_usrClk = 0;
    int m_inactHl = 0;
    int m_txtSz = 3;

    CGrdRwCch m_cch;
    // The visited timer waits for a record, not a row, so a sort or removal cannot move it
    // onto another candidate; the table it started on tells a switched result set.
    QTimer m_vstTmr;
    int m_vstRecNo = -1;
    const CGrdRwTbl* m_vstTbl = nullptr;
    QTimer m_fndTmr;
    // Rows (with their record numbers) whose transferred mark was painted before their
    // visited field said so.
    QList<QPair<int, QString>> m_pndVst;
    bool m_pndVstQd = false;
};
