/*
 * Tests for CBmpStc, which draws a loaded bitmap and, when highlighted, a hover bitmap, and for
 * CArrwStc, which draws a grey gradient arrow with an outline in the dark frame colour. Each
 * control is rendered into a QImage and single pixels are checked. onRed shows what a control
 * leaves unpainted as the red of its parent. arrow renders into a transparent image, so unpainted
 * pixels have alpha 0. The frame colour of the arrow comes from CFrmPnt, or from a style that also
 * derives from it.
 */
#include "controls/CArrwStc.h"
#include "controls/CBmpStc.h"
#include "controls/CFrmPnt.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kMgnt = 9001;  // 4 x 3: blue frame, magenta 2 x 2 hole at the top
constexpr int kGrn = 9002;   // 4 x 3 green

// kRed is both the parent background in onRed and the dark frame colour of RedFrmStl, so a red
// pixel means background in one test and outline in the other.
const QColor kRed(0xFF, 0, 0);

// A red parent holding the control at (0, 0), rendered.
QImage onRed(QWidget& ctl)
{
    // The control is given this parent only for the render and is detached again before returning,
    // so destroying the local parent does not delete the caller's control.
    QWidget prnt;
    prnt.resize(20, 20);
    prnt.setAutoFillBackground(true);
    QPalette pal = prnt.palette();
    pal.setColor(QPalette::Window, kRed);
    prnt.setPalette(pal);
    ctl.setParent(&prnt);
    ctl.setGeometry(0, 0, 20, 20);
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    prnt.render(&img);
    ctl.setParent(nullptr);
    return img;
}

// Counts the control's paint events.
struct PntCnt : QObject {
    // Only counts paint events; returning false lets each event still reach the control.
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

// The 4 x 3 bitmap covers x 0 to 3 and y 2 to 4, because it is drawn two pixels down. Its magenta
// cells at (1, 2) and (2, 3) show the red parent, its blue frame stays blue, and (4, 2) lies
// outside the bitmap.
TEST(CBmpStc, MagentaShowsTheBackgroundAndTheBitmapSitsTwoPixelsDown)
{
    CBmpStc stc;
    ASSERT_TRUE(stc.LdBmp(kMgnt));
    const QImage img = onRed(stc);
    EXPECT_EQ(img.pixelColor(0, 0), kRed) << "rows 0 and 1 stay background";
    EXPECT_EQ(img.pixelColor(0, 1), kRed);
    EXPECT_EQ(img.pixelColor(0, 2), QColor(0, 0, 0xFF));
    EXPECT_EQ(img.pixelColor(1, 2), kRed) << "magenta is transparent";
    EXPECT_EQ(img.pixelColor(2, 3), kRed);
    EXPECT_EQ(img.pixelColor(3, 3), QColor(0, 0, 0xFF));
    EXPECT_EQ(img.pixelColor(1, 4), QColor(0, 0, 0xFF));
    EXPECT_EQ(img.pixelColor(4, 2), kRed) << "nothing beyond the bitmap";
}

// The green hover bitmap covers the cell that is magenta in the normal one, so (1, 2) tells which
// bitmap was drawn: green while highlighted, red once the highlight is 0.
TEST(CBmpStc, HighlightDrawsTheHoverBitmapOnlyWhenOneIsLoaded)
{
    CBmpStc stc;
    ASSERT_TRUE(stc.LdBmp(kMgnt));
    stc.StHghlght(1);
    EXPECT_EQ(onRed(stc).pixelColor(0, 2), QColor(0, 0, 0xFF)) << "no hover bitmap: the normal one";
    ASSERT_TRUE(stc.LdHvrBmp(kGrn));
    EXPECT_EQ(onRed(stc).pixelColor(1, 2), QColor(0, 0xFF, 0));
    stc.StHghlght(0);
    EXPECT_EQ(onRed(stc).pixelColor(1, 2), kRed);
}

// A failed load also empties CurBmp, so the bitmap that was loaded before no longer draws.
TEST(CBmpStc, NothingLoadedOrAMissingIdDrawsNothing)
{
    CBmpStc stc;
    EXPECT_EQ(onRed(stc).pixelColor(0, 2), kRed);
    EXPECT_FALSE(stc.LdBmp(4242));
    EXPECT_EQ(onRed(stc).pixelColor(0, 2), kRed);
    ASSERT_TRUE(stc.LdBmp(kMgnt));
    EXPECT_FALSE(stc.LdBmp(4242)) << "a failed load replaces the bitmap too";
    EXPECT_TRUE(stc.CurBmp().isNull());
}

// The event is counted before processEvents runs, so StHghlght paints the control itself when the
// state changes. Values 1 and 2 are different states even though they draw the same hover bitmap.
TEST(CBmpStc, OnlyAChangedHighlightRepaintsAndItDoesSoAtOnce)
{
    CBmpStc stc;
    stc.LdBmp(kMgnt);
    stc.LdHvrBmp(kGrn);
    stc.resize(10, 10);
    stc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stc));
    QCoreApplication::processEvents();
    PntCnt cnt;
    stc.installEventFilter(&cnt);
    stc.StHghlght(0);
    EXPECT_EQ(cnt.n, 0) << "same state as at construction";
    stc.StHghlght(1);
    EXPECT_EQ(cnt.n, 1) << "painted before the call returned";
    stc.StHghlght(1);
    stc.StHghlght(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(cnt.n, 1);
    stc.StHghlght(2);
    EXPECT_EQ(cnt.n, 2) << "another non-zero value looks the same but is a new state";
}

