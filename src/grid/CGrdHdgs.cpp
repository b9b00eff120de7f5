/*
 * Draws the grid's top heading, side heading and corner button, and handles their mouse input.
 * Layout comes from the shared sheet m_sht, and changes go through the grid window. Heading rows
 * and columns have negative indices: -1 lies next to the cells and -n is outermost, stored at
 * vector index -i-1. Shown columns and rows follow the cell area: the locked ones first, then
 * those from the scrolled left column or top row on. A click goes first to the cell type and then
 * to the section's notification. Sizing runs FndBrdr on hover, StrtSz on press, Sz on each move
 * and EndSz on release. In hdgSzMd 1, only a line moves until release.
 */
#include "CGrdHdgs.h"

#include "CGrdCellArea.h"
#include "CGrdDrawHints.h"
#include "CGrdWnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using namespace CGrdDefs;

namespace {

// Pixels on either side of a column or row border within which the pointer counts as on the
// border.
constexpr int kBrdrTol = 3;
constexpr int kCrnrTol = 4;
// Row count passed to BstFt when a column border is double-clicked.
constexpr int kBstFtRws = 20;

// Steps to the next shown index. Reaching the locked count jumps to the first scrolled one. With
// lckd 2 and frstScrld 7, -1 goes to 0, then 1, then 2, which jumps to 7, then 8. With lckd 0, the
// start from -1 lands on frstScrld at once. max keeps i when the scroll position is at or below
// the locked count.
int NxtShwn(int i, int lckd, int frstScrld)
{
    ++i;
    return i >= 0 && i == lckd ? std::max(i, frstScrld) : i;
}

// Row -1 is stored at index 0 and row -n at index n-1. Columns work the same way.
int TopHdgRwH(const CGrdSheet& s, int hr) { return s.topHdgRwHghts[std::size_t(-hr - 1)]; }
int SdHdgColW(const CGrdSheet& s, int hc) { return s.sdHdgColWdths[std::size_t(-hc - 1)]; }

// The top edge of a top-heading row (left edge of a side-heading column), counted from the
// topmost (leftmost) one; 0 is the edge next to the cells.
int HdgEdg(const std::vector<int>& szs, int n, int i)
{
    int e = 0;
    // With n 3 and rows -1, -2, -3 of 10, 20 and 30, i = -1 adds rows -3 and -2 for 50. Any i of 0
    // or more adds all three for 60, the heading's full size.
    for (int k = -n; k < std::min(i, 0); ++k) e += szs[std::size_t(-k - 1)];
    return e;
}

// Every shown column (row) with its left (top) edge and size, as the cell area shows them;
// the walk stops when the visitor answers false or the area is full.
template <class Vst>
void WlkCols(const CGrdSheet& s, Vst vst)
{
    // The test x <= cellAreaWdth comes before the visit, so a column starting exactly at the
    // area's edge is still visited. Visitors that draw end the walk themselves after the column
    // that crosses the edge.
    for (int c = NxtShwn(-1, s.lckdCols, s.lftCol), x = 0; c < s.nCols && x <= s.cellAreaWdth; c = NxtShwn(c, s.lckdCols, s.lftCol)) {
        const int w = s.ColWdth(c);
        if (!vst(c, x, w)) return;
        x += w;
    }
}

template <class Vst>
void WlkRws(const CGrdSheet& s, Vst vst)
{
    for (int r = NxtShwn(-1, s.lckdRws, s.topRw), y = 0; r < s.nRws && y <= s.cellAreaHght; r = NxtShwn(r, s.lckdRws, s.topRw)) {
        const int h = s.RwHght(r);
        if (!vst(r, y, h)) return;
        y += h;
    }
}

}  // namespace

