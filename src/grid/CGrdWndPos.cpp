// Positions, navigation and sizes of the grid's current sheet.
#include "CGrdDataSrc.h"
#include "CGrdWnd.h"

#include <algorithm>
#include <cmath>

using namespace CGrdDefs;

namespace {

// The next row (or column) shown after r: past the last locked one the scrolled ones start.
int NxtShwn(int r, int lckd, int frstScrld)
{
    // Example: with lckd 2 and frstScrld 5, r 1 gives 5, skipping the scrolled-out rows 2 to 4.
    // With lckd 0, r -1 gives frstScrld at once, so a walk from -1 visits the locked ones and then
    // the shown scrolled ones.
    ++r;
    return r >= 0 && r == lckd ? std::max(r, frstScrld) : r;
}

// Walks from strt in dir taking sizes off spc, stopping when the space is used up or the
// next one no longer fits; the one reached.
template <class SzOf>
int PgWlk(int strt, int spc, int dir, SzOf szOf)
{
    // The test looks at the size of the one just reached, so the result is the first one that
    // would not wholly fit. Example: heights 20, spc 100, strt 10, dir 1: after rows 10 to 14 spc
    // is 0, and 0 < 20 returns 15.
    int r = strt;
    for (;;) {
        spc -= szOf(r);
        r += dir;
        if (spc < 0 || spc < szOf(r)) return r;
    }
}

// As PgWlk for columns: stops at the column that made the space negative.
template <class SzOf>
int PgWlkCol(int strt, int spc, int dir, SzOf szOf)
{
    // Callers add dir to step past the returned column. Example: widths 50, spc 120, strt 3: 70,
    // 20, then -30 at column 5, which is returned.
    int c = strt;
    for (;;) {
        spc -= szOf(c);
        if (spc < 0) return c;
        c += dir;
    }
}

}  // namespace

// Rows outside the sheet, such as those a page walk runs into past either end, count at the
// default height.
int CGrdWnd::RwHghtOrDflt(int row) const
{
    return row < 0 || row >= m_sht->nRws ? m_sht->dfltRwHght : m_sht->RwHght(row);
}

int CGrdWnd::ColWdthOrDflt(int col) const
{
    // The default is raised to at least 1, so each column past the ends takes something off the
    // space a walk spends.
    return col < 0 || col >= m_sht->nCols ? std::max(m_sht->dfltColWdth, 1) : m_sht->ColWdth(col);
}

void CGrdWnd::CalcLckdRwsHght()
{
    // The sum is cached in lckdRwsHght, which the scrolling and rectangle code reads, so it must
    // be redone after the locked count or a locked row's height changes.
    int h = 0;
    for (int r = 0; r < m_sht->lckdRws; ++r) h += m_sht->RwHght(r);
    m_sht->lckdRwsHght = h;
}

void CGrdWnd::CalcLckdColsWdth()
{
    int w = 0;
    for (int c = 0; c < m_sht->lckdCols; ++c) w += m_sht->ColWdth(c);
    m_sht->lckdColsWdth = w;
}

void CGrdWnd::KbdPrep()
{
    CGrdSheet& s = *m_sht;
    // With Shift or Ctrl held the drag cell stays, so a block can keep growing from where it was.
    if (s.msMd != kMsKeys || (KyMods() & (Qt::ShiftModifier | Qt::ControlModifier))) return;
    // A plain key moves on from the current cell, not from where a mouse drag left the drag
    // cell.
    int c = 0, r = 0;
    // A result of 0 means the selection reported a current cell.
    if (s.sel.GtCurCell(c, r) == 0) {
        s.drgCol = s.curCol;
        s.drgRw = s.curRw;
    }
}

void CGrdWnd::Jn(int& trgt, bool rws)
{
    CGrdSheet& s = *m_sht;
    // The drag cell's other coordinate stays; the target moves along rows or columns.
    const int othr = rws ? s.drgCol : s.drgRw;
    // With no joins, or with the drag cell's other coordinate outside the sheet, the target is
    // left as asked.
    if (!s.jns || othr < 0 || othr >= (rws ? s.nCols : s.nRws)) return;
    const int drg = rws ? s.drgRw : s.drgCol;
    const int cnt = rws ? s.nRws : s.nCols;
    auto at = [&](int alng, int acrss, CGrdCell& cell) {
        rws ? GtCellIndrct(acrss, alng, cell) : GtCellIndrct(alng, acrss, cell);
    };
    CGrdCell cell;
    at(trgt, othr, cell);
    bool orgn = false;
    int co = 0, ro = 0;
    // Only a member of a block moves the target; a free cell, a failed lookup or the block's
    // origin leaves it.
    if (cell.GtJnInfo(orgn, co, ro) != 0 || orgn) return;
    // A member's offsets lead back to its origin, so org is the block's first row (or column).
    const int org = trgt + (rws ? ro : co);
    // Mouse moves land on the block's origin.
    if (s.msMd != kMsKeys) {
        trgt = org;
    } else if (trgt > drg) {
        // Coming from before the block, the move stops on its origin.
        if (drg < org) {
            trgt = org;
            return;
        }
        // From inside the block onward: past its last row or column.
        CGrdCell orgCell;
        at(org, othr + (rws ? co : ro), orgCell);
        bool o2 = false;
        int c2 = 0, r2 = 0;
        // Example: a block of rows 4 to 6 (origin span 2), drag row 5, key down to 6: org is 4,
        // and the target becomes min(4 + 2 + 1, cnt - 1), row 7.
        trgt = orgCell.GtJnInfo(o2, c2, r2) == 0 && o2 ? std::min(org + (rws ? r2 : c2) + 1, cnt - 1) : org;
    } else {
        // Moving back into a block goes to the row (column) before its origin; for the same block
        // and a target of 6 from row 7, that is row 3.
        trgt = org >= 2 ? org - 1 : org;
    }
}