// Until StCrsr is called the control sets no cursor of its own (no WA_SetCursor), so it shows its
// parent's cross cursor.
TEST(CBmpStc, WithoutItsOwnCursorTheParentsShows)
{
    QWidget prnt;
    prnt.setCursor(Qt::CrossCursor);
    auto* stc = new CBmpStc(&prnt);
    EXPECT_FALSE(stc->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(stc->cursor().shape(), Qt::CrossCursor);
    stc->StCrsr(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(stc->cursor().shape(), Qt::PointingHandCursor);
}

namespace {

// A style that paints frames in its own colours, as the tool window's paint manager does.
struct RedFrmStl : QProxyStyle, CFrmPnt {
    // GtDrkClr is the one colour this style changes; the arrow test checks that the outline uses
    // it.
    QColor GtDrkClr() const override { return kRed; }
};

// Rendered without the background, into a transparent image, so only what the arrow paints has
// alpha above 0.
QImage arrow(QWidget* prnt)
{
    CArrwStc arrw(prnt);
    arrw.resize(28, 20);
    QImage img(28, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    arrw.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

}  // namespace

// The gradient spans rows 1 to 18, so row 15 is 14/17 of the way: 0x64 + 140 * 14 / 17 = 100 + 115
// = 215 in integer arithmetic, checked within 6.
TEST(CArrwStc, GradientInsideTheArrowOutlineInTheDarkFrameColour)
{
    const QImage img = arrow(nullptr);
    const QColor drk = ColorRef::toQColor(CFrmPnt::kDrkClr);
    EXPECT_EQ(img.pixelColor(1, 9), drk) << "left edge";
    EXPECT_EQ(img.pixelColor(11, 1), drk) << "upper edge of the head";
    EXPECT_EQ(img.pixelColor(0, 2).alpha(), 0) << "outside the arrow nothing is painted";
    EXPECT_EQ(img.pixelColor(24, 2).alpha(), 0);
    EXPECT_EQ(img.pixelColor(5, 17).alpha(), 0);
    // Inside: grey from 0x646464 at the top to 0xF0F0F0 at the bottom.
    const QColor hi = img.pixelColor(6, 7);
    const QColor lo = img.pixelColor(6, 12);
    EXPECT_EQ(hi.red(), hi.blue());
    EXPECT_GT(hi.red(), 0x64);
    EXPECT_LT(hi.red(), lo.red());
    EXPECT_LT(lo.red(), 0xF0);
    // Row 15 of the rows 1..18 the gradient spans: 14/17 of the way.
    EXPECT_NEAR(img.pixelColor(13, 15).red(), 0x64 + (0xF0 - 0x64) * 14 / 17, 6);
}

// The style is set on the outer widget while the arrow's parent is its child, and the outline is
// still expected in that style's red.
TEST(CArrwStc, TheOutlineFollowsTheFrameColoursOfAnEnclosingStyle)
{
    RedFrmStl stl;
    QWidget bar;
    bar.setStyle(&stl);
    QWidget inner(&bar);
    EXPECT_EQ(arrow(&inner).pixelColor(1, 9), kRed);
}
