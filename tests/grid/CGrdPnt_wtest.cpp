// What the parts draw: text spilling over empty cells (also after a repaint of one cell),
// joined heading blocks, the side heading's scroll, the scaled drawing and the tab strip.
#include "grid/CGrdCellArea.h"
#include "grid/CGrdHdgs.h"
#include "grid/CGrdTabWnd.h"
#include "grid/CGrdWnd.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "PntSpy.h"

namespace {

const QString kLng = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");

class PntGrd : public CGrdWnd {
public:
    QList<int> tabSels;
    // Heading cells (0, -1) and (1, -1) are one joined block.
    bool jnHdg = false;
    void NfyGetCell(int col, int row, CGrdCell& cell) override
    {
        if (!jnHdg || row != -1 || col < 0 || col > 1) return;
        cell.StJnInfo(col == 0, col == 0 ? 1 : -1, 0);
        cell.StTxt(QStringLiteral("Joined"));
    }
    void NfyTabSel(int id) override { tabSels << id; }
};

// Records what it is asked to draw.
class RecTyp : public CGrdCellType {
public:
    struct Drwn {
        int col, row;
        QRect rct;
        QFont fnt;
    };
    std::vector<Drwn> drwn;
    void Drw(QPainter& dc, const QRect& rct, int col, int row, const CGrdCell& cell, int, int) override
    {
        drwn.push_back({col, row, rct, cell.GtFnt() ? *cell.GtFnt() : dc.font()});
    }
};

class PntTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.resize(640, 420);
        g.StNumCols(8, 0);
        g.StNumRws(200, 0);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.AdjLyt();
        QApplication::processEvents();
    }
    CGrdCellArea& Ca() { return *static_cast<CGrdCellArea*>(g.GtPrt(CGrdPrtKnd::CellArea)); }
    QWidget& Prt(CGrdPrtKnd k) { return *g.GtPrt(k)->Wdgt(); }
    // What the screen shows of the cell area after the pending paints: partial repaints
    // show as they are, unlike a grab, which draws everything anew.
    QImage Shwn()
    {
        QApplication::processEvents();
        const QPoint o = Ca().mapTo(&g, QPoint(0, 0));
        return g.screen()->grabWindow(g.winId()).toImage().copy(QRect(o, Ca().size()));
    }
    // Dark (text) pixels inside a cell, away from its grid lines.
    static int Ink(const QImage& img, const QRect& cell)
    {
        int n = 0;
        const QRect in = cell.adjusted(2, 2, -2, -2);
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.left(); x <= in.right(); ++x)
                if (QColor(img.pixel(x, y)).lightness() < 100) ++n;
        return n;
    }
    QRect Rct(int col, int row)
    {
        QRect r;
        g.GtCellRct(col, row, r);
        return r;
    }
    RecTyp hdgTyp;  // outlives the grid that draws with it
    PntGrd g;
};

