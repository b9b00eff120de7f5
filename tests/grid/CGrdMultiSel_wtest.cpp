// Multi-selection: blocks, the reactions to moves, enumeration, and the grid's operations.
#include "grid/CGrdMultiSel.h"
#include "grid/CGrdWnd.h"

#include <gtest/gtest.h>

namespace {

using namespace CGrdDefs;

class ModGrd : public CGrdWnd {
public:
    Qt::KeyboardModifiers mods;

protected:
    Qt::KeyboardModifiers KyMods() const override { return mods; }
};

std::vector<std::pair<int, int>> Cells(CGrdWnd& g)
{
    std::vector<std::pair<int, int>> out;
    int c = 0, r = 0;
    for (int res = g.EnumFrstSel(c, r); res == 0; res = g.EnumNxtSel(c, r)) {
        out.emplace_back(c, r);
        if (g.GtSht().sel.GtBlkCnt() == 0) break;  // the current cell alone
    }
    return out;
}

TEST(CGrdMultiSel, EnumerationGoesRowByRowThenAnswers1)
{
    ModGrd g;
    g.StNumCols(6, 0);
    g.StNumRws(8, 0);
    g.StMltSel(1);
    EXPECT_EQ(Cells(g), (std::vector<std::pair<int, int>>{{0, 0}}));  // no blocks: the current cell

    CGrdMultiSel& sel = g.GtSht().sel;
    sel.StrtBlk(2, 2);
    sel.EndBlk(3, 3);
    sel.StrtBlk(0, 5);
    sel.EndBlk(0, 5);
    EXPECT_EQ(Cells(g), (std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {2, 3}, {3, 3}, {0, 5}}));
    int c = 0, r = 0;
    EXPECT_EQ(g.EnumNxtSel(c, r), 1);
    int l = 0, t = 0, rt = 0, b = 0;
    EXPECT_EQ(sel.GtTtlRng(l, t, rt, b), 0);
    EXPECT_EQ(std::tuple(l, t, rt, b), std::tuple(0, 2, 3, 5));
    sel.ClrAll();
    EXPECT_EQ(sel.GtTtlRng(l, t, rt, b), 2);
}

TEST(CGrdMultiSel, OverlappingBlocksAnswerTheLaterUnlessTheFirstWins)
{
    CGrdMultiSel sel;
    sel.StMd(CGrdMultiSel::kMdCell);
    sel.StrtBlk(0, 0);
    sel.EndBlk(3, 3);
    sel.StrtBlk(2, 2);
    sel.EndBlk(5, 5);
    int blk = -1;
    EXPECT_EQ(sel.IsSel(2, 2, &blk), 1);
    EXPECT_EQ(blk, 1);
    EXPECT_EQ(sel.IsSel(6, 6, &blk), 0);
    sel.StMd(CGrdMultiSel::kMdCell | CGrdMultiSel::kMdFrstWins);
    sel.StrtBlk(0, 0);
    sel.EndBlk(3, 3);
    sel.StrtBlk(2, 2);
    sel.EndBlk(5, 5);
    EXPECT_EQ(sel.IsSel(2, 2, &blk), 1);
    EXPECT_EQ(blk, 0);
    // Without a block in progress there is nothing to extend.
    sel.ClrAll();
    EXPECT_EQ(sel.EndBlk(1, 1), 1);
    int c = 0, r = 0;
    EXPECT_EQ(sel.GtCurCell(c, r), 1);
}

TEST(CGrdMultiSel, RowSelectionCoversEveryColumn)
{
    ModGrd g;
    g.StNumCols(10, 0);
    g.StNumRws(10, 0);
    g.StMltSel(1);
    g.StRwSelMd(1);
    EXPECT_EQ(g.GtSht().sel.GtMd(), CGrdMultiSel::kMdRw);
    CGrdMultiSel& sel = g.GtSht().sel;
    sel.StrtBlk(5, 4);
    EXPECT_EQ(sel.IsSel(0, 4), 1);
    EXPECT_EQ(sel.IsSel(9, 4), 1);
    // Only real columns: copying a row never reads a column past the last one.
    EXPECT_EQ(sel.IsSel(10, 4), 0);
    EXPECT_EQ(sel.IsSel(5, 5), 0);
    g.StRwSelMd(0);
    EXPECT_EQ(sel.GtMd(), CGrdMultiSel::kMdCell);
    EXPECT_EQ(sel.GtBlkCnt(), 0);
}

