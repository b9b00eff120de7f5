#pragma once
// The body cells of the current sheet: painted only in paintEvent from the sheet's state,
// scrolled by moving pixels, and the place where keys, clicks, drags, the wheel, hints
// and drops become cell-type operations, moves and notifications.
#include "CGrdDropTgt.h"
#include "CGrdPrt.h"

#include "CGrdCell.h"

#include <QTimer>
#include <QWidget>
#include <set>
#include <utility>
#include <vector>

class CGrdWnd;
class QHelpEvent;

class CGrdCellArea : public QWidget, public CGrdPrt {
    Q_OBJECT
public:
    explicit CGrdCellArea(CGrdWnd& grd);
    QWidget* Wdgt() override { return this; }
    void Upd() override;
    void Rdrw() override;
    void InvldtCells(int left, int top, int right, int bottom) override;
    int CellAt(const QPoint& pt, int& col, int& row, QRect& rct) const override;
    int CellRct(int col, int row, QRect& rct) const override;
    // A sizing or drop line shown over the cells; an empty rectangle hides it.
    void StLn(const QRect& ln);
    bool IsDrgScrlng() const { return m_drgTmr.isActive(); }
    QRect GtLn() const { return m_ln; }

protected:
    bool event(QEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void keyReleaseEvent(QKeyEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void mouseDoubleClickEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;
    void focusInEvent(QFocusEvent* ev) override;
    void focusOutEvent(QFocusEvent* ev) override;
    void dragEnterEvent(QDragEnterEvent* ev) override;
    void dragMoveEvent(QDragMoveEvent* ev) override;
    void dropEvent(QDropEvent* ev) override;

private:
    // The cell under a point of the area: true with its position and rectangle, else false
    // with column and row -1 (what the click notifications report outside the cells).
    bool CellUndr(const QPoint& pt, int& col, int& row, QRect& rct) const;
    // One pass of the left-button drag: move the drag cell toward the pointer; true while
    // the pointer is where the view keeps scrolling.
    bool DrgStp();
    void InvldtCur(int col, int row);
    void ShwHnt(QHelpEvent* ev);

    // One shown cell of the row being painted.
    struct RwEnt {
        int col = 0;
        QRect rct;
        bool in = false;    // meets the paint region
        bool rd = false;    // its cell is read into m_rwCells
        bool drwn = false;  // drawn with a spill run already
        int org = -1;       // the cell whose text spills over this one
        int runEnd = -1;    // for a spilling cell: the last cell its text reaches
    };
    CGrdCell& RwCell(int i, int row);
    // Which cells of the row spill their text over empty neighbours, for the cells to draw.
    void FndOvrflws(int row, const QFont& fnt);
    void PntRw(QPainter& dc, int row, const QFont& baseFnt);
    void PntRun(QPainter& dc, int org, int row, const QFont& baseFnt);
    void PntCell(QPainter& dc, int i, int row, const QRect& rct, const QFont& baseFnt);

    CGrdWnd& m_grd;
    CGrdDropTgt m_dropTgt;
    bool m_typTkClk = false;
    int m_rptCnt = 0;
    int m_whlAcc = 0;
    int m_hntCol = -2;
    int m_hntRw = -2;
    QRect m_ln;
    QPoint m_drgPt;
    QTimer m_drgTmr;
    // Kept between paints so a row costs no allocation.
    std::vector<RwEnt> m_rw;
    std::vector<CGrdCell> m_rwCells;
    std::set<std::pair<int, int>> m_jnsDrwn;
};