TEST_F(PntTest, TextSpillsOnlyOverEmptyCellsOfNormalLeftAlignedText)
{
    struct Case {
        const char* nm;
        std::function<void(PntGrd&)> st;
        bool spills;
    };
    const Case cases[] = {
        {"into an empty neighbour", [](PntGrd&) {}, true},
        {"not into a cell with text, even a blank", [](PntGrd& g) { g.QckStTxt(2, 1, QStringLiteral(" ")); }, false},
        {"not when right aligned", [](PntGrd& g) { g.QckStAlgn(1, 1, 0x2); }, false},
        {"not with a cell-type parameter", [](PntGrd& g) { g.QckStCellTypPrm(1, 1, 0x4); }, false},
        {"not into a drop-list cell", [](PntGrd& g) { g.QckStCellTyp(2, 1, 1); }, false},
        {"not when the grid says no", [](PntGrd& g) { g.StTxtOvrflw(0); }, false},
        {"not from a locked column into a scrolled one",
         [](PntGrd& g) {
             g.StLckdCols(2);
             g.AdjLyt();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nm);
        g.StTxtOvrflw(1);
        g.StLckdCols(0);
        for (int col = 0; col < 4; ++col) {
            CGrdCell empty;
            g.StCell(col, 1, empty);
        }
        g.QckStTxt(1, 1, kLng);
        c.st(g);
        g.AdjLyt();
        g.RdrwAll();
        const QImage img = Shwn();
        EXPECT_GT(Ink(img, Rct(1, 1)), 0);
        // A drop-list cell draws its button: look left of it.
        EXPECT_EQ(Ink(img, Rct(2, 1).adjusted(0, 0, -30, 0)) > 0, c.spills);
    }
}

TEST_F(PntTest, ARepaintOfOneCellKeepsTheSpillRight)
{
    g.QckStTxt(2, 3, QStringLiteral(" "));
    g.QckStTxt(1, 3, kLng);
    g.RdrwAll();
    ASSERT_EQ(Ink(Shwn(), Rct(2, 3)), 0);

    // The neighbour empties: its own repaint finds the text that now spills into it.
    g.QckStTxt(2, 3, QString());
    g.RdrwCell(2, 3);
    EXPECT_GT(Ink(Shwn(), Rct(2, 3)), 0);

    // The spilling text shrinks: the repaint of its own cell clears the neighbour too.
    g.QckStTxt(1, 3, QStringLiteral("W"));
    g.RdrwCell(1, 3);
    EXPECT_EQ(Ink(Shwn(), Rct(2, 3)), 0);

    // It grows again: the neighbour shows it without being repainted on its own.
    g.QckStTxt(1, 3, kLng);
    g.RdrwCell(1, 3);
    EXPECT_GT(Ink(Shwn(), Rct(2, 3)), 0);
}

TEST_F(PntTest, JoinedHeadingCellsAreOneCell)
{
    RecTyp* typ = &hdgTyp;
    const int id = g.AdCellTyp(typ);
    CGrdCell hdg = g.GtSht().hdgDfltCell;
    hdg.StCellTyp(id);
    g.GtSht().hdgDfltCell = hdg;
    g.jnHdg = true;
    auto& th = static_cast<CGrdTopHdg&>(Prt(CGrdPrtKnd::TopHdg));
    th.repaint();
    const int w0 = g.GtColWdth(0), w1 = g.GtColWdth(1);
    int blk = 0;
    for (const RecTyp::Drwn& d : typ->drwn) {
        EXPECT_FALSE(d.row == -1 && d.col == 1) << "the block is drawn at its origin";
        if (d.row == -1 && d.col == 0) {
            ++blk;
            EXPECT_EQ(d.rct, QRect(0, 0, w0 + w1, g.GtSht().topHdgHght));
        }
    }
    EXPECT_EQ(blk, 1);
    // A point over the second column finds that cell with the block's rectangle.
    int col = 0, row = 0;
    QRect rct;
    ASSERT_EQ(th.CellAt(QPoint(w0 + 5, 5), col, row, rct), 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(rct.width(), w0 + w1);
}

TEST_F(PntTest, TheSideHeadingMovesItsPixelsWithTheRows)
{
    QWidget& sh = Prt(CGrdPrtKnd::SdHdg);
    PntSpy spy;
    sh.installEventFilter(&spy);
    g.StTopRw(g.GtTopRw() + 1);
    QApplication::processEvents();
    ASSERT_FALSE(spy.rgn.isEmpty());
    EXPECT_LE(spy.rgn.boundingRect().height(), 2 * g.GtSht().dfltRwHght) << "only the uncovered rows";

    spy.rgn = QRegion();
    g.StTopRw(g.GtTopRw() + 100);
    QApplication::processEvents();
    EXPECT_EQ(spy.rgn.boundingRect(), sh.rect()) << "a jump beyond a screen repaints all";
    sh.removeEventFilter(&spy);
}

TEST_F(PntTest, ScaledDrawingScalesTheFontWithTheHeight)
{
    RecTyp typ;
    typ.StGrd(&g, 99);
    ASSERT_EQ(g.StDefFnt(g.AdFnt(-10, 400, QStringLiteral("Arial"))), 0);
    const int h = g.GtSht().dfltRwHght;
    CGrdCell jnd;
    jnd.StJnInfo(true, 0, 1);
    struct Case {
        const char* nm;
        int row;
        const CGrdCell* cell;
        int rctH;
        double prnt;
        int wantPx;
    };
    const CGrdCell plain;
    const Case cases[] = {
        {"twice the row height", 5, &plain, 2 * h, 1.0, 20},
        {"a block of two rows at their height", 5, &jnd, 2 * h, 1.0, 10},
        {"half a heading row", -1, &plain, g.GtSht().topHdgRwHghts[0] / 2, 1.0, 5},
        {"the print scale on top", 5, &plain, h, 1.5, 15},
    };
    QImage img(10, 10, QImage::Format_ARGB32);
    QPainter dc(&img);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nm);
        typ.drwn.clear();
        typ.m_prntScl = c.prnt;
        CGrdCell cell = *c.cell;
        g.StCell(2, 5, cell);
        typ.DrwScld(dc, QRect(0, 0, 50, c.rctH), 2, c.row, cell);
        ASSERT_EQ(typ.drwn.size(), 1u);
        EXPECT_EQ(typ.drwn[0].fnt.pixelSize(), c.wantPx);
    }
}

