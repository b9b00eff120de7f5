/*
 * Tests the colour-picker button and the palette shared by all its popups. GtClrPckPltt() returns
 * one global palette whose rnks hold recency ranks, with 1 for the most recently used entry. The
 * fixture resets that palette before and after each test, so rank changes made in one test never
 * reach the next. Each popup test calls clickWith, which queues a zero-delay timer and then clicks
 * the button. The click runs the popup's modal loop, the timer fires inside it, and the test acts
 * on the popup there. Once the popup closes, the click returns and the test checks the button's
 * m_clrCur and the palette.
 */
#include "controls/CClrPckBtn.h"
#include "platform/ColorRef.h"
#include "res/CtrlIds.h"

#include <QApplication>
#include <QColorDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ClrPckTest : public testing::Test {
protected:
    void SetUp() override { GtClrPckPltt().Rst(); }
    void TearDown() override { GtClrPckPltt().Rst(); }

    // Sorts a copy of the ranks and compares it with 1..kCnt. Any duplicate or gap fails, so
    // {2,1,3} passes and {1,1,3} fails.
    static bool isPerm(const ClrPckPltt& p)
    {
        auto r = p.rnks;
        std::sort(r.begin(), r.end());
        for (int i = 0; i < ClrPckPltt::kCnt; ++i)
            if (r[size_t(i)] != i + 1) return false;
        return true;
    }
    // Clicks the button and acts on the popup from inside its event loop.
    static void clickWith(CClrPckBtn& b, const std::function<void(CClrPckDlg&)>& drive)
    {
        // The timer is queued before the click, so it can only run once the popup's modal loop is
        // spinning. The button is the context object, so the lambda is dropped if the button is
        // destroyed first.
        QTimer::singleShot(0, &b, [drive] {
            // An ASSERT inside the lambda leaves only the lambda, not the test. A null popup
            // therefore fails the test without stopping it.
            auto* d = qobject_cast<CClrPckDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            drive(*d);
        });
        // Blocks until the popup closes, so everything drive did is finished when this returns.
        b.click();
    }
    // Masks off the alpha byte so pixels compare as plain RGB.
    static QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(ClrPckTest, ChoosingCellsKeepsTheRanksAPermutation)
{
    ClrPckPltt& p = GtClrPckPltt();
    EXPECT_TRUE(isPerm(p));
    // Choosing 10 twice in a row checks that choosing the entry already at rank 1 moves nothing,
    // because no entry has a smaller rank than 1.
    for (int k : {10, 10, 0, 19, 7, 10}) {
        SCOPED_TRACE(k);
        const auto before = p.rnks;
        p.Chs(k);
        EXPECT_EQ(p.rnks[size_t(k)], 1);
        EXPECT_TRUE(isPerm(p));
        // Only the entries used more recently than k moved down.
        for (int i = 0; i < ClrPckPltt::kCnt; ++i) {
            if (i == k) continue;
            // If k had rank 5, the entries ranked 1 to 4 become 2 to 5, and every entry ranked
            // above 5 keeps its rank.
            EXPECT_EQ(p.rnks[size_t(i)], before[size_t(i)] + (before[size_t(i)] < before[size_t(k)] ? 1 : 0));
        }
    }
}

TEST_F(ClrPckTest, NewColoursReplaceTheLeastRecentlyUsedEntries)
{
    ClrPckPltt& p = GtClrPckPltt();
    // 0xF0FBFF (index 10) has rank 20 at the start, 0xF0CAA6 (index 9) rank 19.
    EXPECT_EQ(p.AdClr(0x123456), 10);
    EXPECT_EQ(p.clrs[10], 0x123456u);
    EXPECT_EQ(p.AdClr(0x654321), 9);
    EXPECT_EQ(p.clrs[9], 0x654321u);
    // A colour already there is chosen, not added.
    const auto clrs = p.clrs;
    // 0x0000FF already sits at index 13, so the colours stay as they were and only the ranks
    // change.
    EXPECT_EQ(p.AdClr(0x0000FF), 13);
    EXPECT_EQ(p.clrs, clrs);
    EXPECT_EQ(p.rnks[13], 1);
    EXPECT_TRUE(isPerm(p));
}

TEST_F(ClrPckTest, ACellClickGivesTheButtonItsColour)
{
    QWidget page;
    page.resize(300, 200);
    CClrPckBtn b(&page);
    b.setGeometry(10, 10, 60, 22);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // A new button starts out white.
    EXPECT_EQ(b.m_clrCur, 0xFFFFFFu);
    QPoint popTl;
    clickWith(b, [&](CClrPckDlg& d) {
        // The position is read here because the popup is gone once the click returns.
        popTl = d.pos();
        ASSERT_NE(d.Cll(13), nullptr);
        EXPECT_EQ(d.Cll(13)->property("ctrlId").toInt(), 5114);
        EXPECT_EQ(d.MrBtn()->property("ctrlId").toInt(), CtrlIds::IDC_CLR_MORE);
        QTest::mouseClick(d.Cll(13), Qt::LeftButton);
    });
    EXPECT_EQ(b.m_clrCur, 0x0000FFu);
    EXPECT_EQ(GtClrPckPltt().rnks[13], 1);
    // The popup opened under the button's bottom-left corner.
    EXPECT_EQ(popTl, b.mapToGlobal(QPoint(0, b.height())));

    // The popup holds the mouse: a press over a cell reaches the cell through it.
    clickWith(b, [&](CClrPckDlg& d) {
        const QPoint c = d.Cll(2)->geometry().center();
        // Press and release are sent to the popup, not to the cell, so the colour changes only if
        // the popup passes the press on to the cell.
        QTest::mousePress(&d, Qt::LeftButton, {}, c);
        QTest::mouseRelease(&d, Qt::LeftButton, {}, c);
    });
    EXPECT_EQ(b.m_clrCur, 0x008000u);
}

