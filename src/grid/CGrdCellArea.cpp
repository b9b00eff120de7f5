/*
 * Implements the widget that paints the grid's visible cells and turns keyboard, mouse, wheel,
 * tooltip and drag-and-drop input into calls on the cell type under the cursor, followed by the
 * grid's Nfy* notifications. Painting walks the locked rows and columns first and then the
 * scrolled ones. Each row's entries are collected in m_rw, and each cell is read on demand through
 * RwCell; text overflow runs and joined blocks are worked out before the cells are drawn. The
 * sheet in m_sht is state shared with the grid, so CalcShwnRng must run before a repaint or scroll
 * uses its shown range. A left-button drag outside the area keeps m_drgTmr running DrgStp until it
 * reports no more scrolling.
 */
#include "CGrdCellArea.h"

#include "CGrdDrawHints.h"
#include "CGrdWnd.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <set>

using namespace CGrdDefs;

namespace {

// The next row (column) shown after i: past the last locked one the scrolled ones start.
int NxtShwn(int i, int lckd, int frstScrld)
{
    // With lckd 2 and frstScrld 10 the sequence from -1 is 0, 1, 10, 11; with lckd 0 the first
    // step from -1 jumps straight to frstScrld.
    ++i;
    return i >= 0 && i == lckd ? std::max(i, frstScrld) : i;
}

// The cut a hint text gets: what the tooltip buffer of 80 characters holds.
constexpr int kHntMax = 79;

}  // namespace

CGrdCellArea::CGrdCellArea(CGrdWnd& grd) : QWidget(&grd), m_grd(grd), m_dropTgt(grd)
{
    setProperty("ctrlId", int(CGrdPrtKnd::CellArea));
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers its whole region, so Qt may move pixels instead of repainting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events then arrive without a pressed button, so cell types and the grid see the pointer
    // hovering.
    setMouseTracking(true);
    // Each tick repeats one drag step; the timer stops as soon as the step no longer scrolls.
    connect(&m_drgTmr, &QTimer::timeout, this, [this] {
        if (!DrgStp()) m_drgTmr.stop();
    });
}

void CGrdCellArea::Rdrw()
{
    // The shown range is recomputed first, so the coming paint lays out the current rows and
    // columns.
    m_grd.CalcShwnRng();
    update();
}

void CGrdCellArea::InvldtCells(int left, int top, int right, int bottom)
{
    // The block is turned into its pixel rectangle in the cell area; it is empty when none of it
    // shows.
    QRect r = CGrdDrawHints::BlkRct(*m_sht, left, top, right, bottom);
    // A cell's text may spill over its empty neighbours, or stop doing so: the rest of the
    // row follows whatever changed.
    if (m_sht->txtOvrflw && !r.isEmpty()) r.setRight(std::max(r.right(), m_sht->cellAreaWdth - 1));
    if (!r.isEmpty()) update(r);
}

void CGrdCellArea::InvldtCur(int col, int row)
{
    // A negative column or row means there is no current cell, and nothing is repainted.
    if (col < 0 || row < 0) return;
    // In row-selection mode the focus covers the whole row, so the whole row is repainted.
    if (m_sht->rwSelMd) InvldtCells(0, row, m_sht->nCols - 1, row);
    else InvldtCells(col, row, col, row);
}

void CGrdCellArea::Upd()
{
    CGrdSheet& s = *m_sht;
    m_grd.CalcShwnRng();
    if (m_grd.IsFndOpn()) {
        update();
        return;
    }
    const int w = s.cellAreaWdth, h = s.cellAreaHght;
    // dx and dy are the pixel distances from the previous left column and top row to the current
    // ones. One row of 20 pixels down gives dy 20, and the area below the locked rows moves up by
    // 20.
    const int dx = CGrdDrawHints::ColDstnc(s, s.prvLftCol, s.lftCol, w);
    const int dy = CGrdDrawHints::RwDstnc(s, s.prvTopRw, s.topRw, h);
    // A jump beyond a screen, or in both directions at once, repaints everything; so does a
    // sideways move while text spills, since what spills depends on the columns shown.
    if (std::abs(dx) > w || std::abs(dy) > h || (dx && dy) || (dx && s.txtOvrflw)) {
        update();
        return;
    }
    if (dy) {
        // The locked rows stay where they are.
        scroll(0, -dy, QRect(0, s.lckdRwsHght, w, h - s.lckdRwsHght));
    } else if (dx) {
        scroll(-dx, 0, QRect(s.lckdColsWdth, 0, w - s.lckdColsWdth, h));
    }
    // Both the old and the new current cell are repainted, so the focus mark leaves one cell and
    // appears on the other.
    InvldtCur(s.prvCurCol, s.prvCurRw);
    InvldtCur(s.curCol, s.curRw);
}

