/*
 * Tests CTlbrPntMgr, a style that paints and measures each toolbar by the number passed to Attch.
 * It also covers the grab button CQvXTPControl drawn through that style, the options bar and the
 * menu-bar button. Bars are rendered off-screen into ARGB images, and single pixels are compared
 * with the light and dark frame colours of CFrmPnt. Inside a gradient, the expected colour is a
 * linear mix with a small tolerance. Numbers 131 and 133 get the gradient, 141, 143 and 367 get a
 * light body under a grey line, 147 and 128 lose frame and margins, and other numbers keep the
 * base look.
 */
#include "../controls/MsgRcvr.h"
#include "controls/CCmdUI.h"
#include "core/CTlAppBs.h"
#include "mainwnd/COptionsBar.h"
#include "mainwnd/CQvXTPControl.h"
#include "mainwnd/CTlbrPntMgr.h"
#include "res/MsgIds.h"

#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QColor kLght = ColorRef::toQColor(CFrmPnt::kLghtClr);
const QColor kDrk = ColorRef::toQColor(CFrmPnt::kDrkClr);
// The grey of the top line and of the grab button's outline.
const QColor kGry(0x80, 0x80, 0x80);

QImage rndr(QWidget& w)
{
    // The image starts transparent, so a pixel nothing paints keeps alpha 0; passing only
    // DrawChildren leaves out the window background.
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Linear mix per channel, rounded to nearest by the + 0.5; t = 0 gives a and t = 1 gives b.
    return QColor(int(a.red() + (b.red() - a.red()) * t + 0.5), int(a.green() + (b.green() - a.green()) * t + 0.5),
                  int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
}

void expectNear(const QColor& got, const QColor& want, int tol = 2)
{
    // Only the red check carries both colour names in its failure message.
    EXPECT_NEAR(got.red(), want.red(), tol) << got.name().toStdString() << " vs " << want.name().toStdString();
    EXPECT_NEAR(got.green(), want.green(), tol);
    EXPECT_NEAR(got.blue(), want.blue(), tol);
}

// Sum of the channels, 0 to 765, used only to tell which of two pixels is darker.
int lum(const QColor& c) { return c.red() + c.green() + c.blue(); }

}  // namespace

TEST(CTlbrPntMgr, GrabBarGradientReachesFiftyPixelsFurtherInTheFullLayout)
{
    CTlbrPntMgr mgr;
    for (const int res : {131, 133}) {
        SCOPED_TRACE(res);
        QWidget tl;  // a bar inside the window, as the tool window's are (a floating bar gets a frame)
        QToolBar bar(&tl);
        mgr.Attch(&bar, res);
        bar.resize(100, 30);
        // The layout flag is set on the manager, so it applies to every bar attached to it.
        mgr.StFllLyt(0);
        QImage img = rndr(bar);
        expectNear(img.pixelColor(50, 0), kLght);
        expectNear(img.pixelColor(50, 29), kDrk);
        mgr.StFllLyt(1);
        img = rndr(bar);
        expectNear(img.pixelColor(50, 0), kLght);
        // The bar's 30 rows are the top of an 80-row gradient.
        expectNear(img.pixelColor(50, 29), mix(kLght, kDrk, 29.0 / 79.0));
    }
}

TEST(CTlbrPntMgr, CaptionAndMenuBarsAreLightUnderAGreyLine)
{
    CTlbrPntMgr mgr;
    for (const int res : {141, 143, 367}) {
        SCOPED_TRACE(res);
        QWidget tl;
        QToolBar bar(&tl);
        mgr.Attch(&bar, res);
        bar.resize(60, 15);
        const QImage img = rndr(bar);
        // Row 0 is the grey line, and the rows below it down to 14 are the light body.
        EXPECT_EQ(img.pixelColor(30, 0), kGry);
        EXPECT_EQ(img.pixelColor(30, 1), kLght);
        EXPECT_EQ(img.pixelColor(30, 14), kLght);
    }
}

TEST(CTlbrPntMgr, OtherBarsKeepTheBaseLookAndOnly147And128LoseTheirBorders)
{
    CTlbrPntMgr mgr;
    QWidget tl;
    QToolBar other(&tl);
    mgr.Attch(&other, 200);
    other.resize(60, 15);
    // A bar with an unlisted number draws no grey line, and its frame metric comes from the base
    // style.
    EXPECT_NE(rndr(other).pixelColor(30, 0), kGry);
    const int baseFrm = mgr.baseStyle()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &other);
    EXPECT_EQ(mgr.pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &other), baseFrm);
    for (const int res : {147, 128}) {
        // No parent is needed here, since only metrics are asked for.
        QToolBar bar;
        mgr.Attch(&bar, res);
        EXPECT_EQ(mgr.pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &bar), 0);
        EXPECT_EQ(mgr.pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &bar), 0);
    }
    // The tool window's own bars are placed to the pixel: no border, no gaps, whatever style
    // sheet they had.
    for (const int res : {131, 143, 367}) {
        SCOPED_TRACE(res);
        QToolBar bar(&tl);
        // A style-sheet border would normally add a frame.
        bar.setStyleSheet(QStringLiteral("QToolBar { border: 3px solid red; }"));
        mgr.Attch(&bar, res);
        auto* a = new QWidget;
        a->setFixedSize(13, 13);
        auto* b = new QWidget;
        b->setFixedSize(13, 13);
        bar.addWidget(a);
        bar.addWidget(b);
        // A size hint of exactly two 13-pixel widgets side by side shows there is no border,
        // margin or spacing.
        EXPECT_EQ(bar.sizeHint(), QSize(26, 13));
    }
}