// Returns 0 with row made valid (clamped and snapped to a join block), or 1 when there is nowhere
// to go.
int CGrdWnd::VldtDrgRw(int& row)
{
    CGrdSheet& s = *m_sht;
    if (row >= s.nRws) {
        const int cnt = s.nRws;
        // Example: with 10 rows, row 12 asks the data source for 3 more rows; added reports how
        // many it gave.
        const int wnt = row - cnt + 1;
        int added = 0;
        if (s.dtaSrc) s.dtaSrc->AppndRws(cnt, wnt, added);
        NfyHitBottom(cnt, wnt, added);
        // nRws is read again, as the data source or the notification may have grown the sheet.
        if (row >= s.nRws) {
            // Already on the last row a move past the end does nothing and reports 1.
            if (s.drgRw == s.nRws - 1) return 1;
            row = s.nRws - 1;
        }
    }
    // An empty grid has no row 0 to go to.
    if (row < 0) row = 0;
    if (row >= s.nRws) return 1;
    Jn(row, true);
    return 0;
}

// Unlike rows, no columns are appended: past the end means the last column, or 1 when already
// there.
int CGrdWnd::VldtDrgCol(int& col)
{
    CGrdSheet& s = *m_sht;
    if (col >= s.nCols) {
        if (s.drgCol == s.nCols - 1) return 1;
        col = s.nCols - 1;
    }
    if (col < 0) col = 0;
    if (col >= s.nCols) return 1;
    Jn(col, false);
    return 0;
}

// Returns 2 when the column's data source or the notification refuses, else 0; the data source is
// asked in data-column indices, translated through DtaCol.
int CGrdWnd::CanMvCell(int col, int row)
{
    CGrdSheet& s = *m_sht;
    if (CGrdDataSrc* ds = s.ColDtaSrc(s.drgCol))
        if (ds->CanMv(s.DtaCol(s.curCol), s.curRw, s.DtaCol(col), row) != 1) return 2;
    if (!NfyCanMoveCell(s.drgCol, s.drgRw, col, row)) return 2;
    return 0;
}

// Returns 0 when moved or already there, 1 for a row that cannot be reached, 2 when refused;
// KbdPrep runs first so the comparisons see the drag row a plain key starts from.
int CGrdWnd::GotoRw(int row)
{
    KbdPrep();
    CGrdSheet& s = *m_sht;
    if (row == s.drgRw) return 0;
    if (VldtDrgRw(row)) return 1;
    // Validation can clamp or snap the row back onto the drag row, so the test is repeated.
    if (row == s.drgRw) return 0;
    if (CanMvCell(s.drgCol, row)) return 2;
    // Leave to scroll is asked only when the row lies outside the shown range topRw up to btmRw,
    // which excludes btmRw, the first row not wholly shown.
    if ((row >= s.btmRw || row < s.topRw) && !NfyCanMoveView(s.lftCol, s.topRw, s.lftCol, row)) return 2;
    s.drgRw = row;
    // The drag row is set before scrolling so AdjTopRw can bring it into view, and before UpdPos
    // so the notifications report the new position.
    AdjTopRw();
    UpdPos();
    return 0;
}

int CGrdWnd::GotoCol(int col)
{
    KbdPrep();
    CGrdSheet& s = *m_sht;
    if (col == s.drgCol) return 0;
    if (VldtDrgCol(col)) return 1;
    if (col == s.drgCol) return 0;
    if (CanMvCell(col, s.drgRw)) return 2;
    if ((col >= s.rghtCol || col < s.lftCol) && !NfyCanMoveView(s.lftCol, s.topRw, col, s.topRw)) return 2;
    s.drgCol = col;
    AdjLftCol();
    UpdPos();
    return 0;
}

// Unlike GotoCol this neither calls KbdPrep nor reports a column past the end: the column is only
// clamped into range.
int CGrdWnd::GotoCell(int col, int row)
{
    CGrdSheet& s = *m_sht;
    if (col == s.drgCol && row == s.drgRw) return 0;
    // An empty column set fails before the row is validated, so no rows are appended then.
    if (s.nCols == 0 || VldtDrgRw(row)) return 1;
    col = std::clamp(col, 0, s.nCols - 1);
    Jn(col, false);
    if (col == s.drgCol && row == s.drgRw) return 0;
    if (CanMvCell(col, row)) return 2;
    // One shown-range test covers both axes, so the view is asked about once with the full target.
    const bool outsd = col >= s.rghtCol || col < s.lftCol || row >= s.btmRw || row < s.topRw;
    if (outsd && !NfyCanMoveView(s.lftCol, s.topRw, col, row)) return 2;
    s.drgCol = col;
    s.drgRw = row;
    AdjLftCol();
    AdjTopRw();
    UpdPos();
    return 0;
}