void CGrdCellArea::StLn(const QRect& ln)
{
    // Both the old and the new line rectangles are invalidated, so the old drop line is painted
    // over and disappears.
    if (ln == m_ln) return;
    if (!m_ln.isEmpty()) update(m_ln);
    m_ln = ln;
    if (!m_ln.isEmpty()) update(m_ln);
}

void CGrdCellArea::paintEvent(QPaintEvent* ev)
{
    const CGrdSheet& s = *m_sht;
    QPainter dc(this);
    if (s.dfltFnt) dc.setFont(*s.dfltFnt);
    const QFont baseFnt = dc.font();
    m_grd.NfyPaintDC(&dc, nullptr, kSctnCellArea);
    const QRegion& rgn = ev->region();
    const QRect bb = rgn.boundingRect();
    const int w = width(), h = height();
    // Origins of joined blocks drawn in this paint; clearing the set lets each block be drawn once
    // per paint.
    m_jnsDrwn.clear();
    QRect fcsRct;
    int y = 0;
    int xEnd = 0;
    bool lstVstd = false;
    // While the grid's find is open, the focus rectangle is drawn even though the area lacks
    // focus.
    const bool fcs = hasFocus() || m_grd.IsFndOpn();
    for (int r = NxtShwn(-1, s.lckdRws, s.topRw); r < s.nRws && y < h; r = NxtShwn(r, s.lckdRws, s.topRw)) {
        const int rh = s.RwHght(r);
        // A row of height 0 is hidden; y does not advance for it.
        if (rh == 0) continue;
        // A row outside the region's bounding box is still laid out, so y keeps counting, but none
        // of its cells are painted.
        const bool rwIn = y < bb.bottom() + 1 && y + rh > bb.top();
        int x = 0;
        m_rw.clear();
        for (int c = NxtShwn(-1, s.lckdCols, s.lftCol); c < s.nCols && x < w; c = NxtShwn(c, s.lckdCols, s.lftCol)) {
            const int cw = s.ColWdth(c);
            if (cw == 0) continue;
            const QRect cr(x, y, cw, rh);
            x += cw;
            // The focus rectangle is the current cell, or in row-selection mode the union of every
            // shown cell of the current row.
            if (fcs && r == s.curRw && (c == s.curCol || s.rwSelMd)) fcsRct = fcsRct.isNull() ? cr : fcsRct.united(cr);
            // m_rwCells only ever grows; its cell objects are reused from row to row and paint to
            // paint, so each new entry starts unread.
            if (m_rw.size() == m_rwCells.size()) m_rwCells.emplace_back();
            // The flag says whether this cell touches the repainted region itself, not just its
            // bounding box.
            m_rw.push_back({c, cr, rwIn && rgn.intersects(cr)});
        }
        if (rwIn) PntRw(dc, r, baseFnt);
        xEnd = std::max(xEnd, x);
        y += rh;
        // Set only when the last row fits completely inside the area.
        if (r == s.nRws - 1 && y <= h) lstVstd = true;
    }
    const QColor bk = ColorRef::toQColor(m_grd.NfyGetBkColor(kSctnCellArea));
    // Space right of the last column and below the last row gets the grid's background colour.
    if (xEnd < w) dc.fillRect(QRect(xEnd, 0, w - xEnd, h), bk);
    if (y < h) dc.fillRect(QRect(0, y, w, h - y), bk);
    if (!fcsRct.isNull()) {
        // The row's focus rectangle runs from the left edge to the end of its last shown column,
        // cut at the widget width.
        if (s.rwSelMd) fcsRct = QRect(0, fcsRct.top(), std::min(fcsRct.right() + 1, w), fcsRct.height());
        m_grd.NfyDrawFocusRect(dc, fcsRct);
    }
    if (!m_ln.isEmpty()) dc.fillRect(m_ln, QBrush(Qt::black, Qt::Dense4Pattern));
    // The data source and the derived grid may add rows once the last one shows; they
    // change the sheet, so that runs after the paint.
    if (lstVstd) QTimer::singleShot(0, &m_grd, [g = &m_grd] { g->ChkBtm(); });
}