CGrdHdg::CGrdHdg(CGrdWnd& grd, CGrdPrtKnd knd) : QWidget(&grd), m_grd(grd), m_knd(knd)
{
    // The part kind goes on the widget as its ctrlId property. The widget is marked opaque because
    // paintEvent fills every pixel: cells plus the background fill past them. Mouse tracking
    // delivers button-free moves, so FndBrdr can switch the cursor on borders.
    setProperty("ctrlId", int(knd));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CGrdCellArea* CGrdHdg::CellArea() const
{
    // dynamic_cast yields null if the registered part is not a cell area, and every caller checks
    // for null.
    CGrdPrt* p = m_grd.GtPrt(CGrdPrtKnd::CellArea);
    return p ? dynamic_cast<CGrdCellArea*>(p) : nullptr;
}

void CGrdHdg::PntCell(QPainter& dc, int col, int row, QRect rct, int sel, JnSet& drwn)
{
    CGrdCell cell;
    m_grd.GtCellIndrct(col, row, cell);
    int oc = col, orw = row, lc = col, lr = row;
    // For a joined cell, drwn collects the origins already painted in this paint pass, so a block
    // met at several of its cells is drawn once. It is drawn with the origin's data over the whole
    // block rectangle.
    if (cell.IsPrpSt(CGrdCell::kJn) && m_grd.GtJnBlk(col, row, oc, orw, lc, lr) == 0) {
        if (!drwn.insert({oc, orw}).second) return;
        if (oc != col || orw != row) m_grd.GtCellIndrct(oc, orw, cell);
        CellRct(oc, orw, rct);
    }
    const QFont f = dc.font();
    dc.save();
    // The clip keeps the cell type's drawing inside this cell or block.
    dc.setClipRect(rct);
    m_grd.GtCellTyp(cell.GtCellTyp())->Drw(dc, rct, oc, orw, cell, sel, 0);
    dc.restore();
    dc.setFont(f);
}

int CGrdHdg::CellAt(const QPoint& pt, int& col, int& row, QRect& rct) const
{
    int c = 0, r = 0;
    // On a miss, col and row are left untouched and 1 is returned. On a hit, rct is the block's
    // rectangle from CellRct.
    if (RawCellAt(pt, c, r) != 0) return 1;
    col = c;
    row = r;
    CellRct(c, r, rct);
    return 0;
}

void CGrdHdg::mousePressEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    // A left press while the last hover found a border starts sizing and skips the click path.
    // m_strtPt anchors Sz's deltas.
    if (ev->button() == Qt::LeftButton && m_szPsbl) {
        m_szng = true;
        m_strtPt = pt;
        StrtSz(pt);
        return;
    }
    // Focus moves to the cell area, so the keyboard keeps driving the grid after a heading click.
    if (CGrdCellArea* ca = CellArea()) ca->setFocus();
    int col = -1, row = -1;
    QRect rct;
    const bool on = CellAt(pt, col, row, rct) == 0;
    if (ev->button() == Qt::LeftButton) {
        if (!on) return;
        OnLDn(col, row);
        // The cell type handles the press first; its result goes on to the section's notification
        // as prc.
        const int prc = m_grd.GtCellTypOfCell(col, row)->OnLClk(col, row, 1, rct, pt);
        NfyL(col, row, 1, rct, pt, prc);
    } else if (ev->button() == Qt::RightButton) {
        if (on) {
            const int prc = m_grd.GtCellTypOfCell(col, row)->OnRClk(col, row, 1, rct, pt);
            NfyR(col, row, 1, rct, pt, prc);
        }
        // The popup menu opens even when the press hit no cell, and then gets col and row -1.
        if (m_sht->popupMnu) m_grd.StrtMnu(col, row, ev->globalPosition().toPoint(), Sctn());
    }
}

void CGrdHdg::mouseReleaseEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    // Releasing ends the sizing. FndBrdr then sets the cursor for what is under the pointer now.
    if (ev->button() == Qt::LeftButton && m_szng) {
        m_szng = false;
        EndSz();
        FndBrdr(pt);
        return;
    }
    int col = -1, row = -1;
    QRect rct;
    const bool on = CellAt(pt, col, row, rct) == 0;
    if (ev->button() == Qt::LeftButton) {
        if (on) {
            const int prc = m_grd.GtCellTypOfCell(col, row)->OnLClk(col, row, 0, rct, pt);
            NfyL(col, row, 0, rct, pt, prc);
        }
        // Every left release ends the drag-move, on a cell or not, so a drop past the last column
        // still completes or clears.
        EndDrgMv();
    } else if (ev->button() == Qt::RightButton && on) {
        const int prc = m_grd.GtCellTypOfCell(col, row)->OnRClk(col, row, 0, rct, pt);
        NfyR(col, row, 0, rct, pt, prc);
    }
}

void CGrdHdg::mouseDoubleClickEvent(QMouseEvent* ev)
{
    if (ev->button() != Qt::LeftButton) return;
    const QPoint pt = ev->position().toPoint();
    // A double click on a column border is consumed as a best fit and does not reach the cell
    // type.
    if (DblOnBrdr(pt)) return;
    int col = -1, row = -1;
    QRect rct;
    if (CellAt(pt, col, row, rct) != 0) return;
    const int prc = m_grd.GtCellTypOfCell(col, row)->OnDblClk(col, row, rct, pt);
    NfyDbl(col, row, rct, pt, prc);
}

