#pragma once
// The grid's visible parts as the grid sees them: it creates them through a factory, lays
// them out and tells them when positions changed. The parts implement this beside their
// widget class (a scroll bar is a QScrollBar).
#include <QPoint>
#include <QRect>
#include <memory>

class CGrdSheet;
class CGrdWnd;
class QWidget;

enum class CGrdPrtKnd { CellArea = 1, TopHdg = 2, SdHdg = 3, Crnr = 4, Tabs = 5, VScrl = 6, HScrl = 7, Hint = 8, Edt = 123 };

class CGrdPrt {
public:
    virtual ~CGrdPrt() = default;
    virtual QWidget* Wdgt() = 0;
    // Every part follows the current sheet.
    virtual void LrnSht(CGrdSheet* sht) { m_sht = sht; }
    // The incremental repaint after a position update (scroll bars: range and position).
    virtual void Upd() {}
    // Headings: fit the last heading row or column to the heading's size, then repaint.
    virtual void FtHdg() {}
    // Schedules a full repaint.
    virtual void Rdrw();
    // Cell area: marks a block of cells for the next repaint.
    virtual void InvldtCells(int left, int top, int right, int bottom);
    // Parts that show cells: the cell under a point and the rectangle of a cell (a joined
    // block's whole rectangle), in the part's coordinates; 1 when there is none.
    virtual int CellAt(const QPoint& pt, int& col, int& row, QRect& rct) const;
    virtual int CellRct(int col, int row, QRect& rct) const;

protected:
    CGrdSheet* m_sht = nullptr;
};

class CGrdPrtFctry {
public:
    virtual ~CGrdPrtFctry() = default;
    // The part's widget is a child of the grid; the grid owns the part.
    virtual std::unique_ptr<CGrdPrt> Crt(CGrdPrtKnd knd, CGrdWnd& grd) = 0;
};

// The grid's own parts.
std::unique_ptr<CGrdPrtFctry> MkGrdPrtFctry();