TEST(CTlbrPntMgr, FrameColoursAreOverriddenAndMinusOneRestoresTheBase)
{
    CTlbrPntMgr mgr;
    EXPECT_EQ(mgr.GtLghtClr(), kLght);
    // A value of -1 for a colour restores the base colour, as the end of this test checks for the
    // dark one.
    mgr.StFrmClrs(0x0000FF, 0xFF0000);  // COLORREF: red, blue
    EXPECT_EQ(mgr.GtLghtClr(), QColor(0xFF, 0, 0));
    EXPECT_EQ(mgr.GtDrkClr(), QColor(0, 0, 0xFF));
    QToolBar bar;
    mgr.Attch(&bar, 143);
    bar.resize(20, 10);
    // The body of a 143 bar takes the overridden light colour.
    EXPECT_EQ(rndr(bar).pixelColor(10, 5), QColor(0xFF, 0, 0));
    mgr.StFrmClrs(-1, -1);
    EXPECT_EQ(mgr.GtDrkClr(), kDrk);
}

// The Grab button drawn on a grab bar, in each of its three states; column 8 stays clear of
// the word and of the rounded corners.
class GrabButton : public ::testing::Test {
protected:
    GrabButton()
    {
        // Attached as 131, the bar gives the button the grab-bar look; the button is 57 by 30 at
        // the bar's top left.
        mgr.Attch(&bar, 131);
        bar.resize(80, 30);
        btn = new CQvXTPControl(&bar);
        btn->setGeometry(0, 0, 57, 30);
    }
    QImage img() { return rndr(*btn); }

    CTlAppBs app;
    CTlbrPntMgr mgr;
    QToolBar bar;
    CQvXTPControl* btn = nullptr;
};

TEST_F(GrabButton, NotHighlightedShowsTwoDarkBandsAroundALightMiddle)
{
    ASSERT_EQ(btn->GtStt(), CQvXTPControl::Stt::Nrml);
    const QImage i = img();
    // Inside rectangle rows 3..26: a dark-to-light band at the top, light-to-dark from row 8.
    expectNear(i.pixelColor(8, 4), mix(kDrk, kLght, 1.0 / 6.0), 3);
    expectNear(i.pixelColor(8, 8), kLght);
    expectNear(i.pixelColor(8, 26), kDrk);
    // The lower band runs light to dark, so row 20 is darker than row 12.
    EXPECT_LT(lum(i.pixelColor(8, 20)), lum(i.pixelColor(8, 12)));
}

TEST_F(GrabButton, HotIsFlatLight)
{
    // Setting the attribute directly makes the button hot without moving the mouse.
    btn->setAttribute(Qt::WA_UnderMouse, true);
    ASSERT_EQ(btn->GtStt(), CQvXTPControl::Stt::Hot);
    const QImage i = img();
    for (const int y : {4, 10, 20, 26}) EXPECT_EQ(i.pixelColor(8, y), kLght) << y;
}

TEST_F(GrabButton, PressedRunsDarkToLightFromTheTop)
{
    btn->setAttribute(Qt::WA_UnderMouse, true);
    // Pressed needs the button both under the mouse and down.
    btn->setDown(true);
    ASSERT_EQ(btn->GtStt(), CQvXTPControl::Stt::Prssd);
    const QImage i = img();
    expectNear(i.pixelColor(8, 3), kDrk, 3);
    expectNear(i.pixelColor(8, 26), kLght);
    EXPECT_LT(lum(i.pixelColor(8, 10)), lum(i.pixelColor(8, 20)));
}

TEST_F(GrabButton, OutlineIsGreyAndTheWordIsBlackInTheMiddle)
{
    const QImage i = img();
    // The outline lies on rows 2 and 27; row 0 keeps the transparency rndr filled in.
    EXPECT_EQ(i.pixelColor(28, 2), kGry) << "top of the outline";
    EXPECT_EQ(i.pixelColor(28, 27), kGry) << "bottom of the outline";
    EXPECT_EQ(i.pixelColor(28, 0).alpha(), 0) << "above the outline nothing";
    int blk = 0;
    // The word is taken as written when more than 20 black pixels lie in the 37 by 18 area around
    // the middle.
    for (int x = 10; x < 47; ++x)
        for (int y = 6; y < 24; ++y) blk += i.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(blk, 20) << "\"Grab\" is written";
    EXPECT_EQ(btn->text(), "Grab");
}