// The row is taken as given; callers clamp it. UpdPos(true) reports the scroll without touching
// the current cell.
int CGrdWnd::StTopRw(int row)
{
    CGrdSheet& s = *m_sht;
    if (row == s.topRw) return 0;
    if (!NfyCanMoveView(s.lftCol, s.topRw, s.lftCol, row)) return 2;
    s.topRw = row;
    UpdPos(true);
    return 0;
}

int CGrdWnd::StLftCol(int col)
{
    CGrdSheet& s = *m_sht;
    if (col == s.lftCol) return 0;
    if (!NfyCanMoveView(s.lftCol, s.topRw, col, s.topRw)) return 2;
    s.lftCol = col;
    UpdPos(true);
    return 0;
}

int CGrdWnd::MvTrgtRw(int knd, int frm) const
{
    const CGrdSheet& s = *m_sht;
    // Page moves use the height below the locked rows, the part that scrolls.
    const int spc = s.cellAreaHght - s.lckdRwsHght;
    auto hOf = [this](int r) { return RwHghtOrDflt(r); };
    switch (knd) {
    case kMvBack: return frm - 1;
    case kMvFwd: return frm + 1;
    case kMvPgBack: return PgWlk(frm, spc, -1, hOf);
    case kMvPgFwd: return PgWlk(frm, spc, 1, hOf);
    case kMvFrst: return 0;
    case kMvLst: return s.nRws - 1;
    // Kinds with no target leave the row where it is.
    default: return frm;
    }
}

int CGrdWnd::MvCurRw(int knd)
{
    // Kinds outside kMvBack to kMvLst report 1 before anything moves.
    if (knd < kMvBack || knd > kMvLst) return 1;
    return GotoRw(MvTrgtRw(knd, m_sht->drgRw));
}

int CGrdWnd::MvTopRw(int knd)
{
    const CGrdSheet& s = *m_sht;
    const int spc = s.cellAreaHght - s.lckdRwsHght;
    // Raising mx to at least lckdRws keeps the clamp bounds in order when every row fits and
    // maxTopRw is below the locked count.
    const int mx = std::max(s.maxTopRw, s.lckdRws);
    // Rows at or past mx count at the default height.
    auto hOf = [this, mx](int r) { return r >= mx ? m_sht->dfltRwHght : RwHghtOrDflt(r); };
    int to = 0;
    switch (knd) {
    case kMvBack: to = s.topRw - 1; break;
    case kMvFwd: to = s.topRw + 1; break;
    case kMvPgBack: to = PgWlk(s.topRw, spc, -1, hOf); break;
    case kMvPgFwd: to = PgWlk(s.topRw, spc, 1, hOf); break;
    case kMvFrst: to = 0; break;
    case kMvLst: to = mx; break;
    default: return 1;
    }
    // The top row never goes among the locked rows nor past the largest top row.
    return StTopRw(std::clamp(to, s.lckdRws, mx));
}

int CGrdWnd::MvCurCol(int knd)
{
    const CGrdSheet& s = *m_sht;
    // PgWlkCol returns the column that overflowed the space, and the page cases below step one
    // further: widths 50 and space 120 from column 3 go to column 6.
    const int spc = s.cellAreaWdth - s.lckdColsWdth;
    auto wOf = [this](int c) { return ColWdthOrDflt(c); };
    switch (knd) {
    case kMvBack: return GotoCol(s.drgCol - 1);
    case kMvFwd: return GotoCol(s.drgCol + 1);
    case kMvPgBack: return GotoCol(PgWlkCol(s.drgCol, spc, -1, wOf) - 1);
    case kMvPgFwd: return GotoCol(PgWlkCol(s.drgCol, spc, 1, wOf) + 1);
    case kMvFrst: return GotoCol(0);
    case kMvLst: return GotoCol(s.nCols - 1);
    default: return 1;
    }
}

int CGrdWnd::MvLftCol(int knd)
{
    const CGrdSheet& s = *m_sht;
    const int spc = s.cellAreaWdth - s.lckdColsWdth;
    // As for rows, mx is at least lckdCols so the clamp below has ordered bounds.
    const int mx = std::max(s.maxLftCol, s.lckdCols);
    auto wOf = [this](int c) { return ColWdthOrDflt(c); };
    int to = 0;
    switch (knd) {
    case kMvBack: to = s.lftCol - 1; break;
    case kMvFwd: to = s.lftCol + 1; break;
    case kMvPgBack: to = PgWlkCol(s.lftCol, spc, -1, wOf) - 1; break;
    case kMvPgFwd: to = PgWlkCol(s.lftCol, spc, 1, wOf) + 1; break;
    case kMvFrst: to = 0; break;
    case kMvLst: to = mx; break;
    default: return 1;
    }
    return StLftCol(std::clamp(to, s.lckdCols, mx));
}

