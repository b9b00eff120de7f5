#pragma once
// The top heading (column titles), the side heading (row titles) and the corner button:
// heading cells drawn by their cell types, clicks passed to the types and the grid, and
// the borders the user drags to size columns, rows and the headings themselves.
#include "CGrdPrt.h"

#include <QTimer>
#include <QWidget>
#include <set>
#include <utility>

class CGrdCellArea;
class CGrdWnd;

class CGrdHdg : public QWidget, public CGrdPrt {
    Q_OBJECT
public:
    CGrdHdg(CGrdWnd& grd, CGrdPrtKnd knd);
    QWidget* Wdgt() override { return this; }
    // The heading cell under a point (with its joined block's rectangle); 1 when none.
    int CellAt(const QPoint& pt, int& col, int& row, QRect& rct) const override;

protected:
    using JnSet = std::set<std::pair<int, int>>;
    // The heading cell under a point before joins; 1 when there is none.
    virtual int RawCellAt(const QPoint& pt, int& col, int& row) const = 0;

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;

    // Sizing: looks for a border under the pointer (sets m_szPsbl and the cursor).
    virtual void FndBrdr(const QPoint& pt) = 0;
    virtual void StrtSz(const QPoint& pt) = 0;
    virtual void Sz(const QPoint& pt) = 0;
    virtual void EndSz() = 0;
    // Column drag-move (top heading only).
    virtual void DrgMv(const QPoint&) {}
    virtual void EndDrgMv() {}
    virtual void OnLDn(int, int) {}
    // The notifications of this heading's section.
    virtual void NfyL(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc) = 0;
    virtual void NfyR(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc) = 0;
    virtual void NfyDbl(int col, int row, const QRect& rct, const QPoint& pt, int prc) = 0;
    virtual bool DblOnBrdr(const QPoint&) { return false; }
    int Sctn() const { return int(m_knd); }
    CGrdCellArea* CellArea() const;
    // Draws a heading cell; a joined block once, at its origin, over the whole block.
    void PntCell(QPainter& dc, int col, int row, QRect rct, int sel, JnSet& drwn);

    CGrdWnd& m_grd;
    CGrdPrtKnd m_knd;
    bool m_szPsbl = false;
    bool m_szng = false;
    int m_szIdx = 0;
    int m_strtSz = 0;
    int m_strtHdgSz = 0;
    // The size the drag reached; set when the button goes up.
    int m_pndSz = 0;
    QPoint m_strtPt;
};

class CGrdTopHdg : public CGrdHdg {
    Q_OBJECT
public:
    explicit CGrdTopHdg(CGrdWnd& grd);
    void Upd() override;
    void FtHdg() override;
    int CellRct(int col, int row, QRect& rct) const override;
    int GtDrgMvCol() const { return m_drgMvCol; }
    int GtDrpTgt() const { return m_drpTgt; }

protected:
    void paintEvent(QPaintEvent* ev) override;
    int RawCellAt(const QPoint& pt, int& col, int& row) const override;
    void FndBrdr(const QPoint& pt) override;
    void StrtSz(const QPoint& pt) override;
    void Sz(const QPoint& pt) override;
    void EndSz() override;
    void DrgMv(const QPoint& pt) override;
    void EndDrgMv() override;
    void OnLDn(int col, int row) override;
    void NfyL(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc) override;
    void NfyR(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc) override;
    void NfyDbl(int col, int row, const QRect& rct, const QPoint& pt, int prc) override;
    bool DblOnBrdr(const QPoint& pt) override;

private:
    bool m_szHght = false;
    int m_drgMvCol = -1;
    int m_drpTgt = -1;
    int m_lstLftCol = -1;
    // The column drag-move's scroll beside the heading, at the sheet's scroll delay.
    QTimer m_scrlTmr;
    int m_scrlDir = 0;
};

class CGrdSideHdg : public CGrdHdg {
    Q_OBJECT
public:
    explicit CGrdSideHdg(CGrdWnd& grd) : CGrdHdg(grd, CGrdPrtKnd::SdHdg) {}
    void Upd() override;
    void FtHdg() override;
    int CellRct(int col, int row, QRect& rct) const override;

protected:
    void paintEvent(QPaintEvent* ev) override;
    int RawCellAt(const QPoint& pt, int& col, int& row) const override;
    void FndBrdr(const QPoint& pt) override;
    void StrtSz(const QPoint& pt) override;
    void Sz(const QPoint& pt) override;
    void EndSz() override;
    void NfyL(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc) override;
    void NfyR(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc) override;
    void NfyDbl(int col, int row, const QRect& rct, const QPoint& pt, int prc) override;

private:
    // Marks a row's heading cells for the next paint.
    void InvldtRw(int row);

    bool m_szRws = false;
    int m_rwsAbv = 0;
};

class CGrdCornerBtn : public QWidget, public CGrdPrt {
    Q_OBJECT
public:
    explicit CGrdCornerBtn(CGrdWnd& grd);
    QWidget* Wdgt() override { return this; }

protected:
    void paintEvent(QPaintEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;

private:
    CGrdWnd& m_grd;
    bool m_drg = false;
    bool m_szWdth = false;
    bool m_szHght = false;
};
