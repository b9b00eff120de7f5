/*
 * Keeps the selection as a list of rectangular blocks; each block stores the cell it started from,
 * the cell last dragged to and a normalized rectangle. The On handlers turn clicks, key moves and
 * mouse moves into StrtBlk, EndBlk or ClrAll, and the grid is asked to repaint what changed.
 * EnumFrst and EnumNxt visit every selected cell once, row by row. They use merged row ranges and
 * per-row merged column spans, so unselected rows and overlapping blocks cost nothing. The row
 * enumeration uses the same ranges, and ClrAll ends any enumeration.
 */
#include "CGrdMultiSel.h"

#include "CGrdWnd.h"

#include <algorithm>
#include <limits>

int CGrdMultiSel::LstCol() const { return m_grd ? m_grd->GtNumCols() - 1 : 0; }

void CGrdMultiSel::Nrmlz(Blk& b) const
{
    // Ends may be given in either order. Example: start row 7 and end row 3 give top 3 and bottom
    // 7.
    b.top = std::min(b.strtRw, b.endRw);
    b.bottom = std::max(b.strtRw, b.endRw);
    if (m_md & kMdRw) {
        // Whole rows: the real columns only, so an enumeration never yields a column past
        // the last one.
        b.left = 0;
        b.right = LstCol();
    } else {
        b.left = std::min(b.strtCol, b.endCol);
        b.right = std::max(b.strtCol, b.endCol);
    }
}

void CGrdMultiSel::ClrAll()
{
    m_blks.clear();
    m_inPrgrs = false;
    // m_stpCnt counts each StrtBlk and the first EndBlk of each block; a full redraw is done only
    // after more than one step.
    if (m_stpCnt > 1 && m_grd) m_grd->RdrwAll();
    m_enumVld = false;
    m_stpCnt = 0;
    m_lstCol = m_lstRw = -1;
}

void CGrdMultiSel::StrtBlk(int col, int row)
{
    m_anchCol = col;
    m_anchRw = row;
    Blk b;
    b.strtCol = b.endCol = col;
    b.strtRw = b.endRw = row;
    Nrmlz(b);
    m_blks.push_back(b);
    m_inPrgrs = true;
    m_newBlk = true;
    ++m_stpCnt;
    // The selection changed: a click on the cell clicked last is news again.
    m_lstCol = m_lstRw = -1;
}

int CGrdMultiSel::EndBlk(int col, int row)
{
    // Returns 1 unless a block was started and not cleared.
    if (!m_inPrgrs || m_blks.empty()) return 1;
    Blk& b = m_blks.back();
    const Blk old = b;
    b.endCol = col;
    b.endRw = row;
    Nrmlz(b);
    b.selVal = 1;
    m_lstCol = m_lstRw = -1;
    if (m_newBlk) {
        m_newBlk = false;
        ++m_stpCnt;
    }
    if (m_grd) {
        // Only the strip swept by the moving end is repainted. Example: start (2,2) with the end
        // moved from (5,5) to (5,8) invalidates columns 2..5 of rows 5..8, then in cell mode
        // column 5 of rows 2..8.
        const int l = std::min(old.left, b.left), r = std::max(old.right, b.right);
        const int t = std::min(old.top, b.top), btm = std::max(old.bottom, b.bottom);
        m_grd->InvldtCells(l, std::min(old.endRw, b.endRw), r, std::max(old.endRw, b.endRw));
        if (!(m_md & kMdRw))
            m_grd->InvldtCells(std::min(old.endCol, b.endCol), t, std::max(old.endCol, b.endCol), btm);
    }
    return 0;
}

int CGrdMultiSel::GtCurCell(int& col, int& row) const
{
    col = m_anchCol;
    row = m_anchRw;
    // The anchor is returned even when no block is in progress; the result only says whether one
    // is.
    return m_inPrgrs ? 0 : 1;
}