void CGrdHdg::mouseMoveEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    // Precedence: a running size drag, then a left-button drag-move, then border hover only when
    // no button is held.
    if (m_szng) {
        Sz(pt);
        return;
    }
    if (ev->buttons() & Qt::LeftButton) {
        DrgMv(pt);
        return;
    }
    if (ev->buttons() == Qt::NoButton) FndBrdr(pt);
}

// Top heading.

CGrdTopHdg::CGrdTopHdg(CGrdWnd& grd) : CGrdHdg(grd, CGrdPrtKnd::TopHdg)
{
    // While a drag-move sits beside the heading, each tick scrolls one column in m_scrlDir. Once
    // EndDrgMv has cleared m_drgMvCol, the timer stops itself.
    connect(&m_scrlTmr, &QTimer::timeout, this, [this] {
        if (m_drgMvCol < 0) m_scrlTmr.stop();
        else m_grd.MvLftCol(m_scrlDir);
    });
}

void CGrdTopHdg::paintEvent(QPaintEvent* ev)
{
    const CGrdSheet& s = *m_sht;
    QPainter dc(this);
    m_grd.NfyPaintDC(&dc, nullptr, kSctnTopHdg);
    if (s.dfltFnt) dc.setFont(*s.dfltFnt);
    const QRegion& rgn = ev->region();
    JnSet drwn;
    int y = 0, xEnd = 0;
    // Paints from the outermost row (-n) at y 0 down to row -1, which lies next to the cells.
    for (int hr = -s.nTopHdgRws; hr <= -1; ++hr) {
        const int h = TopHdgRwH(s, hr);
        WlkCols(s, [&](int c, int x, int w) {
            const QRect cr(x, y, w, h);
            // Selection 1 marks the dragged column, and only once DrgMv has found a drop target.
            if (w > 0 && h > 0 && rgn.intersects(cr)) PntCell(dc, c, hr, cr, c == m_drgMvCol && m_drpTgt >= 0 ? 1 : 0, drwn);
            xEnd = std::max(xEnd, x + w);
            return x + w <= s.cellAreaWdth;
        });
        y += h;
    }
    const QColor bk = ColorRef::toQColor(s.hdgDfltCell.GtBkClr());
    // The strips right of the last column and below the last row get the heading background, since
    // the widget is opaque.
    if (xEnd < width()) dc.fillRect(QRect(xEnd, 0, width() - xEnd, height()), bk);
    if (y < height()) dc.fillRect(QRect(0, y, width(), height() - y), bk);
    // Upd compares against this, so a repaint happens only when the horizontal scroll has changed.
    m_lstLftCol = s.lftCol;
}

void CGrdTopHdg::Upd()
{
    if (m_sht->lftCol != m_lstLftCol) update();
}

void CGrdTopHdg::FtHdg()
{
    CGrdSheet& s = *m_sht;
    // The outermost row gets whatever height the others leave, so the rows add up to topHdgHght.
    // With 50 in all, row -1 at 20 and row -2 at 15, row -3 gets 15. A negative rest becomes 0.
    int rst = s.topHdgHght;
    for (int hr = -1; hr > -s.nTopHdgRws; --hr) rst -= TopHdgRwH(s, hr);
    s.topHdgRwHghts[std::size_t(s.nTopHdgRws - 1)] = std::max(rst, 0);
    update();
}

int CGrdTopHdg::RawCellAt(const QPoint& pt, int& col, int& row) const
{
    const CGrdSheet& s = *m_sht;
    // Heading rows are negative, so fr 0 means the point is below every heading row.
    int fr = 0;
    for (int hr = -s.nTopHdgRws, y = 0; hr <= -1; ++hr) {
        const int h = TopHdgRwH(s, hr);
        if (pt.y() >= y && pt.y() < y + h) {
            fr = hr;
            break;
        }
        y += h;
    }
    if (fr == 0) return 1;
    int fc = -1;
    WlkCols(s, [&](int c, int x, int w) {
        if (pt.x() >= x && pt.x() < x + w) {
            fc = c;
            return false;
        }
        return true;
    });
    if (fc < 0) return 1;
    col = fc;
    row = fr;
    return 0;
}