TEST_F(PntTest, TabStripArrowsAndTabs)
{
    g.StTabWdth(200);
    auto& tw = static_cast<CGrdTabWnd&>(Prt(CGrdPrtKnd::Tabs));
    ASSERT_EQ(tw.width(), 200);
    auto* arrws = tw.findChild<QScrollBar*>();
    ASSERT_NE(arrws, nullptr);
    EXPECT_EQ(arrws->width(), tw.GtArrwWdth());
    // Without tabs the arrows have nowhere to go.
    arrws->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(tw.GtOfst(), 0);

    for (int i = 0; i < 5; ++i) ASSERT_EQ(tw.AdTab(QStringLiteral("Sheet %1").arg(i + 1), 60, 10 + i), i);
    EXPECT_EQ(tw.GtMaxOfst(), 5 * 60 + tw.GtArrwWdth() - 200 + 20);
    arrws->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    arrws->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(tw.GtOfst(), 10);
    EXPECT_EQ(arrws->value(), 1) << "the arrow bar itself never moves";
    for (int i = 0; i < 100; ++i) arrws->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_GE(tw.GtOfst(), tw.GtMaxOfst() - CGrdTabWnd::kArrwStp);
    EXPECT_LE(tw.GtOfst(), tw.GtMaxOfst());
    for (int i = 0; i < 100; ++i) arrws->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(tw.GtOfst(), 0);

    // A click on the partly hidden third tab selects it and scrolls it into view.
    const int x = tw.GtArrwWdth() + 2 * 60 + 30;
    ASSERT_GT(tw.GtArrwWdth() + 3 * 60 + 19, tw.width());
    QTest::mouseClick(&tw, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    EXPECT_EQ(tw.GtCurTab(), 2);
    EXPECT_EQ(g.tabSels, QList<int>{12});
    EXPECT_EQ(tw.GtArrwWdth() - tw.GtOfst() + 3 * 60 + 19, tw.width()) << "its right edge + 19 meets the strip's";
    const int lstRght = tw.GtArrwWdth() - tw.GtOfst() + 5 * 60;
    EXPECT_EQ(tw.TabAt(lstRght + 2), 4) << "2 pixels past a tab's edge still count";
    EXPECT_EQ(tw.TabAt(lstRght + 3), -1);

    for (int i = 5; i < CGrdTabWnd::kMaxTabs; ++i) tw.AdTab(QStringLiteral("x"), 10, i);
    EXPECT_EQ(tw.AdTab(QStringLiteral("one too many"), 10, 99), -1);
}

}  // namespace
