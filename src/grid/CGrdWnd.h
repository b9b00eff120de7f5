#pragma once
// The program's spreadsheet-style grid control: owns the visible parts, the sheets with
// their settings and positions, the registries of cell types and data sources, and the
// notifications through which a derived grid decides and reacts. Notifications are plain
// virtuals (not signals): they refuse by their result and may change in/out arguments.
// Operations answer 0 for success, 1 for a bad argument or nothing done, 2 when a
// notification or the data source refused. Heading rows and columns are negative.
#include "CGrdCell.h"
#include "CGrdCellType.h"
#include "CGrdDefs.h"
#include "CGrdPrt.h"
#include "CGrdPtrList.h"
#include "CGrdSheet.h"
#include "GrdFnt.h"
#include "platform/ColorRef.h"

#include <QFont>
#include <QPen>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CGrdDataSrc;
class CGrdFndDlg;
class QMenu;
class QMimeData;
class QPainter;

class CGrdWnd : public QWidget {
    Q_OBJECT
public:
    // Without a factory the grid makes unpainted placeholder parts.
    explicit CGrdWnd(QWidget* parent = nullptr, std::unique_ptr<CGrdPrtFctry> prts = nullptr);
    ~CGrdWnd() override;

    // Binds the grid to the dialog control with that id among the parent's children: the
    // grid takes its place. Raises NfySetup, then NfySheetSetup(0). 0 when there is none.
    int AttchDlgItm(int ctrlId, QWidget* parent);
    void CrtPrts();
    void AdjLyt();

    int StNumShts(int n);
    int GtNumShts() const { return int(m_shts.size()); }
    int StShtNum(int idx, int pnt);
    int GtShtNum() const { return m_curShtIdx; }
    CGrdSheet& GtSht() { return *m_sht; }
    const CGrdSheet& GtSht() const { return *m_sht; }

    void RdrwAll();
    void RdrwPrts();
    void RdrwCell(int col, int row);
    void RdrwRw(int row);
    void RdrwRng(int left, int top, int right, int bottom);
    void StPntMd(int on);
    int GtPntMd() const { return m_pnt; }
    // Marks cells for the cell area's next repaint.
    void InvldtCells(int left, int top, int right, int bottom);

    int AdCellTyp(CGrdCellType* typ);
    CGrdCellType* GtCellTyp(int id) const;
    CGrdCellType* GtCellTypOfCell(int col, int row);
    int AdDtaSrc(CGrdDataSrc* src);
    void StUseHnts(int on);
    // 1 lets the cell area take drops, 0 refuses them.
    void StDrgDrp(int on);
    // A command chosen in the grid's pop-up menu: ids from 1000 on reach NfyMenuCmd with the
    // cell and section the menu was opened for.
    void OnCmd(int cmdId);
    QMenu& GtPopupMnu() { return *m_popupMnu; }

    CGrdPrt* GtPrt(CGrdPrtKnd knd) const;

    // Cells.
    int GtCell(int col, int row, CGrdCell& cell);
    int GtCellIndrct(int col, int row, CGrdCell& cell);
    int StCell(int col, int row, CGrdCell& cell);
    void GtGrdDefCell(CGrdCell& cell) const { cell.CpyInfoFrm(m_sht->grdDfltCell); }
    void StGrdDefCell(const CGrdCell& cell) { m_sht->grdDfltCell.CpyInfoFrm(cell); }
    // Quick setters: read the stored cell, change one property, write it back. All answer 0.
    QString QckGtTxt(int col, int row);
    int QckGtTxt(int col, int row, QString& txt);
    int QckStTxt(int col, int row, const QString& txt);
    int QckStBkClr(int col, int row, ColorRef::Value clr);
    int QckStBmp(int col, int row, const QPixmap* bmp);
    int QckStFnt(int col, int row, const QFont& fnt);
    int QckStFnt(int col, int row, int fntIdx);
    int QckStAlgn(int col, int row, int algn);
    int QckStCellTyp(int col, int row, int id);
    int QckStCellTypPrm(int col, int row, int bits);

