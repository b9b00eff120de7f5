/*
 * Exercises CMnSpltr, a splitter with exactly two panes, stacked or side by side. The fixture
 * builds the stacked layout of a grid above a preview. TglLyt swaps between the two arrangements,
 * moving the second pane and changing its ctrlId, while StFrstPnSz sets the first pane's size
 * along the current arrangement. Hiding a row or column keeps the first pane's size, so showing
 * the pane again restores it.
 */
#include "controls/CMnSpltr.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class MnSpltrTest : public testing::Test {
protected:
    // The main window's layout: grid above the preview.
    void SetUp() override
    {
        frm.resize(800, 600);
        // Two rows and one column make the stacked arrangement.
        ASSERT_TRUE(sp.CrtSpltr(&frm, 2, 1));
        sp.setGeometry(frm.rect());
        ASSERT_TRUE(sp.CrtVw(0, 0, grd, QSize(400, 300)));
        ASSERT_TRUE(sp.CrtVw(1, 0, prv, QSize(400, 400)));
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    }
    QWidget frm;
    CMnSpltr sp;
    QWidget* grd = new QWidget;
    QWidget* prv = new QWidget;
};

TEST(MnSpltr, CreationNeedsAParentAndATwoPaneArrangement)
{
    QWidget frm;
    CMnSpltr sp;
    // Creation fails without a parent and for any arrangement other than two rows by one column or
    // one row by two columns.
    EXPECT_FALSE(sp.CrtSpltr(nullptr, 2, 1));
    EXPECT_FALSE(sp.CrtSpltr(&frm, 2, 2));
    EXPECT_FALSE(sp.CrtSpltr(&frm, 1, 1));
    ASSERT_TRUE(sp.CrtSpltr(&frm, 1, 2));
    EXPECT_EQ(sp.parentWidget(), &frm);
    EXPECT_EQ(sp.property("ctrlId").toInt(), 0xE900);
    EXPECT_FALSE(sp.IsStckd());
    EXPECT_EQ(sp.handleWidth(), CMnSpltr::kSpltrW);
    // Panes only where the arrangement has them.
    QWidget w;
    EXPECT_FALSE(sp.CrtVw(1, 0, &w, {}));
    EXPECT_FALSE(sp.CrtVw(0, 0, nullptr, {}));
}

TEST_F(MnSpltrTest, TogglingTwiceReturnsTheSecondPaneToItsPlaceAndId)
{
    EXPECT_TRUE(sp.IsStckd());
    EXPECT_EQ(grd->property("ctrlId").toInt(), 0xE900);
    EXPECT_EQ(prv->property("ctrlId").toInt(), 0xE910);
    EXPECT_GT(prv->y(), grd->y());

    sp.TglLyt();
    EXPECT_FALSE(sp.IsStckd());
    EXPECT_EQ(sp.Rws(), 1);
    EXPECT_EQ(sp.Cols(), 2);
    EXPECT_EQ(prv->property("ctrlId").toInt(), 0xE901);
    EXPECT_EQ(sp.GtPn(0, 1), prv);
    // StFrstPnSz takes a width and a height; side by side only the width (184) applies, and
    // stacked only the height (205).
    sp.StFrstPnSz(184, 205);
    EXPECT_GT(prv->x(), grd->x());
    EXPECT_EQ(grd->width(), 184);

    sp.TglLyt();
    EXPECT_TRUE(sp.IsStckd());
    EXPECT_EQ(prv->property("ctrlId").toInt(), 0xE910);
    EXPECT_EQ(sp.GtPn(1, 0), prv);
    sp.StFrstPnSz(184, 205);
    EXPECT_GT(prv->y(), grd->y());
    EXPECT_EQ(grd->height(), 205);
    EXPECT_EQ(sp.CurFrstPnSz(), 205);
}

TEST_F(MnSpltrTest, TheFirstPaneKeepsItsSizeWhenTheWindowGrows)
{
    sp.StFrstPnSz(0, 250);
    EXPECT_EQ(grd->height(), 250);
    // The splitter's geometry is set by hand because it is not in a layout; the extra height goes
    // to the second pane.
    frm.resize(900, 900);
    sp.setGeometry(frm.rect());
    EXPECT_EQ(grd->height(), 250);
    EXPECT_GT(prv->height(), 500);
    // A negative size is clamped to 0.
    sp.StFrstPnSz(0, -5);
    EXPECT_EQ(grd->height(), 0);
}

TEST_F(MnSpltrTest, APaneHiddenByIndexComesBackWithTheFirstPaneSize)
{
    sp.StFrstPnSz(0, 220);
    sp.HdRw(1);
    EXPECT_TRUE(prv->isHidden());
    EXPECT_EQ(sp.HddnPn(), 1);
    EXPECT_GT(grd->height(), 500);
    // Only one pane hides at a time, and only along the arrangement.
    sp.HdRw(0);
    EXPECT_FALSE(grd->isHidden());
    sp.ShwRw();
    EXPECT_FALSE(prv->isHidden());
    EXPECT_EQ(sp.HddnPn(), -1);
    EXPECT_EQ(grd->height(), 220);

    // In the stacked arrangement, hiding a column does nothing; hiding the first row sets the
    // current first-pane size to 0 until ShwRw restores 220.
    sp.HdCol(0);
    EXPECT_FALSE(grd->isHidden());
    sp.HdRw(0);
    EXPECT_TRUE(grd->isHidden());
    EXPECT_EQ(sp.CurFrstPnSz(), 0);
    sp.ShwRw();
    EXPECT_FALSE(grd->isHidden());
    EXPECT_EQ(grd->height(), 220);

    sp.TglLyt();
    sp.StFrstPnSz(300, 0);
    sp.HdCol(1);
    EXPECT_TRUE(prv->isHidden());
    sp.ShwCol();
    EXPECT_FALSE(prv->isHidden());
    EXPECT_EQ(grd->width(), 300);
}

}  // namespace