int CGrdMultiSel::IsSel(int col, int row, int* blkNum) const
{
    const int n = int(m_blks.size());
    const bool frst = m_md & kMdFrstWins;
    for (int k = 0; k < n; ++k) {
        // Without kMdFrstWins the search runs from the last block back, so the newest block's
        // selVal decides for overlapping cells.
        const int i = frst ? k : n - 1 - k;
        const Blk& b = m_blks[std::size_t(i)];
        if (col >= b.left && col <= b.right && row >= b.top && row <= b.bottom) {
            if (blkNum) *blkNum = i;
            return b.selVal;
        }
    }
    return 0;
}

void CGrdMultiSel::StMd(int md)
{
    // Clearing first means no block keeps the shape of the old mode.
    ClrAll();
    m_md = md;
}

int CGrdMultiSel::GtTtlRng(int& left, int& top, int& right, int& bottom) const
{
    // Returns 2 with the outputs untouched when there are no blocks.
    if (m_blks.empty()) return 2;
    left = top = std::numeric_limits<int>::max();
    right = bottom = std::numeric_limits<int>::min();
    for (const Blk& b : m_blks) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
    return 0;
}

void CGrdMultiSel::InvldtAll() const
{
    int l = 0, t = 0, r = 0, b = 0;
    if (m_grd && GtTtlRng(l, t, r, b) == 0) m_grd->InvldtCells(l, t, r, b);
}

const std::vector<std::pair<int, int>>& CGrdMultiSel::RwSpns(int row)
{
    // Spans are cached for one row; EnumFrst resets m_spnRw so spans from an older block list are
    // not reused.
    if (row == m_spnRw) return m_spns;
    m_spnRw = row;
    m_spns.clear();
    for (const Blk& b : m_blks)
        if (row >= b.top && row <= b.bottom && b.left <= b.right) m_spns.emplace_back(b.left, b.right);
    if (m_spns.size() > 1) {
        std::sort(m_spns.begin(), m_spns.end());
        std::size_t o = 0;
        for (std::size_t i = 1; i < m_spns.size(); ++i) {
            // Spans that overlap or touch merge. Example: (1,3), (4,6) and (9,9) become (1,6) and
            // (9,9).
            if (m_spns[i].first <= m_spns[o].second + 1) m_spns[o].second = std::max(m_spns[o].second, m_spns[i].second);
            else m_spns[++o] = m_spns[i];
        }
        m_spns.resize(o + 1);
    }
    return m_spns;
}

bool CGrdMultiSel::NxtInRng(int& col, int& row)
{
    while (m_eRw <= m_eB) {
        // Rows no block holds are skipped at once.
        if (m_rwRngIdx < m_rwRngs.size() && m_eRw < m_rwRngs[m_rwRngIdx].first) {
            m_eRw = m_rwRngs[m_rwRngIdx].first;
            m_eCol = m_eL;
            continue;
        }
        if (m_rwRngIdx >= m_rwRngs.size()) break;
        if (m_eRw > m_rwRngs[m_rwRngIdx].second) {
            ++m_rwRngIdx;
            continue;
        }
        for (const auto& [a, b] : RwSpns(m_eRw)) {
            // Takes the first column at or after the cursor that lies inside both the span and the
            // enumeration bounds.
            const int c = std::max({a, m_eCol, m_eL});
            if (c <= std::min(b, m_eR)) {
                col = c;
                row = m_eRw;
                m_eCol = c + 1;
                return true;
            }
        }
        ++m_eRw;
        m_eCol = m_eL;
    }
    m_enumVld = false;
    return false;
}

