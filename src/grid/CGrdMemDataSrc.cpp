/*
 * Stores cells in memory as a vector of row nodes, each holding a vector of owned cell pointers;
 * both vectors start at a base number, so negative heading numbers fit. MkRw and MkCell grow a
 * range at either end when a write falls outside it, while reads, deletes and searches never grow
 * anything. Inserting or deleting a row node shifts every later row's number. Column inserts and
 * deletes also shift the attached grid's data-column numbers through RnmbrDtaCols. Find and sort
 * take the grid's counts and its sort comparison when a grid is attached.
 */
#include "CGrdMemDataSrc.h"

#include "GrdFndWlk.h"

#include "CGrdCell.h"
#include "CGrdWnd.h"

#include <algorithm>

CGrdMemDataSrc::~CGrdMemDataSrc() { Empty(); }

int CGrdMemDataSrc::RwIdx(int row) const
{
    const long long idx = static_cast<long long>(row) - m_rwBase;
    // Any row outside the nodes, or any row at all when there are none, yields -1.
    return idx >= 0 && idx < static_cast<long long>(m_rws.size()) ? int(idx) : -1;
}

const CGrdCell* CGrdMemDataSrc::CellAt(const Rw& rw, int col) const
{
    const long long idx = static_cast<long long>(col) - rw.base;
    if (idx < 0 || idx >= static_cast<long long>(rw.cells.size())) return nullptr;
    return rw.cells[std::size_t(idx)].get();
}

CGrdMemDataSrc::Rw& CGrdMemDataSrc::MkRw(int row)
{
    if (m_rws.empty()) {
        // The first row node is made where the cursor stands: row 0.
        m_rwBase = 0;
        m_rws.emplace_back();
    }
    // New empty nodes are built first and the old nodes moved after them. Example: base 0 and row
    // -2 prepend two nodes, making the base -2 and putting the old row 0 at index 2.
    if (row < m_rwBase) {
        std::vector<Rw> rws(std::size_t(m_rwBase - row));
        rws.reserve(rws.size() + m_rws.size());
        std::move(m_rws.begin(), m_rws.end(), std::back_inserter(rws));
        m_rws = std::move(rws);
        m_rwBase = row;
    } else if (row > GtLstRw()) {
        // Gaps up to the new row are filled with empty nodes.
        m_rws.resize(std::size_t(row - m_rwBase) + 1);
    }
    return m_rws[std::size_t(row - m_rwBase)];
}

std::unique_ptr<CGrdCell>& CGrdMemDataSrc::MkCell(Rw& rw, int col)
{
    if (rw.cells.empty()) {
        rw.base = 0;
        rw.cells.resize(1);
    }
    // Same growth scheme as the rows, with rw.base giving the number of cells[0].
    if (col < rw.base) {
        const std::size_t add = std::size_t(rw.base - col);
        std::vector<std::unique_ptr<CGrdCell>> cells(add);
        cells.reserve(add + rw.cells.size());
        std::move(rw.cells.begin(), rw.cells.end(), std::back_inserter(cells));
        rw.cells = std::move(cells);
        rw.base = col;
    } else if (col - rw.base >= int(rw.cells.size())) {
        rw.cells.resize(std::size_t(col - rw.base) + 1);
    }
    return rw.cells[std::size_t(col - rw.base)];
}

int CGrdMemDataSrc::GtCell(int col, int row, CGrdCell& cell)
{
    const int ri = RwIdx(row);
    // Returns 1 without touching the cell when there is no row node or no stored cell.
    if (ri < 0) return 1;
    const CGrdCell* st = CellAt(m_rws[std::size_t(ri)], col);
    if (!st) return 1;
    cell.AddInfoFrm(*st);
    return 0;
}