void CGrdWnd::UpdPos(bool vw)
{
    CGrdSheet& s = *m_sht;
    if (vw) {
        // A scroll is no move: a selection of all, whose drag cell lies in its far corner,
        // must not become a one-cell block there.
    } else if (!s.mltSel || m_edtng) {
        s.curCol = s.drgCol;
        s.curRw = s.drgRw;
    } else {
        switch (s.msMd) {
        case kMsKeys: s.sel.OnKyMv(s.drgCol, s.drgRw, KyMods()); break;
        case kMsLBtn: s.sel.OnLClk(s.drgCol, s.drgRw, s.msKyFlgs); break;
        case kMsRBtn: s.sel.OnRClk(s.drgCol, s.drgRw); break;
        default: s.sel.OnMsMv(s.drgCol, s.drgRw); break;
        }
        // The current cell is where the move went: also for a block extended with Shift (key
        // or click) and for a right click inside the selection, so the row the user moved to
        // is the current one, inside the highlight. Only a mouse drag (or the scroll bar's
        // drag) keeps it at the block's anchor, the cell the button went down on.
        int c = 0, r = 0;
        if (s.sel.GtCurCell(c, r) == 0) {
            const bool drg = s.msMd == kMsDrag || s.msMd == kMsScrl;
            s.curCol = drg ? c : s.drgCol;
            s.curRw = drg ? r : s.drgRw;
        }
    }
    // The prv fields hold the state after the previous call, so every change is measured from the
    // last update.
    const int oc = s.prvCurCol, orw = s.prvCurRw;
    const bool colChg = s.curCol != oc;
    const bool rwChg = s.curRw != orw;
    // The data source hears of a change before the notifications do, and the column before the
    // row.
    if (colChg) {
        if (s.dtaSrc) s.dtaSrc->OnColChg(oc, s.curCol);
        NfyColChg(oc, s.curCol);
    }
    if (rwChg) {
        if (s.dtaSrc) s.dtaSrc->OnRwChg(orw, s.curRw);
        NfyRowChg(orw, s.curRw);
    }
    if (colChg || rwChg) NfyCellChg(oc, s.curCol, orw, s.curRw);
    if (s.lftCol != s.prvLftCol) NfyLeftColChg(s.prvLftCol, s.lftCol);
    if (s.topRw != s.prvTopRw) NfyTopRowChg(s.prvTopRw, s.topRw);
    MvTrkWnd();
    if (colChg || rwChg) {
        CGrdCell cell;
        GtCellIndrct(oc, orw, cell);
        // The cell left loses focus before the new one gains it.
        GtCellTyp(cell.GtCellTyp())->OnKllFcs(oc, orw, cell);
        GtCellIndrct(s.curCol, s.curRw, cell);
        GtCellTyp(cell.GtCellTyp())->OnStFcs(s.curCol, s.curRw, cell);
    }
    for (CGrdPrtKnd k : {CGrdPrtKnd::CellArea, CGrdPrtKnd::SdHdg, CGrdPrtKnd::TopHdg, CGrdPrtKnd::VScrl, CGrdPrtKnd::HScrl})
        if (CGrdPrt* p = GtPrt(k)) p->Upd();
    // Saving the state last lets the next call compare against this one; saving it earlier would
    // hide these changes.
    s.prvTopRw = s.topRw;
    s.prvCurRw = s.curRw;
    s.prvLftCol = s.lftCol;
    s.prvCurCol = s.curCol;
}

void CGrdWnd::AdjTopRw()
{
    CGrdSheet& s = *m_sht;
    // A drag row above the view becomes the top row, but the top never goes among the locked rows.
    if (s.drgRw < s.topRw) s.topRw = std::max(s.drgRw, s.lckdRws);
    if (s.topRw == s.drgRw) return;
    const int spc = s.cellAreaHght - s.lckdRwsHght;
    if (s.unfrmRwHght) {
        // Example: space 100 and height 20 hold 5 rows; drag row 12 with top 3 gives max(3, 8),
        // showing rows 8 to 12.
        s.topRw = std::max(s.topRw, s.drgRw - spc / std::max(s.dfltRwHght, 1) + 1);
    } else {
        int fr = spc;
        // Walks up from the drag row spending the space; the row after the first one that
        // overflows becomes the top. If all fit, the top stays.
        for (int i = s.drgRw; i >= s.topRw; --i) {
            fr -= s.RwHght(i);
            if (fr < 0) {
                s.topRw = i + 1;
                break;
            }
        }
    }
    // A cell area lower than the row keeps the drag row at the top rather than scroll it away.
    if (s.drgRw >= s.lckdRws) s.topRw = std::min(s.topRw, s.drgRw);
}

