// The grid window: setup, sheets, cell types, cell access, positions, navigation and sizes,
// checked through a subclass that records its notifications.
#include "grid/CGrdCellType.h"
#include "grid/CGrdMemDataSrc.h"
#include "grid/CGrdWnd.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace CGrdDefs;

// A grid that turns each notification it overrides into one line of `log`, so a test can compare
// the exact order of notifications. The public fields let a test steer the answers: the two move
// permissions, whether hitting the bottom grows the grid, and the key modifiers the grid reads.
class RecGrd : public CGrdWnd {
public:
    using CGrdWnd::CGrdWnd;
    QStringList log;
    // Returned by NfyCanMoveCell; a test sets 0 to refuse cell moves, and GotoCell and GotoRw then
    // return 2 with every position unchanged.
    int canMvCell = 1;
    int canMvView = 1;
    // When true, NfyHitBottom grows the row count by the rows the source added, which is what lets
    // GotoRw land past the old last row.
    bool grwOnHitBtm = false;
    // The sheet that is current while each NfySheetSetup runs; the sheet-count test expects {1,
    // 2}, so the grid must switch to each new sheet before notifying it.
    std::vector<int> shtDrngSetup;
    Qt::KeyboardModifiers mods;

    void NfySetup() override { log << "Setup"; }
    void NfySheetSetup(int sht) override
    {
        log << QStringLiteral("SheetSetup(%1)").arg(sht);
        // Reads GtShtNum rather than `sht` so the test can tell whether the grid made the sheet
        // current, not just which number it passed.
        shtDrngSetup.push_back(GtShtNum());
    }
    int NfyCanMoveCell(int oc, int orw, int nc, int nr) override
    {
        log << QStringLiteral("CanMoveCell(%1,%2,%3,%4)").arg(oc).arg(orw).arg(nc).arg(nr);
        return canMvCell;
    }
    int NfyCanMoveView(int olc, int otr, int nlc, int ntr) override
    {
        log << QStringLiteral("CanMoveView(%1,%2,%3,%4)").arg(olc).arg(otr).arg(nlc).arg(ntr);
        return canMvView;
    }
    void NfyHitBottom(int n, int past, int added) override
    {
        log << QStringLiteral("HitBottom(%1,%2,%3)").arg(n).arg(past).arg(added);
        // Grows to n + added rows, so with 100 rows and 5 added the grid reaches 105 and row 104
        // exists.
        if (grwOnHitBtm) StNumRws(n + added, 0);
    }
    void NfyColChg(int o, int n) override { log << QStringLiteral("ColChg(%1,%2)").arg(o).arg(n); }
    void NfyRowChg(int o, int n) override { log << QStringLiteral("RowChg(%1,%2)").arg(o).arg(n); }
    void NfyCellChg(int oc, int nc, int orw, int nr) override
    {
        log << QStringLiteral("CellChg(%1,%2,%3,%4)").arg(oc).arg(nc).arg(orw).arg(nr);
    }
    void NfyLeftColChg(int o, int n) override { log << QStringLiteral("LeftColChg(%1,%2)").arg(o).arg(n); }
    void NfyTopRowChg(int o, int n) override { log << QStringLiteral("TopRowChg(%1,%2)").arg(o).arg(n); }
    void NfyGetCell(int col, int row, CGrdCell& cell) override
    {
        // Supplies text only for data rows of column 7 (row -1 is the heading), giving "row 2" for
        // row 2; the indirect-cell and best-fit tests measure these texts.
        if (col == 7 && row >= 0) cell.StTxt(QStringLiteral("row %1").arg(row));
    }
    void NfySetCell(int col, int row, CGrdCell&) override { log << QStringLiteral("SetCell(%1,%2)").arg(col).arg(row); }
    void NfyMenuCmd(int col, int row, int sctn, int id) override
    {
        log << QStringLiteral("MenuCmd(%1,%2,%3,%4)").arg(col).arg(row).arg(sctn).arg(id);
    }
    void NfyAdjLayout(QRect& ca, QRect&, QRect&, QRect&, QRect&, QRect&, QRect&) override
    {
        log << QStringLiteral("AdjLayout(%1x%2)").arg(ca.width()).arg(ca.height());
    }

protected:
    // Lets a test set the modifiers the grid sees without a real keyboard.
    Qt::KeyboardModifiers KyMods() const override { return mods; }
};

// A source whose rows can be appended and whose moves can be refused.
class AppndSrc : public CGrdMemDataSrc {
public:
    int canMv = 1;
    int add = 0;
    // Every move is answered with `canMv`, so 0 makes the source refuse any move.
    int CanMv(int, int, int, int) override { return canMv; }
    int AppndRws(int, int wanted, int& added) override
    {
        // Reports no more rows than `add`: with 5 wanted and add 10 the grid is told 5; with add 0
        // nothing is added.
        added = std::min(wanted, add);
        return 0;
    }
};