int CGrdMemDataSrc::StCell(int col, int row, const CGrdCell& cell)
{
    std::unique_ptr<CGrdCell>& st = MkCell(MkRw(row), col);
    // A slot may be null after growth or DelCell, so the cell is allocated only on its first
    // write.
    if (!st) st = std::make_unique<CGrdCell>();
    st->CpyInfoFrm(cell);
    return 0;
}

int CGrdMemDataSrc::DelCell(int col, int row)
{
    const int ri = RwIdx(row);
    if (ri < 0) return 1;
    Rw& rw = m_rws[std::size_t(ri)];
    const long long idx = static_cast<long long>(col) - rw.base;
    if (idx < 0 || idx >= static_cast<long long>(rw.cells.size())) return 1;
    // Only the cell goes; its slot stays, so the row's other columns keep their numbers.
    rw.cells[std::size_t(idx)].reset();
    return 0;
}

int CGrdMemDataSrc::InsRw(int row)
{
    const int ri = RwIdx(row);
    // A row with no node is left alone and still reports 0.
    if (ri < 0) return 0;
    m_rws.insert(m_rws.begin() + ri, Rw{});
    return 0;
}

int CGrdMemDataSrc::DelRw(int row)
{
    const int ri = RwIdx(row);
    if (ri < 0) return 0;
    m_rws.erase(m_rws.begin() + ri);
    if (m_rws.empty()) m_rwBase = 0;
    return 0;
}

void CGrdMemDataSrc::RnmbrDtaCols(int frm, int dlt)
{
    CGrdWnd* grd = GtGrd();
    if (!grd) return;
    // Each grid column whose data column is at or after frm moves by dlt, so it still refers to
    // the same data after the shift.
    for (int g = 0; g < grd->GtNumCols(); ++g) {
        const int dc = grd->GtDtaCol(g);
        if (dc >= frm) grd->StDtaCol(g, dc + dlt);
    }
}

int CGrdMemDataSrc::InsCol(int col)
{
    if (m_rws.empty()) return 1;
    int pos = col;
    // When a grid column maps to data column col, that grid column's index is used as the insert
    // position.
    if (CGrdWnd* grd = GtGrd()) {
        for (int g = 0; g < grd->GtNumCols(); ++g)
            if (grd->GtDtaCol(g) == col) {
                pos = g;
                break;
            }
    }
    for (Rw& rw : m_rws) {
        const long long idx = static_cast<long long>(pos) - rw.base;
        // Rows whose cells do not reach the position are left unchanged.
        if (idx < 0 || idx >= static_cast<long long>(rw.cells.size())) continue;
        rw.cells.insert(rw.cells.begin() + idx, nullptr);
        // Column 0 is the anchor: before it the new node pushes the heading columns out.
        if (pos < 0) --rw.base;
    }
    if (pos >= 0) RnmbrDtaCols(pos, 1);
    return 0;
}

int CGrdMemDataSrc::DelCol(int col)
{
    if (m_rws.empty()) return 1;
    for (Rw& rw : m_rws) {
        const long long idx = static_cast<long long>(col) - rw.base;
        if (idx < 0 || idx >= static_cast<long long>(rw.cells.size())) continue;
        if (idx + 1 == static_cast<long long>(rw.cells.size())) {
            // The row's last node stays; only its cell goes.
            rw.cells[std::size_t(idx)].reset();
            continue;
        }
        rw.cells.erase(rw.cells.begin() + idx);
        // After a negative column is removed the base rises, so column 0 and the columns after it
        // keep their numbers.
        if (col < 0) ++rw.base;
    }
    if (col >= 0) RnmbrDtaCols(col, -1);
    return 0;
}

int CGrdMemDataSrc::Empty()
{
    m_rws.clear();
    m_rwBase = 0;
    return -1;
}

int CGrdMemDataSrc::FndFrst(const QString& txt, int& col, int& row, int flags)
{
    // FndFrst only sets the starting cursor and leaves the walk to FndNxt: with kFndAllCols it
    // uses col -1 on row 0, otherwise row -1 with col unchanged.
    if (flags & kFndAllCols) {
        col = -1;
        row = 0;
    } else {
        row = -1;
    }
    return FndNxt(txt, col, row, flags);
}