void CGrdWnd::AdjLftCol()
{
    CGrdSheet& s = *m_sht;
    if (s.drgCol < s.lftCol) s.lftCol = std::max(s.drgCol, s.lckdCols);
    if (s.lftCol == s.drgCol) return;
    int fr = s.cellAreaWdth - s.lckdColsWdth;
    for (int i = s.drgCol; i >= s.lftCol; --i) {
        fr -= s.ColWdth(i);
        // Only a column before maxLftCol may set the left column, so the left column set here is
        // at most maxLftCol.
        if (fr < 0 && i < s.maxLftCol) {
            s.lftCol = i + 1;
            break;
        }
    }
    if (s.drgCol >= s.lckdCols) s.lftCol = std::min(s.lftCol, s.drgCol);
}

void CGrdWnd::CalcMaxTopRw()
{
    CGrdSheet& s = *m_sht;
    const int old = s.maxTopRw;
    int fr = s.cellAreaHght - s.lckdRwsHght;
    int mx = s.lckdRws;
    // Spends the space upward from the last row; the slot at nRws takes nothing. Example: 10 rows
    // of 20 and space 100 overflow at row 4, so maxTopRw is 5, showing rows 5 to 9.
    for (int k = s.nRws; k >= 0; --k) {
        fr -= k == s.nRws ? 0 : s.RwHght(k);
        if (fr < 0) {
            mx = std::min(k + 1, s.nRws - 1);
            break;
        }
    }
    // When all rows fit, the largest top row is the first scrolled one.
    mx = std::max(mx, s.lckdRws);
    s.maxTopRw = mx;
    // The current top row is pulled into lckdRws..maxTopRw.
    s.topRw = std::min(std::max(s.topRw, s.lckdRws), mx);
    // The vertical bar appears or goes: lay out once more.
    if ((old > 0) != (mx > 0) && m_lytDpth < 2) {
        ++m_lytDpth;
        AdjLyt();
        --m_lytDpth;
    }
}

void CGrdWnd::CalcMaxLftCol()
{
    CGrdSheet& s = *m_sht;
    int fr = s.cellAreaWdth - s.lckdColsWdth;
    int mx = s.lckdCols;
    for (int k = s.nCols; k >= 0; --k) {
        // The slot past the last column takes 1 off. Example: widths 50, space 120, 6 columns:
        // 119, 69, 19, then -31 at column 3, so maxLftCol is 4.
        fr -= k == s.nCols ? 1 : s.ColWdth(k);
        if (fr < 0) {
            mx = std::min(k + 1, s.nCols - 1);
            break;
        }
    }
    mx = std::max(mx, s.lckdCols);
    s.maxLftCol = mx;
    s.lftCol = std::min(std::max(s.lftCol, s.lckdCols), mx);
}

void CGrdWnd::CalcShwnRng()
{
    CGrdSheet& s = *m_sht;
    // btmRw (rghtCol) is the first row (column) not wholly shown, or the count when all fit.
    // Example: height 100, one locked row and top 5, rows of 20: rows 0 and 5 to 8 reach 100, row
    // 9 reaches 120, so btmRw is 9.
    s.btmRw = s.nRws;
    for (int r = NxtShwn(-1, s.lckdRws, s.topRw), y = 0; r < s.nRws; r = NxtShwn(r, s.lckdRws, s.topRw)) {
        const int h = s.RwHght(r);
        // Rows of height 0 are skipped and never become btmRw.
        if (h == 0) continue;
        y += h;
        if (y > s.cellAreaHght) {
            s.btmRw = r;
            break;
        }
    }
    s.rghtCol = s.nCols;
    for (int c = NxtShwn(-1, s.lckdCols, s.lftCol), x = 0; c < s.nCols; c = NxtShwn(c, s.lckdCols, s.lftCol)) {
        const int w = s.ColWdth(c);
        if (w == 0) continue;
        x += w;
        if (x > s.cellAreaWdth) {
            s.rghtCol = c;
            break;
        }
    }
}

int CGrdWnd::GtCellFrmPt(int x, int y, int& col, int& row, QRect& rct) const
{
    const CGrdSheet& s = *m_sht;
    // The point is in cell-area coordinates; outside the area, or past the last column or row, 1
    // is returned.
    if (x < 0 || x > s.cellAreaWdth || y < 0 || y > s.cellAreaHght) return 1;
    int fc = -1, fr = -1;
    // Columns are visited in shown order, locked first, and the first whose right edge passes x
    // holds the point.
    for (int c = NxtShwn(-1, s.lckdCols, s.lftCol), x0 = 0; c < s.nCols; c = NxtShwn(c, s.lckdCols, s.lftCol)) {
        x0 += s.ColWdth(c);
        if (x0 > x) {
            fc = c;
            break;
        }
    }
    for (int r = NxtShwn(-1, s.lckdRws, s.topRw), y0 = 0; r < s.nRws; r = NxtShwn(r, s.lckdRws, s.topRw)) {
        y0 += s.RwHght(r);
        if (y0 > y) {
            fr = r;
            break;
        }
    }
    if (fc < 0 || fr < 0) return 1;
    col = fc;
    row = fr;
    // The rectangle is that of the whole join block the hit cell belongs to.
    GtCellRct(fc, fr, rct);
    return 0;
}