// Lays the grid out at a cell area of areaW x areaH with both bars of 16 pixels shown.
void Lay(CGrdWnd& g, int areaW, int areaH)
{
    CGrdSheet& s = g.GtSht();
    // Fixes both bar sizes so the window size needed for a given cell area is known in advance.
    s.vScrlWdth = s.hScrlHght = 16;
    // Window size = side heading + area + vertical bar across, top heading + area + horizontal bar
    // down.
    g.resize(s.sdHdgWdth + areaW + 16, s.topHdgHght + areaH + 16);
    g.show();
    // Lets Qt handle the show and resize before AdjLyt reads the widget size.
    QApplication::processEvents();
    g.AdjLyt();
    // A bar the layout hides gives its room to the cell area.
    const int dw = areaW - s.cellAreaWdth, dh = areaH - s.cellAreaHght;
    if (dw || dh) {
        g.resize(g.width() + dw, g.height() + dh);
        QApplication::processEvents();
        g.AdjLyt();
    }
    // Fails the test if the second layout still misses the asked size.
    ASSERT_EQ(QSize(s.cellAreaWdth, s.cellAreaHght), QSize(areaW, areaH));
}

TEST(CGrdWnd, SetupNotificationsOnlyWhenBoundToADialogControl)
{
    QWidget dlg;
    auto* lyt = new QVBoxLayout(&dlg);
    auto* ctl = new QWidget(&dlg);
    ctl->setProperty("ctrlId", 1010);
    lyt->addWidget(ctl);
    RecGrd g;
    // A grid built alone is not bound to anything yet, so neither setup notification is raised.
    EXPECT_FALSE(g.log.contains("Setup"));
    EXPECT_TRUE(g.log.filter("SheetSetup").isEmpty());

    // No child has control id 4711, so binding fails with 0 and nothing is notified.
    EXPECT_EQ(g.AttchDlgItm(4711, &dlg), 0);
    EXPECT_TRUE(g.log.filter("Setup").isEmpty());
    g.log.clear();
    // The control whose `ctrlId` is 1010 is found; the grid takes its parent, its place in the
    // layout and its id, and raises Setup before SheetSetup(0).
    EXPECT_EQ(g.AttchDlgItm(1010, &dlg), 1);
    EXPECT_EQ(g.log.filter("Setup"), (QStringList{"Setup", "SheetSetup(0)"}));
    EXPECT_EQ(g.parentWidget(), &dlg);
    EXPECT_EQ(lyt->indexOf(&g), 0);
    // The placeholder control is out of the layout once the grid stands in its place.
    EXPECT_EQ(lyt->indexOf(ctl), -1);
    EXPECT_EQ(g.property("ctrlId").toInt(), 1010);
    // The parts exist once, whatever created them.
    EXPECT_EQ(g.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 9);
    // Runs any pending deferred deletions while the dialog still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CGrdWnd, SheetCountOutsideTheRangeChangesNothing)
{
    RecGrd g;
    // The count must lie in 1..1024: 0 and 1025 return 1 and leave one sheet.
    EXPECT_EQ(g.StNumShts(0), 1);
    EXPECT_EQ(g.StNumShts(1025), 1);
    EXPECT_EQ(g.GtNumShts(), 1);
    EXPECT_TRUE(g.log.filter("SheetSetup").isEmpty());

    // Growing from 1 to 3 sets up only the new sheets 1 and 2, and the current sheet is back at 0
    // afterwards.
    EXPECT_EQ(g.StNumShts(3), 0);
    EXPECT_EQ(g.log.filter("SheetSetup"), (QStringList{"SheetSetup(1)", "SheetSetup(2)"}));
    EXPECT_EQ(g.shtDrngSetup, (std::vector<int>{1, 2}));
    EXPECT_EQ(g.GtShtNum(), 0);

    g.GtSht().tabWdth = 50;
    // After switching to sheet 2 the tab width set while sheet 0 was current still reads 50.
    EXPECT_EQ(g.StShtNum(2, 1), 0);
    EXPECT_EQ(g.GtSht().tabWdth, 50);
    // With three sheets, number 3 is out of range and is refused with 1.
    EXPECT_EQ(g.StShtNum(3, 1), 1);
    // Shrinking to 2 sheets while sheet 2 is current leaves sheet 1 current.
    EXPECT_EQ(g.StNumShts(2), 0);
    EXPECT_EQ(g.GtShtNum(), 1);
    EXPECT_EQ(g.GtNumShts(), 2);
    EXPECT_EQ(g.StNumShts(1024), 0);
}

TEST(CGrdWnd, TheFirstDerivedCellTypeGetsId4)
{
    RecGrd g;
    CGrdCellType mine;
    // Ids 0 to 3 are taken by the grid's own types, so the first added type gets 4 and is bound to
    // this grid.
    EXPECT_EQ(g.AdCellTyp(&mine), 4);
    EXPECT_EQ(mine.GtId(), 4);
    EXPECT_EQ(mine.GtGrd(), &g);
    EXPECT_EQ(g.AdCellTyp(nullptr), -1);
    EXPECT_EQ(g.GtCellTyp(4), &mine);
    // An id with no type falls back to type 0 rather than null.
    EXPECT_EQ(g.GtCellTyp(99), g.GtCellTyp(0));
    EXPECT_EQ(g.GtCellTyp(0)->GtId(), 0);
    EXPECT_EQ(g.GtCellTyp(3)->GtId(), 3);

    g.StNumCols(2, 0);
    g.StNumRws(2, 0);
    CGrdCell c;
    c.StCellTyp(4);
    g.StCell(1, 1, c);
    // The cell's type id 4 resolves to the added type; a cell with no type set gets type 0.
    EXPECT_EQ(g.GtCellTypOfCell(1, 1), &mine);
    EXPECT_EQ(g.GtCellTypOfCell(0, 1), g.GtCellTyp(0));
}

TEST(CGrdWnd, DataSourcesGetIdsFromOne)
{
    RecGrd g;
    std::vector<std::unique_ptr<CGrdMemDataSrc>> srcs;
    for (int i = 1; i <= 17; ++i) {
        srcs.push_back(std::make_unique<CGrdMemDataSrc>());
        // Sources are numbered from 1 in the order they are added, each bound to the grid.
        EXPECT_EQ(g.AdDtaSrc(srcs.back().get()), i);
        EXPECT_EQ(srcs.back()->GtGrd(), &g);
    }
    EXPECT_EQ(g.AdDtaSrc(nullptr), -1);
}

TEST(CGrdWnd, CellsAsShownLayerDefaultsSourceAndNotification)
{
    RecGrd g;
    g.StNumCols(8, 0);
    g.StNumRws(3, 0);
    CGrdCell bold;
    bold.StFnt(QFont(QStringLiteral("Sans"), 10, QFont::Bold));
    // Column 2's default cell carries the bold font; the stored cell only a background colour.
    g.GtSht().cols[2].dfltCell.CpyInfoFrm(bold);
    CGrdCell stored;
    stored.StBkClr(ColorRef::rgb(1, 2, 3));
    ASSERT_EQ(g.StCell(2, 1, stored), 0);
    // Storing a cell raises NfySetCell with its column and row.
    EXPECT_TRUE(g.log.contains("SetCell(2,1)"));

    CGrdCell c;
    // The indirect read merges layers: bold font from the column default and the background from
    // the stored cell.
    g.GtCellIndrct(2, 1, c);
    ASSERT_NE(c.GtFnt(), nullptr);
    EXPECT_TRUE(c.GtFnt()->bold());
    EXPECT_EQ(c.GtBkClr(), ColorRef::rgb(1, 2, 3));
    // Row -1 is the top heading, which takes the heading default's background and, per this test,
    // alignment 36.
    g.GtCellIndrct(2, -1, c);
    EXPECT_EQ(c.GtBkClr(), g.GtSht().hdgDfltCell.GtBkClr());
    EXPECT_EQ(c.GtAlgn(), 36);
    // The derived grid supplies column 7's texts.
    g.GtCellIndrct(7, 2, c);
    EXPECT_EQ(c.GtTxt(), "row 2");
    // Past the last row only the defaults.
    g.GtCellIndrct(7, 3, c);
    EXPECT_FALSE(c.IsPrpSt(CGrdCell::kTxt));

    // Column 8 is outside 8 columns: both store and read return 1.
    EXPECT_EQ(g.StCell(8, 0, stored), 1);
    EXPECT_EQ(g.GtCell(8, 0, c), 1);
    EXPECT_EQ(g.GtCell(2, 1, c), 0);
    // The direct read gives just the stored properties, without the column default's font.
    EXPECT_EQ(c.GtPrpFlgs(), CGrdCell::kBkClr);
}

class Nav : public testing::Test {
protected:
    RecGrd g;
    // Ten 75-pixel columns and 100 20-pixel rows in a 300 x 200 area: 4 columns and 10 rows fit;
    // the log is cleared so each test sees only its own notifications.
    void SetUp() override
    {
        g.StNumCols(10, 0);
        g.StNumRws(100, 0);
        Lay(g, 300, 200);
        g.log.clear();
    }
};

TEST_F(Nav, AMoveRaisesTheChangesInOrder)
{
    ASSERT_EQ(g.GotoCell(6, 50), 0);
    EXPECT_EQ(g.log, (QStringList{"CanMoveCell(0,0,6,50)", "CanMoveView(0,0,6,50)", "ColChg(0,6)", "RowChg(0,50)",
                                  "CellChg(0,6,0,50)", "LeftColChg(0,3)", "TopRowChg(0,41)"}));
    EXPECT_EQ(g.GtCurCol(), 6);
    EXPECT_EQ(g.GtCurRw(), 50);

    // Only what changed is told; the cell change once.
    g.log.clear();
    ASSERT_EQ(g.GotoCol(5), 0);
    // Column 5 is still inside columns 3..6, so the view is not asked and the row is not told; the
    // cell change is told once.
    EXPECT_EQ(g.log, (QStringList{"CanMoveCell(6,50,5,50)", "ColChg(6,5)", "CellChg(6,5,50,50)"}));
    g.log.clear();
    EXPECT_EQ(g.StTopRw(g.GtTopRw()), 0);
    EXPECT_EQ(g.StLftCol(g.GtLftCol()), 0);
    // Setting top row and left column to their current values returns 0 and notifies nothing.
    EXPECT_TRUE(g.log.isEmpty());
}

TEST_F(Nav, RefusalsLeaveEveryPositionAsItWas)
{
    struct Row {
        const char* name;
        int cell, view, src;
        int col, row;
    } rows[] = {
        {"the grid refuses the cell", 0, 1, 1, 2, 3},
        {"the grid refuses the view", 1, 0, 1, 2, 60},
        {"the data source refuses", 1, 1, 0, 2, 3},
    };
    AppndSrc src;
    // The source is attached to every column, so its CanMv takes part in each move.
    for (auto& c : g.GtSht().cols) c.dtaSrc = &src;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g.canMvCell = r.cell;
        g.canMvView = r.view;
        src.canMv = r.src;
        const CGrdSheet& s = g.GtSht();
        // Snapshot of current, drag, top and left positions, compared after each refused move.
        const auto before = std::tuple(s.curCol, s.curRw, s.drgCol, s.drgRw, s.topRw, s.lftCol);
        g.log.clear();
        // Each refusal, whoever gives it, makes both GotoCell and GotoRw return 2.
        EXPECT_EQ(g.GotoCell(r.col, r.row), 2);
        EXPECT_EQ(g.GotoRw(r.row), 2);
        EXPECT_EQ(std::tuple(s.curCol, s.curRw, s.drgCol, s.drgRw, s.topRw, s.lftCol), before);
        EXPECT_TRUE(g.log.filter("Chg").isEmpty());
    }
    g.canMvView = 0;
    // A refused view refuses a direct top-row change as well, with 2.
    EXPECT_EQ(g.StTopRw(5), 2);
    EXPECT_EQ(g.GtTopRw(), 0);
}