TEST_F(ClrPckTest, AClickOutsideCancelsAndKeepsTheColour)
{
    CClrPckBtn b;
    b.m_clrCur = 0x00FF00;
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    const auto rnks = GtClrPckPltt().rnks;
    bool hidden = true;
    clickWith(b, [&](CClrPckDlg& d) {
        // This point lies left of and below the popup, outside its rectangle.
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(-20, d.height() + 30));
        // Read here, while the popup object still exists.
        hidden = !d.isVisible();
    });
    EXPECT_TRUE(hidden);
    EXPECT_EQ(b.m_clrCur, 0x00FF00u);
    // The ranks match the snapshot, so cancelling left the palette untouched.
    EXPECT_EQ(GtClrPckPltt().rnks, rnks);
}

TEST_F(ClrPckTest, MoreColoursAddsTheChosenColourAndCancelKeepsThePopupOpen)
{
    CClrPckBtn b;
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    QColor initial;
    bool openAfterCancel = false;
    clickWith(b, [&](CClrPckDlg& d) {
        // Queued before the "More" click, because that click runs a QColorDialog modally and this
        // timer fires inside it. This first dialog is rejected.
        QTimer::singleShot(0, [&] {
            auto* cd = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(cd, nullptr);
            initial = cd->currentColor();
            cd->reject();
        });
        d.MrBtn()->click();
        // After cancelling the colour dialog, the popup must still be open for the second try.
        openAfterCancel = d.isVisible();
        QTimer::singleShot(0, [] {
            auto* cd = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(cd, nullptr);
            cd->setCurrentColor(ColorRef::toQColor(0x336699));
            cd->accept();
        });
        d.MrBtn()->click();
    });
    EXPECT_EQ(initial, ColorRef::toQColor(CClrPckDlg::kInitMrClr));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(b.m_clrCur, 0x336699u);
    // After the reset, index 10 is the least recently used entry, so it receives the new colour.
    EXPECT_EQ(GtClrPckPltt().clrs[10], 0x336699u);
    EXPECT_EQ(GtClrPckPltt().rnks[10], 1);
}

TEST_F(ClrPckTest, ThePopupOpensAboveAButtonAtTheBottomOfTheScreen)
{
    const QRect scr = QGuiApplication::primaryScreen()->geometry();
    QWidget top(nullptr, Qt::FramelessWindowHint);
    // Places a 40 by 30 top-level window in the bottom-right corner of the primary screen, leaving
    // no room under the button.
    top.setGeometry(scr.right() - 40, scr.bottom() - 30, 40, 30);
    CClrPckBtn b(&top);
    b.setGeometry(0, 0, 40, 22);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    QRect pop;
    clickWith(b, [&](CClrPckDlg& d) {
        pop = d.frameGeometry();
        // Rejecting closes the popup so the click returns.
        d.reject();
    });
    const QPoint btnTl = b.mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is y + height - 1, so adding 1 gives the row just past the frame. This
    // checks that the popup ends exactly at the button's top edge.
    EXPECT_EQ(pop.bottom() + 1, btnTl.y());
    EXPECT_LE(pop.right(), scr.right());
}

TEST_F(ClrPckTest, DrawsTheSwatchOnlyWhenEnabled)
{
    CClrPckBtn b;
    b.resize(60, 22);
    b.m_clrCur = 0x0000FF;  // red
    const QRgb face = ColorRef::toQColor(ColorRef::sys(ColorRef::Sys::BtnFace)).rgb() & 0xFFFFFF;
    // r is the button's width and m is half its 22-pixel height.
    const int r = 60, m = 11;
    {
        // grab() renders the button without showing it.
        const QImage img = b.grab().toImage();
        EXPECT_EQ(px(img, 20, 11), 0xFF0000u);     // inside the swatch
        EXPECT_EQ(px(img, 5, 4), 0x000000u);       // its outline
        EXPECT_EQ(px(img, r - 6, m + 1), 0u);      // the arrow's tip, black
        EXPECT_EQ(px(img, r - 11, 8), 0x808080u);  // the etched separator
        EXPECT_EQ(px(img, r - 10, 8), 0xFFFFFFu);
        EXPECT_EQ(px(img, r - 1, 10), 0u);         // the dark outer right edge
    }
    // Disabled, the swatch is filled with the button-face colour and the arrow is drawn white and
    // grey instead of black.
    b.setEnabled(false);
    {
        const QImage img = b.grab().toImage();
        EXPECT_EQ(px(img, 20, 11), face);
        EXPECT_EQ(px(img, r - 6, m + 1), 0xFFFFFFu);  // the embossed arrow
        EXPECT_EQ(px(img, r - 4, m - 1), 0xFFFFFFu);
        EXPECT_EQ(px(img, r - 7, m - 1), 0x808080u);
    }
}

}  // namespace