CGrdCell& CGrdCellArea::RwCell(int i, int row)
{
    // m_rwCells and m_rw share indexes; the cell is fetched from the grid at most once per row
    // entry, until rd is cleared.
    CGrdCell& cell = m_rwCells[std::size_t(i)];
    if (!m_rw[std::size_t(i)].rd) {
        m_grd.GtCellIndrct(m_rw[std::size_t(i)].col, row, cell);
        m_rw[std::size_t(i)].rd = true;
    }
    return cell;
}

void CGrdCellArea::FndOvrflws(int row, const QFont& fnt)
{
    const CGrdSheet& s = *m_sht;
    const int n = int(m_rw.size());
    // Locked and scrolled columns are two stretches; text never spills from one into the other.
    for (int b = 0; b < n;) {
        int e = b;
        // A stretch runs while entries stay on the same side of the locked boundary.
        const bool lckd = m_rw[std::size_t(b)].col < s.lckdCols;
        while (e < n && (m_rw[std::size_t(e)].col < s.lckdCols) == lckd) ++e;
        // frst and lst bound the entries inside the repainted region; a stretch with none is
        // skipped.
        int frst = -1, lst = -1;
        for (int i = b; i < e; ++i)
            if (m_rw[std::size_t(i)].in) {
                if (frst < 0) frst = i;
                lst = i;
            }
        if (frst >= 0) {
            // A cell that spills into the first one to draw may stand further left.
            int k = frst;
            while (k > b && RwCell(k, row).GtTxtLen() == 0) --k;
            int org = -1, need = 0;
            // The walk goes past lst while a run is still open, so cells beyond the region that
            // the run covers are added to it too.
            for (; k < e && (k <= lst || org >= 0); ++k) {
                CGrdCell& cell = RwCell(k, row);
                const RwEnt& ent = m_rw[std::size_t(k)];
                // Cells whose left edge lies before need join the open run: each records its
                // origin, and the origin records the run's last cell.
                if (org >= 0 && ent.rct.left() < need && m_grd.GtCellTyp(cell.GtCellTyp())->CanTkOvrflw(cell)) {
                    m_rw[std::size_t(k)].org = org;
                    m_rw[std::size_t(org)].runEnd = k;
                    continue;
                }
                org = -1;
                // Text is measured only where an empty cell follows.
                if (cell.GtTxtLen() == 0 || k + 1 >= e) continue;
                CGrdCell& nxt = RwCell(k + 1, row);
                if (!m_grd.GtCellTyp(nxt.GtCellTyp())->CanTkOvrflw(nxt)) continue;
                const int wdth = m_grd.GtCellTyp(cell.GtCellTyp())->OvrflwWdth(fnt, cell);
                if (wdth > ent.rct.width()) {
                    org = k;
                    // A cell at x=100 that is 60 wide, with text 150 wide, gives need 250.
                    // Neighbours starting at 160 and 220 join the run; one starting at 280 ends
                    // it.
                    need = ent.rct.left() + wdth;
                }
            }
        }
        b = e;
    }
}