int CGrdTopHdg::CellRct(int col, int row, QRect& rct) const
{
    const CGrdSheet& s = *m_sht;
    // Only top-heading rows of real columns have a rectangle here. Anything else returns 1 with
    // rct untouched.
    if (col < 0 || col >= s.nCols || row >= 0 || row < -s.nTopHdgRws) return 1;
    int oc = col, orw = row, lc = col, lr = row;
    m_grd.GtJnBlk(col, row, oc, orw, lc, lr);
    const int w = s.cellAreaWdth;
    // Left is the x of the block's first column. Right is the x of the column after its last, so a
    // block spanning columns 2 to 4 runs from XOf(2) to XOf(5).
    const int l = CGrdDrawHints::XOf(s, oc, w), r = CGrdDrawHints::XOf(s, lc + 1, w);
    const int t = HdgEdg(s.topHdgRwHghts, s.nTopHdgRws, orw);
    // lr + 1 of 0 or more makes HdgEdg sum every row, so a block ending at row -1 reaches the
    // heading's bottom.
    const int b = HdgEdg(s.topHdgRwHghts, s.nTopHdgRws, lr + 1);
    rct = QRect(l, t, std::max(r - l, 0), std::max(b - t, 0));
    return 0;
}

void CGrdTopHdg::FndBrdr(const QPoint& pt)
{
    const CGrdSheet& s = *m_sht;
    const bool was = m_szPsbl;
    m_szPsbl = false;
    if (s.hdgSzMd > 0) {
        int fnd = -1;
        WlkCols(s, [&](int c, int x, int w) {
            if (std::abs(pt.x() - (x + w)) <= kBrdrTol) {
                // If the column after the border is hidden (width 0), that column is the one
                // sized. With column 4 at width 0, the border after column 3 drags column 4 open
                // again.
                fnd = c + 1 < s.nCols && s.ColWdth(c + 1) == 0 ? c + 1 : c;
                return false;
            }
            return x + w <= s.cellAreaWdth;
        });
        if (fnd >= 0 && m_grd.NfyCanSizeCol(fnd)) {
            m_szPsbl = true;
            m_szHght = false;
            m_szIdx = fnd;
            setCursor(s.weCrsr);
            return;
        }
        // Row borders are sought only when no column border is near. A column border whose sizing
        // the grid refused blocks them as well.
        if (fnd < 0) {
            // Walks upward from the heading's bottom edge (topHdgHght), testing row -1's bottom
            // edge first, then each row above.
            for (int hr = -1, y = s.topHdgHght; hr >= -s.nTopHdgRws; y -= TopHdgRwH(s, hr), --hr) {
                if (std::abs(pt.y() - y) <= kBrdrTol) {
                    if (m_grd.NfyCanSizeTopHdg()) {
                        m_szPsbl = true;
                        m_szHght = true;
                        m_szIdx = hr;
                        setCursor(s.nsCrsr);
                        return;
                    }
                    break;
                }
            }
        }
    }
    if (was || !m_szPsbl) setCursor(s.arrwCrsr);
}

void CGrdTopHdg::StrtSz(const QPoint&)
{
    const CGrdSheet& s = *m_sht;
    // The heading's total height is kept too, so a heading row's drag moves the whole heading by
    // the same amount.
    m_strtSz = m_szHght ? TopHdgRwH(s, m_szIdx) : s.ColWdth(m_szIdx);
    m_pndSz = m_strtSz;
    m_strtHdgSz = s.topHdgHght;
}

void CGrdTopHdg::Sz(const QPoint& pt)
{
    CGrdSheet& s = *m_sht;
    if (!m_szHght) {
        // The border never goes left of the column's left edge.
        const int x = std::max(pt.x(), m_strtPt.x() - m_strtSz);
        // With a width of 80 and the press at x 200, a pointer at 230 gives 110. A pointer at 100
        // is clamped to 120 and gives 0.
        int w = m_strtSz + (x - m_strtPt.x());
        m_grd.NfyColSizing(m_szIdx, w);
        m_pndSz = w;
        if (s.hdgSzMd == 1) {
            // Only the line follows the pointer; the heading and the cells take the width
            // when the button goes up, so nothing is drawn half moved.
            if (CGrdCellArea* ca = CellArea()) ca->StLn(QRect(x - 1, 0, 2, s.cellAreaHght));
        } else {
            // In the other size modes the width applies live, with layout and a full redraw on
            // every move.
            m_grd.StColWdth(m_szIdx, w);
            m_grd.AdjLyt();
            m_grd.RdrwAll();
        }
        return;
    }
    const int dy = pt.y() - m_strtPt.y();
    // The row and the heading total both shift by dy, so only this row changes size. Each value is
    // clamped at 0.
    s.topHdgRwHghts[std::size_t(-m_szIdx - 1)] = std::max(m_strtSz + dy, 0);
    int h = std::max(m_strtHdgSz + dy, 0);
    m_grd.NfyTopHdgSizing(h);
    s.topHdgHght = h;
    m_grd.AdjLyt();
}