TEST_F(Nav, GoingPastTheLastRowAsksForMoreRows)
{
    AppndSrc src;
    // Attached to the sheet, the source is asked for rows when a move passes the end.
    g.GtSht().dtaSrc = &src;
    // Row 105 of 100: the grid reports 100 rows, 105 - 100 + 1 = 6 rows past, 0 added, and stops
    // at the last row, 99.
    EXPECT_EQ(g.GotoRw(100 + 5), 0);
    EXPECT_EQ(g.log.filter("HitBottom"), QStringList{"HitBottom(100,6,0)"});
    EXPECT_EQ(g.GtCurRw(), 99);
    g.log.clear();
    // Already on row 99, the same request still asks for rows but returns 1.
    EXPECT_EQ(g.GotoRw(100 + 5), 1);
    EXPECT_EQ(g.log.filter("HitBottom"), QStringList{"HitBottom(100,6,0)"});
    EXPECT_EQ(g.GtCurRw(), 99);

    // A grid that takes the added rows moves onto them.
    src.add = 10;
    g.grwOnHitBtm = true;
    g.log.clear();
    // Row 104 is 5 rows past; the source adds min(5, 10) = 5, the grid grows to 105 and the move
    // lands on 104.
    EXPECT_EQ(g.GotoRw(104), 0);
    EXPECT_EQ(g.log.filter("HitBottom"), QStringList{"HitBottom(100,5,5)"});
    EXPECT_EQ(g.GtNumRws(), 105);
    EXPECT_EQ(g.GtCurRw(), 104);

    // A negative row is clamped to row 0.
    EXPECT_EQ(g.GotoRw(-3), 0);
    EXPECT_EQ(g.GtCurRw(), 0);
}