TEST(CGrdMultiSel, MovesStartExtendAndAddBlocks)
{
    ModGrd g;
    g.StNumCols(6, 0);
    g.StNumRws(20, 0);
    g.StMltSel(1);
    CGrdSheet& s = g.GtSht();
    CGrdMultiSel& sel = s.sel;

    // Shift with no block in progress: the selection and the current cell stay.
    g.mods = Qt::ShiftModifier;
    EXPECT_EQ(g.GotoRw(5), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 0);
    EXPECT_EQ(g.GtCurRw(), 0);

    // A plain key move starts a block; Shift extends it from its anchor, and the current cell
    // goes where the move went, inside the block.
    g.mods = {};
    EXPECT_EQ(g.GotoRw(3), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 1);
    EXPECT_EQ(g.GtCurRw(), 3);
    g.mods = Qt::ShiftModifier;
    EXPECT_EQ(g.GotoCell(2, 6), 0);
    EXPECT_EQ(g.GtCurRw(), 6);
    EXPECT_EQ(g.GtCurCol(), 2);
    EXPECT_EQ(sel.IsSel(0, 3), 1);
    EXPECT_EQ(sel.IsSel(2, 6), 1);
    EXPECT_EQ(sel.IsSel(1, 4), 1);
    EXPECT_EQ(sel.IsSel(3, 4), 0);
    // Shift back towards the anchor shrinks the block.
    EXPECT_EQ(g.GotoRw(5), 0);
    EXPECT_EQ(g.GtCurRw(), 5);
    EXPECT_EQ(sel.IsSel(2, 5), 1);
    EXPECT_EQ(sel.IsSel(2, 6), 0);

    // The next plain key move starts from the current cell and clears the block.
    g.mods = {};
    EXPECT_EQ(g.GotoRw(6), 0);
    EXPECT_EQ(g.GtCurRw(), 6);
    EXPECT_EQ(g.GtCurCol(), 2);
    EXPECT_EQ(sel.GtBlkCnt(), 1);
    EXPECT_EQ(sel.IsSel(0, 3), 0);
    EXPECT_EQ(sel.IsSel(2, 6), 1);

    // Control with a click adds a block and keeps the others.
    s.msMd = kMsLBtn;
    s.msKyFlgs = Qt::ControlModifier;
    EXPECT_EQ(g.GotoCell(3, 9), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 2);
    EXPECT_EQ(g.GtCurCol(), 3);
    EXPECT_EQ(g.GtCurRw(), 9);
    // Dragging extends the block the button started; the current cell stays where it went down.
    s.msMd = kMsDrag;
    EXPECT_EQ(g.GotoCell(4, 10), 0);
    EXPECT_EQ(sel.IsSel(4, 10), 1);
    EXPECT_EQ(sel.GtBlkCnt(), 2);
    EXPECT_EQ(std::pair(g.GtCurCol(), g.GtCurRw()), std::pair(3, 9));
    // Shift with a click extends the block to the clicked cell, which becomes current.
    s.msMd = kMsLBtn;
    s.msKyFlgs = Qt::ShiftModifier;
    EXPECT_EQ(g.GotoCell(4, 12), 0);
    EXPECT_EQ(sel.IsSel(4, 12), 1);
    EXPECT_EQ(sel.GtBlkCnt(), 2);
    EXPECT_EQ(std::pair(g.GtCurCol(), g.GtCurRw()), std::pair(4, 12));
    // A right click inside the selection keeps it, and its cell becomes current; outside it
    // starts anew.
    s.msMd = kMsRBtn;
    EXPECT_EQ(g.GotoCell(2, 6), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 2);
    EXPECT_EQ(std::pair(g.GtCurCol(), g.GtCurRw()), std::pair(2, 6));
    EXPECT_EQ(g.GotoCell(5, 15), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 1);
    EXPECT_EQ(g.GtCurCol(), 5);
    EXPECT_EQ(g.GtCurRw(), 15);
    // A plain click clears and starts a block.
    s.msMd = kMsLBtn;
    s.msKyFlgs = {};
    EXPECT_EQ(g.GotoCell(1, 1), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 1);
    EXPECT_EQ(sel.IsSel(5, 15), 0);
    s.msMd = kMsKeys;

    EXPECT_EQ(g.ClrSel(), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 0);
    EXPECT_EQ(s.drgRw, s.curRw);
    EXPECT_EQ(g.SelRng(1, 2, 3, 4), 0);
    EXPECT_EQ(sel.IsSel(3, 4), 1);
    EXPECT_EQ(s.drgCol, 3);
    EXPECT_EQ(s.drgRw, 4);
    // A range is limited to the cells: the headings (-1) and what lies past the last column
    // and row are never highlighted, so the walk of the highlight yields cells alone.
    g.ClrSel();
    EXPECT_EQ(g.SelRng(-1, 7, 99, 7), 0);
    EXPECT_EQ(Cells(g), (std::vector<std::pair<int, int>>{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}));
    EXPECT_EQ(std::pair(s.drgCol, s.drgRw), std::pair(5, 7));
    g.ClrSel();
    EXPECT_EQ(g.SelRng(-1, -1, 99, 99), 0);
    int l = 0, t = 0, r = 0, b = 0;
    EXPECT_EQ(sel.GtTtlRng(l, t, r, b), 0);
    EXPECT_EQ(std::tuple(l, t, r, b), std::tuple(0, 0, 5, 19));
    EXPECT_EQ(g.StMltSel(0), 0);
    EXPECT_EQ(sel.GtMd(), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 0);
    // With multi-selection off a range is not kept, but the drag cell still moves.
    EXPECT_EQ(g.SelRng(0, 0, 1, 1), 0);
    EXPECT_EQ(sel.GtBlkCnt(), 0);
}