void CGrdTopHdg::EndSz()
{
    CGrdSheet& s = *m_sht;
    if (!m_szHght) {
        int w = m_pndSz;
        m_grd.NfyColSized(m_szIdx, w);
        // In live mode Sz has already set the width, so the setter runs only if the final width
        // differs.
        if (w != s.ColWdth(m_szIdx)) m_grd.StColWdth(m_szIdx, w);
    } else {
        int h = s.topHdgHght;
        // A heading row's height was applied during Sz. Only the final notification remains.
        m_grd.NfyTopHdgSized(h);
    }
    if (CGrdCellArea* ca = CellArea()) {
        // An empty rectangle hides the sizing line.
        ca->StLn(QRect());
        ca->update();
    }
    m_grd.AdjLyt();
}

bool CGrdTopHdg::DblOnBrdr(const QPoint& pt)
{
    FndBrdr(pt);
    // A heading-row border is not consumed, so that double click goes on as a cell double click.
    if (!m_szPsbl || m_szHght) return false;
    if (m_sht->bstFtDblClk) {
        m_grd.BstFt(m_szIdx, m_szIdx, kBstFtRws, 1);
        m_grd.RdrwAll();
        // Best fit moved the border, so the hover state and cursor are found again at the pointer.
        FndBrdr(pt);
    }
    return true;
}

void CGrdTopHdg::OnLDn(int col, int)
{
    // A drag-move starts only on a column the grid lets be dragged. Otherwise later moves do
    // nothing.
    m_drgMvCol = m_grd.NfyCanDragCol(col) ? col : -1;
    m_drpTgt = -1;
}

void CGrdTopHdg::DrgMv(const QPoint& pt)
{
    const CGrdSheet& s = *m_sht;
    if (!s.colDrgMv || m_drgMvCol < 0) return;
    // Outside the cell area's width, the drop line hides and the columns scroll instead.
    if (pt.x() < 0 || pt.x() > s.cellAreaWdth) {
        if (CGrdCellArea* ca = CellArea()) ca->StLn(QRect());
        // Beside the heading the columns go on scrolling while the pointer stays there.
        m_scrlDir = pt.x() < 0 ? kMvBack : kMvFwd;
        m_grd.MvLftCol(m_scrlDir);
        // The timer's interval is at least 1 ms, even for a zero scroll delay.
        if (!m_scrlTmr.isActive()) m_scrlTmr.start(std::max(s.scrlDly, 1));
        return;
    }
    m_scrlTmr.stop();
    int col = -1, row = -1;
    QRect rct;
    // y is clamped into the heading, so a pointer above or below it still finds the column under
    // its x.
    if (CellAt(QPoint(pt.x(), std::clamp(pt.y(), 0, std::max(height() - 1, 0))), col, row, rct) != 0) return;
    // There is no target while the pointer is still over the dragged column and none was found
    // yet.
    if (col == m_drgMvCol && m_drpTgt < 0) return;
    const bool rght = pt.x() > rct.center().x();
    // The right half of a column targets the gap after it. In column 5's right half, the target is
    // 6 and the line sits at column 5's right edge.
    const int tgt = std::min(rght ? col + 1 : col, s.nCols);
    const int x = rght ? rct.right() + 1 : rct.left();
    // The first target found repaints the heading, so the dragged column shows as selected.
    if (m_drpTgt < 0) update();
    m_drpTgt = tgt;
    if (CGrdCellArea* ca = CellArea()) ca->StLn(QRect(x, 0, 2, s.cellAreaHght));
}

void CGrdTopHdg::EndDrgMv()
{
    m_scrlTmr.stop();
    const int frm = m_drgMvCol, tgt = m_drpTgt;
    m_drgMvCol = m_drpTgt = -1;
    if (CGrdCellArea* ca = CellArea()) ca->StLn(QRect());
    if (frm < 0 || tgt < 0) return;
    // tgt is a gap index. Moving right, the column ends one index lower: column 2 dropped at gap 6
    // is notified as 5, while MvColPos still gets gap 6.
    if (m_grd.NfyColMoved(frm, tgt - (frm < tgt ? 1 : 0))) m_grd.MvColPos(frm, tgt, 1);
    m_grd.AdjLyt();
    m_grd.RdrwAll();
}