TEST(COptionsBar, ShowsExactlyFourButtonsWithTheirTipsLeftToRight)
{
    MsgRcvr trgt;
    COptionsBar bar(&trgt, nullptr);
    bar.adjustSize();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The buttons are expected in left-to-right order, each 13 by 13 with a tooltip and a command
    // id.
    const QList<QToolButton*> btns = bar.Btns();
    ASSERT_EQ(btns.size(), 4);
    const struct {
        int id;
        const char* tip;
    } want[] = {{32776, "Click to see Help"}, {32782, "Hide Talentra Toolbar"}, {32778, "Maximize"}, {32779, "Close Talentra Pro"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(btns[i]->property("cmdId").toInt(), want[i].id);
        EXPECT_EQ(btns[i]->toolTip(), QString::fromLatin1(want[i].tip));
        EXPECT_TRUE(btns[i]->isVisible());
        EXPECT_EQ(btns[i]->size(), QSize(13, 13));
        EXPECT_FALSE(btns[i]->icon().isNull()) << "every button has its picture";
        if (i > 0) {
            EXPECT_LT(btns[i - 1]->x(), btns[i]->x());
        }
    }
    // BtnOf returns nullptr for an id the bar has no button for.
    EXPECT_EQ(bar.BtnOf(32775), nullptr);
    EXPECT_EQ(bar.BtnOf(32921), nullptr);

    // Clicking the second button sends one WM_COMMAND carrying its id to the target.
    QTest::mouseClick(btns[1], Qt::LeftButton);
    ASSERT_EQ(trgt.msgs.size(), 1u);
    EXPECT_EQ(trgt.msgs[0].msg, MsgIds::WM_COMMAND);
    EXPECT_EQ(trgt.msgs[0].wParam, WPARAM(32782));
}

TEST(COptionsBar, TheCompactButtonTakesTheFullLayoutImage)
{
    COptionsBar bar(nullptr, nullptr);
    // The cache key changes when the icon is replaced, and the pixmaps show that the two
    // StCmpctImg calls set different images on the same button.
    const qint64 mx = bar.BtnOf(32778)->icon().cacheKey();
    bar.StCmpctImg(32921);
    const QImage full = bar.BtnOf(32778)->icon().pixmap(10, 11).toImage();
    EXPECT_NE(bar.BtnOf(32778)->icon().cacheKey(), mx);
    bar.StCmpctImg(32778);
    EXPECT_NE(bar.BtnOf(32778)->icon().pixmap(10, 11).toImage(), full);
}

namespace {

// Takes every command and refuses 32826 while busy.
class CmdTrgt : public MsgRcvr, public ICmdUITrgt {
public:
    bool bsy = false;
    bool OnUpdCmdUI(CCmdUI& ui) override
    {
        // Returning true marks every command as handled; only 32826 is disabled, and only while
        // busy.
        ui.Enable(!(bsy && ui.Id() == 32826));
        return true;
    }
};

}  // namespace

TEST(CTlMnBr, TheButtonDropsTheMenuUpdatedAndSendsTheChosenCommand)
{
    CmdTrgt trgt;
    // Busy, so the Options item must show disabled when the menu drops.
    trgt.bsy = true;
    QMenu mnu;
    QAction* opts = AdCmdItm(&mnu, QStringLiteral("&Options ..."), 32826);
    AdCmdItm(&mnu, QStringLiteral("Open &Destination..."), 32892);
    CTlMnBr bar(&mnu, &trgt, nullptr);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QToolButton* btn = bar.Btn();
    EXPECT_EQ(btn->toolTip(), "Click to see the menu");
    EXPECT_EQ(btn->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(btn->size(), QSize(44, 13));

    bool seenDsbld = false;
    // Runs while the menu is open: it records whether the update was applied, then picks the
    // second item with Return.
    QTimer::singleShot(50, [&] {
        seenDsbld = mnu.isVisible() && !opts->isEnabled();
        mnu.setActiveAction(mnu.actions().at(1));
        QTest::keyClick(&mnu, Qt::Key_Return);
    });
    // Closes the menu after a second if it is still open, so the click below cannot block the
    // test.
    QTimer::singleShot(1000, &mnu, [&] { mnu.close(); });
    QTest::mouseClick(btn, Qt::LeftButton);
    // Waits up to 30 seconds for the command to arrive before checking that exactly one was sent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return trgt.Cnt(MsgIds::WM_COMMAND) >= 1; }, 30000));
    EXPECT_TRUE(seenDsbld) << "the menu showed with the update applied";
    ASSERT_EQ(trgt.Cnt(MsgIds::WM_COMMAND), 1);
    EXPECT_EQ(trgt.msgs.back().wParam, WPARAM(32892));
}