    // In-place editing.
    int StrtEdt(int col, int row, unsigned frstChr);
    int EdtFnsh(const QString& txt, int cncld, int mvOn, int newCol, int newRow);
    // Opens the edit a finish that moved on left for later (none: nothing). The key that moved
    // on calls it once its focus change is over, so what is typed next goes into the new edit.
    void OpnPndEdt();
    QWidget* GtEdtCtrl() const { return m_sht->edtCtrl; }
    bool IsEdtng() const { return m_edtng; }
    int GtEdtCol() const { return m_edtCol; }
    int GtEdtRw() const { return m_edtRw; }
    // The part the edit was opened in.
    CGrdPrtKnd GtEdtPrt() const { return m_edtPrt; }

    // Find.
    int ShFndDlg();
    void StFndAllCols(int on) { m_fndAllCols = on != 0; }
    // The find dialog asked for the next match (or closed). A derived grid hears of the cell a
    // match made current by overriding it.
    virtual int OnFndRplc();
    // Searches the cells as shown from after (col, row); 0 and the cell when found.
    int FndNxt(const QString& txt, int& col, int& row, int flgs);
    bool IsFndOpn() const { return m_fndOpn; }
    CGrdFndDlg* GtFndDlg() const { return m_fndDlg.get(); }

    // Clipboard.
    int CpySel() { return CpyCutSel(0); }
    int CpyCutSel(int cut);
    int GtSelTxt(QString& txt, int cut);
    int CpyToClpbrd(const QString& txt);
    int Pst(const QString& txt);

    int StrtMnu(int col, int row, const QPoint& scrnPt, int sctn);

    // Fonts: the index of an equal font already added, else of a new one; -1 on failure.
    int AdFnt(int hght, int wght, const QString& fc);
    int AdFntIndrct(const CGrdLogFnt& lf);
    const QFont* GtFnt(int idx) const;
    int StDefFnt(int idx);
    void StTxtOvrflw(int on) { m_sht->txtOvrflw = on != 0; }
    void StColDrgMv(int on) { m_sht->colDrgMv = on != 0; }

    // The pens of raised and sunken frames.
    const QPen& GtHlPn() const { return m_hlPn; }
    const QPen& GtShdwPn() const { return m_shdwPn; }
    // The cell area showed the last row: the data source may append rows and the derived
    // grid hears of it. Runs after the paint that found it, never inside it.
    void ChkBtm();
    // The tab strip's new width: only the horizontal bar and the strip move.
    void StTabWdth(int wdth);
    int GtDtaCol(int col) const { return m_sht->DtaCol(col); }
    void StDtaCol(int col, int dtaCol);

    // Selection.
    int StMltSel(int on);
    int StRwSelMd(int on);
    int ClrSel();
    int Sel(int col, int row);
    int SelRng(int left, int top, int right, int bottom);
    int EnumFrstSel(int& col, int& row) { return m_sht->sel.EnumFrst(col, row); }
    int EnumNxtSel(int& col, int& row) { return m_sht->sel.EnumNxt(col, row); }
    int EnumFrstSelRw(int& row) { return m_sht->sel.EnumFrstRw(row); }
    int EnumNxtSelRw(int& row) { return m_sht->sel.EnumNxtRw(row); }

    // Positions and navigation.
    int GotoRw(int row);
    int GotoCol(int col);
    int GotoCell(int col, int row);
    int MvCurRw(int knd);
    // The row MvCurRw(knd) aims at from row frm, before the move clamps it into the rows.
    int MvTrgtRw(int knd, int frm) const;
    int MvCurCol(int knd);
    int MvTopRw(int knd);
    int MvLftCol(int knd);
    int StTopRw(int row);
    int StLftCol(int col);
    int GtTopRw() const { return m_sht->topRw; }
    int GtLftCol() const { return m_sht->lftCol; }
    int GtCurCol() const { return m_sht->curCol; }
    int GtCurRw() const { return m_sht->curRw; }
    // The position update. vw: only the view scrolled (top row or left column): the current
    // cell and the selection stay as they are, wherever the drag cell was left.
    void UpdPos(bool vw = false);
    void AdjTopRw();
    void AdjLftCol();
    void CalcMaxTopRw();
    void CalcMaxLftCol();
    // The first row and column that do not fit in the cell area (the counts when all fit),
    // as the cell area's paint keeps them.
    void CalcShwnRng();
    int GtCellFrmPt(int x, int y, int& col, int& row, QRect& rct) const;
    int GtCellRct(int col, int row, QRect& rct) const;
    // The block of joined cells a cell belongs to (joins on): its origin and last cell; 1
    // and the cell itself when it is in none.
    int GtJnBlk(int col, int row, int& oc, int& orw, int& lc, int& lr) const;
    void MvTrkWnd();