void CGrdTopHdg::NfyL(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc)
{
    m_grd.NfyThLClk(col, row, dn, rct, pt, prc);
}
void CGrdTopHdg::NfyR(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc)
{
    m_grd.NfyThRClk(col, row, dn, rct, pt, prc);
}
void CGrdTopHdg::NfyDbl(int col, int row, const QRect& rct, const QPoint& pt, int prc)
{
    m_grd.NfyThDblClk(col, row, rct, pt, prc);
}

// Side heading.

void CGrdSideHdg::paintEvent(QPaintEvent* ev)
{
    const CGrdSheet& s = *m_sht;
    QPainter dc(this);
    m_grd.NfyPaintDC(&dc, nullptr, kSctnSdHdg);
    if (s.dfltFnt) dc.setFont(*s.dfltFnt);
    const QRegion& rgn = ev->region();
    JnSet drwn;
    int yEnd = 0;
    WlkRws(s, [&](int r, int y, int h) {
        // Hidden rows (height 0) are skipped without ending the walk.
        if (h == 0) return true;
        // Heading columns run from the outermost (-n) at x 0 toward the cells.
        for (int hc = -s.nSdHdgCols, x = 0; hc <= -1; x += SdHdgColW(s, hc), ++hc) {
            const QRect cr(x, y, SdHdgColW(s, hc), h);
            if (cr.width() > 0 && rgn.intersects(cr)) PntCell(dc, hc, r, cr, 0, drwn);
        }
        yEnd = y + h;
        return yEnd <= s.cellAreaHght;
    });
    if (yEnd < height()) dc.fillRect(QRect(0, yEnd, width(), height() - yEnd), ColorRef::toQColor(s.hdgDfltCell.GtBkClr()));
}

void CGrdSideHdg::InvldtRw(int row)
{
    const CGrdSheet& s = *m_sht;
    // A row scrolled out of view has no place here.
    if (row < 0 || row >= s.nRws || (row >= s.lckdRws && row < s.topRw)) return;
    const int y = CGrdDrawHints::YOf(s, row, s.cellAreaHght);
    if (y <= s.cellAreaHght) update(QRect(0, y, width(), s.RwHght(row)));
}

void CGrdSideHdg::Upd()
{
    const CGrdSheet& s = *m_sht;
    if (s.topRw == s.prvTopRw && s.curRw == s.prvCurRw) return;
    const int h = s.cellAreaHght;
    const int dy = CGrdDrawHints::RwDstnc(s, s.prvTopRw, s.topRw, h);
    // When the scroll exceeds the area height, no drawn pixel can be reused, so the whole widget
    // repaints.
    if (std::abs(dy) > h) {
        update();
        return;
    }
    // The pixels move as the cell area's do, the locked rows staying; Qt repaints what the
    // move uncovers.
    if (dy) scroll(0, -dy, QRect(0, s.lckdRwsHght, width(), h - s.lckdRwsHght));
    // The old and new current rows are repainted, so the current-row drawing follows the cursor.
    InvldtRw(s.prvCurRw);
    InvldtRw(s.curRw);
}

void CGrdSideHdg::FtHdg()
{
    CGrdSheet& s = *m_sht;
    int rst = s.sdHdgWdth;
    // The outermost column gets the rest of sdHdgWdth after the others, clamped at 0, as in the
    // top heading.
    for (int hc = -1; hc > -s.nSdHdgCols; --hc) rst -= SdHdgColW(s, hc);
    s.sdHdgColWdths[std::size_t(s.nSdHdgCols - 1)] = std::max(rst, 0);
    update();
}

int CGrdSideHdg::RawCellAt(const QPoint& pt, int& col, int& row) const
{
    const CGrdSheet& s = *m_sht;
    // Rows start at 0, so -1 marks a point that is on no shown row.
    int fr = -1;
    WlkRws(s, [&](int r, int y, int h) {
        if (pt.y() >= y && pt.y() < y + h) {
            fr = r;
            return false;
        }
        return true;
    });
    if (fr < 0) return 1;
    for (int hc = -s.nSdHdgCols, x = 0; hc <= -1; ++hc) {
        const int w = SdHdgColW(s, hc);
        if (pt.x() >= x && pt.x() < x + w) {
            col = hc;
            row = fr;
            return 0;
        }
        x += w;
    }
    return 1;
}