TEST_F(Nav, PagingWalksOneScreen)
{
    // 200 pixels of 20-pixel rows, 300 pixels of 75-pixel columns.
    EXPECT_EQ(g.MvCurRw(kMvPgFwd), 0);
    EXPECT_EQ(g.GtCurRw(), 10);
    EXPECT_EQ(g.MvCurRw(kMvPgFwd), 0);
    EXPECT_EQ(g.GtCurRw(), 20);
    // At row 20 the top becomes 11 so that row 20 is the last of the ten shown.
    EXPECT_EQ(g.GtTopRw(), 11);
    EXPECT_EQ(g.MvCurRw(kMvPgBack), 0);
    EXPECT_EQ(g.GtCurRw(), 10);
    EXPECT_EQ(g.MvCurRw(kMvLst), 0);
    EXPECT_EQ(g.GtCurRw(), 99);
    // The last row is 99 and the largest top row 100 - 10 = 90.
    EXPECT_EQ(g.GtTopRw(), 90);
    EXPECT_EQ(g.MvCurRw(kMvFrst), 0);
    EXPECT_EQ(g.GtTopRw(), 0);

    EXPECT_EQ(g.MvTopRw(kMvPgFwd), 0);
    EXPECT_EQ(g.GtTopRw(), 10);
    EXPECT_EQ(g.MvTopRw(kMvLst), 0);
    EXPECT_EQ(g.GtTopRw(), 90);
    // Moving forward from the largest top row keeps it and still returns 0.
    EXPECT_EQ(g.MvTopRw(kMvFwd), 0);  // already the largest: stays
    EXPECT_EQ(g.GtTopRw(), 90);
    EXPECT_EQ(g.MvTopRw(kMvFrst), 0);
    g.log.clear();
    EXPECT_EQ(g.MvTopRw(kMvBack), 0);  // never above row 0
    EXPECT_EQ(g.GtTopRw(), 0);
    // Moving back from row 0 changes nothing, so nothing is told.
    EXPECT_TRUE(g.log.isEmpty());

    ASSERT_EQ(g.GotoCol(2), 0);
    EXPECT_EQ(g.MvCurCol(kMvPgFwd), 0);
    EXPECT_EQ(g.GtCurCol(), 7);
    EXPECT_EQ(g.MvCurCol(kMvPgBack), 0);
    EXPECT_EQ(g.GtCurCol(), 2);
    EXPECT_EQ(g.MvCurCol(kMvLst), 0);
    EXPECT_EQ(g.GtCurCol(), 9);
    // Last column 9 with 4 columns shown gives left column 10 - 4 = 6.
    EXPECT_EQ(g.GtLftCol(), 6);
    EXPECT_EQ(g.MvLftCol(kMvFrst), 0);
    EXPECT_EQ(g.GtLftCol(), 0);
}