// Returns 0 with the block's origin (oc, orw) and last cell (lc, lr); otherwise 1, with the cell
// itself as both.
int CGrdWnd::GtJnBlk(int col, int row, int& oc, int& orw, int& lc, int& lr) const
{
    oc = lc = col;
    orw = lr = row;
    if (!m_sht->jns) return 1;
    // GtCellIndrct is not const, so the const method calls it through a cast pointer.
    auto* self = const_cast<CGrdWnd*>(this);
    CGrdCell cell;
    self->GtCellIndrct(col, row, cell);
    bool orgn = false;
    int co = 0, ro = 0;
    if (cell.GtJnInfo(orgn, co, ro) != 0) return 1;
    if (!orgn) {
        // The offsets of a member lead back to the origin, whose offsets reach the last cell.
        CGrdCell org;
        self->GtCellIndrct(col + co, row + ro, org);
        bool o2 = false;
        int c2 = 0, r2 = 0;
        if (org.GtJnInfo(o2, c2, r2) != 0 || !o2) return 1;
        oc = col + co;
        orw = row + ro;
        co = c2;
        ro = r2;
    }
    // Example: member (5,7) with offsets (-1,-2) has origin (4,5); the origin's offsets (2,3) give
    // last cell (6,8).
    lc = oc + co;
    lr = orw + ro;
    return 0;
}

int CGrdWnd::GtCellRct(int col, int row, QRect& rct) const
{
    const CGrdSheet& s = *m_sht;
    int oc = col, orw = row, lc = col, lr = row;
    // Negative indices are headings and skip the join lookup.
    if (col >= 0 && row >= 0) GtJnBlk(col, row, oc, orw, lc, lr);
    // Edges as shown: locked ones first, then from the left column (top row) on; a cell
    // scrolled out of view sits at the locked edge with no size.
    auto edge = [](int i, int lckd, int lckdSz, int frst, auto szOf) {
        int e = 0;
        if (i < lckd) {
            for (int k = 0; k < i; ++k) e += szOf(k);
            return e;
        }
        e = lckdSz;
        for (int k = frst; k < i; ++k) e += szOf(k);
        return e;
    };
    auto wOf = [&s](int c) { return s.ColWdth(c); };
    auto hOf = [&s](int r) { return s.RwHght(r); };
    auto shwn = [](int i, int lckd, int frst) { return i < lckd || i >= frst; };
    // Example: two locked columns of 30, left column 6, widths 40: column 8 starts at 60 + 40 + 40
    // = 140.
    const int l = edge(oc, s.lckdCols, s.lckdColsWdth, s.lftCol, wOf);
    // The right edge adds the last cell's width only when it is shown, so a block cut by the
    // scroll ends at the locked edge.
    const int r = edge(lc, s.lckdCols, s.lckdColsWdth, s.lftCol, wOf) + (shwn(lc, s.lckdCols, s.lftCol) ? s.ColWdth(lc) : 0);
    int t = 0, b = 0;
    if (s.unfrmRwHght) {
        const int h = s.dfltRwHght;
        // With uniform heights the edges come by multiplication instead of a sum.
        auto yOf = [&](int i) { return i < s.lckdRws ? i * h : s.lckdRwsHght + std::max(i - s.topRw, 0) * h; };
        t = yOf(orw);
        b = yOf(lr) + (shwn(lr, s.lckdRws, s.topRw) ? s.RwHght(lr) : 0);
    } else {
        t = edge(orw, s.lckdRws, s.lckdRwsHght, s.topRw, hOf);
        b = edge(lr, s.lckdRws, s.lckdRwsHght, s.topRw, hOf) + (shwn(lr, s.lckdRws, s.topRw) ? s.RwHght(lr) : 0);
    }
    // The size is kept at 0 or more.
    rct = QRect(l, t, std::max(r - l, 0), std::max(b - t, 0));
    return 0;
}

// No operation of the program sets a tracking window, so there is nothing to place.
void CGrdWnd::MvTrkWnd() {}

int CGrdWnd::StNumRws(int n, int rdrw)
{
    CGrdSheet& s = *m_sht;
    if (n < 0) return 1;
    // Locked rows stay fewer than the row count, so at least one row scrolls.
    if (s.lckdRws >= n && n > 0) s.lckdRws = n - 1;
    // Above kUnfrmRwsAbove rows the sheet switches to uniform heights and keeps no per-row table.
    if (n > kUnfrmRwsAbove && !s.unfrmRwHght) StUnfrmRwHght(1);
    if (!s.unfrmRwHght) s.rwHghts.Rsz(n, s.dfltRwHght);
    s.nRws = n;
    const int oldTop = s.topRw;
    CalcMaxTopRw();
    if (s.topRw != oldTop) UpdPos(true);
    // The current and drag rows are pulled onto the last row; with no rows they become -1.
    if (s.curRw >= n) s.curRw = s.prvCurRw = s.drgRw = n - 1;
    if (s.drgRw >= n) s.drgRw = n - 1;
    CalcLckdRwsHght();
    // When there was no current row and rows now exist, the first row becomes current.
    if (s.curRw < 0 && n > 0) GotoRw(0);
    if (rdrw) RdrwAll();
    return 0;
}

