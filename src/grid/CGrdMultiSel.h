#pragma once
// The selected cells of one sheet: a list of rectangular blocks, fed with every move of the
// drag cell and what caused it. In row-selection mode every block spans all columns.
#include <Qt>
#include <vector>

class CGrdWnd;

class CGrdMultiSel {
public:
    // Mode bits.
    static constexpr int kMdCell = 1;
    static constexpr int kMdRw = 2;
    static constexpr int kMdFrstWins = 0x10;

    explicit CGrdMultiSel(CGrdWnd* grd = nullptr) : m_grd(grd) {}

    void StGrd(CGrdWnd* grd) { m_grd = grd; }
    void ClrAll();
    void StrtBlk(int col, int row);
    int EndBlk(int col, int row);
    int GtCurCell(int& col, int& row) const;
    // The block's selected value (0 when no block holds the cell) and its index.
    int IsSel(int col, int row, int* blkNum = nullptr) const;
    void StMd(int md);
    int GtMd() const { return m_md; }
    int GtTtlRng(int& left, int& top, int& right, int& bottom) const;
    // Marks the union of all blocks for repainting.
    void InvldtAll() const;
    int EnumFrst(int& col, int& row);
    int EnumNxt(int& col, int& row);
    // The rows of the cell enumeration, each once and in the same order, without visiting
    // the cells: the result grid marks rows, and a row-mode selection may span 100,000 rows.
    int EnumFrstRw(int& row);
    int EnumNxtRw(int& row);
    int GtBlkCnt() const { return int(m_blks.size()); }
    bool IsBlkInPrgrs() const { return m_inPrgrs; }

    void OnKyMv(int col, int row, Qt::KeyboardModifiers mods);
    void OnLClk(int col, int row, Qt::KeyboardModifiers mods);
    void OnRClk(int col, int row);
    void OnMsMv(int col, int row);

private:
    struct Blk {
        int strtCol = 0, endCol = 0, strtRw = 0, endRw = 0;
        int left = 0, right = 0, top = 0, bottom = 0;
        int selVal = 1;
    };
    void Nrmlz(Blk& b) const;
    int LstCol() const;
    // Column spans of the blocks that hold a row, merged; cached per row for the walk.
    const std::vector<std::pair<int, int>>& RwSpns(int row);
    bool NxtInRng(int& col, int& row);

    CGrdWnd* m_grd;
    std::vector<Blk> m_blks;
    int m_anchCol = -1, m_anchRw = -1;
    bool m_inPrgrs = false;
    int m_md = 0;
    bool m_newBlk = false;
    int m_stpCnt = 0;
    int m_lstCol = -1, m_lstRw = -1;
    // Enumeration.
    bool m_enumVld = false;
    int m_eL = 0, m_eT = 0, m_eR = 0, m_eB = 0;
    int m_eCol = 0, m_eRw = 0;
    int m_spnRw = -1;
    std::vector<std::pair<int, int>> m_spns;
    std::vector<std::pair<int, int>> m_rwRngs;
    std::size_t m_rwRngIdx = 0;
    int m_rwNxt = 0;
};