void CGrdCellArea::PntCell(QPainter& dc, int i, int row, const QRect& rct, const QFont& baseFnt)
{
    const CGrdSheet& s = *m_sht;
    const int col = m_rw[std::size_t(i)].col;
    CGrdCell& cell = RwCell(i, row);
    dc.save();
    // Clipped to the cell's own rectangle while drawing with rct, which may be one pixel wider.
    dc.setClipRect(m_rw[std::size_t(i)].rct);
    int blk = 0;
    const int sl = s.sel.IsSel(col, row, &blk);
    // The cell type gets the selection block index plus one, or 0 for an unselected cell.
    m_grd.GtCellTyp(cell.GtCellTyp())->Drw(dc, rct, col, row, cell, sl ? blk + 1 : 0, 0);
    dc.restore();
    // The cell type may have changed the font, so the row's base font is set again.
    dc.setFont(baseFnt);
}

void CGrdCellArea::PntRun(QPainter& dc, int org, int row, const QFont& baseFnt)
{
    const CGrdSheet& s = *m_sht;
    const int end = m_rw[std::size_t(org)].runEnd;
    // The cells spilled over first (all but the last without their right grid line), then
    // the spilling cell with its text across them.
    for (int j = org + 1; j <= end; ++j) {
        const QRect& jr = m_rw[std::size_t(j)].rct;
        PntCell(dc, j, row, j < end ? jr.adjusted(0, 0, 1, 0) : jr, baseFnt);
        // drwn keeps PntRw from painting these cells a second time.
        m_rw[std::size_t(j)].drwn = true;
    }
    const RwEnt& o = m_rw[std::size_t(org)];
    CGrdCell& cell = RwCell(org, row);
    int blk = 0;
    const int sl = s.sel.IsSel(o.col, row, &blk);
    // The run rectangle spans from the origin to the last spilled cell, so the text can be drawn
    // across all of them.
    const QRect runRct = o.rct.united(m_rw[std::size_t(end)].rct);
    m_grd.GtCellTyp(cell.GtCellTyp())->DrwOvrflw(dc, o.rct, runRct, cell, sl ? blk + 1 : 0);
    dc.setFont(baseFnt);
    m_rw[std::size_t(org)].drwn = true;
}

void CGrdCellArea::PntRw(QPainter& dc, int r, const QFont& baseFnt)
{
    const CGrdSheet& s = *m_sht;
    // Overflow runs are worked out only when the sheet lets text spill.
    if (s.txtOvrflw) FndOvrflws(r, baseFnt);
    for (int i = 0; i < int(m_rw.size()); ++i) {
        RwEnt& ent = m_rw[std::size_t(i)];
        // Cells outside the region also skip the locked-area border lines below.
        if (!ent.in) continue;
        const int c = ent.col;
        QRect cr = ent.rct;
        if (!ent.drwn) {
            // A cell belongs to a run either as a spilled cell (org set) or as its origin (runEnd
            // past its own index).
            const int org = ent.org >= 0 ? ent.org : ent.runEnd > i ? i : -1;
            if (org >= 0) {
                PntRun(dc, org, r, baseFnt);
            } else {
                CGrdCell& cell = RwCell(i, r);
                int dc0 = c, dr0 = r;
                bool skp = false;
                // A cell at (5, 8) with offsets (-2, -1) draws its origin (3, 7). Only the block's
                // first shown cell draws the whole block, in the rectangle from GtCellRct; later
                // ones find the origin already in m_jnsDrwn.
                if (s.jns && cell.IsPrpSt(CGrdCell::kJn)) {
                    bool orgn = false;
                    int co = 0, ro = 0;
                    if (cell.GtJnInfo(orgn, co, ro) == 0) {
                        if (!orgn) {
                            dc0 = c + co;
                            dr0 = r + ro;
                        }
                        skp = !m_jnsDrwn.insert({dc0, dr0}).second;
                        if (!skp) {
                            m_grd.GtCellRct(dc0, dr0, cr);
                            // A non-origin cell has no content of its own, so the origin's cell is
                            // read into this entry's storage.
                            if (!orgn) m_grd.GtCellIndrct(dc0, dr0, cell);
                        }
                    }
                }
                if (!skp) {
                    dc.save();
                    dc.setClipRect(cr);
                    int blk = 0;
                    const int sl = s.sel.IsSel(dc0, dr0, &blk);
                    m_grd.GtCellTyp(cell.GtCellTyp())->Drw(dc, cr, dc0, dr0, cell, sl ? blk + 1 : 0, 0);
                    dc.restore();
                    dc.setFont(baseFnt);
                }
                // The origin's cell was read into this row's place; it is this column's no more.
                if (dc0 != c || dr0 != r) ent.rd = false;
            }
        }
        // Black lines mark the boundary between locked and scrolled columns: left of the first
        // scrolled column and right of the last locked one. The same is done for rows below.
        if (s.lckdCols) {
            dc.setPen(Qt::black);
            if (c == s.lftCol) dc.drawLine(cr.left() - 1, cr.top(), cr.left() - 1, cr.bottom() + 1);
            if (c == s.lckdCols - 1) dc.drawLine(cr.right(), cr.top(), cr.right(), cr.bottom() + 1);
        }
        if (s.lckdRws) {
            dc.setPen(Qt::black);
            if (r == s.topRw) dc.drawLine(cr.left(), cr.top() - 1, cr.right() + 1, cr.top() - 1);
            if (r == s.lckdRws - 1) dc.drawLine(cr.left(), cr.bottom(), cr.right() + 1, cr.bottom());
        }
    }
}