int CGrdMultiSel::EnumFrst(int& col, int& row)
{
    if (m_blks.empty()) {
        // With no blocks only the current cell is yielded and no walk starts; because blocks are
        // emptied only through ClrAll, EnumNxt then returns 1.
        col = m_grd ? m_grd->GtCurCol() : -1;
        row = m_grd ? m_grd->GtCurRw() : -1;
        return 0;
    }
    GtTtlRng(m_eL, m_eT, m_eR, m_eB);
    if (m_grd) {
        // The bounds take in the grid's current cell, but cells are still yielded only where a
        // block's span holds them.
        m_eL = std::min(m_eL, m_grd->GtCurCol());
        m_eR = std::max(m_eR, m_grd->GtCurCol());
        m_eT = std::min(m_eT, m_grd->GtCurRw());
        m_eB = std::max(m_eB, m_grd->GtCurRw());
    }
    // The rows some block with columns holds, as sorted, merged ranges.
    m_rwRngs.clear();
    for (const Blk& b : m_blks)
        if (b.left <= b.right) m_rwRngs.emplace_back(b.top, b.bottom);
    std::sort(m_rwRngs.begin(), m_rwRngs.end());
    std::size_t o = 0;
    for (std::size_t i = 1; i < m_rwRngs.size(); ++i) {
        if (m_rwRngs[i].first <= m_rwRngs[o].second + 1) m_rwRngs[o].second = std::max(m_rwRngs[o].second, m_rwRngs[i].second);
        else m_rwRngs[++o] = m_rwRngs[i];
    }
    // Resized only when ranges exist, because o + 1 would otherwise create an empty range.
    if (!m_rwRngs.empty()) m_rwRngs.resize(o + 1);
    m_rwRngIdx = 0;
    m_spnRw = std::numeric_limits<int>::min();
    m_eRw = m_eT;
    m_eCol = m_eL;
    m_enumVld = true;
    m_rwNxt = m_eT;
    // Returns 1 when no block yields a cell.
    return NxtInRng(col, row) ? 0 : 1;
}

int CGrdMultiSel::EnumNxt(int& col, int& row)
{
    if (!m_enumVld) return 1;
    return NxtInRng(col, row) ? 0 : 1;
}

int CGrdMultiSel::EnumFrstRw(int& row)
{
    int col = 0;
    if (m_blks.empty()) return EnumFrst(col, row);
    if (EnumFrst(col, row) != 0) return 1;
    // Every block lies inside the range, so each row a block holds yields cells.
    m_rwNxt = row + 1;
    return 0;
}

int CGrdMultiSel::EnumNxtRw(int& row)
{
    if (!m_enumVld) return 1;
    while (m_rwRngIdx < m_rwRngs.size()) {
        const auto& [t, b] = m_rwRngs[m_rwRngIdx];
        const int r = std::max(m_rwNxt, t);
        // A row past a range's end or the bottom bound moves the walk to the next range.
        if (r <= b && r <= m_eB) {
            row = r;
            m_rwNxt = r + 1;
            return 0;
        }
        ++m_rwRngIdx;
    }
    m_enumVld = false;
    return 1;
}

void CGrdMultiSel::OnKyMv(int col, int row, Qt::KeyboardModifiers mods)
{
    // m_lstCol is set only by a click and reset by StrtBlk and EndBlk, so only a repeat on the
    // cell just clicked is ignored.
    if (col == m_lstCol && row == m_lstRw) return;
    if (mods & Qt::ShiftModifier) {
        EndBlk(col, row);
        return;
    }
    // Without Ctrl the old blocks are repainted and dropped; with Ctrl they stay and a new block
    // is added.
    if (!(mods & Qt::ControlModifier)) {
        InvldtAll();
        ClrAll();
    }
    StrtBlk(col, row);
}

void CGrdMultiSel::OnLClk(int col, int row, Qt::KeyboardModifiers mods)
{
    if (col == m_lstCol && row == m_lstRw) return;
    if (mods & Qt::ControlModifier) {
        StrtBlk(col, row);
    } else if (mods & Qt::ShiftModifier) {
        EndBlk(col, row);
    } else {
        InvldtAll();
        ClrAll();
        StrtBlk(col, row);
    }
    m_lstCol = col;
    m_lstRw = row;
}

void CGrdMultiSel::OnRClk(int col, int row)
{
    // A right click inside the selection keeps it, so the action applies to what is selected.
    if (IsSel(col, row)) return;
    InvldtAll();
    ClrAll();
    StrtBlk(col, row);
}

void CGrdMultiSel::OnMsMv(int col, int row)
{
    // A move still on the clicked cell does not extend, so a click without a drag leaves a
    // one-cell block.
    if (col != m_lstCol || row != m_lstRw) EndBlk(col, row);
}
