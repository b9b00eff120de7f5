#pragma once
// How a cell is drawn and how it answers the mouse and the keyboard. This is the normal
// type; the grid registers its built-in types first (ids 0-3) and a derived grid's types
// get the next free ids. Keys are Qt::Key values, characters Unicode code points.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUuid>

class CGrdCell;
class CGrdWnd;
class QFont;
class QColor;
class QPainter;

class CGrdCellType {
public:
    CGrdCellType() = default;
    virtual ~CGrdCellType() = default;
    CGrdCellType(const CGrdCellType&) = delete;
    CGrdCellType& operator=(const CGrdCellType&) = delete;

    virtual QString GtNm() const;
    virtual QUuid GtGuid() const;
    // Shrinks the in-place edit rectangle to the text area; non-zero when handled.
    virtual int AdjEdtRct(QRect& rct);
    virtual int OnSysClrChng();
    virtual int OnLClk(int col, int row, int dn, const QRect& rct, const QPoint& pt);
    virtual int OnRClk(int col, int row, int dn, const QRect& rct, const QPoint& pt);
    virtual int OnDblClk(int col, int row, const QRect& rct, const QPoint& pt);
    virtual int OnKyDn(int col, int row, unsigned& key);
    virtual int OnChr(int col, int row, unsigned& ch);
    virtual int OnMsMv(int col, int row, const QPoint& pt, unsigned kyFlgs);
    virtual void Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int sel, int cur);
    // Draws the cell into a rectangle of another size (a print or a preview): the font (the
    // cell's, else the sheet's default) grows or shrinks with the rectangle's height against
    // the cell's own (a joined block's rows together), times the print scale.
    virtual void DrwScld(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell);
    // The height the cell has in the grid: its row's, a heading row's, or its block's rows'.
    int UnsclHght(int col, int row, const CGrdCell& cell) const;
    virtual void OnStFcs(int col, int row, const CGrdCell& cell);
    virtual void OnKllFcs(int col, int row, const CGrdCell& cell);
    // Text extent + 6 wide and + 2 high with the cell's font, else the given default font;
    // a cell without text counts as 3 x 3.
    virtual void BstSz(const QFont& dfltFnt, QSize& sz, const CGrdCell& cell) const;

    void StGrd(CGrdWnd* grd, int id)
    {
        m_grd = grd;
        m_id = id;
    }
    CGrdWnd* GtGrd() const { return m_grd; }
    int GtId() const { return m_id; }

    // Border bits of a cell.
    static constexpr int kBrdrSnkn = 0x1000;
    static constexpr int kBrdrRsd = 0x2000;
    // Parameter bits of the normal drawing.
    static constexpr int kPrmWrp = 0x2;
    static constexpr int kPrmElps = 0x4;
    static constexpr int kPrmLbl = 8;

    // Background and borders; the rectangle left for the content.
    QRect DrwBkBrdr(QPainter& dc, const QRect& rct, const CGrdCell& cell, int sel) const;
    // The text step of the normal drawing in the content rectangle.
    void DrwTxt(QPainter& dc, const QRect& rct, const CGrdCell& cell, int sel, const QString& txt) const;
    void Clrs(const CGrdCell& cell, int sel, QColor& txt, QColor& bk) const;

    // Text spill-over. The width from the cell's left edge that its text needs when it may
    // spill into empty cells to its right, 0 when it may not (another alignment, a join, a
    // parameter, a bitmap, no text, or a type that keeps its text inside).
    int OvrflwWdth(const QFont& dfltFnt, const CGrdCell& cell) const;
    // Whether another cell's text may spill over this one: it shows nothing of its own.
    bool CanTkOvrflw(const CGrdCell& cell) const;
    // Draws a spilling cell: its own background and borders, then its text across the run
    // of cells it spills over (those are drawn first). rct is the cell, runRct the run.
    void DrwOvrflw(QPainter& dc, const QRect& rct, const QRect& runRct, const CGrdCell& cell, int sel);

    int m_typFlg = 1;
    int m_drwLbl = 0;
    int m_canOvrflw = 1;
    double m_prntScl = 1.0;

private:
    CGrdWnd* m_grd = nullptr;
    int m_id = -1;
};