TEST(CGrdWnd, LargestTopRowOf1200RowsIn400Pixels)
{
    RecGrd g;
    g.StNumCols(1, 0);
    g.StNumRws(1200, 0);
    Lay(g, 200, 400);
    EXPECT_EQ(g.GtSht().cellAreaHght, 400);
    // 400 pixels hold 20 rows of 20 pixels, so the largest top row is 1200 - 20 = 1180.
    EXPECT_EQ(g.GtSht().maxTopRw, 1180);
    EXPECT_EQ(g.StTopRw(5000), 0);  // not clamped until the next layout
    g.AdjLyt();
    // The next layout pulls the out-of-range top row back to 1180.
    EXPECT_EQ(g.GtTopRw(), 1180);
    EXPECT_EQ(g.MvCurRw(kMvLst), 0);
    EXPECT_EQ(g.GtTopRw(), 1180);
}

TEST(CGrdWnd, UniformHeightsStayOnAbove64000Rows)
{
    RecGrd g;
    g.StNumCols(1, 0);
    // The sheet has no rows yet, so this height goes nowhere.
    g.StRwHght(0, 5);  // outside the sheet: nothing
    EXPECT_EQ(g.StNumRws(64000, 0), 0);
    // At 64,000 rows each row keeps its own height.
    EXPECT_EQ(g.GtSht().unfrmRwHght, 0);
    EXPECT_EQ(g.StRwHght(3, 33), 0);
    EXPECT_EQ(g.GtRwHght(3), 33);
    EXPECT_EQ(g.StNumRws(64001, 0), 0);
    EXPECT_EQ(g.GtSht().unfrmRwHght, 1);
    // One more row switches to uniform heights, and row 3 reads the default 20 instead of its own
    // 33.
    EXPECT_EQ(g.GtRwHght(3), 20);
    EXPECT_EQ(g.StNumRws(10, 0), 0);
    // Shrinking to 10 rows does not switch uniform heights off.
    EXPECT_EQ(g.GtSht().unfrmRwHght, 1);
    EXPECT_EQ(g.StRwHght(3, 25), 0);
    // With uniform heights, setting one row's height sets every row: row 7 reads 25; row 10 is
    // past the end and reads 0.
    EXPECT_EQ(g.GtRwHght(7), 25);
    EXPECT_EQ(g.GtRwHght(10), 0);
    EXPECT_EQ(g.StUnfrmRwHght(0), 0);
    EXPECT_EQ(g.GtRwHght(7), 25);
    // Switching uniform off keeps 25 for the rows, and the height table holds just the 10 rows.
    EXPECT_EQ(g.GtSht().rwHghts.GtSz(), 10);
}