int CGrdSideHdg::CellRct(int col, int row, QRect& rct) const
{
    const CGrdSheet& s = *m_sht;
    if (row < 0 || row >= s.nRws || col >= 0 || col < -s.nSdHdgCols) return 1;
    int oc = col, orw = row, lc = col, lr = row;
    m_grd.GtJnBlk(col, row, oc, orw, lc, lr);
    const int h = s.cellAreaHght;
    const int l = HdgEdg(s.sdHdgColWdths, s.nSdHdgCols, oc);
    const int r = HdgEdg(s.sdHdgColWdths, s.nSdHdgCols, lc + 1);
    // YOf places the block's top and bottom in the cell area's coordinates, with the bottom taken
    // from the row after the block.
    const int t = CGrdDrawHints::YOf(s, orw, h), b = CGrdDrawHints::YOf(s, lr + 1, h);
    rct = QRect(l, t, std::max(r - l, 0), std::max(b - t, 0));
    return 0;
}

void CGrdSideHdg::FndBrdr(const QPoint& pt)
{
    const CGrdSheet& s = *m_sht;
    m_szPsbl = false;
    if (s.hdgSzMd > 0) {
        // Heading-column borders are checked first, from the cell-side edge sdHdgWdth leftward. A
        // found border the grid refuses stops this search.
        for (int hc = -1, x = s.sdHdgWdth; hc >= -s.nSdHdgCols; x -= SdHdgColW(s, hc), --hc) {
            if (std::abs(pt.x() - x) <= kBrdrTol) {
                if (m_grd.NfyCanSizeSideHdg()) {
                    m_szPsbl = true;
                    m_szRws = false;
                    m_szIdx = hc;
                    setCursor(s.weCrsr);
                    return;
                }
                break;
            }
        }
        int fnd = -1;
        WlkRws(s, [&](int r, int y, int h) {
            if (std::abs(pt.y() - (y + h)) <= kBrdrTol) {
                // A hidden row after the border is the one sized, so a height-0 row can be dragged
                // open again.
                fnd = r + 1 < s.nRws && s.RwHght(r + 1) == 0 ? r + 1 : r;
                return false;
            }
            return y + h <= s.cellAreaHght;
        });
        if (fnd >= 0 && m_grd.NfyCanSizeRow(fnd)) {
            m_szPsbl = true;
            m_szRws = true;
            m_szIdx = fnd;
            // With uniform rows, m_rwsAbv counts default-height rows above the pointer. At y 95
            // with default 20, that is 4.
            if (s.unfrmRwHght) m_rwsAbv = pt.y() / std::max(s.dfltRwHght, 1);
            setCursor(s.nsCrsr);
            return;
        }
    }
    // Unlike the top heading, the cursor goes back to the arrow on every miss.
    setCursor(s.arrwCrsr);
}

void CGrdSideHdg::StrtSz(const QPoint&)
{
    const CGrdSheet& s = *m_sht;
    m_strtSz = m_szRws ? s.RwHght(m_szIdx) : SdHdgColW(s, m_szIdx);
    m_pndSz = m_strtSz;
    m_strtHdgSz = s.sdHdgWdth;
}

void CGrdSideHdg::Sz(const QPoint& pt)
{
    CGrdSheet& s = *m_sht;
    if (!m_szRws) {
        const int dx = pt.x() - m_strtPt.x();
        // The heading column and the heading's total width both shift by dx, so only this column
        // changes size.
        s.sdHdgColWdths[std::size_t(-m_szIdx - 1)] = std::max(m_strtSz + dx, 0);
        int w = std::max(m_strtHdgSz + dx, 0);
        m_grd.NfySideHdgSizing(w);
        s.sdHdgWdth = w;
        m_grd.AdjLyt();
        return;
    }
    // Uniform rows take pointer y divided by the rows above: 120 with 4 gives 30. With no rows
    // counted, the drag delta is used.
    int h = s.unfrmRwHght && m_rwsAbv > 0 ? std::max(pt.y(), 1) / m_rwsAbv : m_strtSz + (pt.y() - m_strtPt.y());
    h = std::max(h, 0);
    m_grd.NfyRowSizing(m_szIdx, h);
    m_pndSz = h;
    if (s.hdgSzMd == 1) {
        if (CGrdCellArea* ca = CellArea()) ca->StLn(QRect(0, pt.y() - 1, s.cellAreaWdth, 2));
    } else {
        m_grd.StRwHght(m_szIdx, h);
        m_grd.AdjLyt();
        m_grd.RdrwAll();
    }
}

