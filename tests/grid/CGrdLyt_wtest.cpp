// The layout of the grid's parts, computed from a sheet and the client size.
#include "grid/CGrdLyt.h"
#include "grid/CGrdSheet.h"

#include <gtest/gtest.h>

namespace {

TEST(CGrdLyt, ScrollBarsAndTabStrip)
{
    // Each row gives the client size, the columns (count and width), the rows (each 20 high) and
    // the tab width, then the expected vertical bar width, horizontal bar height and tab width.
    // For example, with 2 columns of 125 and 10 rows: the 250 fits the 260 right of the 40-wide
    // side heading, but 10 rows need 200 against 180, so a 16 vertical bar leaves 244, the columns
    // overflow and both bars appear.
    struct Row {
        const char* name;
        int w, h;
        int nCols, colW, nRws, tab;
        int wantV, wantH, wantTab;
    } rows[] = {
        {"everything fits: no bars", 300, 200, 2, 75, 5, 0, 0, 0, 0},
        {"rows overflow: vertical only", 300, 200, 2, 75, 10, 0, 16, 0, 0},
        {"columns fit only without the vertical bar: both", 300, 200, 2, 125, 10, 0, 16, 16, 0},
        {"the same columns with rows that fit: none", 300, 200, 2, 125, 8, 0, 0, 0, 0},
        {"columns overflow: horizontal only", 300, 200, 4, 75, 5, 0, 0, 16, 0},
        {"both overflow", 300, 200, 4, 75, 10, 0, 16, 16, 0},
        {"a tab strip keeps the horizontal bar", 300, 200, 1, 75, 1, 100, 0, 16, 100},
        {"and the vertical bar when rows fill the room above it", 300, 200, 1, 75, 9, 100, 16, 16, 100},
        {"a tab strip wider than the room is cut", 300, 200, 1, 75, 1, 1000, 0, 16, 230},
        {"never narrower than 4", 300, 200, 1, 75, 1, 2, 0, 16, 4},
        {"a tiny grid still keeps 4", 50, 200, 1, 75, 1, 100, 0, 16, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CGrdSheet s(nullptr);
        s.vScrlWdth = s.hScrlHght = 16;
        s.nCols = r.nCols;
        s.cols.resize(std::size_t(r.nCols));
        for (auto& c : s.cols) c.wdth = r.colW;
        s.nRws = r.nRws;
        s.rwHghts.Rsz(r.nRws, 20);
        s.tabWdth = r.tab;
        const CGrdLyt l = CalcLyt(s, QSize(r.w, r.h));
        EXPECT_EQ(l.vScrlWdth, r.wantV);
        EXPECT_EQ(l.hScrlHght, r.wantH);
        EXPECT_EQ(l.tabWdth, r.wantTab);
        const int v = r.wantV, hh = r.wantH, t = r.wantTab;
        // The side heading is 40 wide and the top heading 20 high; the bars take their room from
        // the right and bottom edges, and the tab strip shares the bottom band, with the
        // horizontal bar starting at its right edge.
        EXPECT_EQ(l.rcts[CGrdSheet::kRctCellArea], QRect(40, 20, r.w - v - 40, r.h - hh - 20));
        EXPECT_EQ(l.rcts[CGrdSheet::kRctTopHdg], QRect(40, 0, r.w - v - 40, 20));
        EXPECT_EQ(l.rcts[CGrdSheet::kRctSdHdg], QRect(0, 20, 40, r.h - hh - 20));
        EXPECT_EQ(l.rcts[CGrdSheet::kRctCrnr], QRect(0, 0, 40, 20));
        EXPECT_EQ(l.rcts[CGrdSheet::kRctTabs], QRect(0, r.h - hh, t, hh));
        EXPECT_EQ(l.rcts[CGrdSheet::kRctVScrl], QRect(r.w - v, 0, v, r.h - hh));
        EXPECT_EQ(l.rcts[CGrdSheet::kRctHScrl], QRect(t, r.h - hh, r.w - v - t, hh));
        // The sheet keeps its own sizes.
        EXPECT_EQ(s.vScrlWdth, 16);
        EXPECT_EQ(s.tabWdth, r.tab);
    }
}

// With the uniform-height flag set, CalcLyt is expected to give 2'000'000'000 rows a vertical bar
// and no horizontal bar.
TEST(CGrdLyt, UniformHeightsOfManyRowsNeedNoWalk)
{
    CGrdSheet s(nullptr);
    s.vScrlWdth = s.hScrlHght = 16;
    s.unfrmRwHght = 1;
    s.nRws = 2'000'000'000;
    const CGrdLyt l = CalcLyt(s, QSize(300, 200));
    EXPECT_EQ(l.vScrlWdth, 16);
    EXPECT_EQ(l.hScrlHght, 0);
}

}  // namespace