TEST(CGrdWnd, EachNewRowHeightIsWrittenOnce)
{
    RecGrd g;
    g.StNumCols(1, 0);
    const CGrdRwHghts& hs = g.GtSht().rwHghts;
    for (int n = 0; n < 100'000; ++n) {
        ASSERT_EQ(g.StNumRws(n + 1, 0), 0);
        if (n + 1 == 64'000) {
            // Growing one row at a time writes only each new row's entry, so 64,000 rows cost
            // 64,000 writes, not a rewrite of the table per step.
            EXPECT_EQ(hs.GtWrts(), 64'000);
        }
    }
    // Past 64,000 rows the heights are uniform: no more writes.
    EXPECT_EQ(hs.GtWrts(), 64'000);
    EXPECT_EQ(g.GtNumRws(), 100'000);
    // Growing the row count leaves the current row at 0.
    EXPECT_EQ(g.GtCurRw(), 0);
}

TEST(CGrdWnd, SizesOutsideTheirRanges)
{
    RecGrd g;
    // 32001 columns and any negative count are refused with 1.
    EXPECT_EQ(g.StNumCols(32001, 0), 1);
    EXPECT_EQ(g.StNumCols(-1, 0), 1);
    EXPECT_EQ(g.StNumRws(-1, 0), 1);
    EXPECT_EQ(g.StNumCols(3, 0), 0);
    // With columns present the current column becomes 0.
    EXPECT_EQ(g.GtCurCol(), 0);
    EXPECT_EQ(g.StColWdth(-1, 30), 1);
    EXPECT_EQ(g.GtSht().sdHdgWdth, 30);
    EXPECT_EQ(g.StColWdth(3, 30), 1);
    // A column past the last reads width 1.
    EXPECT_EQ(g.GtColWdth(7), 1);
    EXPECT_EQ(g.StDefColWdth(-1), 1);
    EXPECT_EQ(g.StDefRwHght(0), 1);
    // Default row heights of 0 and 1025 are refused.
    EXPECT_EQ(g.StDefRwHght(1025), 1);
    EXPECT_EQ(g.StTopHdgHght(1025), 1);
    // At most 64 heading rows; 2 is accepted and used below.
    EXPECT_EQ(g.StTopHdgNumRws(65), 1);
    EXPECT_EQ(g.StTopHdgNumRws(2), 0);
    EXPECT_EQ(g.StTopHdgRwHght(0, 10), 1);
    EXPECT_EQ(g.StTopHdgRwHght(-3, 10), 1);
    // Index -2 with 1025 is refused with 2, index 0 and -3 with 1; index -2 with 20 is accepted.
    EXPECT_EQ(g.StTopHdgRwHght(-2, 1025), 2);
    EXPECT_EQ(g.StTopHdgRwHght(-2, 20), 0);
    // Heading rows keep their shares of a new height.
    EXPECT_EQ(g.StTopHdgHght(80), 0);
    // A heading height of 80 over two rows is shared as 40 and 40.
    EXPECT_EQ(g.GtSht().topHdgRwHghts, (std::vector<int>{40, 40}));
    EXPECT_EQ(g.BstFt(-2, 0, 20, 0), 1);
    EXPECT_EQ(g.BstFt(0, 3, 20, 0), 2);
    // Best fit with three columns: first column -2 gives 1, last column 3 gives 2, first after
    // last gives 3.
    EXPECT_EQ(g.BstFt(2, 1, 20, 0), 3);
    EXPECT_EQ(g.StLckdRws(1), 1);
    // One locked row with no rows and four locked columns of three are both refused.
    EXPECT_EQ(g.StLckdCols(4), 1);
}

TEST(CGrdWnd, BestFitTakesTheWidestTextOfTheExaminedRows)
{
    RecGrd g;
    g.StNumCols(8, 0);
    g.StNumRws(50, 0);
    CGrdCell h;
    h.StTxt(QStringLiteral("A much longer heading text"));
    // The heading text is stored in the sheet's memory source at row -1 of column 7.
    g.GtSht().memDtaSrc.StCell(7, -1, h);
    const QFontMetrics fm(g.font());
    ASSERT_EQ(g.BstFt(7, 7, 20, 0), 0);
    int wdst = 0;
    for (int r = 0; r < 20; ++r) wdst = std::max(wdst, fm.horizontalAdvance(QStringLiteral("row %1").arg(r)));
    // Last argument 0 leaves the heading out: the width is the widest "row N" of rows 0 to 19,
    // plus 6 and 2.
    EXPECT_EQ(g.GtColWdth(7), wdst + 6 + 2);
    ASSERT_EQ(g.BstFt(7, 7, 20, 1), 0);
    // Last argument 1 takes the heading in, and its longer text sets the width.
    EXPECT_EQ(g.GtColWdth(7), fm.horizontalAdvance(h.GtTxt()) + 6 + 2);
    // Column 0 has no text at all: the 3-pixel minimum plus 2.
    ASSERT_EQ(g.BstFt(0, 0, 20, 0), 0);
    // 3 + 6 + 2 = 11 when a column has no text.
    EXPECT_EQ(g.GtColWdth(0), 11);
}

TEST(CGrdWnd, MovingAColumn)
{
    struct Row {
        const char* name;
        int frm, to, insBfr, res;
        std::vector<int> order;
    } rows[] = {
        {"before the next column: no move", 2, 3, 1, 0, {0, 1, 2, 3, 4, 5}},
        {"after itself: no move", 2, 2, 0, 0, {0, 1, 2, 3, 4, 5}},
        {"before column 5", 2, 5, 1, 0, {0, 1, 3, 4, 2, 5}},
        {"after column 5", 2, 5, 0, 0, {0, 1, 3, 4, 5, 2}},
        {"to the front", 4, 0, 1, 0, {4, 0, 1, 2, 3, 5}},
        {"to the end", 2, 6, 1, 0, {0, 1, 3, 4, 5, 2}},
        {"past the end", 2, 7, 1, 1, {0, 1, 2, 3, 4, 5}},
        {"from outside", 6, 0, 1, 1, {0, 1, 2, 3, 4, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RecGrd g;
        g.StNumCols(6, 0);
        g.StColWdth(2, 99);
        // insBfr 1 puts column frm before column `to`, 0 after it; `to` equal to the column count
        // means the end, one more is out of range and returns 1.
        EXPECT_EQ(g.MvColPos(r.frm, r.to, r.insBfr), r.res);
        std::vector<int> order;
        // GtDtaCol maps each shown position to its data column.
        for (int c = 0; c < 6; ++c) order.push_back(g.GtDtaCol(c));
        EXPECT_EQ(order, r.order);
        // The width travels with the column.
        for (int c = 0; c < 6; ++c) EXPECT_EQ(g.GtColWdth(c) == 99, order[std::size_t(c)] == 2);
    }
}

TEST(CGrdWnd, LockedRowsNeverScroll)
{
    RecGrd g;
    g.StNumCols(2, 0);
    g.StNumRws(100, 0);
    Lay(g, 300, 200);
    EXPECT_EQ(g.StLckdRws(2), 0);
    // Two locked rows of 20 pixels are 40 pixels, and the top row starts at 2, the first unlocked
    // row.
    EXPECT_EQ(g.GtSht().lckdRwsHght, 40);
    EXPECT_EQ(g.GtTopRw(), 2);
    EXPECT_EQ(g.GotoRw(50), 0);
    // 200 - 40 = 160 pixels scroll, 8 rows, so row 50 last gives top 43.
    EXPECT_EQ(g.GtTopRw(), 50 - 160 / 20 + 1);
    EXPECT_EQ(g.GotoRw(1), 0);
    // Going to locked row 1 scrolls back only to top 2, since locked rows are always shown.
    EXPECT_EQ(g.GtTopRw(), 2);
    QRect r;
    EXPECT_EQ(g.GtCellRct(1, 3, r), 0);
    // Row 3 follows the 40 locked pixels and row 2, so y = 60; column 1 starts at x = 75.
    EXPECT_EQ(r, QRect(75, 60, 75, 20));
    int col = 0, row = 0;
    // y 45 falls in the first scrolling row, which is the top row 2; y 25 in locked row 1.
    EXPECT_EQ(g.GtCellFrmPt(80, 45, col, row, r), 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(g.GtCellFrmPt(80, 25, col, row, r), 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(g.GtCellFrmPt(-1, 25, col, row, r), 1);
    // Two 75-pixel columns end at x 150, so x 200 and x -1 hit no cell.
    EXPECT_EQ(g.GtCellFrmPt(200, 25, col, row, r), 1);  // right of the last column
}

TEST(CGrdWnd, DeletingARowShrinksTheGrid)
{
    RecGrd g;
    g.StNumCols(1, 0);
    g.StNumRws(3, 0);
    CGrdCell c;
    for (int r = 0; r < 3; ++r) {
        c.StTxt(QString::number(r));
        g.StCell(0, r, c);
    }
    // Row 3 does not exist in 3 rows.
    EXPECT_EQ(g.DelRw(3), 1);
    EXPECT_EQ(g.DelRw(1), 0);
    EXPECT_EQ(g.GtNumRws(), 2);
    g.GtCellIndrct(0, 1, c);
    // After deleting row 1 its old row 2 text has moved up to row 1.
    EXPECT_EQ(c.GtTxt(), "2");
}

TEST(CGrdWnd, TheLayoutTakesTheFocusOnlyWhenShown)
{
    QWidget win;
    auto* lyt = new QVBoxLayout(&win);
    auto* ed = new QLineEdit(&win);
    lyt->addWidget(ed);
    auto* g = new RecGrd(&win);
    lyt->addWidget(g);
    g->hide();
    win.show();
    win.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    ed->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ed);
    g->resize(300, 200);
    g->AdjLyt();
    QApplication::processEvents();
    // Laying out a hidden grid leaves the focus where it was.
    EXPECT_EQ(QApplication::focusWidget(), ed);

    g->show();
    QApplication::processEvents();
    g->log.clear();
    g->AdjLyt();
    QApplication::processEvents();
    // Once shown, a layout moves the focus to the cell area and is told exactly once.
    EXPECT_EQ(QApplication::focusWidget(), g->GtPrt(CGrdPrtKnd::CellArea)->Wdgt());
    EXPECT_EQ(g->log.filter("AdjLayout").size(), 1);
    // Qt's own resizes lay the grid out as well.
    g->log.clear();
    win.resize(win.width() + 40, win.height() + 40);
    QApplication::processEvents();
    EXPECT_FALSE(g->log.filter("AdjLayout").isEmpty());
    // The cell area widget stands where the sheet's layout rectangle says.
    EXPECT_EQ(g->GtPrt(CGrdPrtKnd::CellArea)->Wdgt()->geometry(), g->GtSht().prtRcts[CGrdSheet::kRctCellArea]);
}

TEST(CGrdWnd, ACellAreaLowerThanARowKeepsTheDragRowShown)
{
    for (const int unfrm : {0, 1}) {
        SCOPED_TRACE(unfrm ? "uniform heights" : "own heights");
        RecGrd g;
        g.StNumCols(20, 0);
        g.StNumRws(100, 0);
        g.StUnfrmRwHght(unfrm);
        // Only 10 pixels high and 30 wide, less than one 20-pixel row or 75-pixel column.
        g.GtSht().cellAreaHght = 10;
        g.GtSht().cellAreaWdth = 30;
        ASSERT_EQ(g.GotoCell(12, 50), 0);
        EXPECT_EQ(g.GtTopRw(), 50);
        // Even then the target becomes the top row and left column, so it stays in view with
        // either height mode.
        EXPECT_EQ(g.GtLftCol(), 12);
    }
}

TEST(CGrdWnd, AnEmptyGridHasNowhereToGo)
{
    RecGrd g;
    EXPECT_EQ(g.GotoRw(-3), 1);
    // With no rows the last row is -1, where the grid already stands, so the move succeeds with 0;
    // the first row does not exist and fails.
    EXPECT_EQ(g.MvCurRw(kMvLst), 0);  // row -1 is where the grid already stands
    EXPECT_EQ(g.MvCurRw(kMvFrst), 1);
    EXPECT_EQ(g.GotoCol(-2), 1);
    EXPECT_EQ(g.GotoCell(0, 0), 1);
    g.StNumRws(5, 0);
    // Adding rows puts the current row on 0 while the column stays -1.
    EXPECT_EQ(g.GtCurRw(), 0);
    // No columns, so no cell can be reached.
    EXPECT_EQ(g.GotoCell(0, 0), 1);  // rows but no columns
    EXPECT_EQ(g.GotoCol(2), 1);
    EXPECT_EQ(g.GtCurCol(), -1);
    const CGrdSheet& s = g.GtSht();
    // The drag position follows the same -1 column and row 0.
    EXPECT_EQ(std::tuple(s.drgCol, s.drgRw), std::tuple(-1, 0));
}

TEST(CGrdWnd, MovesStepOverJoinedCells)
{
    RecGrd g;
    g.StNumCols(3, 0);
    g.StNumRws(10, 0);
    // Column 0, rows 2 to 4 joined; and columns 1 to 2 of row 7.
    CGrdCell c;
    // Origin of rows 2 to 4 in column 0; the next cells store the offset back to it, 2 - r, that
    // is -1 and -2.
    c.StJnInfo(true, 0, 2);
    g.StCell(0, 2, c);
    for (int r = 3; r <= 4; ++r) {
        c.StJnInfo(false, 0, 2 - r);
        g.StCell(0, r, c);
    }
    // Row 7: column 1 is the origin spanning one extra column; column 2 points back by -1.
    c.StJnInfo(true, 1, 0);
    g.StCell(1, 7, c);
    c.StJnInfo(false, -1, 0);
    g.StCell(2, 7, c);
    CGrdSheet& s = g.GtSht();
    struct Row {
        const char* name;
        int msMd, from, to, want;
    } rows[] = {
        {"down from above lands on the origin", kMsKeys, 1, 3, 2},
        {"down from the origin goes past the block", kMsKeys, 2, 3, 5},
        {"up from below goes above the origin", kMsKeys, 5, 4, 1},
        {"the mouse goes to the origin", kMsLBtn, 8, 4, 2},
        {"an unjoined row stays", kMsKeys, 5, 6, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The start row is reached with keys so it is not moved onto an origin by the mouse rule.
        s.msMd = kMsKeys;
        ASSERT_EQ(g.GotoRw(r.from), 0);
        s.msMd = r.msMd;
        // Keys moving into a block land on the origin from above, pass the whole block from its
        // origin, and go above the origin from below; the mouse always goes to the origin.
        EXPECT_EQ(g.GotoRw(r.to), 0);
        EXPECT_EQ(g.GtCurRw(), r.want);
    }
    s.msMd = kMsKeys;
    ASSERT_EQ(g.GotoCell(0, 7), 0);
    EXPECT_EQ(g.GotoCol(1), 0);
    EXPECT_EQ(g.GtCurCol(), 1);
    s.msMd = kMsLBtn;
    // The mouse on column 2 of row 7 lands on the block's origin column 1.
    EXPECT_EQ(g.GotoCell(2, 7), 0);
    EXPECT_EQ(g.GtCurCol(), 1);
    // A joined block has one rectangle, whichever of its cells is asked.
    QRect org, mid;
    g.GtCellRct(0, 2, org);
    g.GtCellRct(0, 4, mid);
    // The block starts at row 2, y = 40, and covers three rows, 60 pixels, of the 75-pixel column.
    EXPECT_EQ(org, QRect(0, 40, 75, 60));
    EXPECT_EQ(mid, org);
    s.jns = 0;
    g.GtCellRct(0, 4, mid);
    // With `jns` zeroed the same cell gets its own single-row rectangle, y = 80.
    EXPECT_EQ(mid, QRect(0, 80, 75, 20));
}

TEST(CGrdWnd, MenuCommandsFrom1000ReachTheNotification)
{
    RecGrd g;
    g.OnCmd(999);
    // Ids below 1000 do not reach NfyMenuCmd.
    EXPECT_TRUE(g.log.filter("MenuCmd").isEmpty());
    g.OnCmd(1000);
    // The command arrives with column and row -1 and section 0.
    EXPECT_EQ(g.log.filter("MenuCmd"), QStringList{"MenuCmd(-1,-1,0,1000)"});
    g.StDrgDrp(1);
    // The drag-and-drop switch sets whether the cell area accepts drops.
    EXPECT_TRUE(g.GtPrt(CGrdPrtKnd::CellArea)->Wdgt()->acceptDrops());
    g.StDrgDrp(0);
    EXPECT_FALSE(g.GtPrt(CGrdPrtKnd::CellArea)->Wdgt()->acceptDrops());
}

TEST(CGrdWnd, APaletteChangeRecoloursTheHeadings)
{
    RecGrd g;
    g.StNumShts(2);
    const QPalette old = QApplication::palette();
    QPalette pal = old;
    pal.setColor(QPalette::Button, QColor(12, 34, 56));
    QApplication::setPalette(pal);
    QApplication::processEvents();
    // The palette's button colour becomes the heading background of the current sheet.
    EXPECT_EQ(g.GtSht().hdgDfltCell.GtBkClr(), ColorRef::rgb(12, 34, 56));
    g.StShtNum(1, 1);
    // Sheet 1 was not current during the change yet has the same background, and the corner
    // section reports it too.
    EXPECT_EQ(g.GtSht().hdgDfltCell.GtBkClr(), ColorRef::rgb(12, 34, 56));
    EXPECT_EQ(g.NfyGetBkColor(kSctnCrnr), ColorRef::rgb(12, 34, 56));
    // The old palette is put back so later tests see the usual colours.
    QApplication::setPalette(old);
    QApplication::processEvents();
}

}  // namespace
