// The painted grid: what a paint and a scroll read, the wheel, clicks, locked rows, border
// drags, best fit and the scroll bars' ranges.
#include "grid/CGrdCellArea.h"
#include "grid/CGrdHdgs.h"
#include "grid/CGrdScrlBars.h"
#include "grid/CGrdWnd.h"

#include "TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "PntSpy.h"
#include <set>

namespace {

// Grid whose cell callback records which rows and columns were read and how often, so tests can
// tell what a paint or scroll fetched; calls with a negative column or row are left out of the
// counts and get no text.
class CntGrd : public CGrdWnd {
public:
    std::set<int> rws;
    std::set<int> cols;
    int reads = 0;
    QStringList clks;
    // Each cell names itself, e.g. column 2, row 5 gives "r5c2"; tests replace it to control text
    // widths.
    std::function<QString(int, int)> txtOf = [](int c, int r) { return QStringLiteral("r%1c%2").arg(r).arg(c); };
    void NfyGetCell(int col, int row, CGrdCell& cell) override
    {
        if (col < 0 || row < 0) return;
        rws.insert(row);
        cols.insert(col);
        ++reads;
        cell.StTxt(txtOf(col, row));
    }
    // Each left click is logged as L(col,row,dn), so tests check both order and the reported cell.
    void NfyLClk(int col, int row, int dn, const QRect&, const QPoint&, int) override
    {
        clks << QStringLiteral("L(%1,%2,%3)").arg(col).arg(row).arg(dn);
    }
    // Clears the read counters but not clks, so clicks stay logged across a reset.
    void Rst()
    {
        rws.clear();
        cols.clear();
        reads = 0;
    }
};

class CellAreaTest : public ::testing::Test {
protected:
    // Shows a 10x1000 grid at 640x420, lets queued paints finish, then resets the counters so each
    // test sees only the reads it causes.
    void SetUp() override
    {
        g.resize(640, 420);
        g.StNumCols(10, 0);
        g.StNumRws(1000, 0);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.AdjLyt();
        QApplication::processEvents();
        g.Rst();
    }
    CGrdCellArea& Ca() { return *static_cast<CGrdCellArea*>(g.GtPrt(CGrdPrtKnd::CellArea)); }
    CGrdTopHdg& Th() { return *static_cast<CGrdTopHdg*>(g.GtPrt(CGrdPrtKnd::TopHdg)); }
    // sendEvent delivers straight to the part, bypassing the window system, so each press or move
    // is handled before the call returns.
    static void Ms(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs)
    {
        QMouseEvent ev(t, p, w->mapToGlobal(p), b, bs, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
    // A vertical wheel delta in eighths of a degree, 120 per notch, at a point inside the cell
    // area.
    void Whl(int dy)
    {
        QWheelEvent ev(QPointF(10, 10), Ca().mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Ca(), &ev);
    }
    CntGrd g;
};

// A full paint must stay within topRw..btmRw and read at most one row more than whole
// default-height rows fit; e.g. 400 pixels at 20 per row allows 21.
TEST_F(CellAreaTest, FullPaintReadsOnlyVisibleRowsAndScrollReadsAtMostTwo)
{
    Ca().repaint();
    const CGrdSheet& s = g.GtSht();
    ASSERT_FALSE(g.rws.empty());
    EXPECT_GE(*g.rws.begin(), s.topRw);
    EXPECT_LE(*g.rws.rbegin(), s.btmRw);
    EXPECT_LE(int(g.rws.size()), s.cellAreaHght / s.dfltRwHght + 1);

    // One row of scroll should fetch only the newly exposed row and perhaps one partly shown, not
    // the page again.
    g.Rst();
    g.StTopRw(g.GtTopRw() + 1);
    QApplication::processEvents();
    EXPECT_GE(g.reads, 1);
    EXPECT_LE(int(g.rws.size()), 2);
}

TEST_F(CellAreaTest, ZeroSizeRowsAndColumnsAreNeverRead)
{
    // Row 3 and column 2 get size 0; row 4 is checked to prove rows after the hidden one are still
    // read.
    g.StRwHght(3, 0);
    g.StColWdth(2, 0);
    g.AdjLyt();
    Ca().repaint();
    EXPECT_EQ(g.rws.count(3), 0u);
    EXPECT_EQ(g.cols.count(2), 0u);
    EXPECT_EQ(g.rws.count(4), 1u);
}

TEST_F(CellAreaTest, ScrollWithLockedRowsRepaintsOnlyBelowThem)
{
    // The two locked rows stay put during a scroll, so no repainted pixel may fall in their band.
    g.StLckdRws(2);
    g.AdjLyt();
    QApplication::processEvents();
    PntSpy spy;
    Ca().installEventFilter(&spy);
    g.StTopRw(g.GtTopRw() + 1);
    QApplication::processEvents();
    Ca().removeEventFilter(&spy);
    const int lckdH = g.GtSht().lckdRwsHght;
    // The current cell's focus rectangle is drawn again wherever it is, with the rest of its
    // row, where its text may spill.
    QRect cur;
    g.GtCellRct(g.GtCurCol(), g.GtCurRw(), cur);
    spy.rgn -= QRect(cur.left(), cur.top(), Ca().width() - cur.left(), cur.height());
    EXPECT_FALSE(spy.rgn.isEmpty());
    EXPECT_FALSE(spy.rgn.intersects(QRect(0, 0, Ca().width(), lckdH)));
    // The pixels moved: only the uncovered rows at the bottom were painted.
    EXPECT_LE(spy.rgn.boundingRect().height(), 2 * g.GtSht().dfltRwHght);
}

// A 200-row jump leaves no pixels to reuse, so the whole cell area must be painted.
TEST_F(CellAreaTest, JumpBeyondAScreenRepaintsAll)
{
    PntSpy spy;
    Ca().installEventFilter(&spy);
    g.StTopRw(g.GtTopRw() + 200);
    QApplication::processEvents();
    Ca().removeEventFilter(&spy);
    EXPECT_EQ(spy.rgn.boundingRect(), Ca().rect());
}

// From row 20, +240 (two notches) scrolls up 6 rows to 14; +60 is half a notch and holds until the
// next +60 completes it, reaching 11; -120 goes back down 3 to 14.
TEST_F(CellAreaTest, WheelMovesThreeRowsPerWholeNotch)
{
    g.StTopRw(20);
    Whl(240);
    EXPECT_EQ(g.GtTopRw(), 14);
    Whl(60);
    EXPECT_EQ(g.GtTopRw(), 14);
    // Touchpad steps add up to a notch.
    Whl(60);
    EXPECT_EQ(g.GtTopRw(), 11);
    Whl(-120);
    EXPECT_EQ(g.GtTopRw(), 14);
}

// With 2x2 cells the bottom-right corner lies outside them: press and release there report -1, -1,
// and a press at (5,5) reports cell 0,0 and makes row 0 current.
TEST_F(CellAreaTest, ClickOutsideTheCellsReportsNoCell)
{
    g.StNumCols(2, 0);
    g.StNumRws(2, 0);
    g.AdjLyt();
    const QPoint out(Ca().width() - 5, Ca().height() - 5);
    Ms(&Ca(), QEvent::MouseButtonPress, out, Qt::LeftButton, Qt::LeftButton);
    Ms(&Ca(), QEvent::MouseButtonRelease, out, Qt::LeftButton, Qt::NoButton);
    Ms(&Ca(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(g.clks, (QStringList{"L(-1,-1,1)", "L(-1,-1,0)", "L(0,0,1)"}));
    EXPECT_EQ(g.GtCurRw(), 0);
}

// Dragging 30 pixels right moves only the guide line, drawn one pixel left of the pointer;
// releasing past the left edge clamps the width to 0 and removes the line.
TEST_F(CellAreaTest, BorderDragClampsAtZeroAndModeOneMovesOnlyTheLine)
{
    const int x = g.GtColWdth(0);
    Ms(&Th(), QEvent::MouseMove, QPoint(x, 5), Qt::NoButton, Qt::NoButton);
    Ms(&Th(), QEvent::MouseButtonPress, QPoint(x, 5), Qt::LeftButton, Qt::LeftButton);
    g.Rst();
    Ms(&Th(), QEvent::MouseMove, QPoint(x + 30, 5), Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(g.GtColWdth(0), x) << "cells keep their width while the line follows";
    EXPECT_EQ(Ca().GtLn().left(), x + 30 - 1);
    Ms(&Th(), QEvent::MouseMove, QPoint(-50, 5), Qt::NoButton, Qt::LeftButton);
    Ms(&Th(), QEvent::MouseButtonRelease, QPoint(-50, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.GtColWdth(0), 0);
    EXPECT_TRUE(Ca().GtLn().isEmpty());
}

// Row 25's 80 Ws must not count, so the fit stops before it; the widest counted text is 7 m's, as
// r % 7 + 1 reaches 7 at row 6, and the expected width adds 6 and 2 pixels to it.
TEST_F(CellAreaTest, BorderDoubleClickFitsTheWidestOfTwentyRows)
{
    g.txtOf = [](int, int r) { return r == 25 ? QString(80, QLatin1Char('W')) : QString(r % 7 + 1, QLatin1Char('m')); };
    const int x = g.GtColWdth(0);
    Ms(&Th(), QEvent::MouseButtonDblClick, QPoint(x, 5), Qt::LeftButton, Qt::LeftButton);
    const QFontMetrics fm(g.font());
    EXPECT_EQ(g.GtColWdth(0), fm.horizontalAdvance(QString(7, QLatin1Char('m'))) + 6 + 2);
}

// One vertical bar case: rows, top row to set, expected bar maximum and page step, a thumb
// position, and the top row that thumb must give.
struct BarCase {
    const char* nm;
    int rws;
    int topTo;
    int qtMax;
    int page;
    int thumbAt;
    int topAfterThumb;
};

// With column drag-move on and a 5 ms scroll delay, holding the pointer left of the heading steps
// from column 10 to 9 at once, then keeps stepping on the timer down to column 0.
TEST_F(CellAreaTest, AColumnHeldBesideTheHeadingKeepsScrollingUntilReleased)
{
    g.StNumCols(30, 0);
    g.StColDrgMv(1);
    g.GtSht().scrlDly = 5;
    g.AdjLyt();
    ASSERT_EQ(g.StLftCol(10), 0);
    QWidget* th = &Th();
    Ms(th, QEvent::MouseButtonPress, QPoint(30, 5), Qt::LeftButton, Qt::LeftButton);
    Ms(th, QEvent::MouseMove, QPoint(-5, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(g.GtLftCol(), 9) << "one step at once";
    // No further move of the mouse: the timer goes on to the first column.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.GtLftCol() == 0; }, 30000));
    Ms(th, QEvent::MouseButtonRelease, QPoint(-5, 5), Qt::LeftButton, Qt::NoButton);
    // Waiting four delays after setting column 5 would let a timer still running step it at least
    // once more.
    g.StLftCol(5);
    // A scroll timer still running would have stepped more than once by the end of this wait.
    ASSERT_TRUE(tltest::letPass(4 * g.GtSht().scrlDly));
    EXPECT_EQ(g.GtLftCol(), 5) << "the release stops the scroll";
}

// 2500 rows: the largest top row, 2480, maps to 1000 with page 1, so thumb 500 is half way, row
// 1240. 800 rows with 20 showing: maximum 780 = 800 - 20, page 20, thumb mapped one to one.
TEST_F(CellAreaTest, VerticalBarRanges)
{
    const BarCase cases[] = {
        {"2500 rows are scaled to 0..1000", 2500, 0, 1000, 1, 500, 1240},
        {"800 rows are not scaled", 800, 100, 780, 20, 300, 300},
    };
    auto& vb = *static_cast<CGrdVScrlBar*>(g.GtPrt(CGrdPrtKnd::VScrl));
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.nm);
        // Sized so the cell area is exactly 400 pixels high, which the assertion checks before any
        // expectation relies on it.
        g.resize(640, g.GtSht().topHdgHght + 400 + g.GtSht().hScrlHght);
        g.StNumRws(c.rws, 1);
        g.AdjLyt();
        ASSERT_EQ(g.GtSht().cellAreaHght, 400);
        g.StTopRw(c.topTo);
        EXPECT_EQ(vb.minimum(), 0);
        EXPECT_EQ(vb.maximum(), c.qtMax);
        EXPECT_EQ(vb.pageStep(), c.page);
        EXPECT_EQ(vb.value(), int(c.topTo * vb.GtScl()));
        // Pressing the slider around the position change mimics a thumb drag by the user.
        vb.setSliderDown(true);
        vb.setSliderPosition(c.thumbAt);
        vb.setSliderDown(false);
        EXPECT_EQ(g.GtTopRw(), c.topAfterThumb);
        // A line step moves the grid, and the bar follows the grid rather than the click.
        const int top = g.GtTopRw();
        vb.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(g.GtTopRw(), top + 1);
        EXPECT_EQ(vb.sliderPosition(), int((top + 1) * vb.GtScl()));
    }
}

// 40 columns in a 300-pixel cell area: a page of 4 over positions 0..43, so maximum 40; one page
// step must move the left column, and the thumb must follow it.
TEST_F(CellAreaTest, HorizontalBarCountsAllColumns)
{
    g.StNumCols(40, 0);
    g.resize(g.GtSht().sdHdgWdth + 300 + g.GtSht().vScrlWdth, 420);
    g.AdjLyt();
    ASSERT_EQ(g.GtSht().cellAreaWdth, 300);
    auto& hb = *static_cast<CGrdHScrlBar*>(g.GtPrt(CGrdPrtKnd::HScrl));
    // Page 4 over positions 0..43.
    EXPECT_EQ(hb.pageStep(), 4);
    EXPECT_EQ(hb.maximum() + hb.pageStep() - 1, 43);
    hb.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(g.GtLftCol(), 0);
    EXPECT_EQ(hb.sliderPosition(), g.GtLftCol());
}

}  // namespace