int CGrdWnd::StNumCols(int n, int rdrw)
{
    CGrdSheet& s = *m_sht;
    // Besides negative counts, counts above kMaxCols report 1 with nothing changed.
    if (n < 0 || n > kMaxCols) return 1;
    if (s.lckdCols >= n && n > 0) s.lckdCols = n - 1;
    const int old = int(s.cols.size());
    s.cols.resize(std::size_t(n));
    // Only the added records are filled: default width, the sheet's data source, the default cell
    // info and a data column equal to their own index; shrinking drops trailing records.
    for (int c = old; c < n; ++c) {
        CGrdColRec& rec = s.cols[std::size_t(c)];
        rec.wdth = s.dfltColWdth;
        rec.dtaSrc = s.dtaSrc;
        rec.dfltCell.CpyInfoFrm(s.grdDfltCell);
        rec.dtaCol = c;
    }
    s.nCols = n;
    CalcMaxLftCol();
    if (s.curCol >= n) s.curCol = s.drgCol = n - 1;
    if (s.drgCol >= n) s.drgCol = n - 1;
    CalcLckdColsWdth();
    if (s.curCol < 0 && n > 0) GotoCol(0);
    if (rdrw) RdrwAll();
    return 0;
}

int CGrdWnd::DelRw(int row)
{
    CGrdSheet& s = *m_sht;
    if (row < 0 || row >= s.nRws || !s.dtaSrc) return 1;
    // The row count shrinks only when the data source reports 0, and that result is passed back.
    const int r = s.dtaSrc->DelRw(row);
    if (r == 0) StNumRws(s.nRws - 1, 1);
    return r;
}

int CGrdWnd::StColWdth(int col, int wdth)
{
    CGrdSheet& s = *m_sht;
    if (col < 0) {
        // Negative columns are side-heading columns and go to StSdHdgColWdth.
        StSdHdgColWdth(col, wdth);
        return 1;
    }
    if (col >= s.nCols) return 1;
    s.cols[std::size_t(col)].wdth = wdth;
    // Only a locked column's width changes the locked width.
    if (col < s.lckdCols) CalcLckdColsWdth();
    return 0;
}

// Columns outside the sheet report a width of 1.
int CGrdWnd::GtColWdth(int col) const { return col >= 0 && col < m_sht->nCols ? m_sht->ColWdth(col) : 1; }

int CGrdWnd::StDefColWdth(int wdth)
{
    if (wdth < 0) return 1;
    m_sht->dfltColWdth = wdth;
    return 0;
}

int CGrdWnd::StRwHght(int row, int hght)
{
    CGrdSheet& s = *m_sht;
    if (row < 0 || row >= s.nRws) return 0;
    // With uniform heights, setting any row's height sets the height of every row.
    if (s.unfrmRwHght) s.dfltRwHght = hght;
    else s.rwHghts.St(row, hght);
    CalcLckdRwsHght();
    return 0;
}

int CGrdWnd::StDefRwHght(int hght)
{
    if (hght < 1 || hght > kMaxSz) return 1;
    m_sht->dfltRwHght = hght;
    return 0;
}

int CGrdWnd::StUnfrmRwHght(int on)
{
    CGrdSheet& s = *m_sht;
    if (on) {
        // Uniform heights keep no per-row table, so it is emptied.
        s.rwHghts.Clr();
        s.unfrmRwHght = 1;
        return 0;
    }
    // Leaving uniform heights with an empty table gives each row the default height it was shown
    // at.
    if (s.rwHghts.IsEmpty() && s.unfrmRwHght && s.nRws > 0) s.rwHghts.Rsz(s.nRws, s.dfltRwHght);
    s.unfrmRwHght = 0;
    return 0;
}

int CGrdWnd::BstFt(int frstCol, int lstCol, int rws, int flgs)
{
    CGrdSheet& s = *m_sht;
    // Codes: 1 when frstCol is below the side-heading columns, 2 when lstCol is past the last
    // column, 3 when the range is reversed.
    if (frstCol < -s.nSdHdgCols) return 1;
    if (lstCol >= s.nCols) return 2;
    if (lstCol < frstCol) return 3;
    // Each width starts at 3, the least a column can be given here.
    std::vector<int> bst(std::size_t(lstCol - frstCol + 1), 3);
    const QFont dflt = s.dfltFnt ? *s.dfltFnt : font();
    CGrdCell cell;
    int vstd = 0;
    // Bit 1 of flgs starts at the top-heading rows; then shown rows are visited in order, rws of
    // them at most.
    for (int r = (flgs & 1) ? -s.nTopHdgRws : NxtShwn(-1, s.lckdRws, s.topRw); r < s.nRws && vstd < rws; r = NxtShwn(r, s.lckdRws, s.topRw), ++vstd) {
        for (int c = frstCol; c <= lstCol; ++c) {
            GtCellIndrct(c, r, cell);
            // Joined cells are skipped, as their content spans more than one column.
            if (cell.IsPrpSt(CGrdCell::kJn)) continue;
            QSize sz;
            GtCellTyp(cell.GtCellTyp())->BstSz(dflt, sz, cell);
            int& b = bst[std::size_t(c - frstCol)];
            b = std::max(b, sz.width());
        }
    }
    // Widths are capped at the cell area less the vertical bar, or at 300 before the area has a
    // size; below the cap 2 is added. Example: best 80 with cap 500 gives 82.
    const int lmt = s.cellAreaWdth > 0 ? s.cellAreaWdth - s.vScrlWdth : 300;
    for (int c = frstCol; c <= lstCol; ++c) {
        const int b = bst[std::size_t(c - frstCol)];
        StColWdth(c, b > lmt ? lmt : b + 2);
    }
    AdjLyt();
    return 0;
}