bool CGrdCellArea::event(QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        // Tab is the grid's key, not a focus move.
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    } else if (ev->type() == QEvent::ToolTip) {
        // Tooltips are answered by ShwHnt instead of QWidget's default.
        ShwHnt(static_cast<QHelpEvent*>(ev));
        return true;
    }
    return QWidget::event(ev);
}

void CGrdCellArea::ShwHnt(QHelpEvent* ev)
{
    int col = -1, row = -1;
    QRect rct;
    if (!m_sht->hnts || m_grd.GtCellFrmPt(ev->pos().x(), ev->pos().y(), col, row, rct) != 0) {
        QToolTip::hideText();
        // -2 matches no cell, so the next hint over any cell counts as a new cell.
        m_hntCol = m_hntRw = -2;
        return;
    }
    if (col != m_hntCol || row != m_hntRw) {
        m_hntCol = col;
        m_hntRw = row;
        // The tip is hidden when the pointer changes cell, so it reappears for the new cell.
        QToolTip::hideText();
    }
    QString txt;
    m_grd.NfyGetHint(col, row, kSctnCellArea, txt);
    txt.truncate(kHntMax);
    if (txt.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(ev->globalPos(), Qt::convertFromPlainText(txt, Qt::WhiteSpaceNoWrap), this, rct);
}

void CGrdCellArea::keyPressEvent(QKeyEvent* ev)
{
    CGrdSheet& s = *m_sht;
    s.msMd = kMsKeys;
    int stp = 1;
    // Each press, auto-repeats included, counts up until a real release. With kyRptDiv 4, presses
    // 1-3 step 1 cell, 4-7 step 2, 8-11 step 9, and from 12 on the step is 28 or more.
    if (s.kyRptDiv >= 1) {
        ++m_rptCnt;
        const int n = m_rptCnt / s.kyRptDiv;
        stp = n * n * n + 1;
    }
    const int cc = s.curCol, cr = s.curRw;
    unsigned key = unsigned(ev->key());
    CGrdCellType* typ = m_grd.GtCellTypOfCell(cc, cr);
    // The cell type sees the key first; its result goes to NfyKeyDown, and the navigation below
    // runs whatever it returned.
    const int prc = typ->OnKyDn(cc, cr, key);
    m_grd.NfyKeyDown(key, prc);
    const bool ctrl = ev->modifiers() & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp: m_grd.MvCurRw(kMvPgBack); break;
    case Qt::Key_PageDown: m_grd.MvCurRw(kMvPgFwd); break;
    case Qt::Key_End: ctrl ? m_grd.MvCurRw(kMvLst) : m_grd.MvCurCol(kMvLst); break;
    case Qt::Key_Home: ctrl ? m_grd.MvCurRw(kMvFrst) : m_grd.MvCurCol(kMvFrst); break;
    // Arrow keys step from the drag column or row, not from the current cell.
    case Qt::Key_Left: m_grd.GotoCol(s.drgCol - stp); break;
    case Qt::Key_Up: m_grd.GotoRw(s.drgRw - stp); break;
    case Qt::Key_Right: m_grd.GotoCol(s.drgCol + stp); break;
    case Qt::Key_Down: m_grd.GotoRw(s.drgRw + stp); break;
    default: break;
    }
    const QString txt = ev->text();
    for (const QChar q : txt) {
        unsigned ch = q.unicode();
        // The cell type is fetched again because the key may have just moved the current cell;
        // typed characters reach the new one.
        const int cp = m_grd.GtCellTypOfCell(s.curCol, s.curRw)->OnChr(s.curCol, s.curRw, ch);
        m_grd.NfyCharDown(ch, cp);
    }
}