// The cell walk agrees with IsSel on every cell of the range, in row order.
TEST(CGrdMultiSel, CellWalkMatchesIsSel)
{
    ModGrd g;
    g.StNumCols(12, 0);
    g.StNumRws(40, 0);
    g.StMltSel(1);
    CGrdMultiSel& sel = g.GtSht().sel;
    const int blks[][4] = {{1, 1, 4, 3}, {3, 2, 6, 8}, {10, 20, 11, 20}, {0, 30, 0, 39}, {5, 5, 2, 2}};
    for (const auto& b : blks) {
        sel.StrtBlk(b[0], b[1]);
        sel.EndBlk(b[2], b[3]);
    }
    std::vector<std::pair<int, int>> want;
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 12; ++c)
            if (sel.IsSel(c, r)) want.emplace_back(c, r);
    EXPECT_EQ(Cells(g), want);
}

TEST(CGrdMultiSel, RowEnumerationOf100000RowsMatchesTheCellWalk)
{
    ModGrd g;
    g.StNumCols(36, 0);
    g.StNumRws(100'000, 0);
    g.StMltSel(1);
    g.StRwSelMd(1);
    CGrdMultiSel& sel = g.GtSht().sel;
    g.GotoRw(80'000);  // the current cell widens the range but stays unselected
    sel.ClrAll();
    sel.StrtBlk(3, 10);
    sel.EndBlk(7, 50'000);
    sel.StrtBlk(0, 70'000);
    sel.StrtBlk(1, 60'000);
    sel.EndBlk(1, 40'000);
    sel.StrtBlk(2, 99'999);

    std::vector<int> fromCells;
    int cells = 0;
    int c = 0, r = 0;
    for (int res = g.EnumFrstSel(c, r); res == 0; res = g.EnumNxtSel(c, r)) {
        ++cells;
        if (fromCells.empty() || fromCells.back() != r) fromCells.push_back(r);
    }
    std::vector<int> rows;
    for (int res = g.EnumFrstSelRw(r); res == 0; res = g.EnumNxtSelRw(r)) rows.push_back(r);
    EXPECT_EQ(rows, fromCells);
    ASSERT_EQ(rows.size(), std::size_t(60'000 - 10 + 1 + 1 + 1));
    EXPECT_EQ(cells, int(rows.size()) * 36);
    EXPECT_EQ(rows.front(), 10);
    EXPECT_EQ(rows.back(), 99'999);
    EXPECT_EQ(g.EnumNxtSelRw(r), 1);
}

}  // namespace