namespace {

// Each heading row or column keeps its share of the new total.
void Rscl(std::vector<int>& szs, int ttl)
{
    long long sum = 0;
    for (int v : szs) sum += v;
    if (sum == 0) return;
    // Example: sizes 10 and 30 rescaled to 80 become 20 and 60. Rounding can leave the new sum off
    // by a little; all-zero sizes are left alone.
    for (int& v : szs) v = int(std::lround(double(ttl) / double(sum) * v));
}

}  // namespace

int CGrdWnd::StTopHdgHght(int hght)
{
    if (hght < 0 || hght > kMaxSz) return 1;
    m_sht->topHdgHght = hght;
    Rscl(m_sht->topHdgRwHghts, hght);
    AdjLyt();
    return 0;
}

int CGrdWnd::StSdHdgWdth(int wdth)
{
    if (wdth < 0 || wdth > kMaxSz) return 1;
    m_sht->sdHdgWdth = wdth;
    Rscl(m_sht->sdHdgColWdths, wdth);
    AdjLyt();
    return 0;
}

int CGrdWnd::StTopHdgNumRws(int n)
{
    if (n < 1 || n > kMaxTopHdgRws) return 1;
    // Added heading rows take the default row height; shrinking drops the last ones.
    m_sht->topHdgRwHghts.resize(std::size_t(n), m_sht->dfltRwHght);
    m_sht->nTopHdgRws = n;
    return 0;
}

int CGrdWnd::StTopHdgRwHght(int row, int hght)
{
    // Heading rows are addressed by negative index, -1 the first, so row must be in
    // -nTopHdgRws..-1.
    if (row >= 0 || -row > m_sht->nTopHdgRws) return 1;
    if (hght < 0 || hght > kMaxSz) return 2;
    m_sht->topHdgRwHghts[std::size_t(-row - 1)] = hght;
    return 0;
}

int CGrdWnd::StSdHdgColWdth(int col, int wdth)
{
    CGrdSheet& s = *m_sht;
    if (col >= 0 || -col > s.nSdHdgCols) return 1;
    if (wdth < 0 || wdth > kMaxSz) return 2;
    int& w = s.sdHdgColWdths[std::size_t(-col - 1)];
    const bool chg = w != wdth;
    w = wdth;
    // With a single side column its width is the whole side heading, so the heading width follows.
    if (chg && s.nSdHdgCols == 1) StSdHdgWdth(wdth);
    return 0;
}

int CGrdWnd::StLckdRws(int n)
{
    CGrdSheet& s = *m_sht;
    if (n < 0 || n > s.nRws) return 1;
    if (n == s.lckdRws) return 0;
    s.lckdRws = n;
    // The locked height is summed before CalcMaxTopRw, which reads it.
    CalcLckdRwsHght();
    // Setting prvTopRw too means the next update reports no top-row change for this reset.
    s.topRw = s.prvTopRw = n;
    CalcMaxTopRw();
    return 0;
}

int CGrdWnd::StLckdCols(int n)
{
    CGrdSheet& s = *m_sht;
    if (n < 0 || n > s.nCols) return 1;
    if (n == s.lckdCols) return 0;
    s.lckdCols = n;
    CalcLckdColsWdth();
    // The left column restarts at the first scrolled column, and prvLftCol with it.
    s.lftCol = s.prvLftCol = n;
    CalcMaxLftCol();
    return 0;
}

int CGrdWnd::MvColPos(int frm, int to, int insBfr)
{
    CGrdSheet& s = *m_sht;
    if (frm < 0 || frm >= s.nCols) return 1;
    // pos is the gap to insert at, 0..nCols: before to, or after it when insBfr is 0.
    const int pos = to + (insBfr ? 0 : 1);
    if (pos < 0 || pos > s.nCols) return 1;
    // The gaps either side of the column itself leave the order unchanged.
    if (pos == frm || pos == frm + 1) return 0;
    CGrdColRec rec = std::move(s.cols[std::size_t(frm)]);
    s.cols.erase(s.cols.begin() + frm);
    // Erasing first shifts gaps to the right down by one. Example: frm 1, to 3, insBfr 0 gives pos
    // 4 and dst 3, just after the former column 3.
    const int dst = frm < pos ? pos - 1 : pos;
    s.cols.insert(s.cols.begin() + dst, std::move(rec));
    // A moved column may enter or leave the locked ones, so their width is summed again.
    CalcLckdColsWdth();
    return 0;
}