void CGrdSideHdg::EndSz()
{
    CGrdSheet& s = *m_sht;
    if (m_szRws) {
        int h = m_pndSz;
        m_grd.NfyRowSized(m_szIdx, h);
        // The row height is set on every release, even when live mode already applied it.
        m_grd.StRwHght(m_szIdx, h);
    } else {
        int w = s.sdHdgWdth;
        m_grd.NfySideHdgSized(w);
    }
    if (CGrdCellArea* ca = CellArea()) {
        ca->StLn(QRect());
        ca->update();
    }
    m_grd.AdjLyt();
}

void CGrdSideHdg::NfyL(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc)
{
    m_grd.NfyShLClk(col, row, dn, rct, pt, prc);
}
void CGrdSideHdg::NfyR(int col, int row, int dn, const QRect& rct, const QPoint& pt, int prc)
{
    m_grd.NfyShRClk(col, row, dn, rct, pt, prc);
}
void CGrdSideHdg::NfyDbl(int col, int row, const QRect& rct, const QPoint& pt, int prc)
{
    m_grd.NfyShDblClk(col, row, rct, pt, prc);
}

// Corner button.

CGrdCornerBtn::CGrdCornerBtn(CGrdWnd& grd) : QWidget(&grd), m_grd(grd)
{
    setProperty("ctrlId", int(CGrdPrtKnd::Crnr));
    setMouseTracking(true);
}

void CGrdCornerBtn::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    m_grd.NfyPaintDC(&dc, nullptr, kSctnCrnr);
    // The button face is filled first. Cell (-1, -1) is then drawn by its type over the whole
    // button.
    dc.fillRect(rect(), ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnFace)));
    if (m_sht->dfltFnt) dc.setFont(*m_sht->dfltFnt);
    CGrdCell cell;
    m_grd.GtCellIndrct(-1, -1, cell);
    m_grd.GtCellTyp(cell.GtCellTyp())->Drw(dc, rect(), -1, -1, cell, 0, 0);
}

void CGrdCornerBtn::mouseMoveEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    const CGrdSheet& s = *m_sht;
    if (m_drg && (ev->buttons() & Qt::LeftButton)) {
        if (m_szWdth) {
            // The pointer's x becomes the side-heading width directly, clamped at 0. The height
            // drag below does the same with y.
            int w = std::max(pt.x(), 0);
            m_grd.NfySideHdgSizing(w);
            m_grd.StSdHdgWdth(w);
        } else if (m_szHght) {
            int h = std::max(pt.y(), 0);
            m_grd.NfyTopHdgSizing(h);
            m_grd.StTopHdgHght(h);
        }
        return;
    }
    m_szWdth = m_szHght = false;
    if (s.hdgSzMd > 0) {
        // The right edge is tested before the bottom, so a pointer near both sizes the width.
        if (std::abs(pt.x() - width()) <= kCrnrTol) m_szWdth = m_grd.NfyCanSizeSideHdg() != 0;
        else if (std::abs(pt.y() - height()) <= kCrnrTol) m_szHght = m_grd.NfyCanSizeTopHdg() != 0;
    }
    setCursor(m_szWdth ? s.weCrsr : m_szHght ? s.nsCrsr : s.arrwCrsr);
}

void CGrdCornerBtn::mousePressEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    if (ev->button() == Qt::LeftButton) {
        // A press on an edge starts a drag instead of the click notification. Release still sends
        // the release notification.
        if (m_szWdth || m_szHght) m_drg = true;
        else m_grd.NfyCrnrLClk(1, rect(), pt, 0);
    } else if (ev->button() == Qt::RightButton) {
        m_grd.NfyCrnrRClk(1, rect(), pt, 0);
        // The corner's popup menu gets col and row -1.
        if (m_sht->popupMnu) m_grd.StrtMnu(-1, -1, ev->globalPosition().toPoint(), kSctnCrnr);
    }
}

void CGrdCornerBtn::mouseReleaseEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    if (ev->button() == Qt::LeftButton) {
        m_drg = false;
        m_grd.NfyCrnrLClk(0, rect(), pt, 0);
    } else if (ev->button() == Qt::RightButton) {
        m_grd.NfyCrnrRClk(0, rect(), pt, 0);
    }
}

void CGrdCornerBtn::mouseDoubleClickEvent(QMouseEvent* ev)
{
    if (ev->button() == Qt::LeftButton) m_grd.NfyCrnrDblClk(rect(), ev->position().toPoint(), 0);
}