void CGrdCellArea::keyReleaseEvent(QKeyEvent* ev)
{
    // Auto-repeat releases keep the counter, so a held arrow key keeps speeding up.
    if (!ev->isAutoRepeat()) m_rptCnt = 0;
    QWidget::keyReleaseEvent(ev);
}

int CGrdCellArea::CellAt(const QPoint& pt, int& col, int& row, QRect& rct) const
{
    return m_grd.GtCellFrmPt(pt.x(), pt.y(), col, row, rct);
}

int CGrdCellArea::CellRct(int col, int row, QRect& rct) const { return m_grd.GtCellRct(col, row, rct); }

bool CGrdCellArea::CellUndr(const QPoint& pt, int& col, int& row, QRect& rct) const
{
    if (m_grd.GtCellFrmPt(pt.x(), pt.y(), col, row, rct) == 0) return true;
    // A miss sets column and row to -1, which the click notifications receive.
    col = row = -1;
    return false;
}

void CGrdCellArea::mousePressEvent(QMouseEvent* ev)
{
    // Presses are ignored while a cell is being edited.
    if (m_grd.IsEdtng()) return;
    CGrdSheet& s = *m_sht;
    const QPoint pt = ev->position().toPoint();
    int col = -1, row = -1;
    QRect rct;
    const bool on = CellUndr(pt, col, row, rct);
    int prc = 0;
    if (ev->button() == Qt::LeftButton) {
        // The mouse mode stays set during GotoCell and the callbacks, so they can tell the move
        // came from the mouse; afterwards it returns to keys.
        s.msMd = kMsLBtn;
        s.msKyFlgs = ev->modifiers();
        if (on) {
            m_grd.GotoCell(col, row);
            prc = m_grd.GtCellTypOfCell(col, row)->OnLClk(col, row, 1, rct, pt);
            // A nonzero answer means the cell type took the click; moves then go to it until the
            // button is released.
            if (prc) m_typTkClk = true;
        }
        m_grd.NfyLClk(col, row, 1, rct, pt, prc);
        s.msMd = kMsKeys;
        m_drgPt = pt;
    } else if (ev->button() == Qt::RightButton) {
        s.msMd = kMsRBtn;
        s.msKyFlgs = ev->modifiers();
        if (on) {
            m_grd.GotoCell(col, row);
            prc = m_grd.GtCellTypOfCell(col, row)->OnRClk(col, row, 1, rct, pt);
        }
        m_grd.NfyRClk(col, row, 1, rct, pt, prc);
        s.msMd = kMsKeys;
        // The popup menu opens after the notification, also over no cell, with column and row at
        // -1.
        if (s.popupMnu) m_grd.StrtMnu(col, row, ev->globalPosition().toPoint(), kSctnCellArea);
    }
}

void CGrdCellArea::mouseReleaseEvent(QMouseEvent* ev)
{
    const QPoint pt = ev->position().toPoint();
    int col = -1, row = -1;
    QRect rct;
    const bool on = CellUndr(pt, col, row, rct);
    int prc = 0;
    if (ev->button() == Qt::LeftButton) {
        // The 0 passed to OnLClk and NfyLClk means the button went up, where the press passed 1.
        if (on) prc = m_grd.GtCellTypOfCell(col, row)->OnLClk(col, row, 0, rct, pt);
        m_grd.NfyLClk(col, row, 0, rct, pt, prc);
        m_typTkClk = false;
        // A drag that was scrolling ends here with a full repaint.
        if (m_drgTmr.isActive()) {
            m_drgTmr.stop();
            m_grd.RdrwAll();
        }
    } else if (ev->button() == Qt::RightButton) {
        if (on) prc = m_grd.GtCellTypOfCell(col, row)->OnRClk(col, row, 0, rct, pt);
        m_grd.NfyRClk(col, row, 0, rct, pt, prc);
    }
}