    // Sizes.
    int StNumRws(int n, int rdrw);
    int GtNumRws() const { return m_sht->nRws; }
    int StNumCols(int n, int rdrw);
    int GtNumCols() const { return m_sht->nCols; }
    int DelRw(int row);
    int StColWdth(int col, int wdth);
    int GtColWdth(int col) const;
    int StDefColWdth(int wdth);
    int StRwHght(int row, int hght);
    int GtRwHght(int row) const { return m_sht->RwHght(row); }
    int StDefRwHght(int hght);
    int StUnfrmRwHght(int on);
    int BstFt(int frstCol, int lstCol, int rws, int flgs);
    int StTopHdgHght(int hght);
    int StSdHdgWdth(int wdth);
    int StTopHdgNumRws(int n);
    int StTopHdgRwHght(int row, int hght);
    int StSdHdgColWdth(int col, int wdth);
    int StLckdRws(int n);
    int StLckdCols(int n);
    int MvColPos(int frm, int to, int insBfr);

    // The default comparison of NfySortCmp.
    static int DfltSortCmp(const CGrdCell* c1, const CGrdCell* c2, int flgs);

    // Notifications, in slot order.
    virtual void NfySetFocus(int sctn);
    virtual void NfySetup();
    virtual void NfySheetSetup(int sht);
    virtual int NfyCanMoveCell(int oldCol, int oldRow, int newCol, int newRow);
    virtual int NfyCanMoveView(int oldLftCol, int oldTopRw, int newLftCol, int newTopRw);
    virtual void NfyHitBottom(int nRws, int rwsPast, int rwsAdded);
    virtual void NfyRsrv1(int v1, int v2);
    virtual int NfyCanSizeCol(int col);
    virtual void NfyColSizing(int col, int& wdth);
    virtual void NfyColSized(int col, int& wdth);
    virtual int NfyCanSizeRow(int row);
    virtual void NfyRowSizing(int row, int& hght);
    virtual void NfyRowSized(int row, int& hght);
    virtual int NfyCanSizeTopHdg();
    virtual int NfyCanSizeSideHdg();
    virtual int NfyTopHdgSizing(int& hght);
    virtual int NfySideHdgSizing(int& wdth);
    virtual int NfyTopHdgSized(int& hght);
    virtual int NfySideHdgSized(int& wdth);
    virtual void NfyColChg(int oldCol, int newCol);
    virtual void NfyRowChg(int oldRow, int newRow);
    virtual void NfyCellChg(int oldCol, int newCol, int oldRow, int newRow);
    virtual void NfyLeftColChg(int oldCol, int newCol);
    virtual void NfyTopRowChg(int oldRow, int newRow);
    virtual void NfyLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyRClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyDblClk(int col, int row, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyMouseMove(int col, int row, const QPoint& pt, unsigned kyFlgs, int prcssd);
    virtual void NfyThLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyThRClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyThDblClk(int col, int row, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyShLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyShRClk(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyShDblClk(int col, int row, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyCrnrLClk(int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyCrnrRClk(int dn, const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyCrnrDblClk(const QRect& rct, const QPoint& pt, int prcssd);
    virtual void NfyKeyDown(unsigned& key, int prcssd);
    virtual void NfyCharDown(unsigned& ch, int prcssd);
    virtual void NfyGetCell(int col, int row, CGrdCell& cell);
    virtual void NfySetCell(int col, int row, CGrdCell& cell);
    virtual void NfyRsrv2(int v1, int v2, int v3);
    // msg 53: a check box toggled (prm the new value); msg 100: a drop list opens (prm the
    // address of its QStringList, which may be changed); msg 101: an item was chosen (prm
    // the address of its QString; 0 keeps the cell as it was).
    virtual int NfyCellTypeEvt(int typId, int col, int row, int msg, qintptr prm);
    virtual int NfyCanEdit(int col, int row, QWidget*& edt);
    virtual int NfyEditKey(int col, int row, QWidget* edt, unsigned& key);
    virtual int NfyEditFinish(int col, int row, QWidget* edt, const QString& txt, int cncld);
    virtual int NfyEditNext(int col, int row, int& newCol, int& newRow);
    virtual void NfyMenuCmd(int col, int row, int sctn, int cmdId);
    virtual int NfyMenuStart(int col, int row, int sctn);
    virtual int NfyGetHint(int col, int row, int sctn, QString& txt);
    virtual int NfyVScrlHint(int row, QString& txt);
    virtual int NfyHScrlHint(int col, QString& txt);
    virtual int NfyDragEnter(const QMimeData* dta);
    virtual int NfyDragOver(const QMimeData* dta, int col, int row);
    virtual int NfyDrop(const QMimeData* dta, int col, int row);
    virtual int NfySortCmp(const CGrdCell* c1, const CGrdCell* c2, int flgs);
    virtual void NfyPaintDC(QPainter* dc, QPainter* memDc, int sctn);
    virtual void NfyAdjLayout(QRect& cellArea, QRect& topHdg, QRect& sdHdg, QRect& crnr, QRect& vScrl, QRect& hScrl,
                              QRect& tabs);
    virtual void NfyTabSel(int tabId);
    virtual ColorRef::Value NfyGetBkColor(int sctn);
    virtual void NfyDrawFocusRect(QPainter& dc, const QRect& rct);
    virtual void NfyKillFocus(int sctn);
    virtual int NfyCanDragCol(int col);
    virtual int NfyColMoved(int frm, int to);
    virtual void NfyTrkWndMoved(const QRect& oldRct, const QRect& newRct);

protected:
    void resizeEvent(QResizeEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void changeEvent(QEvent* ev) override;
    // The modifier keys held during a keyboard move.
    virtual Qt::KeyboardModifiers KyMods() const;

private:
    void OnSysClrChng();
    void KbdPrep();
    int EndEdt(int res);
    // The row or column a move may go to; 1 when there is none.
    int VldtDrgRw(int& row);
    int VldtDrgCol(int& col);
    // A move target inside a block of joined cells goes to the block's origin or past it.
    void Jn(int& trgt, bool rws);
    int CanMvCell(int col, int row);
    void CalcLckdRwsHght();
    void CalcLckdColsWdth();
    int ColWdthOrDflt(int col) const;
    int RwHghtOrDflt(int row) const;
    void StLrnSht();
    std::unique_ptr<CGrdSheet> MkSht();

    std::unique_ptr<CGrdPrtFctry> m_prtFctry;
    std::array<std::unique_ptr<CGrdCellType>, 4> m_bltInTyps;
    CGrdPtrList<CGrdCellType> m_cellTyps;
    std::vector<CGrdDataSrc*> m_dtaSrcs;
    CGrdCell m_wrkCell;
    QPen m_hlPn;
    QPen m_shdwPn;
    std::vector<std::unique_ptr<CGrdSheet>> m_shts;
    int m_curShtIdx = 0;
    CGrdSheet* m_sht = nullptr;
    int m_pnt = 1;
    std::array<std::unique_ptr<CGrdPrt>, 9> m_prts;
    std::unique_ptr<QMenu> m_popupMnu;
    int m_mnuCol = -1;
    int m_mnuRw = -1;
    int m_mnuSctn = 0;
    int m_tabRszLyt = 0;
    int m_lytDpth = 0;
    bool m_edtng = false;
    int m_edtCol = -1;
    int m_edtRw = -1;
    // The edit a finish moved on to: its cell, and the cell of the edit it finished.
    struct CPndEdt {
        int col, row, frmCol, frmRw;
    };
    std::optional<CPndEdt> m_pndEdt;
    QWidget* m_edtWnd = nullptr;
    CGrdPrtKnd m_edtPrt = CGrdPrtKnd::CellArea;
    bool m_fndOpn = false;
    bool m_fndNew = false;
    bool m_fndAllCols = false;
    std::unique_ptr<CGrdFndDlg> m_fndDlg;
    std::vector<std::unique_ptr<QFont>> m_fntObjs;
    std::vector<CGrdLogFnt> m_fntDscs;
    CGrdPtrList<QFont> m_fnts;
};