int CGrdMemDataSrc::FndNxt(const QString& txt, int& col, int& row, int flags)
{
    CGrdWnd* grd = GtGrd();
    const int nRws = grd ? grd->GtNumRws() : 0;
    const int nCols = grd ? grd->GtNumCols() : 0;
    if (nRws <= 0 || nCols <= 0) return 1;
    const bool back = flags & kFndBack;
    const bool allCols = flags & kFndAllCols;
    const bool noCase = flags & kFndNoCase;
    const bool part = flags & kFndPart;
    // Case folding both sides makes the match caseless; kFndPart chooses a substring match over a
    // whole-text match.
    const QString needle = noCase ? txt.toCaseFolded() : txt;

    auto matches = [&](const CGrdCell* cell) {
        if (!cell || !cell->IsPrpSt(CGrdCell::kTxt)) return false;
        const QString hay = noCase ? cell->GtTxt().toCaseFolded() : cell->GtTxt();
        return part ? hay.contains(needle) : hay == needle;
    };
    const bool fnd = GrdFndWlk(
        nRws, nCols, back, allCols, col, row, [&](int r) { return RwIdx(r) >= 0; },
        [&](int c, int r) { return matches(CellAt(m_rws[std::size_t(RwIdx(r))], c)); });
    if (!fnd) return 1;
    // The position is recorded only when a match is found.
    m_fndCol = col;
    m_fndRw = row;
    return 0;
}

int CGrdMemDataSrc::Srt(const std::vector<int>& cols, int flags)
{
    const int ri0 = RwIdx(0);
    // Sorting starts at row 0, so heading rows stay on top; at least two rows from row 0 on are
    // needed.
    if (ri0 < 0 || int(m_rws.size()) - ri0 < 2) return 0;
    CGrdWnd* grd = GtGrd();
    auto cmpRws = [&](const Rw& a, const Rw& b) {
        for (const int c : cols) {
            const CGrdCell* ca = CellAt(a, c);
            const CGrdCell* cb = CellAt(b, c);
            // Columns are compared in the order given and the first non-zero result decides, using
            // the grid's comparison when a grid is attached.
            const int r = grd ? grd->NfySortCmp(ca, cb, flags) : CGrdWnd::DfltSortCmp(ca, cb, flags);
            if (r != 0) return r;
        }
        return 0;
    };
    // Only the rows' cell lists move; equal rows keep their order.
    std::stable_sort(m_rws.begin() + ri0, m_rws.end(),
                     [&](const Rw& a, const Rw& b) { return cmpRws(a, b) < 0; });
    return 0;
}

int CGrdMemDataSrc::SrtByCol(int col, int flags) { return Srt({col}, flags); }

int CGrdMemDataSrc::GtPrvNonBlnkCol(int& col, int row)
{
    const int ri = RwIdx(row);
    if (ri < 0) return 1;
    const Rw& rw = m_rws[std::size_t(ri)];
    if (rw.cells.empty()) return 1;
    const int lst = rw.base + int(rw.cells.size()) - 1;
    int strt = col;
    // A start outside the row moves to its nearest end and fails if that end holds no cell.
    // Example: base 0 with 5 cells and col 9 starts at column 4, and column 4 itself is tested.
    if (col < rw.base || col > lst) {
        strt = col < rw.base ? rw.base : lst;
        if (!CellAt(rw, strt)) return 1;
    }
    for (int c = strt; c >= 0; --c) {
        // An in-range start column is skipped, so only columns to its left qualify.
        if (c == col) continue;
        const CGrdCell* cell = CellAt(rw, c);
        if (cell && cell->GtTxtLen() > 0) {
            col = c;
            return 0;
        }
    }
    return 1;
}