void CGrdCellArea::mouseDoubleClickEvent(QMouseEvent* ev)
{
    if (ev->button() != Qt::LeftButton) return;
    const QPoint pt = ev->position().toPoint();
    int col = -1, row = -1;
    QRect rct;
    int prc = 0;
    if (CellUndr(pt, col, row, rct)) prc = m_grd.GtCellTypOfCell(col, row)->OnDblClk(col, row, rct, pt);
    m_grd.NfyDblClk(col, row, rct, pt, prc);
}

void CGrdCellArea::mouseMoveEvent(QMouseEvent* ev)
{
    if (m_grd.IsEdtng()) return;
    CGrdSheet& s = *m_sht;
    const QPoint pt = ev->position().toPoint();
    // Buttons and modifiers are joined into one flag word for the cell type and the notification.
    const unsigned flgs = unsigned(ev->buttons()) | unsigned(ev->modifiers());
    if (m_typTkClk) {
        // While a cell type holds the click, moves go to the current cell's type, wherever the
        // pointer is.
        const int prc = m_grd.GtCellTypOfCell(s.curCol, s.curRw)->OnMsMv(s.curCol, s.curRw, pt, flgs);
        m_grd.NfyMouseMove(s.curCol, s.curRw, pt, flgs, prc);
        return;
    }
    s.msMd = kMsDrag;
    s.msKyFlgs = ev->modifiers();
    int col = -1, row = -1;
    QRect rct;
    if (m_grd.GtCellFrmPt(pt.x(), pt.y(), col, row, rct) == 0) {
        const int prc = m_grd.GtCellTypOfCell(col, row)->OnMsMv(col, row, pt, flgs);
        m_grd.NfyMouseMove(col, row, pt, flgs, prc);
    }
    if (ev->buttons() & Qt::LeftButton) {
        m_drgPt = pt;
        // Outside the area the view keeps scrolling at the scroll delay until the pointer
        // comes back or the button goes up.
        if (DrgStp()) {
            if (!m_drgTmr.isActive()) m_drgTmr.start(std::max(s.scrlDly, 1));
        } else {
            m_drgTmr.stop();
        }
    }
    s.msMd = kMsKeys;
}

bool CGrdCellArea::DrgStp()
{
    CGrdSheet& s = *m_sht;
    const int oldMd = s.msMd;
    s.msMd = kMsDrag;
    const QPoint pt = m_drgPt;
    const int w = s.cellAreaWdth, h = s.cellAreaHght;
    bool scrl = false;
    int col = -1, row = -1;
    QRect rct;
    if (m_grd.GtCellFrmPt(pt.x(), pt.y(), col, row, rct) == 0) {
        if (!s.lckdRws && !s.lckdCols) {
            m_grd.GotoCell(col, row);
        } else {
            // When the pointer enters the locked columns while the drag column is still in the
            // scrolled ones, the cursor steps back one column instead of jumping there, so the
            // view scrolls back toward the locked area. Rows follow the same rule.
            if (s.lckdCols && col < s.lckdCols && s.drgCol >= s.lckdCols) m_grd.MvCurCol(kMvBack);
            else m_grd.GotoCol(col);
            if (s.lckdRws && row < s.lckdRws && s.drgRw >= s.lckdRws) m_grd.MvCurRw(kMvBack);
            else m_grd.GotoRw(row);
        }
        // Over the partly shown bottom row or right column the view goes on scrolling,
        // rows for the one and columns for the other.
        scrl = row >= s.btmRw || col >= s.rghtCol;
    }
    auto stp = [&](int dist, int unit) {
        // With scrlAccl 2 and dfltColWdth 64, a pointer 64 pixels left of the area gives n = 2 and
        // a step of 4 columns; right at the edge the step is 1.
        const double n = 1 + double(dist) / std::max(unit, 1);
        return std::max(1, int(std::pow(n, s.scrlAccl)));
    };
    if (pt.x() < 0) {
        // With no acceleration, each step moves exactly one column or row.
        s.scrlAccl > 0 ? m_grd.GotoCol(s.drgCol - stp(-pt.x(), s.dfltColWdth)) : m_grd.MvCurCol(kMvBack);
        scrl = true;
    } else if (pt.x() > w) {
        s.scrlAccl > 0 ? m_grd.GotoCol(s.drgCol + stp(pt.x() - w, s.dfltColWdth)) : m_grd.MvCurCol(kMvFwd);
        scrl = true;
    }
    if (pt.y() < 0) {
        s.scrlAccl > 0 ? m_grd.GotoRw(s.drgRw - stp(-pt.y(), s.dfltRwHght)) : m_grd.MvCurRw(kMvBack);
        scrl = true;
    } else if (pt.y() > h) {
        s.scrlAccl > 0 ? m_grd.GotoRw(s.drgRw + stp(pt.y() - h, s.dfltRwHght)) : m_grd.MvCurRw(kMvFwd);
        scrl = true;
    }
    // The mouse mode in force before the step comes back; the result tells the timer whether to
    // keep running.
    s.msMd = oldMd;
    return scrl;
}

void CGrdCellArea::wheelEvent(QWheelEvent* ev)
{
    CGrdSheet& s = *m_sht;
    // Touchpads send small steps: only whole notches scroll.
    m_whlAcc += ev->angleDelta().y();
    const int n = m_whlAcc / 120;
    // Three steps of 40 add up to 120 for one notch, which moves the view up 3 rows; -120 moves it
    // down 3. Integer division keeps the remainder's sign, so leftovers in either direction add
    // up.
    m_whlAcc -= n * 120;
    if (n != 0) {
        // The top row stays between the first scrolled row and maxTopRw.
        const int to = std::clamp(s.topRw - n * 3, s.lckdRws, std::max(s.maxTopRw, s.lckdRws));
        m_grd.StTopRw(to);
    }
    // The event is left unaccepted, so Qt also offers it to the parent widget.
    ev->ignore();
}

void CGrdCellArea::focusInEvent(QFocusEvent* ev)
{
    // A click held by a cell type and the key-repeat count do not carry over a focus change.
    m_typTkClk = false;
    m_rptCnt = 0;
    QWidget::focusInEvent(ev);
    m_grd.NfySetFocus(kSctnCellArea);
    // The current cell is repainted so its focus rectangle appears; focusOutEvent repaints it to
    // remove the rectangle.
    InvldtCur(m_sht->curCol, m_sht->curRw);
}

void CGrdCellArea::focusOutEvent(QFocusEvent* ev)
{
    QWidget::focusOutEvent(ev);
    InvldtCur(m_sht->curCol, m_sht->curRw);
    m_grd.NfyKillFocus(kSctnCellArea);
}

namespace {

// A drag event takes the effect the grid answered, or is refused.
void Effct(QDragMoveEvent* ev, int effct)
{
    // The grid's effect code is mapped to a Qt drop action; IgnoreAction means the drag is refused
    // at this point.
    const Qt::DropAction a = CGrdDropTgt::Actn(effct);
    if (a == Qt::IgnoreAction) {
        ev->ignore();
        return;
    }
    ev->setDropAction(a);
    ev->accept();
}

}  // namespace

void CGrdCellArea::dragEnterEvent(QDragEnterEvent* ev) { Effct(ev, m_dropTgt.OnDrgEntr(ev->mimeData())); }

void CGrdCellArea::dragMoveEvent(QDragMoveEvent* ev)
{
    Effct(ev, m_dropTgt.OnDrgOvr(ev->mimeData(), ev->position().toPoint()));
}

void CGrdCellArea::dropEvent(QDropEvent* ev)
{
    // A nonzero answer from the drop target means it took the data, and the proposed action is
    // accepted.
    if (m_dropTgt.OnDrp(ev->mimeData(), ev->position().toPoint()) != 0) ev->acceptProposedAction();
    else ev->ignore();
}
